#pragma once
// What the floor of a campaign level warns of this frame, as plain numbers:
// the stage a countdown has reached, the looks of grease, a spider's
// shadow, the enemies' marks, the boss's falling rocks, ray and warning
// tiles, wave marks and the sparks running to a door, and the level's
// lights. The drawing systems copy them onto their pools; lists are filled
// into buffers the caller keeps.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kestrova::core {
struct DoorOpening;
struct Enemy;
struct EnemyDef;
struct Game;
struct LevelState;
struct WarningCells;
}  // namespace kestrova::core
namespace kestrova::client::camera {
struct Light;
}

namespace kestrova::client::render_campaign {

inline constexpr std::uint64_t kGreaseSlots = 64, kSlideSlots = 4, kSpiderSlots = 24, kFoeMarkSlots = 48,
                               kRockSlots = 12, kMarkSlots = 4, kWaveSlots = 24, kWarnSlots = 110, kRaySlots = 48,
                               kSparkSlots = 4;

// Which of `stages` stages a countdown with `left` of `total` steps has
// reached, in 32-bit floats: q = left / max(total, 1), 1 - q, times the
// stages, truncated; a negative product is stage 0.
std::uint32_t countdown_stage(std::uint32_t left, std::uint32_t total, std::uint32_t stages);

std::uint32_t grease_sprite(std::uint16_t left);
// A spider's shadow (state 12) or drop (13), with its warning d (at least 1).
std::uint32_t spider_sprite(std::uint8_t state, std::uint16_t timer, std::uint16_t warning, std::uint32_t step);

struct FoeMarkLook {
    std::uint32_t sprite = 0;
    float x = 0, y = 0, z = 0;
    float opacity = 1;
};
void foe_marks(const core::Game& game, const core::LevelState& level, std::span<const core::EnemyDef> defs,
               std::vector<FoeMarkLook>& out);

// How high the boss's rocks hang over their cells this frame, or none.
std::optional<float> rock_lift(const core::LevelState& level);

struct TileLook {
    std::uint32_t sprite = 0;
    float x = 0, y = 0, z = 0;
};
// One cell of a tower's stroke: its place, whether it runs along a column,
// turns at a crystal, strikes (else warns) and is a whip's (never bends).
struct RayStroke {
    std::uint64_t index = 0;
    bool last = false, column = false, turning = false, striking = false, straight = false;
};
std::uint32_t ray_tile_sprite(const RayStroke& cell, std::uint32_t step);
void ray_tiles(const core::Game& game, const core::LevelState& level, std::span<const core::EnemyDef> defs,
               std::vector<TileLook>& out);
// `warning` holds the boss's warning as it is asked for, kept by the caller
// with `out` so that a frame allocates nothing.
void warn_tiles(const core::Game& game, const core::LevelState& level, core::WarningCells& warning,
                std::vector<TileLook>& out);
void wave_marks(const core::LevelState& level, std::vector<TileLook>& out);
// The final boss's own warning picture for a cell, or none.
std::optional<std::uint32_t> final_boss_warn_sprite(const core::Game& game, std::int32_t column, std::int32_t row);

// Where a spark runs this step: along the switch's row, then the door's column.
std::array<float, 2> spark_point(const core::DoorOpening& spark);

// The level's lights in the lit shader's order: exits, elevator, enemies,
// switches, boss (the sparks' own come earlier, from their system).
void level_lights(const core::Game& game, const core::LevelState& level, std::span<const core::EnemyDef> defs,
                  std::vector<camera::Light>& out);

}  // namespace kestrova::client::render_campaign
