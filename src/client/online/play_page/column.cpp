/*
 * Decides what the friends column shows and then draws it. plan_column reads the menu entries and
 * the friends list and returns rows, counts and messages as plain data, and the signed-in drawing
 * code spawns nodes from that plan. Rows and buttons that stand for a menu entry carry its
 * position in the entries vector, so drawing, selection and pointer input must all see the same
 * vector. Other online friends become rows without a position. The signed-out column needs no plan
 * and shows a fixed sample, a text and the sign-in button.
 */
#include "client/online/play_page/column.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "client/assets/assets.hpp"
#include "client/friends_menu/model.hpp"
#include "client/friends_menu/rows.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/truncate.hpp"
#include "client/online/play_page/look.hpp"
#include "client/online/play_page/page.hpp"
#include "client/records/online_ui.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::play_page {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using menu::EntryKind;
using menu::Tri;

using namespace look;

namespace {


constexpr sprites::SpriteId kBadgeFrame = 140;
constexpr sprites::SpriteId kArrow = 147;

void heading(ChildSpawner& parent, std::string title, std::string count, float width) {
    eui::Node head = ui::row(3);
    head.width = eui::px(width);
    head.height = eui::px(8);
    head.flex_shrink = 0;
    parent.spawn(head, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
        words(h, std::move(title), ui::text_size(6), kWarmGold);
        // The line grows into whatever width the title and the count leave over, so with an empty
        // count it runs on to the end of the row.
        eui::Node line;
        line.height = eui::px(1);
        line.flex_grow = 1;
        h.spawn(line, eui::BackgroundColor{ui::with_alpha(kWarmGold, 0.25f)}, eui::Pickable::ignore());
        if (!count.empty()) words(h, std::move(count), ui::text_size(5.5f), kPaleBlue);
    });
}

bool is_offline(const protocol::Friend& f) { return std::holds_alternative<protocol::presence::Offline>(f.presence); }

// The column holds the focus while its sign-in button, its All friends
// button or one of its rows is selected.
bool column_focus(const menu::PageBuild& b) {
    // The range check has to come before the indexing below, because the selection may point past
    // the end of the entries. On touch the column never counts as focused.
    if (b.context.touch || !b.entries || b.selected >= b.entries->size()) return false;
    const EntryKind kind = (*b.entries)[b.selected].kind;
    if (kind != EntryKind::SignIn && kind != EntryKind::Friends && kind != EntryKind::MemberRow) return false;
    // The search compares whole entries, so this holds only when the selected entry is the first
    // of its equals. With equal entries at 2 and 5 and the selection at 5, the search stops at 2
    // and the column is not lit.
    const auto first = std::ranges::find(*b.entries, (*b.entries)[b.selected]);
    return static_cast<std::size_t>(first - b.entries->begin()) == b.selected;
}

// Draws a friend who has no menu entry in the plan. The row gets neither a Selectable nor a
// pointer watch, so the selection cannot land on it. Its height is the one used for the player
// rows, which lets plan_column count both kinds against one capacity.
void plain_row(ChildSpawner& parent, const menu::PageBuild& b, const protocol::Friend& f, float width, float height) {
    eui::Node node = ui::fixed_node(width, height);
    node.align_items = eui::AlignItems::Center;
    node.column_gap = eui::px(4);
    parent.spawn(node, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        const Color colour = friends_menu::presence_color(f.presence);
        friends_menu::spawn_friend_badge(r, *b.assets, static_cast<std::uint64_t>(f.id), colour, false);
        eui::Node text;
        text.flex_direction = eui::FlexDirection::Column;
        text.row_gap = eui::px(1);
        // Shrinking together with a minimum width of 0 lets this block become narrower than its
        // text. Without the zero minimum a long nick would keep the block at its full width and
        // there would be nothing for the clipping to cut.
        text.flex_shrink = 1;
        text.min_width = eui::px(0);
        text.overflow = eui::Overflow::clip();
        r.spawn(text, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
            words(t, menu::truncate_chars(f.nick, 16, false), ui::text_size(7), kOffWhite);
            words(t, menu::truncate_chars(friends_menu::lobby_presence_text(b.lang, f.presence), 30, false),
                  ui::text_size(5.5f), colour);
        });
    });
}

