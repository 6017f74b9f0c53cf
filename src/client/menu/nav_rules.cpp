/*
 * Decides what a navigation move means on each menu page without changing anything itself.
 * page_rule hands the context to the `nav` function in the page's description, and the answer says
 * to select a row, step a value, confirm, or do nothing. The page rules handle grids and columns
 * and, apart from Home, pass other rows to the default list rule. Positions are indices into the
 * page's entries, so an outcome fits only the entries it was computed from. The column counts come
 * from the same width, height and touch flag as the context, and moves follow the grid only if the
 * drawing uses those counts too.
 */
#include "client/menu/nav_rules.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "client/menu/extra_pages.hpp"
#include "client/menu/layout.hpp"
#include "client/menu/page_table.hpp"
#include "client/menu/row_table.hpp"
#include "client/menu/scroll.hpp"

namespace kestrova::client::menu {

namespace {

using K = EntryKind;
using Kind = NavOutcome::Kind;

constexpr NavOutcome nothing() { return {}; }
constexpr NavOutcome select(std::size_t i) { return {Kind::Select, i, 0}; }
constexpr NavOutcome value(int step) { return {Kind::ValueStep, 0, step}; }
constexpr NavOutcome confirm() { return {Kind::Confirm, 0, 0}; }

// Below this width the Options, Controls and player-controls rules give up their sideways jumps
// between columns.
bool wide(const NavContext& c) { return c.width >= 400; }

// Left and Right answer with a value step even on a row that has no value; this rule does not
// check `steppable`.
NavOutcome default_rule(const NavContext& c, NavMove move) {
    const auto& entries = *c.entries;
    switch (move) {
        case NavMove::Up:
            return select(next_selectable(entries, c.selected, -1));
        case NavMove::Down:
            return select(next_selectable(entries, c.selected, +1));
        case NavMove::Left:
            return value(-1);
        case NavMove::Right:
            return value(+1);
        case NavMove::Confirm:
            return confirm();
    }
    return nothing();
}

// With several rows of one kind the first one wins.
std::optional<std::size_t> find_kind(const std::vector<MenuEntry>& entries, K kind) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind == kind) return i;
    return std::nullopt;
}

// Lets a rule name a target that may be absent from the page: the move then does nothing and the
// selection stays.
NavOutcome select_if(std::optional<std::size_t> i) { return i ? select(*i) : nothing(); }

// ---- Sound test ----------------------------------------------------------------

NavOutcome sound_test_rule(const NavContext& c, NavMove move) {
    // The rows form two grids, 0 to first - 1 and first to last, each starting on a fresh line.
    // The caller has to make sure the selection is not past `last`.
    constexpr std::size_t first = kSoundTestFirstSection, last = kSoundTestCount - 1;
    const std::size_t cols = sound_test_columns(c.width, c.height, c.touch);
    const std::size_t s = c.selected;
    const bool second = s >= first;
    const std::size_t base = second ? first : 0, end = second ? last : first - 1;
    const std::size_t p = s - base, col = p % cols;
    // Offset of the section's last line. For a section of 10 with 4 columns, 9 - 9 % 4 gives 8.
    const std::size_t last_row_start = (end - base) - (end - base) % cols;
    switch (move) {
        case NavMove::Up:
            if (p >= cols) return select(s - cols);
            // From the top line of the second grid, go to the same column in the last line of the
            // first, or to its end if that line is shorter. With first 10, 4 columns and column 3,
            // 9 - 1 + 3 is 11, cut to 9.
            if (second) return select(std::min(first - 1 - (first - 1) % cols + col, first - 1));
            return nothing();
        case NavMove::Down:
            if (s + cols <= end) return select(s + cols);
            // The line below exists but is too short for this column, so take its last item. In a
            // section of 10 with 4 columns, position 6 would reach 10 and lands on 9.
            if (p < last_row_start) return select(end);
            if (!second) return select(std::min(first + col, last));
            return nothing();
        case NavMove::Left:
            // Sideways moves follow the plain index, so they run on across line ends and from one
            // section into the other.
            return s > 0 ? select(s - 1) : nothing();
        case NavMove::Right:
            return s < last ? select(s + 1) : nothing();
        case NavMove::Confirm:
            return confirm();
    }
    return nothing();
}

