#version 450
// Writes a high-dynamic-range camera's picture onto its target as it is:
// no tone mapping; the target's format clamps and encodes. Bloom, when on,
// is added here in the same pass.
layout(set = 0, binding = 0) uniform sampler2D scene;
layout(set = 0, binding = 1) uniform sampler2D bloom;
layout(push_constant) uniform Push {
    vec2 texel;  // one bloom texel in uv, times the bloom scale
    float on;
} push;
layout(location = 0) in vec2 uv;
layout(location = 0) out vec4 out_color;

vec3 tap(float x, float y) { return texture(bloom, uv + push.texel * vec2(x, y)).rgb; }

void main() {
    vec4 c = texture(scene, uv);
    if (push.on > 0.5) {
        vec3 sum = tap(0, 0) * 4.0 + (tap(0, -1) + tap(-1, 0) + tap(1, 0) + tap(0, 1)) * 2.0 +
                   (tap(-1, -1) + tap(1, -1) + tap(-1, 1) + tap(1, 1));
        c.rgb += sum / 16.0;
    }
    out_color = c;
}
