#version 450
// The light map: ambient light, darkened over the cave rock outside the arena,
// plus up to 96 soft point lights. Written at half strength so that the 8-bit
// sRGB target holds light from 0 to 2 with its precision in the shadows; the
// alpha channel carries the glow in the air. The canvas is cut into 32 x 32
// tiles, each with a bit for every light that can reach it: a pixel sums
// only those, in slot order, which is the sum over every light.
layout(set = 2, binding = 0) uniform Params {
    vec4 canvas;   // xy: light-map size in pixels
    vec4 ambient;  // rgb: ambient inside the arena; w: its factor outside
    vec4 arena;    // left, top, right, bottom in light-map pixels, y down
    vec4 effects;  // y: lights in use
    vec4 flash;
    vec4 extra;
    vec4 lights[96];  // xy: centre, z: radius, w: intensity
    vec4 colors[96];  // rgb: colour, w: vertical squash of the distance
    uvec4 tiles[768];  // three words of light bits per tile, packed
} params;

layout(location = 2) in vec2 uv;
layout(location = 0) out vec4 out_color;

void main() {
    vec2 p = uv * params.canvas.xy;
    vec3 light = params.ambient.rgb;
    float glow = 0.0;

    vec4 a = params.arena;
    float dx = max(max(a.x - p.x, p.x - a.z), 0.0);
    float dy = max(max(a.y - p.y, p.y - a.w), 0.0);
    float dist = length(vec2(dx, dy));
    if (dist > 0.0) {
        // Seen in three-quarter view, the wall's shadow reaches further below the arena.
        float below = p.y >= a.w ? 1.45 : 1.0;
        float contact = 1.0 - 0.56 * exp(-pow(dist / (11.0 * below), 1.35));
        float falloff = mix(1.0, 0.42, smoothstep(6.0, 130.0, dist));
        light *= params.ambient.w * contact * falloff;
    }

    // The block has 96 slots; a larger count must not read past them.
    uint count = min(uint(max(params.effects.y, 0.0)), 96u);
    uvec2 cell = uvec2(clamp(floor(p * (32.0 / max(params.canvas.xy, vec2(1.0)))), vec2(0.0), vec2(31.0)));
    uint first_word = (cell.y * 32u + cell.x) * 3u;
    for (uint w = 0u; w < 3u; ++w) {
        uint at = first_word + w;
        uint bits = params.tiles[at >> 2u][at & 3u];
        while (bits != 0u) {
            uint i = w * 32u + uint(findLSB(bits));
            bits &= bits - 1u;
            if (i >= count) break;
            vec4 l = params.lights[i];
            vec4 c = params.colors[i];
            vec2 d = p - l.xy;
            d.y *= c.w;
            float t = length(d) / max(l.z, 0.001);
            if (t < 1.0) {
                float k = 1.0 - t;
                float k2 = k * k;
                light += c.rgb * (k2 * l.w);
                glow += dot(c.rgb, vec3(0.333, 0.333, 0.334)) * (k2 * k * l.w);
            }
        }
    }
    out_color = vec4(clamp(light * 0.5, 0.0, 1.0), clamp(glow, 0.0, 1.0));
}
