// The leaderboard's standings and its selector lines: every row is a button
// of one page entry, so keys, pad, pointer and touch act on the same rows.
#include <algorithm>
#include <string>

#include "client/menu/pointer.hpp"
#include "client/menu/truncate.hpp"
#include "client/menu_hub/leaderboard.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/arrow_button.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/select.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu_hub {

namespace eui = engine::ui;
using engine::ChildSpawner;
using menu::Tri;
namespace colors = ui::colors;
using engine::render::srgb;

namespace {

constexpr Tri kLoading{"Carregando…", "Loading…", "Cargando…"};
constexpr Tri kNobody{"Ninguém por aqui ainda", "Nobody here yet", "Nadie por aquí todavía"};

// Every text size here comes as a pair, and the touch value is the larger one in each call, so a
// new text needs both.
float size_of(const BoardPageContext& c, float plain, float touch) { return c.touch ? touch : plain; }

// Scans the page's entries for the first account row with this tag and, when a value is given,
// with this value too. The result is an index into c.entries, which is also what c.selected and
// ui::Selectable hold, so it is not interchangeable with a row's index on the board page. None
// comes back when the page has no entries or none matches.
std::optional<std::size_t> entry_of(const BoardPageContext& c, AccountRowTag tag, std::optional<std::uint64_t> value) {
    if (!c.entries) return std::nullopt;
    for (std::size_t i = 0; i < c.entries->size(); ++i) {
        const menu::MenuEntry& e = (*c.entries)[i];
        if (e.kind == menu::EntryKind::AccountRow && e.row.tag == static_cast<std::uint64_t>(tag) &&
            (!value || e.row.value == *value))
            return i;
    }
    return std::nullopt;
}

// Stands in the list's place when there are no rows to draw; it is plain text without a button, so
// it can't be selected.
void spawn_message(ChildSpawner& parent, const BoardPageContext& c, std::string text) {
    eui::Node n;
    n.margin.top = eui::px(20);
    n.flex_shrink = 0;
    ui::spawn_text(parent, std::move(text), {size_of(c, 6.5f, 8), colors::kMuted}, n);
}

// The places' column, as wide as the longest place the page shows (the
// player's own row far down the board included), so that every row's name
// starts at the same x and a six-digit place stays inside its row.
float position_cell_width(const BoardPageContext& c) {
    // Four digits are the floor, so short boards share one width: 4 × 6 = 24 px, or 30 px on
    // touch. A place of 123456 counts six digits and widens the column to 36 px, or 45 px on
    // touch.
    std::size_t digits = 4;
    if (c.online && c.online->board.data) {
        const auto& data = *c.online->board.data;
        const auto count = [](std::uint32_t n) { return std::to_string(n).size(); };
        // All rows of the page are measured, also those that standings_shown leaves out, so the
        // width does not depend on where the list starts.
        for (const protocol::BoardRow& r : data.rows) digits = std::max(digits, count(r.position));
        if (data.me) digits = std::max(digits, count(data.me->position));
    }
    const float per_digit = c.touch ? 7.5f : 6.0f;
    return per_digit * static_cast<float>(digits);
}

}  // namespace

// Index 0 of the season list is the running season and gets the word "current" after its name.
// When the chosen index lies outside the list, the name comes from the loaded page instead, and a
// dash stands in while that page is loading or absent.
std::string season_line(const comp::BoardUi& b, Lang lang) {
    const std::string word(Tri{"atual", "current", "actual"}.pick(lang));
    if (b.season < b.seasons.size()) {
        std::string name = b.seasons[b.season].name;
        if (b.season == 0) name += " (" + word + ")";
        return name;
    }
    if (b.data && !b.loading) return b.data->season.name + " (" + word + ")";
    return "\u2014";
}

// The label and the two arrow states come from the same total, so they can't disagree. Page 2 of 5
// gives "Page 2/5" with both arrows on; page 5 of 5 turns forward off.
PageLine page_line(const comp::BoardUi& b, Lang lang) {
    // While a page loads, the old page count is not used: the total drops to 1, which keeps
    // forward off until the data is there. A reported count of 0 is raised to 1 as well, so an
    // empty board reads "1/1".
    const std::uint32_t total = b.loading || !b.data ? 1u : std::max(b.data->pages, 1u);
    PageLine out;
    out.label = std::string(Tri{"Página", "Page", "Página"}.pick(lang)) + " " + std::to_string(b.page) + "/" +
                std::to_string(total);
    out.back = b.page > 1;
    out.forward = b.page < total;
    return out;
}

