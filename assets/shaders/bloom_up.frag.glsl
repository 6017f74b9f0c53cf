#version 450
// One step up the bloom chain: a 3x3 tent filter of the smaller level. The
// blend state adds the level being written, weighted by the blend constant.
// Read at the source's own texel centres (the compose's filtered level), the
// tent is four bilinear taps half a texel off each way, each the mean of a
// 2x2 block: [1 2 1] is [1 1] twice. The choice is made when the pipeline is
// built.
layout(constant_id = 0) const bool kAtTexelCentres = false;
layout(set = 0, binding = 0) uniform sampler2D src;
layout(push_constant) uniform Push {
    vec2 texel;  // size of one source texel in uv, times the bloom scale
} push;
layout(location = 0) in vec2 uv;
layout(location = 0) out vec4 out_color;

vec3 tap(float x, float y) { return texture(src, uv + push.texel * vec2(x, y)).rgb; }

void main() {
    if (kAtTexelCentres) {
        vec3 sum = tap(-0.5, -0.5) + tap(0.5, -0.5) + tap(-0.5, 0.5) + tap(0.5, 0.5);
        out_color = vec4(sum / 4.0, 1.0);
        return;
    }
    vec3 sum = tap(0, 0) * 4.0 + (tap(0, -1) + tap(-1, 0) + tap(1, 0) + tap(0, 1)) * 2.0 +
               (tap(-1, -1) + tap(1, -1) + tap(-1, 1) + tap(1, 1));
    out_color = vec4(sum / 16.0, 1.0);
}