// A label button of the column's foot, with the pointer's select and press.
engine::EntityCommands foot_button(ChildSpawner& parent, const menu::PageBuild& b, EntryKind kind, float width,
                                   float height, sprites::SpriteId plain, sprites::SpriteId lit) {
    // shown_selected and the first_of_kind call below both settle on the first entry of this kind,
    // so the button that lights up is the one whose position the pointer selects.
    const bool selected = shown_selected(b, kind);
    eui::Node n = ui::fixed_node(width, height);
    n.justify_content = eui::JustifyContent::Center;
    n.align_items = eui::AlignItems::Center;
    n.column_gap = eui::px(3);
    eui::UiTransform t;
    if (selected) t.scale[0] = t.scale[1] = 1.03f;
    auto node = parent.spawn(n, t);
    // Without an entry of this kind the button would still be drawn, but with no position and no
    // pointer handling. Both callers test for the entry before they come here.
    if (const auto at = first_of_kind(*b.entries, kind)) {
        node.insert(ui::Selectable{*at});
        menu::watch_row(node, (*b.entries)[*at], *at);
    }
    // Only the frame is spawned here. The node is returned so that the caller can add its own
    // label as further children.
    node.with_children([&](ChildSpawner& c) { ui::spawn_frame(c, *b.assets, selected ? lit : plain, 4); });
    return node;
}

void signed_in_column(ChildSpawner& box, const menu::PageBuild& b, const ui::BoxRect& rect, float inner) {
    // The plan gets the height of the whole box, since column_capacity takes off the heading and
    // the bottom row itself.
    const ColumnPlan plan = plan_column(*b.entries, b.online, b.lang, rect.max_y - rect.min_y, b.touch);
    heading(box, std::string(Tri{"Amigos agora", "Friends now", "Amigos ahora"}.pick(b.lang)), plan.heading_count,
            inner);
    // The row and foot heights repeat the numbers in column_capacity. Change them in both places,
    // or the plan will count rows of a different height from those drawn here.
    const float h = sized(b.touch, 21, 28);
    const float foot = sized(b.touch, 16, 22);
    // The listed entries come first and are all drawn, even beyond the capacity; only the plain
    // rows after them are limited by it.
    for (const std::size_t p : plan.listed)
        if (const auto entry = friends_menu::friends_entry_of((*b.entries)[p]))
            friends_menu::spawn_player_row(box, b, p, *entry, inner, h, friends_menu::RowStyle::Compact);
    for (const protocol::Friend* f : plan.plain) plain_row(box, b, *f, inner, h);
    if (!plan.empty_text.empty()) words(box, plan.empty_text, ui::text_size(6.5f), kPaleBlue, inner - 8);
    // The bottom row sits at the column's foot.
    eui::Node spacer;
    spacer.flex_grow = 1;
    box.spawn(spacer, eui::Pickable::ignore());
    eui::Node row = ui::fixed_node(inner, foot);
    row.align_items = eui::AlignItems::Center;
    row.justify_content = eui::JustifyContent::SpaceBetween;
    box.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        words(r, plan.counts, ui::text_size(5.5f), kPaleBlue);
        // Without a Friends entry the row keeps its counts and only the button is left out.
        if (!first_of_kind(*b.entries, EntryKind::Friends)) return;
        const std::string label(Tri{"Todos os amigos", "All friends", "Todos los amigos"}.pick(b.lang));
        const float size = ui::touch_layout() ? 8.0f : 6.5f;
        const bool selected = shown_selected(b, EntryKind::Friends);
        // The width is worked out from the label's character count, so each language gets a button
        // that fits its own text.
        foot_button(r, b, EntryKind::Friends, all_friends_width(menu::char_count(label), size), foot,
                    ui::pictures::kRow, ui::pictures::kRowFocused)
            .with_children([&](ChildSpawner& c) {
                words(c, label, size, selected ? kWhite : kOffWhite);
                ui::spawn_picture(c, *b.assets, kArrow, 5, 5, selected ? kWhite : kGold, 90);
            });
    });
}

