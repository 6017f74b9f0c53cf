/*
 * Builds the friends page and answers its navigation, scrolling and change tracking. friends_rows
 * fills the entry list, and everything else works on positions in that one list, sorted into
 * columns by friends_column: 0 the add box, 1 invitations and requests, 2 friends.
 * build_friends_panel picks one scrolled column or two side by side from the layout. In the wide
 * layout requests are windowed around the selection, while friends are windowed around the scroll
 * offset. The offset arithmetic repeats the row pitch used when building, row height plus 2 px, so
 * the two must change together.
 */
#include "client/friends_menu/page.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/format.hpp"
#include "client/assets/assets.hpp"
#include "client/friends_menu/model.hpp"
#include "client/friends_menu/rows.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/pointer.hpp"
#include "client/net/net.hpp"
#include "client/online_link/footer.hpp"
#include "client/records/online_ui.hpp"
#include "client/text_input.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/boxes.hpp"
#include "client/ui/fields.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::friends_menu {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using menu::MenuEntry;
using menu::NavMove;
using menu::NavOutcome;

namespace {

constexpr std::uint8_t kPageAddIcon = 27;
const Color kPageHeading = srgb(0.95f, 0.8f, 0.45f);
const Color kPageRule = srgb(0.95f, 0.8f, 0.45f, 0.25f);
const Color kPageMuted = srgb(0.659f, 0.714f, 0.824f);

// friends_column gives an optional, and an empty optional equals no number, so headers and
// placeholders fall in no column.
bool column_of(const MenuEntry& e, int column) { return friends_column(e) == column; }

// Whether a column's box is drawn as holding the selection. Touch shows no such mark, and a
// selection past the end of the entries counts as being in no column.
bool selected_in(const menu::PageBuild& b, int column) {
    return !b.context.touch && b.entries && b.selected < b.entries->size() &&
           column_of((*b.entries)[b.selected], column);
}

// A positive max_width caps the node and centres the text; 0 leaves it uncapped and left-aligned.
// flex_shrink is 0 so that a crowded row or column doesn't squeeze the text.
void text(ChildSpawner& parent, std::string value, float size, Color color, float max_width = 0) {
    eui::Node n;
    n.flex_shrink = 0;
    if (max_width > 0) n.max_width = eui::px(max_width);
    ui::spawn_text(parent, std::move(value), {size, color, ui::Shadow::Standard, max_width > 0,
                                              max_width > 0 ? engine::text::Justify::Center
                                                            : engine::text::Justify::Left},
                   n);
}

// The column's heading: its title, a count, and the gold rule under them.
// `word` follows the count a small gap apart: the UI font's space is too
// narrow at this size to part a figure from a capital ("1 · 1Online").
void heading(ChildSpawner& parent, std::string title, std::string count, float width, std::string word = {}) {
    eui::Node head = ui::row(3);
    head.width = eui::px(width);
    head.height = eui::px(8);
    head.flex_shrink = 0;
    parent.spawn(head, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
        text(h, std::move(title), ui::text_size(6), kPageHeading);
        // An empty count leaves the title alone. This is the case for an empty requests column,
        // and for friends before the list has come or while it has nobody in it.
        if (count.empty()) return;
        if (word.empty()) {
            text(h, std::move(count), ui::text_size(5.5f), kPageMuted);
            return;
        }
        h.spawn(ui::row(2), eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
            text(c, std::move(count), ui::text_size(5.5f), kPageMuted);
            text(c, std::move(word), ui::text_size(5.5f), kPageMuted);
        });
    });
    // Callers pass the box width less 10, which a very narrow box would make negative, hence the
    // floor at 0.
    eui::Node rule = ui::fixed_node(std::max(0.0f, width), 1);
    parent.spawn(rule, eui::BackgroundColor{kPageRule}, eui::Pickable::ignore());
}

eui::Node at_rect(const menu::Rect& r) { return ui::placed(r.min_x, r.min_y, r.max_x - r.min_x, r.max_y - r.min_y); }

