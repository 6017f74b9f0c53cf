/*
 * Decides where a key press takes the selection on the shop page and how far the cards must scroll
 * to show it. shop_page_rule rebuilds the shop rows from the menu entries, takes the column count
 * and narrow flag from the layout, and passes them to shop_nav, which answers with a selection, a
 * value step, a confirm or nothing. shop_card_scroll separately turns the selected row into a span
 * of the scrolling area. Both treat the unbroken run of card rows around the selection as the
 * grid.
 */
#include "client/shop_screen/nav.hpp"

#include <algorithm>
#include <optional>

#include "client/menu/entries.hpp"
#include "client/menu/scroll.hpp"
#include "client/shop_screen/grid.hpp"
#include "client/shop_screen/layout.hpp"
#include "client/shop_screen/panel.hpp"
#include "client/shop_screen/pass_body.hpp"

namespace kestrova::client::shop_screen {

namespace {

using menu::NavMove;
using menu::NavOutcome;
using K = shop::ShopRowKind;
using Kind = NavOutcome::Kind;

NavOutcome nothing() { return {}; }
NavOutcome select(std::size_t i) { return {Kind::Select, i, 0}; }
NavOutcome select_if(std::optional<std::size_t> i) { return i ? select(*i) : nothing(); }
NavOutcome step(int s) { return {Kind::ValueStep, 0, s}; }

std::optional<std::size_t> first_of(const std::vector<shop::ShopRow>& rows, K kind) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == kind) return i;
    return std::nullopt;
}

bool card(K kind) { return kind == K::Usual || kind == K::Cosmetic; }
bool pass_row(K kind) {
    const auto k = static_cast<unsigned>(kind);
    return k >= 9 && k <= 12;
}

}  // namespace

NavOutcome shop_nav(const std::vector<shop::ShopRow>& rows, std::size_t s, std::size_t columns, bool narrow,
                    NavMove move) {
    if (s >= rows.size()) return nothing();
    // Confirm leaves here, so the Left tests further down, which read every other remaining move
    // as +1, do not see it.
    if (move == NavMove::Confirm) return {Kind::Confirm, 0, 0};
    const auto prev = [&]() { return s > 0 ? select(s - 1) : nothing(); };
    const auto next = [&]() { return s + 1 < rows.size() ? select(s + 1) : nothing(); };
    const auto tabs = [&]() { return select_if(first_of(rows, K::Tabs)); };
    const K kind = rows[s].kind;
    if (card(kind)) {
        // The cards stand in one run of the list; the grid is that run.
        std::size_t first = s, last = s;
        while (first > 0 && card(rows[first - 1].kind)) --first;
        while (last + 1 < rows.size() && card(rows[last + 1].kind)) ++last;
        // A column count of zero would divide by zero in the line test below.
        const std::size_t c = std::max<std::size_t>(columns, 1);
        // With cards at rows 2 to 9 in 3 columns, row 6 has k = 4: Up gives row 3 and Down gives
        // row 9. Down from row 7 would reach 10, past the end, but a shorter line lies below, so
        // it lands on 9. Row 8 is already on the last line and stays.
        const std::size_t k = s - first;
        switch (move) {
            case NavMove::Up:
                if (k >= c) return select(s - c);
                // From any column of the first line, Up goes to the row just before the run of
                // cards.
                return first > 0 ? select(first - 1) : nothing();
            case NavMove::Down:
                if (s + c <= last) return select(s + c);
                // Leaving the grid below: its last item, unless this is its last line.
                return k / c != (last - first) / c ? select(last) : nothing();
            // Left and Right follow the list, so they pass from one line's end to the next line's
            // start but do not leave the run.
            case NavMove::Left: return s > first ? select(s - 1) : nothing();
            case NavMove::Right: return s < last ? select(s + 1) : nothing();
            default: return nothing();
        }
    }
    switch (kind) {
        case K::Tabs:
            if (move == NavMove::Up) return nothing();
            if (move == NavMove::Down) return next();
            return step(move == NavMove::Left ? -1 : +1);
        case K::Filter:
            if (move == NavMove::Up) return tabs();
            if (move == NavMove::Down) return next();
            return step(move == NavMove::Left ? -1 : +1);
        case K::SignIn: return move == NavMove::Up ? tabs() : nothing();
        case K::Exchange:
            if (move == NavMove::Up) return prev();
            if (move == NavMove::Down) return next();
            return step(move == NavMove::Left ? -1 : +1);
        case K::RewardedAd:
            if (move == NavMove::Up) return prev();
            if (move == NavMove::Left) return narrow ? nothing() : prev();
            return nothing();
        case K::PassBuy:
            if (move == NavMove::Up) return tabs();
            if (move == NavMove::Down) return next();
            // On a wide screen this is a jump to the ad row wherever it stands in the list;
            // without such a row the selection stays.
            if (move == NavMove::Right) return narrow ? nothing() : select_if(first_of(rows, K::RewardedAd));
            return nothing();
        default: break;
    }
    if (pass_row(kind)) {
        switch (move) {
            case NavMove::Up:
                if (narrow) return prev();
                // The decrement inside the test starts the search at s - 1 and ends it after row 0
                // without wrapping the unsigned index. Rows of other kinds in between are skipped.
                for (std::size_t i = s; i-- > 0;)
                    if (pass_row(rows[i].kind)) return select(i);
                return tabs();
            case NavMove::Down: return next();
            case NavMove::Left: return narrow ? nothing() : select_if(first_of(rows, K::Exchange));
            default: return nothing();
        }
    }
    // Kinds without a rule of their own move through the rows as a plain list and stop at both
    // ends.
    switch (move) {
        case NavMove::Up:
        case NavMove::Left: return prev();
        default: return next();
    }
}