// ---- Rules ---------------------------------------------------------------------

NavOutcome rules_rule(const NavContext& c, NavMove move) {
    const auto& entries = *c.entries;
    // Holds entry indices, so grid positions and entry indices are different numbers from here on.
    std::vector<std::size_t> grid;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind == K::PowerUp) grid.push_back(i);
    // The code below uses the grid's front and back, which need at least one power-up.
    if (grid.empty()) return default_rule(c, move);
    const std::size_t cols = power_up_columns(c.width, c.height, c.touch);
    const std::size_t n = grid.size(), s = c.selected;
    // A selection past the end is treated as a section heading, which sends it to the default
    // rule.
    const K kind = s < entries.size() ? entries[s].kind : K::Section;
    // Confirm here enters the grid, just as Down does, and does not reach the row as a confirm.
    if (kind == K::WhichItems) {
        if (move == NavMove::Down || move == NavMove::Confirm) return select(grid.front());
        return default_rule(c, move);
    }
    // With 10 power-ups in 4 columns, the last line starts at position 9 - 9 % 4, which is 8.
    if (kind != K::PowerUp) {
        // The row after the grid looks up into the grid's last row.
        if (move == NavMove::Up && s == grid.back() + 1) return select(grid[(n - 1) - (n - 1) % cols]);
        return default_rule(c, move);
    }
    // The search cannot fail, because the selected row is a PowerUp and every such row was
    // collected.
    const std::size_t p = static_cast<std::size_t>(std::find(grid.begin(), grid.end(), s) - grid.begin());
    switch (move) {
        case NavMove::Up:
            if (p >= cols) return select(grid[p - cols]);
            return grid.front() > 0 ? select(grid.front() - 1) : nothing();
        case NavMove::Down:
            if (p + cols < n) return select(grid[p + cols]);
            if (p / cols < (n - 1) / cols) return select(grid.back());
            if (grid.back() + 1 < entries.size()) return select(grid.back() + 1);
            return select(next_selectable(entries, s, +1));
        case NavMove::Left:
            return p > 0 ? select(grid[p - 1]) : nothing();
        case NavMove::Right:
            return p + 1 < n ? select(grid[p + 1]) : nothing();
        case NavMove::Confirm:
            return confirm();
    }
    return nothing();
}

// ---- Options -------------------------------------------------------------------

NavOutcome options_rule(const NavContext& c, NavMove move) {
    const auto& entries = *c.entries;
    // A row with a value keeps Left and Right for changing it; only rows without one use them to
    // change column.
    if (!wide(c) || (move != NavMove::Left && move != NavMove::Right) ||
        (c.selected < entries.size() && steppable(entries[c.selected])))
        return default_rule(c, move);
    const auto sections = option_sections(entries);
    std::vector<std::size_t> a, b;
    // The first two sections make up the left column and all later ones the right.
    for (std::size_t k = 0; k < sections.size(); ++k)
        for (std::size_t row : sections[k].rows) (k < 2 ? a : b).push_back(row);
    const auto pos = [&](const std::vector<std::size_t>& col) -> std::optional<std::size_t> {
        const auto it = std::find(col.begin(), col.end(), c.selected);
        if (it == col.end()) return std::nullopt;
        return static_cast<std::size_t>(it - col.begin());
    };
    // Keeps the depth in the column, cut to the other column's length: position 5 against a column
    // of 3 rows lands on its third.
    if (move == NavMove::Right && !b.empty())
        if (const auto p = pos(a)) return select(b[std::min(*p, b.size() - 1)]);
    if (move == NavMove::Left && !a.empty())
        if (const auto p = pos(b)) {
            // The server field goes to the bottom of the left column whatever its own depth.
            if (entries[c.selected].kind == K::ServerField) return select(a.back());
            return select(a[std::min(*p, a.size() - 1)]);
        }
    return default_rule(c, move);
}

