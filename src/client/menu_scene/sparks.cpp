/*
 * Builds sparks and motes from integer seeds and decides how many are due in a frame. The emitter
 * adds the frame time to two clocks, and each full interval taken off a clock yields one particle,
 * appended to the caller's list. Seeds mix a running count with the time stamp, so the same inputs
 * give the same particles.
 */
#include "client/menu_scene/sparks.hpp"

namespace kestrova::client::menu_scene {

std::array<float, 4> seed_fractions(std::uint32_t seed) {
    // Xorshift never leaves zero, hence the forced low bit; seeds 6 and 7 therefore give the same
    // fractions.
    std::uint32_t x = seed | 1u;
    std::array<float, 4> r{};
    for (float& f : r) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // 24 bits fit a float exactly, so the fraction stays below 1.
        f = static_cast<float>(x & 0xFFFFFFu) * (1.0f / 16777216.0f);
    }
    return r;
}

StageParticle menu_spark(float x, float y, std::uint32_t seed) {
    const auto r = seed_fractions(seed);
    StageParticle s;
    s.sprite = r[3] >= 0.4f ? 117 : 116;
    s.tint = {3.2f, 2.2f, 1.0f, 1.0f};
    fx::Particle& p = s.particle;
    p.pos = {x, y};
    p.vel = {60 * r[0] - 30, 40 * r[1] + 10};
    p.acc = {0, -160};
    p.color_from = {3.2f, 2.2f, 1.0f, 1.0f};
    p.color_to = {1.0f, 0.3f, 0.05f, 0.0f};
    p.size_from = p.size_to = 1;
    p.drag = 2.0f;
    p.life = 0.2f + r[2] * (0.45f - 0.2f);
    s.at = {snap(x), snap(y), 26};
    return s;
}

StageParticle menu_mote(std::uint32_t n, std::uint32_t ms, const ViewArea& view) {
    const std::uint32_t k = n + 1;
    const std::uint32_t s = (k * 1640531527u) ^ ms;
    // Odd motes start 4 to 26% in from the left edge, even ones as far in from the right.
    const float u = n % 2 == 1 ? 0.04f + static_cast<float>(s % 23) / 100 : 0.96f - static_cast<float>(s % 23) / 100;
    const float h = 1 - (0.14f + static_cast<float>((s >> 5) % 62) / 100);
    const float x = view.left + u * view.width, y = view.top - h * view.height;
    const auto r = seed_fractions(s);
    const std::array<float, 3> c = k % 3 == 0 ? std::array<float, 3>{1.4f, 2.4f, 2.8f}
                                              : std::array<float, 3>{2.6f, 2.0f, 0.6f};
    StageParticle out;
    out.sprite = r[3] >= 0.35f ? 117 : 116;
    // Alpha 0 here: the sprite is spawned invisible, before the fade-in.
    out.tint = {c[0], c[1], c[2], 0};
    fx::Particle& p = out.particle;
    p.pos = {x, y};
    p.vel = {10 * r[0] - 5, 8 * r[1] + 6};
    p.acc = {0, 3.5f};
    p.color_from = {0.85f * c[0], 0.85f * c[1], 0.85f * c[2], 0.68f};
    p.color_to = {0.35f * c[0], 0.35f * c[1], 0.45f * c[2], 0};
    p.size_from = 0.8f;
    p.size_to = 0.25f;
    p.drag = 0.6f;
    p.life = 1.6f + r[2] * 1.2f;
    p.fade_in = 0.4f;
    out.at = {snap(x), snap(y), 10};
    return out;
}

void emit_stage_particles(Emitter& e, settings::EffectsLevel level, bool home, float dt, std::uint32_t ms,
                          const StageMetrics& m, std::vector<StageParticle>& out) {
    using settings::EffectsLevel;
    if (!home || level == EffectsLevel::Minimal) return;
    const bool high = level == EffectsLevel::High;
    const float spark_every = high ? 0.035f : 0.09f;
    const float mote_every = high ? 0.14f : 0.34f;
    e.spark_clock += dt;
    // The remainder carries over: 0.1 s at High from an empty clock gives two sparks and leaves
    // 0.03.
    while (e.spark_clock > spark_every) {
        e.spark_clock -= spark_every;
        // Sparks of one frame share ms, so the count is what tells their seeds apart.
        const std::uint32_t seed = ((e.sparks + 1) * 7919u) ^ ms;
        ++e.sparks;
        out.push_back(menu_spark(m.fuse[0], m.fuse[1], seed));
    }
    e.mote_clock += dt;
    while (e.mote_clock > mote_every) {
        e.mote_clock -= mote_every;
        out.push_back(menu_mote(e.motes, ms, m.view));
        ++e.motes;
    }
}

}  // namespace kestrova::client::menu_scene
