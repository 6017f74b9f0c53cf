#version 450
// The rock behind the scene on the software rasteriser's picture: its
// repeating texture, tinted, across the whole image the scene starts from.
// Drawn only when the view moves or the tint changes; every other frame the
// scene starts from a copy of it, which costs the CPU far less than a texture
// read at every pixel of the picture.
layout(set = 2, binding = 0) uniform BackdropParams {
    vec4 place;  // xy: texture coordinates at the image's top-left; zw: across it
    vec4 tint;   // rgb: linear tint
} params;
layout(set = 2, binding = 1) uniform texture2D rock;
layout(set = 2, binding = 2) uniform sampler rock_sampler;

layout(location = 2) in vec2 uv;
layout(location = 0) out vec4 out_color;

void main() {
    vec3 behind = texture(sampler2D(rock, rock_sampler), params.place.xy + uv * params.place.zw).rgb;
    out_color = vec4(behind * params.tint.rgb, 1.0);
}
