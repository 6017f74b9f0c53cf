// The leaderboard's podium: second, first and third place on pedestals of
// their own heights, each with its emblem, nickname and points.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "client/menu/pointer.hpp"
#include "client/menu/truncate.hpp"
#include "client/menu_hub/leaderboard.hpp"
#include "client/records/online_ui.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/meter.hpp"
#include "client/ui/select.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu_hub {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::srgb;
using menu::Tri;
namespace colors = ui::colors;

namespace {

// A rough width of a name in the UI font, wide capitals counted wider, so
// that a name of capitals is written smaller rather than cut at its place's
// edge.
float name_size(std::string_view name, float room, float size) {
    // Widths are summed in ems, to be multiplied by the font size: twelve "W" make 16.8 ems, which
    // at size 7 is 117.6 px.
    float ems = 0;
    for (const char ch : name) {
        const auto u = static_cast<unsigned char>(ch);
        // Continuation bytes are skipped, so an accented letter counts once, by its lead byte, at
        // the 0.62 of small letters.
        if ((u & 0xC0) == 0x80) continue;
        if (ch == 'W' || ch == 'M' || ch == 'm' || ch == 'w')
            ems += 1.4f;
        else if (ch >= 'A' && ch <= 'Z')
            ems += 0.85f;
        else
            ems += 0.62f;
    }
    // An empty name has 0 ems and, given a room of 0 or more, leaves here before the division.
    if (ems * size <= room) return size;
    // Never under 60% of the size: those twelve "W" in 44 px would fit at about 2.6 but are
    // written at 4.2, and the clipped name node cuts what runs over.
    return std::max(room / ems, size * 0.6f);
}

// One pedestal's fixed look. `rank` is both the index into the rows and the value of the menu
// entry for this place; the digit has one size for touch and one for the rest.
struct Place {
    std::size_t rank;  // 0 first
    engine::render::Color color;
    float pedestal;
    float digit_touch, digit;
};

// Listed from left to right as they stand: second, first, third. board_focus_step walks the cards
// in the same 1, 0, 2 order, so the two must change together or Left and Right would no longer
// follow the picture.
std::array<Place, 3> places() {
    return {{{1, srgb(0.82f, 0.86f, 0.94f), 32, 12, 11},
             {0, srgb(1.00f, 0.82f, 0.30f), 44, 14, 14},
             {2, srgb(0.86f, 0.55f, 0.32f), 24, 12, 11}}};
}

// Something lasting for the rows reference to bind to when there is no board, so neither branch
// copies a vector.
const std::vector<protocol::BoardRow> kNoRows;

}  // namespace

// Page 1 starts with the podium itself, so its rows are used; on later pages, or before data
// arrives, b.top takes over. The result is a reference into b and lasts only as long as those rows
// do.
const std::vector<protocol::BoardRow>& podium_rows(const comp::BoardUi& b) {
    if (b.data && b.data->page == 1) return b.data->rows;
    return b.top;
}

PodiumGeometry podium_geometry(float width, float height) {
    PodiumGeometry g;
    // 10 is the root's two side paddings of 5 and 6 its two column gaps of 3; a change to either
    // there belongs here too. A width of 160 gives floor(144 / 3) = 48.
    g.column = std::floor((width - 10 - 6) / 3);
    // The arch reaches up to 8 px past the middle column on both sides, held within the width less
    // 2 but never under 16: for width 160 it is 64 wide, with its left edge at 48.
    const float w = std::max(std::min(width - 2, g.column + 16), 16.0f);
    g.backdrop_width = std::round(w);
    g.backdrop_height = std::round(std::max(height - 45, 8.0f));
    g.backdrop_left = std::floor((width - w) / 2);
    return g;
}