// The text being typed, but only while the nickname field is the one being edited; an edit of
// another field must not show up in this box.
std::string typed_nick(const menu::PageBuild& b) {
    const auto* edit = b.context.edit;
    return edit && edit->field == text_input::TextField::FriendNick ? edit->buffer : std::string();
}

// Draws the add-friend entry. `position` is its index in the page's entries, and the focus test,
// the Selectable and watch_row all take that same index, so a click and the arrows mean the same
// row.
void build_add_box(ChildSpawner& root, const menu::PageBuild& b, const menu::Rect& rect, std::size_t position) {
    const bool focused = !b.context.touch && b.selected == position;
    const bool editing = b.context.edit && b.context.edit->field == text_input::TextField::FriendNick;
    eui::Node box = at_rect(rect);
    box.flex_direction = eui::FlexDirection::Column;
    box.justify_content = eui::JustifyContent::Center;
    box.row_gap = eui::px(3);
    box.padding = {eui::px(5), eui::px(5), eui::px(4), eui::px(4)};
    auto node = root.spawn(box);
    // Selection and pointer watching sit on the whole box. The field's line and the send square
    // inside it ignore picking, so a press on either counts as one on the box.
    node.insert(ui::Selectable{position});
    menu::watch_row(node, (*b.entries)[position], position);
    node.with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, *b.assets, focused ? 2469 : 2468, 8);
        text(c, std::string(menu::Tri{"Adicionar amigo", "Add friend", "Añadir amigo"}.pick(b.lang)),
             ui::touch_layout() ? 9.5f : 8.0f, focused ? ui::colors::kWhite : srgb(0.925f, 0.949f, 0.988f));
        text(c,
             std::string(menu::Tri{"Digite o apelido e mande o pedido", "Type the nickname and send a request",
                                   "Escribe el apodo y envía la solicitud"}
                             .pick(b.lang)),
             ui::text_size(5.5f), kPageMuted);
        const float side = b.touch ? 22.0f : 16.0f;
        eui::Node line = ui::row(3);
        line.width = eui::px(rect.max_x - rect.min_x - 8);
        line.flex_shrink = 0;
        c.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
            ui::spawn_code_field(l, *b.assets,
                                 {typed_nick(b), std::nullopt,
                                  std::string(menu::Tri{"Apelido do amigo", "Friend's nickname", "Apodo del amigo"}
                                                  .pick(b.lang)),
                                  side, b.touch ? 8.0f : 7.5f, editing});
            eui::Node send = ui::fixed_node(side, side);
            send.justify_content = eui::JustifyContent::Center;
            send.align_items = eui::AlignItems::Center;
            l.spawn(send, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
                ui::spawn_frame(s, *b.assets, focused ? ui::pictures::kPrimaryFocused : ui::pictures::kPrimary, 4);
                eui::ImageNode image;
                // When the lookup finds no picture the node keeps its default image, and the
                // square is still laid out at the same size.
                if (const auto known = assets::ui_image(*b.assets, kPageAddIcon)) image.image = *known;
                image.color = ui::colors::kWhite;
                s.spawn(ui::fixed_node(8, 8), image, eui::Pickable::ignore());
            });
        });
    });
}

// Gives indexes into the whole entry list, not ranks within the column. They can therefore be
// compared with b.selected and handed to spawn_player_row as they are.
std::vector<std::size_t> positions_of(const menu::PageBuild& b, int column) {
    return friends_tab_rows(*b.entries, 0, b.entries->size(), column);
}

