/*
 * Draws the strip above the member list in one of two forms, picked by whether the room is ranked.
 * A ranked room shows its mode and a countdown worked out from when the match was found; any other
 * room shows its code beside the invitation buttons. Nothing is kept between redraws: the
 * countdown and the short-lived "copied" label are both derived from the timestamps in the page
 * build. A button is drawn only if the page has an entry for it, and a selected entry also
 * highlights the panel.
 */
#include "client/online/lobby/header.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/menu/pages/play_look.hpp"
#include "client/menu/texts.hpp"
#include "client/net/net.hpp"
#include "client/online/lobby/parts.hpp"
#include "client/records/online_ui.hpp"
#include "client/ui/boxes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::lobby {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::srgb;
using K = menu::EntryKind;

namespace {

constexpr std::uint8_t kShareIcon = 17;
constexpr std::uint8_t kFriendsIcon = 27;
constexpr float kNoticeSecs = 3;

eui::Node column() {
    eui::Node n;
    n.flex_direction = eui::FlexDirection::Column;
    n.justify_content = eui::JustifyContent::Center;
    n.align_items = eui::AlignItems::Center;
    n.flex_shrink = 0;
    return n;
}

// Skips the button when the page has no entry of this kind, so callers need not check first. A
// missing row text gives an empty label.
void header_button(ChildSpawner& parent, const menu::PageBuild& b, K kind, float panel_height) {
    const auto index = entry_index(b, kind);
    if (!index) return;
    const bool sel = selected(b, *index);
    std::string label = row_text(b, *index) ? row_text(b, *index)->label : std::string();
    // Right after the link was copied the button says so.
    if (kind == K::ShareInvite && b.online && b.online->notice == online_menu::kNoticeLinkCopied &&
        b.context.now - b.online->notice_at < kNoticeSecs)
        label = std::string(menu::hint_text(b.lang, menu::HintText::LinkCopied));
    eui::Node n = button_node();
    n.width = eui::percent(100);
    // The 12 is the panel's padding (4 + 4), its border (1 + 1) and the gap of 2 between the
    // buttons. A 38 high panel gives 13 per button, and 13 + 2 + 13 fills the 28 left inside.
    n.height = eui::px(std::floor((panel_height - 12) / 2));
    const Color colour = sel ? tone::white() : tone::label();
    linked_button(parent, b, *index, n).with_children([&](ChildSpawner& c) {
        marker(c, b, sel ? ui::pictures::kRowFocused : ui::pictures::kRow);
        set_icon(c, b, kind == K::ShareInvite ? kShareIcon : kFriendsIcon, 7, colour);
        words(c, std::move(label), ui::text_size(b.touch ? 7 : 6.5f), colour);
    });
}

}  // namespace

// Works byte by byte, so the code must consist of single-byte characters. An empty code stays
// empty.
std::string spaced_code(std::string_view code) {
    std::string out;
    for (const char ch : code) {
        if (!out.empty()) out += ' ';
        out += ch;
    }
    return out;
}

// Rounds up, so a started second still counts: found at 10.0, a clock of 10.4 leaves 2.6 and gives
// 3, and 13.0 or later gives 0. A clock behind found_at counts as no time passed. The clamp comes
// before the cast because a negative double has no valid unsigned value.
std::optional<std::uint32_t> start_countdown(double found_at, bool announced, double now) {
    if (!announced) return std::nullopt;
    const double r = std::ceil(3.0 - std::max(0.0, now - found_at));
    return static_cast<std::uint32_t>(std::clamp(r, 0.0, double(std::numeric_limits<std::uint32_t>::max())));
}

void build_room_header_panel(ChildSpawner& parent, const menu::PageBuild& b, const protocol::RoomView& room,
                             std::optional<Box> rect) {
    // The same heights as the strip in compute_lobby_layout, which places the member panel right
    // below it. Change both together or the two panels overlap or drift apart.
    const float P = b.touch ? 52 : 38;
    const Lang lang = b.lang;
    bool highlight = false;
    for (const K kind : {K::ShareInvite, K::InviteFriends})
        if (const auto i = entry_index(b, kind); i && selected(b, *i)) highlight = true;
    std::optional<ui::BoxRect> box;
    // Only the top P units of the rectangle are used, since in the narrow layout the header box
    // spans the whole column.
    if (rect) box = ui::BoxRect{rect->min_x, rect->min_y, rect->max_x, rect->min_y + P};
    auto panel = ui::spawn_panel_box(parent, box, highlight, false);
    if (!rect) {
        eui::Node n;
        n.width = eui::percent(100);
        n.height = eui::px(P);
        n.flex_shrink = 0;
        n.padding = eui::UiRect::all(eui::px(4));
        n.border = eui::UiRect::all(eui::px(1));
        n.column_gap = eui::px(6);
        panel.insert(n);
    }
    panel.insert(eui::Pickable::ignore());
    panel.with_children([&](ChildSpawner& p) {
        if (room.ranked) {
            p.spawn(column(), eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
                words(c, say(lang, "Partida encontrada", "Match found", "Partida encontrada"), by_input(7, 5.5f), tone::section());
                eui::Node line;
                line.column_gap = eui::px(3);
                line.align_items = eui::AlignItems::Center;
                c.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
                    sprite(l, b, play_tab::mode_icon(room.settings.mode), 16, 16, tone::white());
                    words(l, std::string(menu::mode_name(lang, std::uint8_t(room.settings.mode))), by_input(12, 11),
                          tone::gold(), true);
                });
            });
            eui::Node right = column();
            right.flex_grow = 1;
            p.spawn(right, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
                // The found mode only tells whether a match was announced; the mode drawn on the
                // left comes from the room's settings. Without net state the match counts as not
                // announced.
                const bool announced = b.net && b.net->found_mode != net::kNoMode;
                const auto left = start_countdown(b.net ? b.net->found_at : 0, announced, b.net ? b.net->now : 0);
                // No announcement and a countdown that has run out read the same, so "Starting…"
                // stays up until the page changes.
                if (!left || *left == 0) {
                    words(c, say(lang, "Começando…", "Starting…", "Empezando…"), by_input(9.5f, 8),
                          srgb(0.70f, 0.85f, 1.0f));
                    return;
                }
                words(c, say(lang, "Começa em", "Starts in", "Empieza en"), by_input(7, 5.5f), tone::muted());
                words(c, std::to_string(*left), 18, srgb(0.70f, 0.85f, 1.0f), true);
            });
            // A ranked room ends here and gets neither a code nor invitation buttons.
            return;
        }
        p.spawn(column(), eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
            words(c, say(lang, "Código da sala", "Room code", "Código de la sala"), by_input(7, 5.5f), tone::section());
            const float code_size = b.touch ? 16 : 18;
            words(c, spaced_code(room.code), ui::touch_layout() ? std::max(code_size, 12.0f) : code_size, tone::gold(),
                  true);
            words(c, say(lang, "passe aos amigos", "share it with friends", "pásalo a tus amigos"), by_input(7, 5.5f),
                  tone::muted());
        });
        eui::Node buttons = column();
        buttons.flex_grow = 1;
        buttons.flex_shrink = 1;
        buttons.row_gap = eui::px(2);
        buttons.align_items = eui::AlignItems::Stretch;
        p.spawn(buttons, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
            header_button(c, b, K::ShareInvite, P);
            header_button(c, b, K::InviteFriends, P);
        });
    });
}

}  // namespace kestrova::client::lobby
