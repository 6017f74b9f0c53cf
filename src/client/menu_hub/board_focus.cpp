/*
 * Turns an arrow press on the leaderboard into a new focused row, a change of the focused row's
 * value, or nothing. leaderboard_page_rule copies the page's rows in entry order and asks
 * board_focus_step, which looks up the landmarks of the page afresh for each press and then picks
 * a case by the focused row's tag and the direction. No state is kept between presses, and a
 * target that is not on the page leaves the focus where it is.
 */
#include "client/menu_hub/board_focus.hpp"

#include <array>
#include <vector>

#include "client/menu/account_rows.hpp"
#include "client/menu/layout.hpp"

namespace kestrova::client::menu_hub {

namespace {

using T = menu::AccountRowTag;
using Kind = FocusStep::Kind;
using Index = std::optional<std::size_t>;

constexpr std::uint64_t tag_of(T t) { return static_cast<std::uint64_t>(t); }

// An absent target becomes Nothing, so the rules below can name a row without checking that it
// exists.
FocusStep move_to(Index i) { return i ? FocusStep{Kind::Move, *i, 0} : FocusStep{}; }
FocusStep change(int step) { return {Kind::Change, 0, step}; }

// The lookups the rules need, over the items without copying them: a step is
// asked for on every key press and must stay cheap.
struct Items {
    std::span<const menu::RowPayload> list;

    Index first(T t) const {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].tag == tag_of(t)) return i;
        return std::nullopt;
    }
    Index last(T t) const {
        for (std::size_t i = list.size(); i-- > 0;)
            if (list[i].tag == tag_of(t)) return i;
        return std::nullopt;
    }
    Index card(std::uint64_t place) const { return find_focus_item(list, {tag_of(T::Podium), place}); }
    // The index is signed so that stepping up from row 0 reaches -1 and ends the loop. Rows of
    // other kinds in between are passed over, and the search starts one step away from `from`; dir
    // must not be 0.
    Index row_after(std::size_t from, int dir) const {
        for (auto i = static_cast<std::ptrdiff_t>(from) + dir;
             i >= 0 && static_cast<std::size_t>(i) < list.size(); i += dir)
            if (list[static_cast<std::size_t>(i)].tag == tag_of(T::StandingRow)) return static_cast<std::size_t>(i);
        return std::nullopt;
    }
};

}  // namespace

std::optional<std::size_t> find_focus_item(std::span<const menu::RowPayload> items, const menu::RowPayload& value) {
    // Tags that can stand on several rows need the value too: {Podium, 1} finds only second place,
    // while the value of a Season row is ignored.
    const bool by_value = value.tag == tag_of(T::RankedMode) || value.tag == tag_of(T::Podium) ||
                          value.tag == tag_of(T::StandingRow);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].tag == value.tag && (!by_value || items[i].value == value.value)) return i;
    return std::nullopt;
}