// Fills the friends column once the list has come and holds nobody. The holder grows over the
// height left under the heading and centres its content, and the explanation is capped at 220 px
// or the box width less 26, whichever is smaller.
void spawn_empty_friends(ChildSpawner& parent, const menu::PageBuild& b, float width) {
    eui::Node holder = ui::column(6);
    holder.width = eui::percent(100);
    holder.flex_grow = 1;
    holder.align_items = eui::AlignItems::Center;
    holder.justify_content = eui::JustifyContent::Center;
    parent.spawn(holder, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
        h.spawn(ui::row(6), eui::Pickable::ignore()).with_children([&](ChildSpawner& miners) {
            for (const std::uint64_t outfit : {1u, 0u, 2u}) {
                eui::Node cell = ui::fixed_node(32, 50);
                cell.flex_direction = eui::FlexDirection::Column;
                cell.align_items = eui::AlignItems::Center;
                cell.justify_content = eui::JustifyContent::End;
                miners.spawn(cell, eui::Pickable::ignore()).with_children([&](ChildSpawner& m) {
                    ui::spawn_player_figure(m, *b.assets, outfit, 50, srgb(0.55f, 0.55f, 0.62f, 0.55f));
                });
            }
        });
        text(h, std::string(menu::Tri{"Nenhum amigo ainda", "No friends yet", "Ningún amigo todavía"}.pick(b.lang)),
             ui::text_size(9), srgb(1.0f, 0.831f, 0.298f));
        text(h,
             std::string(menu::Tri{"Digite o apelido de alguém em Adicionar amigo e mande um pedido. Quando a pessoa "
                                   "aceitar, ela aparece aqui.",
                                   "Type someone's nickname in Add friend and send a request. Once they accept, "
                                   "they show up here.",
                                   "Escribe el apodo de alguien en Añadir amigo y envía una solicitud. Cuando "
                                   "acepte, aparecerá aquí."}
                             .pick(b.lang)),
             ui::text_size(6.5f), kPageMuted, std::min(width - 26, 220.0f));
    });
}

std::string loading_text(Lang lang) { return std::string(menu::Tri{"Carregando…", "Loading…", "Cargando…"}.pick(lang)); }

}  // namespace

// Takes 19 px off the height, then divides by the row pitch. A 200 px column with 22 px rows gives
// 181 / 24 = 7.5, so 7 rows. A column too short for one row still answers 1, so row_window never
// gets a fit of 0 from here.
std::size_t rows_that_fit(float height, float row_height) {
    const float v = std::floor((height - 19) / (row_height + 2));
    return v < 1 ? 1 : static_cast<std::size_t>(v);
}

// Keeps row j near the middle of the window and stops at both ends. With 12 rows and room for 5, j
// = 4 starts at 2 and reads "3-7 / 12"; j = 11 would start at 9 but is held at 12 - 5 = 7 and
// reads "8-12 / 12".
RowWindow row_window(std::size_t total, std::size_t fit, std::size_t j) {
    RowWindow w;
    if (total == 0) return w;
    if (total <= fit) {
        w.count = total;
        w.label = fmt::format("{}", total);
        return w;
    }
    const std::size_t half = fit / 2;
    // The test comes before the subtraction because the indexes are unsigned: j - half below zero
    // would wrap to a huge number, and min would then jump to the last window.
    w.start = std::min(j > half ? j - half : 0, total - fit);
    w.count = fit;
    w.label = fmt::format("{}-{} / {}", w.start + 1, std::min(w.start + fit, total), total);
    return w;
}

// `placement` decides both the position and the windowing. Given a rectangle, the column can't
// scroll and shows only the rows that fit; without one, the caller's scrolled area holds it and
// every row is built. b.entries must be set, as build_friends_panel checks.
void build_requests_column(ChildSpawner& parent, const menu::PageBuild& b, float width, float row_height,
                           std::optional<menu::Rect> placement) {
    const std::vector<std::size_t> rows = positions_of(b, 1);
    std::optional<ui::BoxRect> rect;
    if (placement) rect = ui::BoxRect{placement->min_x, placement->min_y, placement->max_x, placement->max_y};
    RowWindow window{0, rows.size(), rows.empty() ? std::string() : fmt::format("{}", rows.size())};
    if (placement) {
        const auto at = std::ranges::find(rows, b.selected);
        // With the selection in another column the window falls back to the top rows, since j is
        // then 0.
        const std::size_t j = at == rows.end() ? 0 : static_cast<std::size_t>(at - rows.begin());
        window = row_window(rows.size(), rows_that_fit(placement->max_y - placement->min_y, row_height), j);
    }
    ui::spawn_progress_box(parent, rect, selected_in(b, 1)).with_children([&](ChildSpawner& box) {
        heading(box,
                std::string(menu::Tri{"Convites e pedidos", "Invites and requests", "Invitaciones y solicitudes"}
                                .pick(b.lang)),
                window.label, width - 10);
        for (std::size_t k = window.start; k < window.start + window.count && k < rows.size(); ++k) {
            const auto entry = friends_entry_of((*b.entries)[rows[k]]);
            if (entry) spawn_player_row(box, b, rows[k], *entry, width - 10, row_height, RowStyle::Full);
        }
        // No rows can mean two things: the list came and has no requests, or it has not come yet.
        // Only the first may say that there are none.
        if (rows.empty())
            text(box,
                 b.online && b.online->friends
                     ? std::string(menu::Tri{"Nenhum convite ou pedido agora", "No invites or requests right now",
                                             "Ninguna invitación ni solicitud ahora"}
                                       .pick(b.lang))
                     : loading_text(b.lang),
                 ui::text_size(6), kPageMuted);
    });
}