float shop_card_scroll(const std::vector<shop::ShopRow>& rows, std::size_t selected, float width, float height,
                       bool touch, float offset) {
    if (selected >= rows.size()) return offset;
    const ShopLayout l = shop_page_layout(width, height, touch);
    // Pass rows have their own scroll rule, so they leave before the card geometry; the other
    // kinds that are not cards keep the offset unchanged.
    if (rows[selected].kind >= K::PassBuy && rows[selected].kind <= K::PassTier)
        return pass_row_scroll(rows, selected, l, offset);
    if (!card(rows[selected].kind)) return offset;
    std::size_t first = selected;
    while (first > 0 && card(rows[first - 1].kind)) --first;
    const bool chips = first_of(rows, K::Filter).has_value();
    // A chips row pushes the cards down and so shortens the visible height; leaving it out would
    // let a card count as visible when it is cut off.
    const float top_line = cards_top(grid_top(l.body_top, l.narrow), chips, l.touch_layout);
    const float view = l.body_bottom - top_line;
    // The base races strip stands on the first line of the cards.
    const bool strip = std::ranges::any_of(rows, [](const shop::ShopRow& r) { return r.kind == K::Usual && r.arg == 0; });
    const float strip_height = strip ? (l.touch_layout ? 52.0f : 44.0f) + l.card_gap : 0.0f;
    // Integer division comes before the cast, so each card of a line gets the same line number.
    const auto r = static_cast<float>((selected - first) / std::max<std::size_t>(l.columns, 1));
    float top = 3 + strip_height + r * (l.card_height + l.card_gap);
    // The first line shows the strip above it too.
    if (r == 0) top = 0;
    const float bottom = 3 + strip_height + r * (l.card_height + l.card_gap) + l.card_height;
    return menu::keep_in_view(offset, top, bottom, view, 4);
}

NavOutcome shop_page_rule(const menu::NavContext& c, NavMove move) {
    std::vector<shop::ShopRow> rows;
    rows.reserve(c.entries->size());
    // One row is made per entry in the same order, so c.selected and the index in the outcome mean
    // the same position in both lists. c.entries is dereferenced unchecked and must point to a
    // list.
    for (const menu::MenuEntry& e : *c.entries) rows.push_back(shop::row_from_tag(e.row.tag, e.row.value));
    const ShopLayout layout = shop_grid_layout(c.width, c.height, c.touch);
    return shop_nav(rows, c.selected, layout.columns, layout.narrow, move);
}

}  // namespace kestrova::client::shop_screen
