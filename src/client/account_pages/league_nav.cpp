// Where the arrows go on the league page: wide, the four mode cards in a
// row ending at the squads card, with any mode and "Find match" under them;
// narrow, one column of the modes and the squads card over the two controls.
#include "client/account_pages/league_page.hpp"

#include <algorithm>

#include "client/menu/layout.hpp"
#include "client/menu/scroll.hpp"

namespace kestrova::client::account_pages {

namespace {

using menu::NavMove;
using T = menu::AccountRowTag;

struct Slot {
    T tag = T::RankedMode;
    std::uint64_t value = 0;
};

// The page's arrow map, as tags and mode values rather than row indices, so it doesn't depend on
// the order of the entries. None means the arrow leads nowhere from that spot. The steps aren't
// all mirrored: wide, Down from mode 1, 2 or 3 reaches "Find match", while Up from there returns
// to mode 2.
std::optional<Slot> target(Slot at, NavMove move, bool narrow) {
    const auto mode = [](std::uint64_t v) { return Slot{T::RankedMode, v}; };
    const Slot any{T::AnyMode}, find{T::FindMatch}, squad{T::SquadSearch};
    switch (at.tag) {
        case T::RankedMode: {
            // A value past the last mode is treated as mode 3, which also keeps v + 1 below within
            // the four cards.
            const std::uint64_t v = std::min<std::uint64_t>(at.value, 3);
            const NavMove back = narrow ? NavMove::Up : NavMove::Left;
            const NavMove on = narrow ? NavMove::Down : NavMove::Right;
            if (move == back) return v > 0 ? std::optional(mode(v - 1)) : std::nullopt;
            if (move == on) return v < 3 ? mode(v + 1) : squad;
            if (!narrow && move == NavMove::Down) return v == 0 ? any : find;
            return std::nullopt;
        }
        case T::AnyMode:
            if (move == NavMove::Up) return narrow ? squad : mode(0);
            // The two controls sit side by side in both layouts, so Left and Right between them
            // don't depend on narrow.
            if (move == NavMove::Right) return find;
            return std::nullopt;
        case T::FindMatch:
            if (move == NavMove::Up) return narrow ? squad : mode(2);
            if (move == NavMove::Left) return any;
            if (!narrow && move == NavMove::Right) return squad;
            return std::nullopt;
        case T::SquadSearch:
            if (narrow) {
                if (move == NavMove::Up) return mode(3);
                if (move == NavMove::Down) return any;
                return std::nullopt;
            }
            if (move == NavMove::Left) return mode(3);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Maps the selected row to a slot, asks target() for the next one and looks that slot up in the
// entries. None comes back for a selection out of range, a row that isn't an account row, an arrow
// leading nowhere, or a target with no entry in the list.
std::optional<std::size_t> ranked_grid_neighbour(const std::vector<menu::MenuEntry>& entries, std::size_t selected,
                                                 NavMove move, bool narrow) {
    if (selected >= entries.size() || entries[selected].kind != menu::EntryKind::AccountRow) return std::nullopt;
    const menu::MenuEntry& e = entries[selected];
    const auto to = target(Slot{static_cast<T>(e.row.tag), e.row.value}, move, narrow);
    if (!to) return std::nullopt;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const menu::MenuEntry& c = entries[i];
        if (c.kind != menu::EntryKind::AccountRow || c.row.tag != static_cast<std::uint64_t>(to->tag)) continue;
        // The four modes share one tag and differ by value; for the other tags the tag alone
        // decides.
        if (to->tag == T::RankedMode && c.row.value != to->value) continue;
        return i;
    }
    return std::nullopt;
}

// Confirm is answered before the entries are looked at. An arrow that finds no neighbour gives the
// default outcome.
menu::NavOutcome ranked_page_rule(const menu::NavContext& c, NavMove move) {
    if (move == NavMove::Confirm) return {menu::NavOutcome::Kind::Confirm, 0, 0};
    if (!c.entries) return {};
    const bool narrow = menu::ranked_page_layout(c.width, c.height, c.touch).narrow;
    const auto to = ranked_grid_neighbour(*c.entries, c.selected, move, narrow);
    if (!to) return {};
    return {menu::NavOutcome::Kind::Select, *to, 0};
}

// The new scroll offset that keeps the selected row in the narrow column's view. Rows outside the
// scrolling column, such as the two controls, leave the offset alone. With touch, a gap of 4 and
// rows 40 high, mode 2 starts at 64 + 4 + 2 * 44 = 156 and ends at 196.
float ranked_rows_scroll(const menu::RankedPageLayout& layout, const std::vector<menu::MenuEntry>& entries,
                         std::size_t selected, float offset) {
    if (!layout.narrow || selected >= entries.size()) return offset;
    const menu::MenuEntry& e = entries[selected];
    if (e.kind != menu::EntryKind::AccountRow) return offset;
    // The row's position under the header strip: modes 0 to 3, then the squads card as 4, the
    // order in which build_league_panel spawns them.
    float slot = 0;
    if (e.row.tag == static_cast<std::uint64_t>(T::RankedMode))
        slot = static_cast<float>(std::min<std::uint64_t>(e.row.value, 3));
    else if (e.row.tag == static_cast<std::uint64_t>(T::SquadSearch))
        slot = 4;
    else
        return offset;
    // The header strip, then the rows one pitch apart, as the builder lays
    // them; the view is the column between the page's top and the controls.
    const float top = (layout.touch ? 64.0f : 54.0f) + layout.gap + slot * (layout.box_height + layout.gap);
    const float view = layout.bottom - layout.bar_height - layout.gap - menu::kPageTop;
    return menu::keep_in_view(offset, top, top + layout.box_height, view, 4);
}

}  // namespace kestrova::client::account_pages