// Without a placement the rows go straight into the box and the panel's area scrolls them. With
// one, the column scrolls by itself and builds only the rows that friends_window names.
void build_friends_column(ChildSpawner& parent, const menu::PageBuild& b, const menu::ListDetailLayout& l,
                          std::optional<menu::Rect> placement) {
    const std::vector<std::size_t> rows = positions_of(b, 2);
    const float width = placement ? placement->max_x - placement->min_x : l.width;
    std::optional<ui::BoxRect> rect;
    if (placement) rect = ui::BoxRect{placement->min_x, placement->min_y, placement->max_x, placement->max_y};
    const protocol::FriendsView* view = b.online && b.online->friends ? &*b.online->friends : nullptr;
    std::string count, online;
    if (view && !view->friends.empty()) {
        // Everyone not offline counts as online here, including friends in a lobby or playing.
        // Twenty friends with three offline read "20 · 17".
        const auto on = std::ranges::count_if(view->friends, [](const protocol::Friend& f) {
            return !std::holds_alternative<protocol::presence::Offline>(f.presence);
        });
        count = fmt::format("{} · {}", view->friends.size(), on);
        online = b.lang == Lang::Es ? "En línea" : "Online";
    }
    auto box = ui::spawn_progress_box(parent, rect, selected_in(b, 2));
    box.with_children([&](ChildSpawner& col) {
        heading(col, std::string(menu::Tri{"Amigos", "Friends", "Amigos"}.pick(b.lang)), count, width - 10, online);
        if (rows.empty()) {
            // A missing view means the list is still loading. Only a list that came may show the
            // invitation to add a first friend.
            if (!view)
                text(col, loading_text(b.lang), ui::text_size(7), kPageMuted);
            else
                spawn_empty_friends(col, b, width);
            return;
        }
        const auto spawn_rows = [&](ChildSpawner& list) {
            for (const std::size_t p : rows)
                if (const auto entry = friends_entry_of((*b.entries)[p]))
                    spawn_player_row(list, b, p, *entry, width - 10, l.row_height, RowStyle::Quiet);
        };
        if (!placement) {
            spawn_rows(col);
            return;
        }
        // Only the rows near the view are built, each in a slot of one
        // pitch, with the rows above and below held by two spacers: two
        // hundred friends cost as much as the thirty that show.
        eui::Node area = ui::column(0);
        area.width = eui::percent(100);
        area.flex_grow = 1;
        // In flex layout an item by default won't shrink below its content. A zero minimum lets
        // the area stay within the box and scroll what overflows.
        area.min_height = eui::px(0);
        area.overflow = eui::Overflow::scroll_y();
        // The window must be worked out from the same offset that is given to ScrollPosition
        // below; otherwise the rows built would not be the ones in view.
        const FriendsWindow window = friends_window(rows.size(), l, b.scroll_offset);
        col.spawn(area, eui::ScrollPosition{0, b.scroll_offset}, touch::DragScroll{})
            .with_children([&](ChildSpawner& list) {
                // The pitch holds the 2 px gap inside each slot, as the area itself adds none.
                // With 50 friends, 22 px rows and window 14 to 37, the spacers take 336 and 312 px
                // and the 23 slots 552: 1200 px in all, the same as 50 full slots, so the scroll
                // range doesn't depend on the window.
                const float p = l.row_height + 2;
                if (window.first > 0)
                    list.spawn(ui::fixed_node(1, p * static_cast<float>(window.first)), eui::Pickable::ignore());
                for (std::size_t k = window.first; k < window.last; ++k) {
                    const auto entry = friends_entry_of((*b.entries)[rows[k]]);
                    if (!entry) continue;
                    eui::Node slot = ui::fixed_node(width - 10, p);
                    list.spawn(slot).with_children([&](ChildSpawner& s) {
                        spawn_player_row(s, b, rows[k], *entry, width - 10, l.row_height, RowStyle::Quiet);
                    });
                }
                if (window.last < rows.size())
                    list.spawn(ui::fixed_node(1, p * static_cast<float>(rows.size() - window.last)),
                               eui::Pickable::ignore());
            });
    });
}

