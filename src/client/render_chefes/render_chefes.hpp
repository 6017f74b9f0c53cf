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
class SystemConfigs;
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

// The drawing of the pool, configured, for the campaign renderer's chain.
engine::SystemConfigs boss_slot_systems();

}  // namespace kestrova::client::render_chefes
