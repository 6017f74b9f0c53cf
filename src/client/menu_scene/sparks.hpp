#pragma once
// The stage's particles: sparks spat by the logo's fuse (and by the hero's
// cheer) and slow motes drifting up both sides of the view. Their rates are
// fixed per effects level and independent of the frame rate; the effects
// module moves, fades and retires them like any particle.

#include <array>
#include <cstdint>
#include <vector>

#include "client/fx/fx.hpp"
#include "client/menu_scene/stage.hpp"
#include "client/settings/enums.hpp"

namespace kestrova::client::menu_scene {

// xorshift32 from seed | 1: the fractions (x & 0xFFFFFF) / 2^24 of its first
// four outputs.
std::array<float, 4> seed_fractions(std::uint32_t seed);

// One particle to spawn: its sprite and tint, its motion, and where.
struct StageParticle {
    std::uint32_t sprite = 116;
    std::array<float, 4> tint{1, 1, 1, 1};  // linear
    fx::Particle particle;
    std::array<float, 3> at{0, 0, 0};
};
StageParticle menu_spark(float x, float y, std::uint32_t seed);
// Mote number n (0 first) at time stamp `ms`.
StageParticle menu_mote(std::uint32_t n, std::uint32_t ms, const ViewArea& view);

// The emitter's own state, never reset, so seeds keep changing across visits.
struct Emitter {
    float spark_clock = 0;
    std::uint32_t sparks = 0;
    float mote_clock = 0;
    std::uint32_t motes = 0;
};
// One frame of the emitter; nothing, and no clock advance, off the home page
// or at the Minimal level.
void emit_stage_particles(Emitter& emitter, settings::EffectsLevel level, bool home, float dt, std::uint32_t ms,
                          const StageMetrics& m, std::vector<StageParticle>& out);

}  // namespace kestrova::client::menu_scene
