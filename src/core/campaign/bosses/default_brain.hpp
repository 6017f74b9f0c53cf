#pragma once
// The default boss brain, the drill's: it lines up with the nearest miner,
// warns, charges straight until something stops it and stands stunned with
// its back exposed; between charges it drops rocks and calls up enemies.
// Its body helpers serve the other brains that move, smash or summon.

#include <cstdint>
#include <vector>

#include "core/campaign/bosses/brain.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

struct BossSpec;
enum class MoveKind : std::uint8_t;

// The kinds of move the default brain plays (investida, atordoada, chuva,
// invocar, pausa); for any other it pauses.
bool default_brain_plays(MoveKind kind);

class DefaultBrain final : public Brain {
  public:
    constexpr DefaultBrain() = default;
    BossPhase begin_fight(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override;
    void act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override;
    bool weak_point_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row) const override;
    std::uint8_t damage(const BossState& boss, std::uint8_t source) const override;
    bool body_crushes() const override;
    bool warning_into(const Game& game, const BossState& boss, WarningCells& out) const override;
    void add_bot_hazards(const Game& game, const BossState& boss, std::vector<BossHazard>& out) const override;
    std::int32_t blast_bonus(const Game& game, const BossState& boss, const BossSpec& def,
                             std::span<const GridCell> cells) const override;
};
extern const DefaultBrain kDefaultBrain;

// The cells a charge toward `dir` would sweep: outward from each cell of the
// body's leading edge up to the grid's edge or a wall, cart, crystal, lever,
// switch or door. Crates, barrels and props do not end a lane.
std::vector<GridCell> charge_lane_cells(const BossState& boss, const Game& game, Dir dir);
// Moves the body `amount` units toward `dir` in steps of at most 64; true
// when a wall, cart, barrel, crystal, lever, prop, switch, door or the grid's
// edge stopped it short.
bool move_body(const Game& game, BossState& boss, Dir dir, std::int32_t amount);
// Crates under the body break in 20 steps; a bomb lying there goes off on
// the next step.
void smash_under_body(Game& game, const BossState& boss);
// Whether the row `dy` off the cell (the cell's own column only when dy is
// not 0, and its two neighbours) leaves the grid, holds a wall or crate, or
// lies under the body.
bool body_row_blocked(GridCell cell, const Game& game, const BossState& boss, std::int32_t dy);
// The enemies of the current summoning move, up to its limit, on floor at
// least four cells from every living player.
void summon_enemies(Game& game, const BossState& boss, const BossSpec& def);

}  // namespace kestrova::core
