#pragma once
// The boss on screen: a fixed pool of 32 sprites that the boss's look
// (boss_look.hpp) fills every frame, part by part. The campaign renderer
// spawns the pool on a boss level and runs the drawing in its chain.

#include <array>
#include <cstdint>
#include <optional>

namespace kestrova::core {
struct BossState;
}
namespace kestrova::engine {
class World;
}

namespace kestrova::client::render_chefes {

// Pool component of the boss's pieces, spawned only on a boss level.
struct BossSlot {
    std::uint64_t slot = 0;
};

// Where the boss's body centre is drawn, in world units: blended from the
// position one step back unless the boss moved a cell or more since, which
// is drawn where it is now.
std::array<float, 2> boss_draw_pos(const core::BossState& boss, std::optional<std::array<std::int32_t, 2>> before,
                                   float blend);

// Draws the pool for this frame's match, blending from where the boss stood
// one step back (`before`, 1/256 cell); the campaign renderer keeps that
// position and calls this in its chain.
void draw_boss_slots(engine::World& world, std::optional<std::array<std::int32_t, 2>> before);

}  // namespace kestrova::client::render_chefes
