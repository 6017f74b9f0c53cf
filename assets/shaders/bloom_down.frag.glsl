#version 450
// One step down the bloom chain: a 13-tap filter that weighs the inner 2x2
// block most, which keeps single bright pixels from flickering as they move.
// The first step also applies the soft threshold; the last one writes the
// coarsest level already weighted.
layout(set = 0, binding = 0) uniform sampler2D src;
layout(push_constant) uniform Push {
    vec2 texel;       // size of one source texel in uv
    float threshold;  // brightness below which nothing blooms
    float knee;       // threshold x softness: width of the soft start
    float prefilter;  // 1 on the first step
    float gain;       // 1, or the coarsest level's weight on the last step
} push;
layout(location = 0) in vec2 uv;
layout(location = 0) out vec4 out_color;

vec3 tap(float x, float y) { return texture(src, uv + push.texel * vec2(x, y)).rgb; }

void main() {
    vec3 a = tap(-2, -2), b = tap(0, -2), c = tap(2, -2);
    vec3 d = tap(-2, 0), e = tap(0, 0), f = tap(2, 0);
    vec3 g = tap(-2, 2), h = tap(0, 2), i = tap(2, 2);
    vec3 j = tap(-1, -1), k = tap(1, -1), l = tap(-1, 1), m = tap(1, 1);
    vec3 sum = e * 0.125 + (a + c + g + i) * 0.03125 + (b + d + f + h) * 0.0625 + (j + k + l + m) * 0.125;
    if (push.prefilter > 0.5) {
        sum = max(sum, vec3(0.0));
        float bright = max(sum.r, max(sum.g, sum.b));
        float soft = clamp(bright - push.threshold + push.knee, 0.0, 2.0 * push.knee);
        soft = soft * soft / (4.0 * push.knee + 1e-5);
        float keep = max(soft, bright - push.threshold) / max(bright, 1e-5);
        sum *= max(keep, 0.0);
    }
    out_color = vec4(sum * push.gain, 1.0);
}