// Lays out the whole page: add box, the two columns, then the footer. The early return covers the
// builders below, which dereference assets and entries without checking them.
void build_friends_panel(ChildSpawner& root, const menu::PageBuild& b) {
    if (!b.assets || !b.entries) return;
    const menu::ListDetailLayout l = menu::list_detail_layout(b.width, b.height, b.touch);
    const auto add = std::ranges::find_if(*b.entries, is_add_friend_entry);
    if (add != b.entries->end())
        build_add_box(root, b, l.header, static_cast<std::size_t>(add - b.entries->begin()));
    if (l.narrow) {
        eui::Node area = at_rect(l.list);
        area.flex_direction = eui::FlexDirection::Column;
        area.row_gap = eui::px(4);
        area.overflow = eui::Overflow::scroll_y();
        // In the narrow layout the two columns share this one scroll area and get no placement, so
        // neither windows its rows.
        root.spawn(area, eui::ScrollPosition{0, b.scroll_offset}, touch::DragScroll{})
            .with_children([&](ChildSpawner& list) {
                build_requests_column(list, b, l.width, l.row_height, std::nullopt);
                build_friends_column(list, b, l, std::nullopt);
            });
    } else {
        build_requests_column(root, b, l.list.max_x - l.list.min_x, l.row_height, l.list);
        build_friends_column(root, b, l, l.detail);
    }
    lobby::spawn_page_footer(root, b, l.left, l.width, std::nullopt);
}

// Example with 22 px rows, a 240 px view and offset 480: the pitch is 24, top is 20 and shown is
// 10 + 1, so with the margin of 6 the rows built are 14 to 37. The extra row covers a view that
// starts partway through one. Both ends are held to the number of rows, and a negative offset
// counts as 0.
FriendsWindow friends_window(std::size_t rows, const menu::ListDetailLayout& l, float offset) {
    const float p = l.row_height + 2;
    const float view = l.detail_inner.max_y - l.detail_inner.min_y;
    const auto top = static_cast<std::size_t>(std::max(0.0f, std::floor(offset / p)));
    const auto shown = static_cast<std::size_t>(std::ceil(std::max(view, 0.0f) / p)) + 1;
    FriendsWindow w;
    w.first = std::min(rows, top > kFriendsWindowMargin ? top - kFriendsWindowMargin : 0);
    w.last = std::min(rows, top + shown + kFriendsWindowMargin);
    return w;
}

// Counts the friends among the first n entries, which is the rank of entry n within the friends
// column. An n past the end counts them all.
float friend_rows_before(const std::vector<MenuEntry>& entries, std::size_t n) {
    const auto end = entries.begin() + static_cast<std::ptrdiff_t>(std::min(n, entries.size()));
    return static_cast<float>(std::count_if(entries.begin(), end, [](const MenuEntry& e) { return column_of(e, 2); }));
}

