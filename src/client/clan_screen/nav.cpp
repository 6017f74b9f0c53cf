/*
 * Decides where a move takes the selection on the clan page and how far the members list scrolls
 * to follow it. clan_page_rule picks between the plain list's rule and clan_nav_step, which
 * rebuilds the button and row positions from the entries at each step, so no focus is kept between
 * calls. Positions in those two lists are places on screen, while the values they hold, and the
 * selection itself, are indices into the page's entries.
 */
#include <algorithm>
#include <optional>

#include "client/clan_menu/clan_menu.hpp"
#include "client/clan_screen/clan_screen.hpp"

namespace kestrova::client::clan_screen {
namespace {

using clan_menu::ClanRow;
using menu::NavMove;
using menu::NavOutcome;

NavOutcome select(std::size_t i) { return {NavOutcome::Kind::Select, i, 0}; }
NavOutcome refuse_step() { return {NavOutcome::Kind::ValueStep, 0, -1}; }

// The order of the result is the order Up and Down follow: crates, Joining, Leave. One pass for
// each row kind keeps it so wherever the entries stand in the page.
std::vector<std::size_t> buttons_of(const std::vector<menu::MenuEntry>& entries) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind == menu::EntryKind::Crates) out.push_back(i);
    for (const ClanRow row : {ClanRow::Joining, ClanRow::Leave})
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto e = clan_menu::clan_entry_of(entries[i]);
            if (e && e->row == row) out.push_back(i);
        }
    return out;
}

bool is_join_request(const menu::MenuEntry& e) {
    const auto c = clan_menu::clan_entry_of(e);
    return c && c->row == ClanRow::JoinRequest;
}

// Gives the place within v, not the entry index: for {5, 7, 9} and 7 it gives 1, whose neighbours
// are the next steps.
std::optional<std::size_t> place_in(const std::vector<std::size_t>& v, std::size_t selected) {
    const auto at = std::ranges::find(v, selected);
    if (at == v.end()) return std::nullopt;
    return static_cast<std::size_t>(at - v.begin());
}

}  // namespace

bool shows_panel(const std::vector<menu::MenuEntry>& entries) {
    return std::ranges::any_of(entries, [](const menu::MenuEntry& e) {
        const auto c = clan_menu::clan_entry_of(e);
        return c && c->row == ClanRow::Header;
    });
}

NavOutcome clan_nav_step(const std::vector<menu::MenuEntry>& entries, std::size_t selected, NavMove move,
                         bool portrait) {
    if (move == NavMove::Confirm) return {NavOutcome::Kind::Confirm, 0, 0};
    const std::vector<std::size_t> buttons = buttons_of(entries);
    const std::vector<std::size_t> list = clan_menu::clan_list_positions(entries);
    const auto on_button = place_in(buttons, selected);
    const auto on_row = place_in(list, selected);
    // A selection on an entry without focus here, such as Header, is brought to the first button,
    // or to the first row, whatever the direction.
    if (!on_button && !on_row) {
        if (!buttons.empty()) return select(buttons.front());
        if (!list.empty()) return select(list.front());
        return {};
    }
    const bool request = selected < entries.size() && is_join_request(entries[selected]);
    if (portrait) {
        std::vector<std::size_t> all = buttons;
        all.insert(all.end(), list.begin(), list.end());
        // The check above has put selected in one of the two lists, so this lookup finds it.
        const std::size_t at = *place_in(all, selected);
        switch (move) {
            case NavMove::Up:
                return at > 0 ? select(all[at - 1]) : NavOutcome{};
            case NavMove::Down:
                return at + 1 < all.size() ? select(all[at + 1]) : NavOutcome{};
            case NavMove::Left:
                return request ? refuse_step() : NavOutcome{};
            default:
                return {};
        }
    }
    if (on_button) {
        const std::size_t at = *on_button;
        switch (move) {
            case NavMove::Up:
                return at > 0 ? select(buttons[at - 1]) : NavOutcome{};
            case NavMove::Down:
                return at + 1 < buttons.size() ? select(buttons[at + 1]) : NavOutcome{};
            case NavMove::Right:
                return list.empty() ? NavOutcome{} : select(list.front());
            default:
                return {};
        }
    }
    const std::size_t at = *on_row;
    switch (move) {
        case NavMove::Up:
            return at > 0 ? select(list[at - 1]) : NavOutcome{};
        case NavMove::Down:
            return at + 1 < list.size() ? select(list[at + 1]) : NavOutcome{};
        case NavMove::Left:
            // Refusing comes before crossing to the buttons, so Left leaves the list only from a
            // member's row.
            if (request) return refuse_step();
            return buttons.empty() ? NavOutcome{} : select(buttons.front());
        default:
            return {};
    }
}

NavOutcome clan_page_rule(const menu::NavContext& c, NavMove move) {
    if (!shows_panel(*c.entries)) return menu::list_rule(c, move);
    return clan_nav_step(*c.entries, c.selected, move, c.height > c.width);
}

// Both heights are the card's less its padding of 5 and the list's of 3 at top and bottom: 218 -
// 16 = 202, and the portrait minimum 160 - 16 = 144.
float members_viewport(bool touch, bool portrait) { return touch && portrait ? 144.0f : 202.0f; }

float clan_members_offset(const std::vector<menu::MenuEntry>& entries, std::size_t selected, float offset,
                          float viewport) {
    const auto at = place_in(clan_menu::clan_list_positions(entries), selected);
    if (!at) return offset;
    // 28 is a member row's 24 plus the list's gap of 4. Place 9 at offset 0 spans 268 to 292; with
    // a view of 202 the offset becomes 96, which ends the row at 196.
    const float top = 16 + 28 * static_cast<float>(*at) - offset;
    const float bottom = top + 24;
    float next = offset;
    // A view of 36 or less cannot hold the row and both margins, so the row's top wins.
    if (top < 6 || viewport <= bottom - top + 12)
        next = offset + (top - 6);
    else if (bottom > viewport - 6)
        next = offset + (bottom - (viewport - 6));
    return std::max(next, 0.0f);
}

}  // namespace kestrova::client::clan_screen
