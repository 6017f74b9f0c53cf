#version 450
// The picture on screen: the scene times the enlarged light map, the glow in
// the air, then saturation, the cave vignette, the flash and the radial fade,
// in that order (the fade darkens the flash too).
// With ADD_BLOOM (the software rasteriser's picture, composed in this one
// pass): the bloom of the scene is added to the lit colour, so the
// saturation, vignette, flash and fade that follow reach it as they reach
// the bloom of the composed picture elsewhere.
// With STILL (the same, for the frames of plain play): no saturation, flash
// or fade, which those frames leave at their neutral values. The software
// rasteriser runs every step of a shader at every pixel, the taken side of a
// branch or not, so the frames that need none of them take this one.
layout(set = 2, binding = 0) uniform ScreenParams {
    vec4 sizes;      // xy: canvas size; zw: output size (not read)
    vec4 fx;         // vignette, saturation, haze, fade
    vec4 flash;      // rgb: colour, w: opacity
    vec4 glow_tint;  // rgb: colour of the glow
} params;
layout(set = 2, binding = 1) uniform texture2D scene;
layout(set = 2, binding = 2) uniform sampler scene_sampler;
layout(set = 2, binding = 3) uniform texture2D light_map;
layout(set = 2, binding = 4) uniform sampler light_sampler;
#ifdef ADD_BLOOM
layout(set = 2, binding = 5) uniform texture2D bloom;
layout(set = 2, binding = 6) uniform sampler bloom_sampler;
#endif

layout(location = 2) in vec2 uv;
layout(location = 0) out vec4 out_color;

void main() {
    vec3 base = texture(sampler2D(scene, scene_sampler), uv).rgb;
    vec4 lm = texture(sampler2D(light_map, light_sampler), uv);
    vec3 light = lm.rgb * 2.0;
    vec3 color = base * light + params.glow_tint.rgb * (lm.a * params.fx.z);
#ifdef ADD_BLOOM
    color += texture(sampler2D(bloom, bloom_sampler), uv).rgb;
#endif

#ifndef STILL
    float gray = dot(color, vec3(0.3, 0.59, 0.11));
    color = mix(vec3(gray), color, params.fx.y);
#endif

    float aspect = params.sizes.x / max(params.sizes.y, 1.0);
    vec2 v = (uv - vec2(0.5)) * vec2(aspect, 1.0);
    float vig = 1.0 - params.fx.x * smoothstep(0.50, 1.15, length(v));
    color *= vig;

#ifndef STILL
    color = mix(color, params.flash.rgb, params.flash.w);

    float fade = params.fx.w;
    if (fade > 0.0) {
        float r = length((uv - vec2(0.5)) * vec2(aspect, 1.0));
        float edge = smoothstep(fade * 1.15 - 0.15, fade * 1.15, r);
        color *= 1.0 - fade * (1.0 - edge * 0.45);
    }
#endif
    out_color = vec4(color, 1.0);
}
