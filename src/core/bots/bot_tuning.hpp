#pragma once
// How a computer player of each level sees and behaves, and the part of the
// grid it looks at.

#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core {

struct BotTuning {
    std::uint32_t flee_margin = 20;     // steps of safety kept before fleeing
    std::uint32_t bomb_value_pct = 100;  // percent of the mode's bomb bar
    std::uint16_t notice_delay = 0;     // another's bomb counts once it has lain this long
    std::uint8_t others_range_cap = 255;
    std::uint8_t bomb_cooldown = 20;
    std::uint8_t roll_handicap = 0;  // percent chance of a blind bomb
    bool chain_aware = true;
    bool tracks_moving = true;
    bool trap_check = false;
    friend bool operator==(const BotTuning&, const BotTuning&) = default;
};

// Every campaign match uses one fixed row, whatever the level.
BotTuning bot_tuning(BotLevel level, bool campaign);
BotTuning bot_tuning(const Game& game, std::uint8_t slot);

inline constexpr std::int32_t kWindowSide = 25;
inline constexpr std::size_t kMaxWindowCells = 625;

// At most 25 x 25 cells; cell i = (row - y0) * w + (col - x0).
struct BotWindow {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;

    std::size_t size() const { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h); }
    bool contains(std::int32_t col, std::int32_t row) const {
        // One unsigned test a side: a cell left of or above the window wraps past its width or height.
        return static_cast<std::uint32_t>(col) - static_cast<std::uint32_t>(x0) < static_cast<std::uint32_t>(w) &&
               static_cast<std::uint32_t>(row) - static_cast<std::uint32_t>(y0) < static_cast<std::uint32_t>(h);
    }
    std::size_t index(std::int32_t col, std::int32_t row) const {
        return static_cast<std::size_t>(row - y0) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col - x0);
    }
    GridCell cell(std::size_t i) const {
        return {x0 + static_cast<std::int32_t>(i % static_cast<std::size_t>(w)),
                y0 + static_cast<std::int32_t>(i / static_cast<std::size_t>(w))};
    }
    friend bool operator==(const BotWindow&, const BotWindow&) = default;
};

// The window around a cell: the grid's own size up to 25 x 25, the cell 12
// from the origin where the grid allows.
BotWindow bot_window(const Game& game, std::int32_t col, std::int32_t row);

}  // namespace kestrova::core