std::optional<std::string> podium_message(const comp::BoardUi& b, Lang lang) {
    // Rows to show need no message, and a failed load gets none here.
    if (!podium_rows(b).empty() || b.failed) return std::nullopt;
    // Loaded data without rows means an empty board. Data of a later page that has rows, while
    // b.top is still empty, falls through to the loading text.
    if (b.data && b.data->rows.empty()) return std::string(Tri{"Ninguém por aqui ainda", "Nobody here yet",
                                                               "Nadie por aquí todavía"}
                                                               .pick(lang));
    return std::string(Tri{"Carregando…", "Loading…", "Cargando…"}.pick(lang));
}

void build_board_podium(ChildSpawner& parent, const BoardPageContext& c, float width, float height) {
    // The code below dereferences the assets, so without them nothing is drawn.
    if (!c.assets) return;
    const comp::BoardUi* board = c.online ? &c.online->board : nullptr;
    const std::vector<protocol::BoardRow>& rows = board ? podium_rows(*board) : kNoRows;
    const PodiumGeometry g = podium_geometry(width, height);

    eui::Node root;
    root.width = eui::px(width);
    root.height = eui::px(height);
    root.flex_shrink = 0;
    root.justify_content = eui::JustifyContent::Center;
    // The columns stand on a common floor, so the pedestals' heights show as steps.
    root.align_items = eui::AlignItems::End;
    root.padding = {eui::px(5), eui::px(5), eui::px(4), eui::px(5)};
    root.column_gap = eui::px(3);
    root.border = eui::UiRect::all(eui::px(1));
    parent.spawn(root, eui::BackgroundColor{srgb(0.086f, 0.118f, 0.188f)},
                 eui::BorderColor{ui::with_alpha(colors::kGold, 0.25f)}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& p) {
            // The arch behind first place, in nine slices so that its
            // rounded top keeps its shape however tall the podium is.
            auto [glow, picture] = ui::sprite_ui_image(*c.assets, 10603, 12, ui::with_alpha(colors::kGold, 0.6f));
            glow.position_type = eui::PositionType::Absolute;
            glow.top = eui::px(0);
            glow.left = eui::px(g.backdrop_left);
            glow.width = eui::px(g.backdrop_width);
            glow.height = eui::px(g.backdrop_height);
            p.spawn(glow, picture, eui::Pickable::ignore());

            const float font = c.touch ? 8.5f : 7.0f;
            if (board)
                if (const auto message = podium_message(*board, c.lang)) {
                    eui::Node line;
                    line.position_type = eui::PositionType::Absolute;
                    line.top = eui::px(0.3f * height);
                    line.left = line.right = eui::px(0);
                    line.justify_content = eui::JustifyContent::Center;
                    p.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
                        ui::spawn_text(l, *message, {c.touch ? 8.0f : 6.5f, colors::kMuted});
                    });
                }

            for (const Place& place : places()) {
                // The index of this place's row among the menu entries, found by tag and rank. It
                // ties the column to the focus: without an entry the column is a plain picture
                // that takes no press and is never focused.
                std::optional<std::size_t> entry;
                if (c.entries)
                    for (std::size_t i = 0; i < c.entries->size(); ++i) {
                        const menu::MenuEntry& e = (*c.entries)[i];
                        if (e.kind == menu::EntryKind::AccountRow &&
                            e.row.tag == static_cast<std::uint64_t>(AccountRowTag::Podium) &&
                            e.row.value == place.rank) {
                            entry = i;
                            break;
                        }
                    }
                const bool focused = entry && c.selected == *entry;
                // Null when the board has fewer rows than places; the pedestal still stands, with
                // "…" in place of the name and a dimmer edge.
                const protocol::BoardRow* row = place.rank < rows.size() ? &rows[place.rank] : nullptr;

                eui::Node column;
                column.width = eui::px(g.column);
                column.flex_shrink = 0;
                column.flex_direction = eui::FlexDirection::Column;
                column.row_gap = eui::px(1);
                column.align_items = eui::AlignItems::Center;
                column.justify_content = eui::JustifyContent::End;
                // The focused place stands a little forward, as a focused row does.
                eui::UiTransform scale;
                scale.scale[0] = scale.scale[1] = focused ? 1.04f : 1.0f;
                auto node = entry ? p.spawn(column, eui::Button{}, eui::ActivateOnPress{}, ui::Selectable{*entry}, scale)
                                  : p.spawn(column, eui::Pickable::ignore());
                if (entry) menu::watch_row(node, (*c.entries)[*entry], *entry);
                node.with_children([&](ChildSpawner& col) {
                    if (row) {
                        eui::Node emblem;
                        emblem.height = eui::px(66);
                        emblem.width = eui::percent(100);
                        emblem.align_items = eui::AlignItems::Center;
                        emblem.justify_content = eui::JustifyContent::Center;
                        emblem.flex_shrink = 0;
                        col.spawn(emblem, eui::Pickable::ignore()).with_children([&](ChildSpawner& e) {
                            // board is set here: a row can only come from its rows, since kNoRows
                            // is empty.
                            if (board->board == comp::kOverallBoard)
                                ui::spawn_picture(e, *c.assets, 2474, 36, 36, place.color);
                            else
                                ui::spawn_league_badge(e, *c.assets, league_of_points(row->points).league,
                                                       league_of_points(row->points).division, false, 2);
                            if (place.rank == 0) {
                                // The sparkles are offset from the column's middle, so they stay
                                // around the emblem whatever the width.
                                const float mid = g.column / 2;
                                const ui::SparklePoint twinkles[] = {{mid - 24, 10}, {mid + 21, 18}, {mid - 16, 50}};
                                ui::spawn_twinkles(e, twinkles);
                            }
                        });
                        const bool own = own_nick(c, row->nick);
                        // Twelve wide letters are wider than a column: the name
                        // stays inside its own place rather than over the next.
                        eui::Node name;
                        name.max_width = eui::px(g.column - 4);
                        name.overflow = eui::Overflow::clip();
                        name.flex_shrink = 0;
                        col.spawn(name, eui::Pickable::ignore()).with_children([&](ChildSpawner& n) {
                            std::string shown = menu::truncate_chars(row->nick, 12, false);
                            // Sized after the cut, from the text that is really drawn, and before
                            // std::move gives it away.
                            const float size = name_size(shown, g.column - 4, font);
                            ui::spawn_text(n, std::move(shown),
                                           {size, own ? colors::kGold : focused ? colors::kWhite : colors::kLabel});
                        });
                        ui::spawn_text(col, std::to_string(row->points), {font, colors::kGold});
                    } else {
                        ui::spawn_text(col, "…", {font, colors::kMuted});
                    }
                    eui::Node pedestal;
                    pedestal.width = eui::percent(100);
                    // The extra 6 goes to all three, so the steps between 44, 32 and 24 stay the
                    // same.
                    pedestal.height = eui::px(place.pedestal + (c.tall ? 6 : 0));
                    pedestal.margin.top = eui::px(2);
                    pedestal.padding.top = eui::px(4);
                    pedestal.justify_content = eui::JustifyContent::Center;
                    pedestal.flex_shrink = 0;
                    pedestal.border = eui::UiRect::all(eui::px(1));
                    // The border is there in both states, clear when unfocused, so gaining focus
                    // does not shift the contents.
                    const auto outline = focused ? colors::kWhite : engine::render::linear(0, 0, 0, 0);
                    col.spawn(pedestal, eui::BorderColor{outline}, eui::Pickable::ignore()).with_children([&](ChildSpawner& ped) {
                        ui::spawn_frame(ped, *c.assets, focused ? 2469 : 2468, 8);
                        eui::Node edge;
                        edge.position_type = eui::PositionType::Absolute;
                        edge.left = edge.right = eui::px(0);
                        edge.top = eui::px(0);
                        edge.height = eui::px(2);
                        ped.spawn(edge, eui::BackgroundColor{ui::with_alpha(place.color, row ? 0.9f : 0.35f)},
                                  eui::Pickable::ignore());
                        ui::spawn_text(ped, std::to_string(place.rank + 1),
                                       {c.touch ? place.digit_touch : place.digit, place.color, ui::Shadow::Strong});
                    });
                });
            }
        });
}

}  // namespace kestrova::client::menu_hub