FocusStep board_focus_step(std::span<const menu::RowPayload> list, std::size_t current, FocusDirection direction,
                           bool narrow) {
    // Guards list[current] below; an empty list ends here too.
    if (current >= list.size()) return {};
    const Items it{list};
    // Second place stands left of first, third right of it.
    std::array<std::size_t, 3> podium{};
    std::size_t cards = 0;
    // podium holds list indices from left to right, packed: with second place missing it is first,
    // third, and cards is 2.
    for (const std::uint64_t place : {1u, 0u, 2u})
        if (const Index i = it.card(place)) podium[cards++] = *i;
    const Index first_card = it.card(0);
    const Index first_row = it.first(T::StandingRow), last_row = it.last(T::StandingRow);
    const Index own = it.first(T::OwnRow), page = it.first(T::PageRow);
    const Index board = it.first(T::Board), season = it.first(T::Season);
    const Index first_below = first_row ? first_row : own ? own : page;
    // Up from the lowest rows when no standing stands above them.
    const Index above_list = narrow ? first_card : board;
    // Where the focused card stands in the podium; it ends equal to cards when the focus is
    // elsewhere.
    std::size_t at = 0;
    while (at < cards && podium[at] != current) ++at;

    switch (static_cast<T>(list[current].tag)) {
        case T::Board:
            switch (direction) {
                case FocusDirection::Up: return {};
                // A wide window passes over the season here; Up from the podium leads to it.
                case FocusDirection::Down: return move_to(narrow ? season : first_below);
                case FocusDirection::Left: return change(-1);
                case FocusDirection::Right: return change(+1);
            }
            break;
        case T::Season:
            switch (direction) {
                case FocusDirection::Up: return move_to(board);
                // First place, the middle card, rather than the leftmost one.
                case FocusDirection::Down: return move_to(first_card ? first_card : first_below);
                case FocusDirection::Left: return change(-1);
                case FocusDirection::Right: return change(+1);
            }
            break;
        case T::PageRow:
            switch (direction) {
                case FocusDirection::Up: return move_to(own ? own : last_row ? last_row : above_list);
                case FocusDirection::Down: return {};
                case FocusDirection::Left: return change(-1);
                case FocusDirection::Right: return change(+1);
            }
            break;
        case T::Podium:
            switch (direction) {
                case FocusDirection::Up: return move_to(season);
                case FocusDirection::Down: return narrow ? move_to(first_below) : FocusStep{};
                case FocusDirection::Left: return at > 0 && at < cards ? move_to(podium[at - 1]) : FocusStep{};
                case FocusDirection::Right:
                    // With three cards and third place focused, at is 2 and 3 < 3 fails: a wide
                    // window goes on to the list beside the podium, a narrow one stays.
                    if (at + 1 < cards) return move_to(podium[at + 1]);
                    return narrow ? FocusStep{} : move_to(first_below);
            }
            break;
        case T::StandingRow:
            switch (direction) {
                case FocusDirection::Up: {
                    if (const Index up = it.row_after(current, -1)) return move_to(up);
                    // No standing above this one: the board row is next in a wide window, while a
                    // narrow one has the podium in between.
                    if (!narrow) return move_to(board);
                    return move_to(first_card ? first_card : season);
                }
                case FocusDirection::Down: {
                    const Index down = it.row_after(current, +1);
                    return move_to(down ? down : own ? own : page);
                }
                // The rightmost card is the one nearest the list; cards > 0 keeps the index from
                // wrapping.
                case FocusDirection::Left: return !narrow && cards > 0 ? move_to(podium[cards - 1]) : FocusStep{};
                case FocusDirection::Right: return {};
            }
            break;
        case T::OwnRow:
            switch (direction) {
                case FocusDirection::Up: return move_to(last_row ? last_row : above_list);
                case FocusDirection::Down: return move_to(page);
                case FocusDirection::Left: return !narrow && cards > 0 ? move_to(podium[cards - 1]) : FocusStep{};
                case FocusDirection::Right: return {};
            }
            break;
        default:
            break;
    }
    return {};
}

menu::NavOutcome leaderboard_page_rule(const menu::NavContext& c, menu::NavMove move) {
    using Outcome = menu::NavOutcome::Kind;
    if (move == menu::NavMove::Confirm) return {Outcome::Confirm, 0, 0};
    std::vector<menu::RowPayload> items;
    items.reserve(c.entries->size());
    // Same order as the entries, so step.index is also the entry to select.
    for (const menu::MenuEntry& e : *c.entries) items.push_back(e.row);
    const bool narrow = menu::board_layout(c.width, c.height, c.touch).narrow;
    // The cast goes by number: NavMove's arrows must match FocusDirection's Up 0, Down 1, Left 2,
    // Right 3.
    const FocusStep step = board_focus_step(items, c.selected, static_cast<FocusDirection>(move), narrow);
    switch (step.kind) {
        case Kind::Move: return {Outcome::Select, step.index, 0};
        case Kind::Change: return {Outcome::ValueStep, 0, step.step};
        case Kind::Nothing: break;
    }
    return {};
}

}  // namespace kestrova::client::menu_hub
