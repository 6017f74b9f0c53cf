#pragma once
// Where the arrows take the focus on the leaderboard page. Its parts are not
// one column: in a wide window the podium cards stand beside the standings,
// in a narrow one above them, so up, down, left and right follow the picture
// rather than the order of the rows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "client/menu/entries.hpp"
#include "client/menu/nav_rules.hpp"

namespace kestrova::client::menu_hub {

struct FocusStep {
    enum class Kind : std::uint8_t { Nothing, Move, Change };
    Kind kind = Kind::Nothing;
    std::size_t index = 0;  // Move
    int step = 0;           // Change: -1 or +1
    friend bool operator==(const FocusStep&, const FocusStep&) = default;
};

enum class FocusDirection : std::uint8_t { Up, Down, Left, Right };

// The page's rows as (tag, value) pairs in row order; `narrow` is the
// layout's flag for the window.
FocusStep board_focus_step(std::span<const menu::RowPayload> items, std::size_t current, FocusDirection direction,
                           bool narrow);

// The first item equal to `value`: the ranked mode, podium and standing rows
// by tag and value, every other row by its tag alone.
std::optional<std::size_t> find_focus_item(std::span<const menu::RowPayload> items, const menu::RowPayload& value);

// The page table's arrow rule of the leaderboard: board_focus_step over the
// page's rows in the window's layout.
menu::NavOutcome leaderboard_page_rule(const menu::NavContext& context, menu::NavMove move);

}  // namespace kestrova::client::menu_hub
