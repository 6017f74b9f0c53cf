#pragma once
// The behaviour that drives a boss. A brain keeps nothing of its own: what a
// boss remembers is in its BossState, what it may do is in the stage's
// BossSpec. The rest of the program asks its boss questions here (cells
// under the body, damage, warnings, what the bots should fear, arena rules a
// boss may bend), and one constant table holds a brain per BossKind.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "core/tricks/vent_queries.hpp"

namespace kestrova::core {

struct BossSpec;
struct MapLayout;

// What hit the boss.
enum HitSource : std::uint8_t {
    kHitBlast = 0,    // a bomb's or dynamite's blast
    kHitBarrel = 1,   // the blast of a bomb from an exploding barrel
    kHitCollapse = 2, // a prop collapse
    kHitSpecial = 3,  // a blast the boss's special_blast accepted
};

// The cells of a warning and the counters of the phase that shows it.
struct WarningCells {
    std::vector<GridCell> cells;
    std::uint16_t ticks = 0;
    std::uint16_t total = 0;
    friend bool operator==(const WarningCells&, const WarningCells&) = default;
};

// Writes a warning of `cells` over `out`, keeping its list's room; true, for
// a brain's `return set_warning(...)`.
bool set_warning(WarningCells& out, std::span<const GridCell> cells, std::uint16_t ticks, std::uint16_t total);

// A cell the bots should keep off from `from` to `until` steps from now.
struct BossHazard {
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::int32_t from = 0;
    std::int32_t until = 0;
    friend bool operator==(const BossHazard&, const BossHazard&) = default;
};

// A boss's advice to one bot, in the byte form the bots read: tag 0 go to
// `cell`, 1 lay a bomb where it stands, 2 step in `dir` (a Dir's byte).
struct BotHint {
    std::uint8_t tag = 0;
    std::uint8_t dir = 255;
    GridCell cell;
    friend bool operator==(const BotHint&, const BotHint&) = default;
};
inline constexpr std::uint8_t kHintGoTo = 0;
inline constexpr std::uint8_t kHintBomb = 1;
inline constexpr std::uint8_t kHintStep = 2;
inline constexpr std::uint8_t kHintNone = 255;

// Every operation has the answer a kind gets when it has none of its own.
class Brain {
  public:
    virtual void setup(BossState& boss, const MapLayout& stage_layout) const;
    virtual BossPhase begin_fight(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const;
    virtual void act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const;
    virtual void intro_step(Game& game, BossState& boss, const BossSpec& def, std::uint16_t steps_left) const;
    virtual void hear_blast(BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row,
                            std::uint8_t owner) const;
    virtual bool weak_point_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row) const;
    virtual bool hurt_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row,
                         std::uint8_t source) const;
    virtual std::optional<GridCell> collapse_hit(const BossState& boss, std::span<const GridCell> cells) const;
    virtual bool props_rebuild() const;
    virtual bool blocks_prop(const BossState& boss, std::int32_t col, std::int32_t row) const;
    virtual bool hurt_by(std::uint8_t owner) const;
    virtual std::uint8_t damage(const BossState& boss, std::uint8_t source) const;
    virtual void on_hit(Game& game, BossState& boss, std::int32_t col, std::int32_t row) const;
    virtual void on_hurt(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const;
    virtual void on_defeated(Game& game, BossState& boss) const;
    virtual bool special_blast(const Game& game, const BossState& boss, const Bomb& bomb) const;
    virtual bool covers(const BossState& boss, std::int32_t col, std::int32_t row) const;
    // Whether the blast on the cell ends there; the boss may answer it (a
    // hand the flame drives back).
    virtual bool absorbs_blast(Game& game, BossState& boss, std::int32_t col, std::int32_t row) const;
    virtual bool body_crushes() const;
    // Whether the boss warns now; if so its warning is written over `out`,
    // whose list keeps its room, so a caller asking every frame allocates
    // nothing once the list is as long as the warnings it sees.
    virtual bool warning_into(const Game& game, const BossState& boss, WarningCells& out) const;
    std::optional<WarningCells> warning_cells(const Game& game, const BossState& boss) const;
    virtual void add_bot_hazards(const Game& game, const BossState& boss, std::vector<BossHazard>& out) const;
    virtual void add_bot_targets(const Game& game, const BossState& boss, std::vector<GridCell>& out) const;
    virtual std::int32_t blast_bonus(const Game& game, const BossState& boss, const BossSpec& def,
                                     std::span<const GridCell> cells) const;
    virtual std::int32_t belt_bomb_score(const Game& game, const BossState& boss, const BossSpec& def,
                                         std::int32_t col, std::int32_t row) const;
    virtual std::int32_t rail_bomb_score(const Game& game, const BossState& boss, const BossSpec& def,
                                         std::int32_t col, std::int32_t row, std::uint32_t steps) const;
    virtual void adjust_exits(const Game& game, const BossState& boss, std::vector<GridCell>& exits) const;
    virtual std::optional<BotHint> bot_hint(const Game& game, const BossState& boss, const BossSpec& def,
                                            std::uint8_t slot) const;
    virtual bool allows_unreachable_floor() const;
    virtual std::optional<VentTiming> vent_timing_override(const BossState& boss, const BossSpec& def) const;
    virtual bool kind_flag() const;

  protected:
    constexpr Brain() = default;
    ~Brain() = default;
};

// The brain of a kind: the one the current campaign sets for it (a test's
// or a benchmark's scripted fight), else the kind's own; a kind out of range
// gets the first kind's.
const Brain& brain_of(BossKind kind);

}  // namespace kestrova::core