// Shows three sample badges and a text about what an account brings. The sign-in button follows
// only if the entries hold a SignIn entry.
void signed_out_column(ChildSpawner& box, const menu::PageBuild& b, float inner) {
    heading(box, std::string(Tri{"Amigos", "Friends", "Amigos"}.pick(b.lang)), {}, inner);
    struct Sample {
        sprites::SpriteId portrait;
        Color colour;
    };
    // Each sample pairs a portrait with the tint of the badge frame around it. They are fixed
    // pictures, not taken from any friends list.
    const Sample samples[] = {{2325, srgb(0.24f, 0.47f, 0.86f)},
                              {2326, srgb(0.27f, 0.67f, 0.31f)},
                              {2327, srgb(0.66f, 0.33f, 0.78f)}};
    box.spawn(ui::row(4), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        for (const Sample& s : samples) {
            eui::Node badge;
            badge.padding = eui::UiRect::all(eui::px(3));
            badge.flex_shrink = 0;
            r.spawn(badge, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
                ui::spawn_frame(c, *b.assets, kBadgeFrame, 3, s.colour);
                ui::spawn_picture(c, *b.assets, s.portrait, 16, 16);
            });
        }
    });
    words(box,
          std::string(Tri{"Com uma conta, seus amigos aparecem aqui: quem está online, em que sala e os convites que "
                          "chegam.",
                          "With an account your friends show up here: who is online, in which room, and the "
                          "invites you get.",
                          "Con una cuenta tus amigos aparecen aquí: quién está en línea, en qué sala y las "
                          "invitaciones que llegan."}
                          .pick(b.lang)),
          ui::text_size(6.5f), kPaleBlue, inner - 8);
    if (!first_of_kind(*b.entries, EntryKind::SignIn)) return;
    // The spacer takes the free height, which pushes the sign-in button down to the foot of the
    // box.
    eui::Node spacer;
    spacer.flex_grow = 1;
    box.spawn(spacer, eui::Pickable::ignore());
    foot_button(box, b, EntryKind::SignIn, inner, sized(b.touch, 18, 24), ui::pictures::kPrimary,
                ui::pictures::kPrimaryFocused)
        .with_children([&](ChildSpawner& c) {
            words(c, std::string(Tri{"Entrar ou criar conta", "Sign in or sign up", "Entrar o crear cuenta"}.pick(b.lang)),
                  ui::text_size(7.5f), kWhite);
        });
}

}  // namespace

// Counts whole rows, each with 2 px of gap. A height of 210 without touch gives (210 - 22 - 16) /
// 23 = 7.47, so 7 rows; with touch it gives (210 - 22 - 22) / 30 = 5.53, so 5.
std::size_t column_capacity(float height, bool touch) {
    const float h = sized(touch, 21, 28), foot = sized(touch, 16, 22);
    const float n = std::floor((height - 22 - foot) / (h + 2));
    // A very low column gives a negative number, for example -1 at height 30. Converting that to
    // an unsigned type would be undefined, so it becomes 0 first.
    return n < 0 ? 0 : static_cast<std::size_t>(n);
}

