#pragma once
// Turning a computer player's goal into a direction for the step, judging
// whether a goal is still worth it, and the yes/no questions of the driver
// and the goal choice.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/bots/bot_campaign.hpp"
#include "core/bots/bot_escape.hpp"
#include "core/game/bot_memory.hpp"

namespace kestrova::core {

// The zone a bot aims for; NoZone outside battle royale.
enum class BotZoneState : std::uint8_t { Calm, Hurry, NoZone };
struct BotZone {
    CellRect rect;
    BotZoneState state = BotZoneState::NoZone;
};

// The other living players, with the heading cell of those that are bots.
struct BotOther {
    GridCell cell;
    std::uint8_t slot = 0;
    bool has_goal = false;
    GridCell goal;
};
struct BotOthers {
    std::array<BotOther, 32> list{};
    std::size_t count = 0;
    const BotOther* begin() const { return list.data(); }
    const BotOther* end() const { return list.data() + count; }
};
BotOthers bot_others(const Game& game, std::uint8_t slot);
// Some other player stands there or some other bot heads there.
bool taken_by_other(const BotOthers& others, GridCell c);
bool headed_by_other(const BotOthers& others, GridCell c);
// The two questions above for every cell of a window at once, for a caller
// that asks them of each cell it looks at: marked from the others once.
struct BotOthersPicture {
    BotWindow window;
    std::array<std::uint8_t, kMaxWindowCells> marks;  // bit 0 someone stands there, bit 1 a bot heads there
    const BotOthers* others = nullptr;
};
void picture_others(const BotOthers& others, const BotWindow& window, BotOthersPicture& out);
// As taken_by_other and headed_by_other of the pictured others; a cell
// outside the window is asked of the list.
bool taken_by_other(const BotOthersPicture& picture, GridCell c);
bool headed_by_other(const BotOthersPicture& picture, GridCell c);
// Some other player is nearer the cell than the bot (ties: the lower slot).
bool other_closer(const BotOthers& others, GridCell own, std::uint8_t slot, GridCell c);

// How quiet a cell is for an idle walk: the distance to the nearest of the
// others' cells and goals, at most 99 while one of them has no goal, and 99
// when there are none. Made once for a window's cells: the points are kept
// as two columns padded to whole blocks of eight with copies of the first,
// which change no minimum, so the nearest is found a block at a time (in
// 16-bit lanes where every coordinate is small enough for no sum to
// overflow one, as every cell of a grid is).
class BotQuiet {
  public:
    explicit BotQuiet(const BotOthers& others);
    std::int32_t distance(GridCell c) const;

  private:
    static constexpr std::size_t kBlock = 8;
    // Coordinates in [-kNarrow, kNarrow) keep every sum of two distances' parts inside 16 bits.
    static constexpr std::int32_t kNarrow = 8192;
    void add(GridCell p) {
        // Unsigned, a coordinate below the range wraps past it.
        const std::uint32_t either = (static_cast<std::uint32_t>(p.col) + kNarrow) | (static_cast<std::uint32_t>(p.row) + kNarrow);
        wide_ = wide_ || either >= std::uint32_t{2 * kNarrow};
        col_[count_] = static_cast<std::int16_t>(p.col);
        row_[count_++] = static_cast<std::int16_t>(p.row);
    }
    std::int32_t distance_wide(GridCell c) const;
    // A cell and a goal for each of at most 32 others.
    alignas(16) std::array<std::int16_t, 64> col_{};
    alignas(16) std::array<std::int16_t, 64> row_{};
    std::size_t count_ = 0;
    std::int32_t cap_ = 0x7FFFFFFF;
    // Some point does not fit the lanes: the others are asked one by one
    // (the list outlives this, as every caller makes it beside the list).
    bool wide_ = false;
    const BotOthers* others_ = nullptr;
};

// The way back to the cell centre for a walker of speed s; 255 when centred.
std::uint8_t centring_dir(Position pos, std::uint32_t speed);
bool centred(Position pos, std::uint32_t speed);

std::uint8_t bot_path_dir(GridCell own, Position pos, std::uint32_t speed, const BotReach& reach, GridCell cell);
std::uint8_t bot_dir_from_map(GridCell own, const BotReach& reach, GridCell cell);
std::uint8_t bot_dir_toward(GridCell own, Position pos, std::uint32_t speed, const BotReach& reach, const BotGoal& goal);
// 254 when the hint is absent or not usable.
std::uint8_t bot_hint_dir(const BotReach& reach, const BotHazards& hazards, GridCell own, Position pos,
                          std::uint32_t speed, bool may_bomb, std::uint8_t& action_bits, std::uint8_t& wait,
                          std::uint8_t bomb_cooldown, const std::optional<BotHint>& hint);

bool bot_goal_valid(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed, const BotReach& reach,
                    const BotHazards& hazards, const BotZone& zone, const BotGoal& goal);
bool bot_stand_ok(GridCell own, const BotReach& reach, const BotHazards& hazards, const BotOthers& others, GridCell cell);
bool bot_cell_safe(const BotReach& reach, const BotHazards& hazards, GridCell cell);
bool rescue_in_time(const Game& game, const BotReach& reach, const Player& teammate, std::uint32_t gas_damage);
bool zone_no_closer(GridCell a, GridCell b, const CellRect& zone);
bool danger_at_arrival(const BotHazards& hazards, std::size_t i, std::uint32_t a);
std::uint32_t bot_arrive_at(const BotReach& reach, GridCell cell);
std::optional<GridCell> bot_flee_cell(const BotReach& reach, const BotHazards& hazards, const BotOthers& others,
                                      std::uint32_t spc);
bool bot_should_detonate(const Game& game, std::uint8_t slot, std::span<const GridCell> targets);
bool bot_waiting_remote(const Game& game, std::uint8_t slot);
bool bot_bomb_roll(const Game& game, std::uint8_t slot, GridCell cell, std::span<const GridCell> targets,
                   std::uint8_t chance);
bool outside_play_area(const Game& game, std::int32_t col, std::int32_t row);

// Sizes this thread's lists of a remote bomb's burning cells for a match of this size.
void size_move_storage(const Game& game);

}  // namespace kestrova::core