// Finds t, the top of entry n inside the scrolled content, then moves offset o just enough to show
// the row with 4 px to spare. An entry that isn't in the scrolled area, or is in no column, leaves
// o as it was, except that the add box in the narrow layout returns to the top.
float friends_row_offset(const menu::ListDetailLayout& l, const std::vector<MenuEntry>& entries, std::size_t n,
                         float o) {
    if (n >= entries.size()) return o;
    const float h = l.row_height, p = h + 2;
    const auto column = friends_column(entries[n]);
    float t = 0;
    if (column == 0) {
        return l.narrow ? 0 : o;
    } else if (column == 1) {
        // In the wide layout this column follows the selection through row_window, so there is no
        // offset to change.
        if (!l.narrow) return o;
        const auto before = friends_tab_rows(entries, 0, n, 1).size();
        t = p * static_cast<float>(before) + 16;
    } else if (column == 2) {
        if (l.narrow) {
            const auto r = static_cast<float>(friends_tab_rows(entries, 0, entries.size(), 1).size());
            // Narrow, the friends come after the requests in the same area. With 22 px rows and 3
            // requests the second friend is at 24 + 72 + 39 = 135; with none it is at 24 + 59 =
            // 83. These fixed parts are not measured, so a change to the heading or box sizes has
            // to be carried over here.
            t = p * friend_rows_before(entries, n) + (r > 0 ? r * p + 39 : 59);
        } else {
            t = p * friend_rows_before(entries, n);
        }
    } else {
        return o;
    }
    const menu::Rect& area = l.narrow ? l.list : l.detail_inner;
    const float v = area.max_y - area.min_y;
    const float d = t - o;
    float out = o;
    // Take a 240 px view and 22 px rows. At offset 0 a row at 264 ends at 286, past 236, so the
    // offset becomes 50. At offset 100 a row at 48 is above the view, so it becomes 44. A view too
    // short for a row and its margins lines up the row's top.
    if (d < 4 || h + 8 >= v)
        out = o + d - 4;
    else if (d + h > v - 4)
        out = o + (d + h) - (v - 4);
    return std::max(0.0f, out);
}

// Decides where a key takes the selection; the default outcome stands for no move. Confirm is
// answered before the bounds check, so it goes through whatever is selected.
NavOutcome friends_page_rule(const menu::NavContext& c, NavMove move) {
    const auto& entries = *c.entries;
    if (move == NavMove::Confirm) return {NavOutcome::Kind::Confirm, 0, 0};
    if (c.selected >= entries.size()) return {};
    const auto group = friends_column(entries[c.selected]);
    if (!group) return {};
    const auto select = [](std::size_t i) { return NavOutcome{NavOutcome::Kind::Select, i, 0}; };
    const auto first_of = [&](int g) -> std::optional<std::size_t> {
        const auto rows = friends_tab_rows(entries, 0, entries.size(), g);
        if (rows.empty()) return std::nullopt;
        return rows.front();
    };
    const auto go = [&](std::optional<std::size_t> i) { return i ? select(*i) : NavOutcome{}; };
    if (*group == 0) {
        // Down prefers the requests and falls through to the friends when there are none. Right
        // goes to the friends directly.
        if (move == NavMove::Down) return go(first_of(1) ? first_of(1) : first_of(2));
        if (move == NavMove::Right) return go(first_of(2));
        return {};
    }
    const auto rows = friends_tab_rows(entries, 0, entries.size(), *group);
    // The selected entry belongs to this group, so the search finds it and `at` is a valid rank in
    // rows.
    const auto at = static_cast<std::size_t>(std::ranges::find(rows, c.selected) - rows.begin());
    switch (move) {
        case NavMove::Up:
            if (at > 0) return select(rows[at - 1]);
            return *group == 1 ? go(first_of(0)) : NavOutcome{};
        case NavMove::Down:
            return at + 1 < rows.size() ? select(rows[at + 1]) : NavOutcome{};
        case NavMove::Right:
            // Right and Left walk the row's own buttons first and change column only from the
            // outermost one. With 3 buttons, Right steps from 0 and 1, and from 2 it leaves for
            // the friends.
            if (c.buttons > 0 && c.button + 1u < c.buttons) return {NavOutcome::Kind::SubButtonStep, 0, +1};
            return *group == 1 ? go(first_of(2)) : NavOutcome{};
        case NavMove::Left:
            if (c.buttons > 0 && c.button > 0) return {NavOutcome::Kind::SubButtonStep, 0, -1};
            if (*group == 2) return go(first_of(1) ? first_of(1) : first_of(0));
            return {};
        default:
            return {};
    }
}

