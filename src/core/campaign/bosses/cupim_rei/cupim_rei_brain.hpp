#pragma once
// The termite king's brain as its files share it: the script
// (cupim_rei.cpp), the burrow (cupim_rei_dig.cpp) and the answers it gives
// the match and the bots (cupim_rei_queries.cpp).
//
// The record's counters: 0 steps before a bulge may start, 1 the mode of the
// burrow (0 hunting, 1 digging to a prop), 2 steps burrowed since the move
// began, 3 steps until the next digging cue may sound, 4 steps it still
// keeps away from the miners. `cells` are the bulge's cells, `markers` the
// prop it digs to, `spot` the centre it digs to before a meal, `heading`
// the way of its last underground step.

#include <cstdint>

#include "core/campaign/bosses/brain.hpp"
#include "core/campaign/bosses/cupim_rei/cupim_rei.hpp"
#include "core/campaign/moves/move_def.hpp"

namespace kestrova::core {
struct BossSpec;
}

namespace kestrova::core::cupim_rei {

enum Counter : std::size_t { kBulgeWait, kMode, kBurrowed, kDigCue, kShy };
inline constexpr std::uint16_t kHunting = 0;
inline constexpr std::uint16_t kToMeal = 1;

inline constexpr std::uint16_t kShySteps = 420;  // after a meal, a crush and the first surfacing

// The cues it tells the pictures and sounds by.
enum Cue : std::uint8_t {
    kCueDig,
    kCueBulge,
    kCueBurst,
    kCueDigsIn,
    kCueCrushed,
    kCueEats,
    kCueStage,
    kCueIntro,
    kCueDefeated,
};

class CupimReiBrain final : public Brain {
  public:
    constexpr CupimReiBrain() = default;
    BossPhase begin_fight(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override;
    void act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override;
    void intro_step(Game& game, BossState& boss, const BossSpec& def, std::uint16_t steps_left) const override;
    bool weak_point_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row) const override;
    bool hurt_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row,
                 std::uint8_t source) const override;
    std::optional<GridCell> collapse_hit(const BossState& boss, std::span<const GridCell> cells) const override;
    bool props_rebuild() const override { return true; }
    bool blocks_prop(const BossState& boss, std::int32_t col, std::int32_t row) const override;
    void on_hurt(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override;
    void on_defeated(Game& game, BossState& boss) const override;
    bool covers(const BossState& boss, std::int32_t col, std::int32_t row) const override;
    bool warning_into(const Game& game, const BossState& boss, WarningCells& out) const override;
    void add_bot_hazards(const Game& game, const BossState& boss, std::vector<BossHazard>& out) const override;
    void add_bot_targets(const Game& game, const BossState& boss, std::vector<GridCell>& out) const override;
    std::int32_t blast_bonus(const Game& game, const BossState& boss, const BossSpec& def,
                             std::span<const GridCell> cells) const override;
    bool kind_flag() const override { return true; }
};

// The values of a stage's moves: the first move of the kind in the cycle of
// the stage the boss's health selects, wherever a value is needed.
const move::Bote* first_bote(const BossState& boss, const BossSpec& def);
const move::Comer* first_comer(const BossState& boss, const BossSpec& def);
// A digging speed as it is played: below 2 counts as 1.
std::int32_t dig_speed(std::int32_t velocidade);

GridCell boss_cell(const BossState& boss);
inline Position centre_point(GridCell c) { return {cell_centre(c.col), cell_centre(c.row)}; }
// The boss's cell held where a 3 x 3 around it fits inside the walls.
GridCell clamped_cell(const Game& game, const BossState& boss);
std::int32_t chebyshev(GridCell a, GridCell b);
// Whether a blast has cracked the prop on the cell and its ceiling is still to fall.
bool collapse_pending(const Game& game, GridCell prop);
// Turns the body toward the nearest living miner, if any.
void face_closest(const Game& game, BossState& boss);

// The next move of the cycle, and the burrow toward it.
void next_dig_move(Game& game, BossState& boss, const BossSpec& def);
// Warns the 3 x 3 under the boss for `warning` steps before it bursts out;
// false when a prop stands there or a miner could not get off in time.
bool start_bulge(Game& game, BossState& boss, std::uint16_t warning, bool eating);
// One step under the floor.
void dig_step(Game& game, BossState& boss, const BossSpec& def);

}  // namespace kestrova::core::cupim_rei