// ---- Controls ------------------------------------------------------------------

NavOutcome controls_rule(const NavContext& c, NavMove move) {
    const auto& entries = *c.entries;
    if (!wide(c) || move == NavMove::Confirm || c.selected >= entries.size()) return default_rule(c, move);
    // The order is that of the kinds listed here, not of the entries, and kinds the page lacks
    // leave no gap.
    std::vector<std::size_t> buttons;
    for (K k : {K::RestoreControls, K::PhoneControllers, K::UseAsController})
        if (const auto i = find_kind(entries, k)) buttons.push_back(*i);
    // Tiles are found by the slot number they carry, so they need not be next to each other in the
    // entries.
    const auto tile = [&](std::uint64_t slot) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].kind == K::PlayerControls && entries[i].number == slot) return i;
        return std::nullopt;
    };
    const MenuEntry& e = entries[c.selected];
    if (e.kind == K::PlayerControls) {
        switch (move) {
            case NavMove::Left:
                // Slots run from 0 to 3 without wrapping. The test for 0 also keeps the unsigned
                // number from going below zero.
                return e.number > 0 ? select_if(tile(e.number - 1)) : nothing();
            case NavMove::Right:
                return e.number < 3 ? select_if(tile(e.number + 1)) : nothing();
            case NavMove::Down:
                return buttons.empty() ? nothing() : select(buttons.front());
            default:
                return nothing();
        }
    }
    const auto at = std::find(buttons.begin(), buttons.end(), c.selected);
    if (at == buttons.end()) return default_rule(c, move);
    const auto p = static_cast<std::size_t>(at - buttons.begin());
    switch (move) {
        case NavMove::Left:
            return p > 0 ? select(buttons[p - 1]) : nothing();
        case NavMove::Right:
            return p + 1 < buttons.size() ? select(buttons[p + 1]) : nothing();
        case NavMove::Up:
            // Up returns to the tile of the slot remembered in the context, and does nothing if
            // that tile is absent.
            return select_if(tile(c.controls_slot));
        default:
            return nothing();
    }
}

// ---- Player controls -----------------------------------------------------------

NavOutcome player_controls_rule(const NavContext& c, NavMove move) {
    const auto& entries = *c.entries;
    std::vector<std::size_t> keys, pads, list;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind == K::KeyBinding) keys.push_back(i);
        if (entries[i].kind == K::PadSlot || entries[i].kind == K::PadBinding) pads.push_back(i);
    }
    // Up and Down walk all key rows first and then all pad rows, even if the entries mix them.
    list = keys;
    list.insert(list.end(), pads.begin(), pads.end());
    const auto in = [&](const std::vector<std::size_t>& v) -> std::optional<std::size_t> {
        const auto it = std::find(v.begin(), v.end(), c.selected);
        if (it == v.end()) return std::nullopt;
        return static_cast<std::size_t>(it - v.begin());
    };
    const auto p = in(list);
    if (!p) return default_rule(c, move);
    const K kind = entries[c.selected].kind;
    const std::size_t n = list.size();
    switch (move) {
        case NavMove::Up:
            // Adding n before subtracting keeps the unsigned sum from wrapping: at position 0 of
            // 12, (0 + 12 - 1) % 12 is 11.
            return select(list[(*p + n - 1) % n]);
        case NavMove::Down:
            return select(list[(*p + 1) % n]);
        case NavMove::Confirm:
            return confirm();
        case NavMove::Left:
        case NavMove::Right:
            // A pad-slot row spends both sideways moves on its value, so the way back to the keys
            // is from a pad-binding row.
            if (kind == K::PadSlot) return value(move == NavMove::Left ? -1 : +1);
            if (!wide(c)) return nothing();
            // The position lookup always holds a value here, since a KeyBinding row is in `keys`.
            // The tenth key with 5 pad rows lands on the fifth.
            if (move == NavMove::Right && kind == K::KeyBinding && !pads.empty())
                return select(pads[std::min(*in(keys), pads.size() - 1)]);
            if (move == NavMove::Left && kind == K::PadBinding && !keys.empty())
                return select(keys[std::min(*in(pads), keys.size() - 1)]);
            return nothing();
    }
    return nothing();
}

