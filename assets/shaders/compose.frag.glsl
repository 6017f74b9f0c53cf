#version 450
// Writes a high-dynamic-range camera's picture onto its target as it is:
// no tone mapping; the target's format clamps and encodes. Bloom is added
// here in the same pass (a black texture when it is off): one tap of the
// finest level already tent-filtered at its own texels, which is the 3x3 tent
// of whole-texel bilinear taps, or at another bloom scale those nine taps.
// The choice is made when the pipeline is built: the software rasteriser
// samples far more slowly inside a branch, even one every pixel takes.
layout(constant_id = 0) const bool kNineTaps = false;
layout(set = 0, binding = 0) uniform sampler2D scene;
layout(set = 0, binding = 1) uniform sampler2D bloom;
layout(push_constant) uniform Push {
    vec2 texel;  // one bloom texel in uv, times the bloom scale
} push;
layout(location = 0) in vec2 uv;
layout(location = 0) out vec4 out_color;

vec3 tap(float x, float y) { return texture(bloom, uv + push.texel * vec2(x, y)).rgb; }

void main() {
    vec4 c = texture(scene, uv);
    if (kNineTaps) {
        vec3 sum = tap(0, 0) * 4.0 + (tap(0, -1) + tap(-1, 0) + tap(1, 0) + tap(0, 1)) * 2.0 +
                   (tap(-1, -1) + tap(1, -1) + tap(-1, 1) + tap(1, 1));
        c.rgb += sum / 16.0;
    } else {
        c.rgb += texture(bloom, uv).rgb;
    }
    out_color = c;
}
