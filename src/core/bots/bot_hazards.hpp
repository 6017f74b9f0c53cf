#pragma once
// When each cell around a computer player will be dangerous, and the
// question asked before every bomb: laid here, is there still a safe cell the
// bot can reach?

#include <array>
#include <cstdint>

#include "core/bots/bot_math.hpp"
#include "core/bots/bot_tuning.hpp"
#include "core/game/game.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core {

// A bomb the bot considers laying; pierce 2 means none is planned.
struct BotBombPlan {
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::uint8_t range = 0;
    std::uint8_t pierce = 2;
    static BotBombPlan none() { return {}; }
};

// Per window cell: the earliest and last dangerous step (kNever unset,
// kForever for ever) and whether it is a cage. Fixed capacity: no heap.
// A cell's last step means something only where its earliest is set: cut
// from the step's map, it is left as it was elsewhere.
struct BotHazards {
    // Filled for the window's cells by bot_hazards; left unset beyond.
    std::array<std::uint32_t, kMaxWindowCells> danger_from;
    std::array<std::uint32_t, kMaxWindowCells> danger_until;
    std::array<std::uint8_t, kMaxWindowCells> caged;
    BotWindow window;

    // Widens the cell's interval by [from, until]; cells outside the window are ignored.
    void merge(std::int32_t col, std::int32_t row, std::uint32_t from, std::uint32_t until) {
        // One unsigned test a side: a cell left of or above the window wraps past its width or height.
        const std::uint32_t dc = static_cast<std::uint32_t>(col) - static_cast<std::uint32_t>(window.x0);
        const std::uint32_t dr = static_cast<std::uint32_t>(row) - static_cast<std::uint32_t>(window.y0);
        if (dc >= static_cast<std::uint32_t>(window.w) || dr >= static_cast<std::uint32_t>(window.h)) return;
        const std::size_t i = std::size_t{dr} * static_cast<std::size_t>(window.w) + dc;
        if (from < danger_from[i]) danger_from[i] = from;
        if (danger_until[i] == kNever || until > danger_until[i]) danger_until[i] = until;
    }
    bool safe(std::size_t i) const { return danger_from[i] == kNever && caged[i] == 0; }
};

void bot_hazards(const Game& game, std::uint8_t slot, const BotBombPlan& plan, const BotWindow& window,
                 const BotTuning& tuning, BotHazards& out);
// The hazards without a planned bomb, handed back where a bot before it in
// this step worked out the same ones (a classic arena's bots share one
// window) rather than copied, or where they are cut from the step's map or,
// for a bot that notices bombs late, merged from the step's list of
// forecasts (in storage of this thread's own, kept from one visit to the
// next); in `scratch` otherwise. The reference holds while the match and the step's share stay
// as they are and no other hazards without a plan are asked for.
const BotHazards& bot_hazards_seen(const Game& game, std::uint8_t slot, const BotWindow& window,
                                   const BotTuning& tuning, BotHazards& scratch);

// Whether bot_hazards with a planned bomb gives slot b, over a window and
// under a tuning, what it gives slot a over the same: outside the campaign a
// bot that notices every bomb at once, at its full range, and owns no remote
// bomb sees the bombs as any such bot does, and the planned bomb's fuse and
// flame are the asking slot's (its curse and powder).
bool planned_hazards_alike(const Game& game, std::uint8_t a, std::uint8_t b, const BotTuning& tuning);

// While one lives, bot_hazards keeps the bombs' forecasts of the first walk
// made and hands them to later walks under the same rules instead of walking
// the bomb list again: the bomb plans of one bot's visit differ only in the
// planned bomb. The match must not change while it lives. One per thread.
class BotForecastReuse {
public:
    BotForecastReuse();
    ~BotForecastReuse();
    BotForecastReuse(const BotForecastReuse&) = delete;
    BotForecastReuse& operator=(const BotForecastReuse&) = delete;
};

// Laid at the bot's own cell, would a bomb of this range leave a reachable
// cell that is never dangerous?
bool bot_plan(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed, std::uint8_t range, bool pierce,
              const BotWindow& window);

// The range a bomb has on the cell: one less on the water of a flooded
// campaign level, never below 1.
std::uint8_t planned_range(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range);

// Sizes this thread's forecast lists for a match of this size, this many
// players and barrels.
void size_hazard_storage(const Game& game);

}  // namespace kestrova::core