// ---- Home ----------------------------------------------------------------------

NavOutcome home_rule(const NavContext& c, NavMove move) {
    const auto& entries = *c.entries;
    // Handled before the range check, so confirm is answered whatever the selection is.
    if (move == NavMove::Confirm) return confirm();
    if (c.selected >= entries.size()) return nothing();
    const K kind = entries[c.selected].kind;
    if (kind == K::Race && (move == NavMove::Left || move == NavMove::Right))
        return value(move == NavMove::Left ? -1 : +1);
    const auto at = [&](K k) { return find_kind(entries, k); };
    // Keeps the order of the kinds given, which is the order `along` walks, and drops kinds the
    // page does not show.
    const auto present = [&](std::initializer_list<K> kinds) {
        std::vector<std::size_t> out;
        for (K k : kinds)
            if (const auto i = at(k)) out.push_back(*i);
        return out;
    };
    const auto first_of = [](const std::vector<std::size_t>& v) -> std::optional<std::size_t> {
        if (v.empty()) return std::nullopt;
        return v.front();
    };
    // Stops at both ends and does not wrap. The position is signed so that -1 can be told apart
    // from a valid one.
    const auto along = [&](const std::vector<std::size_t>& row, int dir) -> NavOutcome {
        const auto it = std::find(row.begin(), row.end(), c.selected);
        const auto p = static_cast<std::ptrdiff_t>(it - row.begin()) + dir;
        if (it == row.end() || p < 0 || p >= static_cast<std::ptrdiff_t>(row.size())) return nothing();
        return select(row[static_cast<std::size_t>(p)]);
    };
    const auto in = [&](const std::vector<std::size_t>& v) {
        return std::find(v.begin(), v.end(), c.selected) != v.end();
    };
    const std::vector<std::size_t> side = present({K::Crates, K::Options, K::PhoneControllers, K::Quit});
    const bool has_campaign = at(K::Campaign).has_value();
    const auto race = at(K::Race);

    // Upright touch screens use four stages from top to bottom: the top row, the race, the tiles
    // and the shortcuts. Up and Down pass between stages, and sideways moves run along the top row
    // and the shortcuts.
    if (c.touch && c.height > c.width) {
        std::vector<std::size_t> top = present({K::Account, K::SignIn});
        top.insert(top.end(), side.begin(), side.end());
        // Play comes last when there is a campaign and first when there is none, so it decides
        // which tile joins the race above and the shortcuts below.
        const std::vector<std::size_t> tiles =
            has_campaign ? present({K::Campaign, K::Ranked, K::WithFriends, K::Play})
                         : present({K::Play, K::Ranked, K::WithFriends});
        const std::vector<std::size_t> shortcuts =
            present({K::Shop, K::TrophyRoad, K::Clan, K::Friends, K::Leaderboard, K::Maps});
        if (in(top)) {
            if (move == NavMove::Left) return along(top, -1);
            if (move == NavMove::Right) return along(top, +1);
            if (move == NavMove::Down) return select_if(race ? race : first_of(tiles));
            return nothing();
        }
        if (kind == K::Race) {
            if (move == NavMove::Up) return select_if(first_of(top));
            if (move == NavMove::Down) return select_if(first_of(tiles));
            return nothing();
        }
        if (in(tiles)) {
            // The tiles are stacked, so Up and Down walk them one by one and leave the stack only
            // from its first and last tile.
            if (move == NavMove::Up)
                return c.selected == tiles.front() ? select_if(race ? race : first_of(top))
                                                   : along(tiles, -1);
            if (move == NavMove::Down)
                return c.selected == tiles.back() ? select_if(first_of(shortcuts)) : along(tiles, +1);
            return nothing();
        }
        if (in(shortcuts)) {
            if (move == NavMove::Left) return along(shortcuts, -1);
            if (move == NavMove::Right) return along(shortcuts, +1);
            if (move == NavMove::Up && !tiles.empty()) return select(tiles.back());
            return nothing();
        }
        return nothing();
    }

    // In this layout the account and sign-in rows close the shortcut row; in the upright one they
    // open the top row.
    std::vector<std::size_t> shortcuts = present(
        {K::Shop, K::TrophyRoad, K::Clan, K::Friends, K::Leaderboard, K::Maps, K::Account, K::SignIn});
    // The main tile is the campaign, or Play when there is none. In the second case the test for
    // `main` below catches Play first, so the separate Play rule runs only beside a campaign.
    const auto main = has_campaign ? at(K::Campaign) : at(K::Play);
    const auto play = at(K::Play), friends_tile = at(K::WithFriends), ranked = at(K::Ranked);
    // Where Down from the main tile lands: the clan, then friends, then the middle shortcut. Of 6
    // shortcuts that is index 3.
    const auto centre = [&]() -> std::optional<std::size_t> {
        if (const auto clan = at(K::Clan)) return clan;
        if (const auto f = at(K::Friends)) return f;
        if (shortcuts.empty()) return std::nullopt;
        return shortcuts[shortcuts.size() / 2];
    };
    const auto last_of = [](const std::vector<std::size_t>& v) -> std::optional<std::size_t> {
        if (v.empty()) return std::nullopt;
        return v.back();
    };
    if (main && c.selected == *main) {
        switch (move) {
            case NavMove::Left:
                return select_if(has_campaign ? play : friends_tile);
            case NavMove::Right:
                return select_if(ranked);
            case NavMove::Up:
                return select_if(race ? race : first_of(side));
            case NavMove::Down:
                return select_if(centre());
            default:
                return nothing();
        }
    }
    if (kind == K::WithFriends) {
        switch (move) {
            case NavMove::Up:
                return select_if(first_of(side));
            case NavMove::Down:
                // With a campaign, Play sits between this tile and the shortcuts; otherwise Down
                // goes straight to them.
                return select_if(has_campaign ? play : first_of(shortcuts));
            case NavMove::Right:
                return select_if(main);
            default:
                return nothing();
        }
    }
    if (kind == K::Play) {  // below WithFriends, beside the campaign
        switch (move) {
            case NavMove::Up:
                return select_if(friends_tile);
            case NavMove::Down:
                return select_if(first_of(shortcuts));
            case NavMove::Right:
                return select_if(main);
            default:
                return nothing();
        }
    }
    if (kind == K::Ranked) {
        switch (move) {
            case NavMove::Up:
                return select_if(first_of(side));
            case NavMove::Down:
                return select_if(last_of(shortcuts));
            case NavMove::Left:
                return select_if(main);
            default:
                return nothing();
        }
    }
    if (in(side)) {
        if (move == NavMove::Left) return along(side, -1);
        if (move == NavMove::Right) return along(side, +1);
        // Prefers the ranked tile and uses the main one only when ranked is not on the page.
        if (move == NavMove::Down) return select_if(ranked ? ranked : main);
        return nothing();
    }
    if (in(shortcuts)) {
        if (move == NavMove::Left) return along(shortcuts, -1);
        if (move == NavMove::Right) return along(shortcuts, +1);
        if (move == NavMove::Up) {
            // Up goes back to the tile on the same side: these three to ranked, the shop and
            // trophy road to the left column, and the remaining shortcuts to the main tile.
            if (kind == K::Account || kind == K::SignIn || kind == K::Maps) return select_if(ranked);
            if (kind == K::Shop || kind == K::TrophyRoad)
                return select_if(has_campaign ? play : friends_tile);
            return select_if(main);
        }
        return nothing();
    }
    if (kind == K::Race) {
        if (move == NavMove::Up) return select_if(first_of(side));
        if (move == NavMove::Down) return select_if(main);
    }
    return nothing();
}

}  // namespace