// Collects the entries that are friend rows, then walks the sorted friends once to count them and
// to fill the remaining room with plain rows. The plan keeps bare pointers to the friends, so it
// must not outlive the list they come from.
ColumnPlan plan_column(const std::vector<menu::MenuEntry>& entries, const online_menu::OnlineUi* online, Lang lang,
                       float height, bool touch) {
    ColumnPlan plan;
    plan.capacity = column_capacity(height, touch);
    std::vector<std::int64_t> lobby_ids;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto e = friends_menu::friends_entry_of(entries[k]);
        if (!e) continue;
        plan.listed.push_back(k);
        // Remembers who already has a lobby row, so that the same friend is not added again as a
        // plain row. Entries of other kinds do not reserve their friend in this way.
        if (e->kind == friends_menu::RowKind::FriendLobby) lobby_ids.push_back(e->id());
    }
    // Null both without online state and before the list has come. The heading count and the
    // bottom counts then stay empty, and the empty text says that it is loading.
    const protocol::FriendsView* view = online && online->friends ? &*online->friends : nullptr;
    std::size_t on = 0, offline = 0;
    if (view) {
        for (const protocol::Friend* f : friends_menu::sorted_friends(view->friends)) {
            if (is_offline(*f)) {
                ++offline;
                continue;
            }
            // Counted before the two tests below, so the heading's number includes friends who
            // have a lobby row and friends who find no room.
            ++on;
            if (std::ranges::find(lobby_ids, f->id) != lobby_ids.end()) continue;
            // Listed entries use up the capacity first. With a capacity of 7 and 3 listed entries,
            // at most 4 plain rows follow.
            if (plan.listed.size() + plan.plain.size() < plan.capacity) plan.plain.push_back(f);
        }
        plan.heading_count = fmt::format("{} {}", on, Tri{"Online", "Online", "En línea"}.pick(lang));
        // Only lobby rows and plain rows stand for online friends here; other listed entries are
        // not counted. With 9 online, 2 lobby rows, 1 other entry and a capacity of 7, 4 plain
        // rows fit, 6 friends are shown and the foot reads "+3 online" before the offline count.
        const std::size_t shown = lobby_ids.size() + plan.plain.size();
        // The entries may name a lobby whose friend the list does not count as online, so shown
        // can exceed on. The test keeps the unsigned subtraction from wrapping round to a huge
        // number.
        const std::size_t hidden = on > shown ? on - shown : 0;
        // The format string is picked while running, so it has to go through fmt::runtime; fmt's
        // compile-time check needs a constant.
        const std::string off = fmt::format(fmt::runtime(lang == Lang::Es ? "{} desconectados" : "{} offline"),
                                            offline);
        plan.counts = hidden > 0 ? fmt::format("+{} online · {}", hidden, off) : off;
    }
    if (plan.listed.empty() && plan.plain.empty())
        plan.empty_text = !view ? std::string(Tri{"Carregando…", "Loading…", "Cargando…"}.pick(lang))
                                : std::string(Tri{"Nenhum amigo online agora. Crie uma sala e mande o convite.",
                                                  "No friends online right now. Create a room and send the invite.",
                                                  "Ningún amigo en línea ahora. Crea una sala y manda la invitación."}
                                                  .pick(lang));
    return plan;
}

// Estimates 0.55 of the font size per character plus 22 px for the rest of the button. Eleven
// characters at 6.5 give 39.3 + 22, rounded down to 61.
float all_friends_width(std::size_t chars, float font_size) {
    return std::floor(static_cast<float>(chars) * font_size * 0.55f + 22);
}

void build_friends_column(ChildSpawner& parent, const menu::PageBuild& b, const ui::BoxRect& rect) {
    // The helpers below dereference both pointers without testing them again, so this check covers
    // the whole column.
    if (!b.assets || !b.entries) return;
    const float inner = rect.max_x - rect.min_x - 10;
    const bool signed_in = b.context.signed_in;
    // Signed in, the box lights up for several kinds of entry; signed out, only the sign-in button
    // can light it.
    const bool lit = signed_in ? column_focus(b) : shown_selected(b, EntryKind::SignIn);
    ui::spawn_progress_box(parent, rect, lit).with_children([&](ChildSpawner& box) {
        if (signed_in)
            signed_in_column(box, b, rect, inner);
        else
            signed_out_column(box, b, inner);
    });
}

}  // namespace kestrova::client::play_page