// Only the sign of `step` matters. Groups without entries are left out of `firsts`, so the switch
// never stops on an empty one.
std::size_t friends_group_step(const std::vector<MenuEntry>& entries, std::size_t selected, int step) {
    std::vector<std::size_t> firsts;
    for (int g = 0; g < 3; ++g)
        if (const auto rows = friends_tab_rows(entries, 0, entries.size(), g); !rows.empty())
            firsts.push_back(rows.front());
    if (firsts.empty() || step == 0) return selected;
    const auto group = selected < entries.size() ? friends_column(entries[selected]) : std::nullopt;
    // The group the selection is in, counted among those present.
    std::size_t here = 0;
    bool found = false;
    for (std::size_t k = 0; k < firsts.size(); ++k)
        if (group && friends_column(entries[firsts[k]]) == *group) here = k, found = true;
    const auto n = static_cast<int>(firsts.size());
    // A selection outside every group enters from the end it is heading away from: forward gives
    // -1 + 1 = 0, the first group, and backward gives 0 - 1, which wraps to the last.
    const int from = found ? static_cast<int>(here) : (step > 0 ? -1 : 0);
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: with three groups, -1 becomes 2 and 3 becomes 0.
    return firsts[static_cast<std::size_t>(((from + (step > 0 ? 1 : -1)) % n + n) % n)];
}

// Without online state the page still gets its entries, built as for a list that has not come and
// no kept invitations.
void friends_rows(std::vector<MenuEntry>& out, const menu::RowsInput& in) {
    const auto* online = in.context ? in.context->online : nullptr;
    out = online ? friends_entries(online->friends, online->kept_invites) : friends_entries(std::nullopt, {});
}

// Appends the state the page is drawn from as text, so that a change in it gives a different key.
// The \x1f after each value keeps neighbours apart: 1 then 23 can't read as 12 then 3. `in.world`
// must be set, while the resources and `in.state` may be missing.
void friends_page_key(std::string& out, const menu::PageKeyInput& in) {
    const auto* online = in.world->get_resource<online_menu::OnlineUi>();
    const auto* net = in.world->get_resource<net::Net>();
    const auto* state = in.state;
    format_append(out, "{}\x1f", online ? online->action_index : 0);
    if (online) {
        format_append(out, "{}\x1f{}\x1f", online->remove_confirm.value_or(-1),
                       online->friends.has_value());
        for (const auto& s : online->sent_invites) format_append(out, "i{}\x1f", s.friend_id);
        for (const auto& k : online->kept_invites)
            format_append(out, "k{}:{}:{}\x1f", k.serial, k.from,
                           static_cast<int>(k.mode));
        if (online->friends)
            for (const auto& f : online->friends->friends)
                format_append(out, "f{}:{}\x1f", f.id, presence_rank(f.presence));
    }
    if (net && net->room)
        format_append(out, "r{}:{}:{}:{}:{}\x1f", net->room->code, net->room->members.size(),
                       net->room->ranked, net->room->searching, static_cast<int>(net->room->status));
    if (state && state->edit) format_append(out, "e{}\x1f", state->edit->buffer);
    // The friends' window moves with the scroll, a margin of rows at a time.
    if (const auto* drag = in.world->get_resource<touch::ScrollDrag>()) {
        // The offset enters in steps of six rows, 144 px at a 22 px row. Within one step the top
        // row moves by less than the margin friends_window adds on either side, so the rows
        // already built still cover the view.
        const float row = ui::touch_layout() ? 30.0f : 22.0f;
        format_append(out, "s{}\x1f",
                       static_cast<long>(std::floor(drag->offset / ((row + 2) * kFriendsWindowMargin))));
    }
}

}  // namespace kestrova::client::friends_menu