bool steppable(const MenuEntry& e) { return row_desc(e).steps; }

// Columns that fit the panel, which is half the content from width 400 on. With a content of 380,
// (380 - 4) / 2 is 188, less 7 is 181: 7 columns at a pitch of 25, or 6 on touch at 29. The result
// is at least 1, because the rules divide by it.
std::size_t power_up_columns(float width, float height, bool touch) {
    const PageMetrics m = page_metrics(width, height, touch);
    const float w = width < 400 ? m.content : std::floor((m.content - 4) * 0.5f);
    const float pitch = touch ? 29.f : 25.f;
    return static_cast<std::size_t>(std::max(1.f, std::floor((w - 7) / pitch)));
}

std::size_t sound_test_columns(float width, float height, bool touch) {
    const PageMetrics m = page_metrics(width, height, touch);
    // Narrow pages use the wider pitch, so a content of 300 gives 293 / 123, which is 2 columns,
    // while 380 on a wide page gives 373 / 111, which is 3.
    const float pitch = width < 400 ? 123.f : 111.f;
    return static_cast<std::size_t>(std::max(1.f, std::floor((m.content - 7) / pitch)));
}

std::size_t options_section_step(const std::vector<MenuEntry>& entries, std::size_t selected, int step) {
    const auto sections = option_sections(entries);
    if (sections.empty()) return selected;
    const auto n = static_cast<int>(sections.size());
    // A selection that is in no section counts as being in the first.
    int current = 0;
    for (int k = 0; k < n; ++k)
        for (std::size_t row : sections[static_cast<std::size_t>(k)].rows)
            if (row == selected) current = k;
    // Skips empty sections and wraps both ways: from section 0 of 4 with step -1, (-1 + 4) % 4 is
    // 3. The last try comes back to the current section, so its own first row is the answer when
    // the others visited are empty.
    for (int tries = 1; tries <= n; ++tries) {
        const auto& target = sections[static_cast<std::size_t>((((current + tries * step) % n) + n) % n)];
        if (!target.rows.empty()) return target.rows.front();
    }
    return selected;
}

NavOutcome list_rule(const NavContext& c, NavMove move) { return default_rule(c, move); }
NavOutcome home_page_rule(const NavContext& c, NavMove move) { return home_rule(c, move); }
NavOutcome rules_page_rule(const NavContext& c, NavMove move) { return rules_rule(c, move); }
NavOutcome options_page_rule(const NavContext& c, NavMove move) { return options_rule(c, move); }
NavOutcome controls_page_rule(const NavContext& c, NavMove move) { return controls_rule(c, move); }
NavOutcome player_controls_page_rule(const NavContext& c, NavMove move) { return player_controls_rule(c, move); }
NavOutcome sound_test_page_rule(const NavContext& c, NavMove move) {
    // Rows after the sounds are an ordinary list; the grid rule works only for indices below the
    // count.
    if (c.selected < kSoundTestCount) return sound_test_rule(c, move);
    return default_rule(c, move);
}

// The function is called without a check, so each page's description has to provide one.
NavOutcome page_rule(const NavContext& c, NavMove move) { return page_desc(c.page, c.extra).nav(c, move); }

}  // namespace kestrova::client::menu