// Decides between a message and rows: a message means no rows are drawn, otherwise first is the
// index of the first row to draw. The checks run from failure to missing data to empty data, so
// the last line can read the rows freely. A failed load that still has rows from before keeps
// showing them.
StandingsShown standings_shown(const comp::BoardUi& b, Lang lang) {
    // A failed page is told by the error line alone: "loading" or "nobody"
    // beside it would read as a board still coming or an empty one.
    if (b.failed && (!b.data || b.data->rows.empty())) return {0, std::nullopt};
    if (!b.data) return {0, std::string((b.loading ? kLoading : kNobody).pick(lang))};
    if (b.data->rows.empty()) return {0, std::string(kNobody.pick(lang))};
    // Page 1 starts at its fourth row, later pages at their first. With only two rows on page 1
    // the start is 2, which draws nothing and gives no message.
    return {b.data->page == 1 ? std::min<std::size_t>(3, b.data->rows.size()) : 0, std::nullopt};
}

// A loaded account decides alone: if its nick differs, the answer is false and the net name is not
// tried. An empty net name is skipped so that it can't match an empty nick.
bool own_nick(const BoardPageContext& c, const std::string& nick) {
    if (c.online && c.online->account) return c.online->account->nick == nick;
    if (c.net && !c.net->name.empty()) return c.net->name == nick;
    return false;
}

void spawn_leaderboard_rows(ChildSpawner& parent, const BoardPageContext& c, float width) {
    if (!c.online) return;
    const comp::BoardUi& b = c.online->board;
    const StandingsShown shown = standings_shown(b, c.lang);
    if (shown.message) {
        spawn_message(parent, c, *shown.message);
        return;
    }
    if (!b.data) return;
    // The index handed on is the row's place in data->rows, not its position on the board. It must
    // equal the value of the row's StandingRow entry, or the lookup in spawn_leaderboard_row finds
    // nothing.
    for (std::size_t i = shown.first; i < b.data->rows.size(); ++i)
        spawn_leaderboard_row(parent, c, AccountRowTag::StandingRow, i, b.data->rows[i], width);
}

// Draws one row as the button of its page entry. A row without an entry is left out altogether,
// since it would have nothing to select or press.
void spawn_leaderboard_row(ChildSpawner& parent, const BoardPageContext& c, AccountRowTag tag, std::size_t index,
                           const protocol::BoardRow& row, float width) {
    const bool own_tag = tag == AccountRowTag::OwnRow;
    // There is one own row to find, so its tag is enough and index is ignored; standings share one
    // tag and need the index to tell them apart.
    const auto at = own_tag ? entry_of(c, AccountRowTag::OwnRow, std::nullopt)
                            : entry_of(c, AccountRowTag::StandingRow, index);
    if (!at || !c.assets) return;
    const std::size_t i = *at;
    const menu::MenuEntry& entry = (*c.entries)[i];
    const bool lit = c.selected == i;
    // The OwnRow tag marks the player's row without comparing nicks; a standing is marked only
    // when own_nick matches.
    const bool own = own_tag || own_nick(c, row.nick);

    eui::Node n;
    n.width = eui::px(width);
    n.height = eui::px(c.row_height);
    n.padding = {eui::px(3), eui::px(7), eui::px(0), eui::px(1)};
    n.column_gap = eui::px(4);
    n.align_items = eui::AlignItems::Center;
    n.flex_shrink = 0;
    eui::UiTransform scale;
    scale.scale[0] = scale.scale[1] = lit ? 1.02f : 1.0f;
    // The button carries the entry index, not the board index, so that focus and presses meet the
    // same entry.
    auto node = parent.spawn(n, eui::Button{}, eui::ActivateOnPress{}, scale, ui::Selectable{i});
    menu::watch_row(node, entry, i);
    node.with_children([&](ChildSpawner& r) {
        ui::spawn_frame(r, *c.assets, lit ? ui::pictures::kRowFocused : ui::pictures::kRow, ui::kRowSlice);
        // Darkened so that the gold nickname and tag still read over it.
        if (own && !lit)
            ui::spawn_frame(r, *c.assets, ui::pictures::kBox, 3,
                            ui::with_alpha(ui::mix_srgb(colors::kGold, srgb(0.12f, 0.08f, 0.04f), 0.55f), 0.55f));
        const float text = size_of(c, 7, 8.5f);
        eui::Node cell;
        cell.width = eui::px(position_cell_width(c));
        cell.flex_shrink = 0;
        cell.justify_content = eui::JustifyContent::End;
        // The children ignore the pointer so that a press anywhere on the row reaches the button
        // itself.
        r.spawn(cell, eui::Pickable::ignore()).with_children([&](ChildSpawner& p) {
            ui::spawn_text(p, std::to_string(row.position), {text, own ? colors::kGold : colors::kMuted});
        });
        if (c.online && c.online->board.board != comp::kOverallBoard)
            ui::spawn_picture(r, *c.assets, tier_sprite(row.points), 12, 12);
        if (row.clan) ui::spawn_icon_tile(r, *c.assets, row.clan->icon, row.clan->color, 10);
        // Only the drawn name is cut to 18 characters; the comparison in own_nick uses the whole
        // nick. Focus outranks ownership in the colour, as white has to read on the lit frame.
        ui::spawn_text(r, menu::truncate_chars(row.nick, 18, false),
                       {text, lit ? colors::kWhite : own ? colors::kGold : colors::kLabel});
        if (own)
            ui::spawn_text(r, std::string(Tri{"você", "you", "tú"}.pick(c.lang)),
                           {size_of(c, 5.5f, 7), ui::with_alpha(colors::kGold, 0.85f)});
        eui::Node spacer;
        // The spacer takes up all free width, which pushes the points to the row's right edge
        // whatever stands before them.
        spacer.flex_grow = 1;
        r.spawn(spacer, eui::Pickable::ignore());
        ui::spawn_text(r, std::to_string(row.points), {text, lit ? colors::kWhite : colors::kGold});
    });
}

void spawn_selector_row(ChildSpawner& parent, const BoardPageContext& c, AccountRowTag tag, std::string label,
                        float width, bool back, bool forward) {
    // Standings are told apart by their value, which this function does not pass on, so their tag
    // is refused here along with the podium's.
    if (!c.entries || c.entries->empty() || tag == AccountRowTag::Podium || tag == AccountRowTag::StandingRow ||
        !c.assets)
        return;
    const auto at = entry_of(c, tag, std::nullopt);
    if (!at) return;
    const std::size_t i = *at;
    const menu::MenuEntry& entry = (*c.entries)[i];
    const bool lit = c.selected == i;

    eui::Node n;
    n.width = eui::px(width);
    n.height = eui::px(c.selector_height);
    n.padding = {eui::px(3), eui::px(3), eui::px(0), eui::px(1)};
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::SpaceBetween;
    n.flex_shrink = 0;
    auto node = parent.spawn(n, eui::Button{}, eui::ActivateOnPress{}, ui::Selectable{i});
    menu::watch_row(node, entry, i);
    node.with_children([&](ChildSpawner& r) {
        ui::spawn_frame(r, *c.assets, lit ? ui::pictures::kRowFocused : ui::pictures::kRow, ui::kRowSlice);
        // An arrow that is off leaves a gap of fixed width. Without it SpaceBetween would have one
        // child fewer and the label would move to the edge on the first or last page.
        const auto arrow = [&](bool on, std::int8_t step) {
            if (on) {
                ui::spawn_arrow_button(r, *c.assets, i, step, lit, menu::arrow_press(entry));
                return;
            }
            eui::Node gap;
            gap.width = eui::px(c.touch ? 26 : 9);
            gap.flex_shrink = 0;
            r.spawn(gap, eui::Pickable::ignore());
        };
        arrow(back, -1);
        ui::spawn_text(r, std::move(label), {size_of(c, 7, 8.5f), lit ? colors::kWhite : colors::kGold});
        arrow(forward, +1);
    });
}

}  // namespace kestrova::client::menu_hub
