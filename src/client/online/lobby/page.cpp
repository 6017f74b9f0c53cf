/*
 * Builds the room page anew from one PageBuild and keeps nothing between builds. The layout comes
 * first, then the header, the members and the match card, each in its own rectangle or, when
 * narrow, stacked in one scrolling column; the button bar and the footer follow. The footer's line
 * is looked up in a small table by the selected row's kind, with the row's own description as the
 * fallback. The key at the end reads the same room, so a value newly drawn here must enter it too
 * unless the rows already carry it.
 */
#include "client/online/lobby/page.hpp"

#include <algorithm>
#include <cmath>

#include "client/menu/draw.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/map_label.hpp"
#include "client/menu/pages/play_look.hpp"
#include "client/menu/texts.hpp"
#include "client/net/net.hpp"
#include "client/online/lobby/action_row.hpp"
#include "client/online/lobby/buttons.hpp"
#include "client/online/lobby/card.hpp"
#include "client/online/lobby/header.hpp"
#include "client/online/lobby/layout.hpp"
#include "client/online/lobby/members.hpp"
#include "client/online/lobby/parts.hpp"
#include "client/online/lobby/scroll.hpp"
#include "client/online/page_rows.hpp"
#include "client/online_link/footer.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/boxes.hpp"
#include "client/ui/captions.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/room_rules.hpp"

namespace kestrova::client::lobby {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::srgb;
using K = menu::EntryKind;

namespace {

constexpr sprites::SpriteId kLeaveIcon = 2476;

std::string ranked_leave_label(Lang lang) {
    return say(lang, "Sair (conta como abandono)", "Leave (counts as abandoning)", "Salir (cuenta como abandono)");
}

// Counts UTF-8 characters by skipping continuation bytes, those whose top two bits are 10:
// "último" is 7 bytes but counts 6. Plain size() would make accented labels seem too wide.
std::size_t chars(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Takes the choice held by the host's map row first, then battle royale without a player's map,
// and only then the map in the room's settings.
std::string map_hint(const menu::PageBuild& b, const protocol::RoomView& room) {
    const Lang lang = b.lang;
    if (b.online) {
        if (std::holds_alternative<menu::room_map::Draft>(b.online->map_upload))
            return say(lang, "Enter manda o rascunho para a sala", "Enter sends the draft to the room",
                        "Enter manda el borrador a la sala");
        if (std::holds_alternative<menu::room_map::Community>(b.online->map_upload))
            return say(lang, "Enter abre os mapas da comunidade", "Enter opens the community maps",
                        "Enter abre los mapas de la comunidad");
    }
    const auto& s = room.settings;
    const auto* custom = std::get_if<core::map_choice::Custom>(&s.map);
    if (s.mode == core::Mode::BattleRoyale && !custom)
        return say(lang, "Um mapa novo a cada partida.", "A new map every match.", "Un mapa nuevo en cada partida.");
    const core::MapChoice map = custom && core::find_map(custom->id) ? s.map : core::keep_map_choice(s.map, s.mode);
    if (std::holds_alternative<core::map_choice::Custom>(map))
        return say(lang, "um mapa feito por um jogador", "a map made by a player", "un mapa hecho por un jugador");
    if (std::holds_alternative<core::map_choice::Random>(map))
        return say(lang, "um mapa diferente a cada partida", "a different map every match",
                    "un mapa distinto en cada partida");
    // std::get throws unless the choice is Fixed, so a new kind of choice needs its own return
    // above this line.
    return std::string(menu::trick_description(lang, std::get<core::map_choice::Fixed>(map).trick));
}

void leave_button(ChildSpawner& parent, const menu::PageBuild& b, const protocol::RoomView& room, const Box& rect) {
    const auto index = entry_index(b, K::LeaveRoom);
    if (!index) return;
    const bool sel = selected(b, *index);
    eui::Node n = button_node();
    // Only the position and size are copied from the placed node; assigning it whole would lose
    // button_node's padding, gap and centring.
    const eui::Node place = at(rect);
    n.position_type = place.position_type;
    n.left = place.left;
    n.top = place.top;
    n.width = place.width;
    n.height = place.height;
    const Color colour = sel ? tone::white() : room.ranked ? srgb(1.0f, 0.70f, 0.55f) : tone::label();
    const std::string label = room.ranked ? ranked_leave_label(b.lang) : say(b.lang, "Sair da sala", "Leave room", "Salir de la sala");
    // Gives 9 or 8.5 in the touch layout and 7.5 or 7 outside it, by b.touch. action_bar estimates
    // the ranked label's width from 8.5 and 7, so the two belong together.
    const float size = ui::touch_layout() ? std::max((b.touch ? 7.5f : 7) + 1.5f, 7.0f) : (b.touch ? 7.5f : 7);
    linked_button(parent, b, *index, n).with_children([&](ChildSpawner& c) {
        marker(c, b, sel ? ui::pictures::kRowFocused : ui::pictures::kRow);
        sprite(c, b, kLeaveIcon, 8, 8, colour);
        words(c, label, size, colour);
    });
}

void action_bar(ChildSpawner& parent, const menu::PageBuild& b, const protocol::RoomView& room, const LobbyLayout& l) {
    const float CW = l.content_width;
    const bool search = has_entry(b, K::TeamSearch);
    std::optional<menu::MenuEntry> go;
    for (const K kind : {K::StartRoom, K::Ready})
        if (!go && has_entry(b, kind)) go = menu::entry(kind);
    // The ranked label is long, so its width is estimated: 0.55 of the text size per character,
    // plus 24 for icon, gap and padding. The 28 characters of the English one at size 7 give 107.8
    // + 24 = 131.8. A narrow bar otherwise gives leave 0.28 of its width beside two buttons and
    // 0.34 beside fewer.
    float leave = 0;
    if (room.ranked)
        leave = std::min(float(chars(ranked_leave_label(b.lang))) * (ui::touch_layout() ? 8.5f : 7.0f) * 0.55f + 24, CW);
    else if (l.narrow)
        leave = std::floor(CW * (search && go ? 0.28f : 0.34f));
    else
        leave = b.touch ? 100 : 88;
    const Box& bar = l.bar;
    leave_button(parent, b, room, {l.x0, bar.min_y, l.x0 + leave, bar.max_y});

    Box go_box{}, search_box{};
    if (l.narrow) {
        const float rest = CW - leave - 4;
        if (search) {
            // In an unranked room 300 wide with all three buttons, leave is 84 and rest 212, so
            // each half is 104: search covers 88 to 192 and go 196 to 300. Go is measured back
            // from the right edge, so what the floor cuts off only widens the gap.
            const float q = std::floor((rest - 4) / 2);
            search_box = {l.x0 + leave + 4, bar.min_y, l.x0 + leave + 4 + q, bar.max_y};
            go_box = {l.x1 - q, bar.min_y, l.x1, bar.max_y};
        } else {
            go_box = {l.x0 + leave + 4, bar.min_y, l.x1, bar.max_y};
        }
    } else {
        go_box = {l.x1 - l.side, bar.min_y, l.x1, bar.max_y};
        search_box = {l.x0 + leave + 4, bar.min_y, l.x1 - l.side - 4, bar.max_y};
    }
    // With neither start nor ready on the page, search takes their place at the right.
    if (search) build_team_search_button(parent, b, room, go ? search_box : go_box);
    if (go) build_start_ready_button(parent, b, room, *go, go_box);
}

// The separator closes each field, so the names "ab", "c" and "a", "bc" give different keys.
void put(std::string& out, std::string_view s) {
    out += s;
    out += '\x1f';
}

}  // namespace

namespace {

// The footer's line for the rows whose hint is the room's own state; the
// others show their row description.
std::optional<std::string> mode_hint(const menu::PageBuild& b, const protocol::RoomView& room) {
    if (online_menu::room_on_challenge_map(room.settings))
        return say(b.lang, "todos juntos contra a fase:\naté 4 pessoas, sem bots",
                    "everyone together against the level:\nup to 4 people, no bots",
                    "todos juntos contra el nivel:\nhasta 4 personas, sin bots");
    // Any line break in the summary becomes a space, so the footer gets one running line; the
    // challenge text above keeps its breaks.
    std::string text(play_tab::mode_summary(b.lang, room.settings.mode));
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::optional<std::string> start_hint(const menu::PageBuild& b, const protocol::RoomView& room) {
    if (protocol::room_can_start(room))
        return say(b.lang, "Começa quando todos estiverem prontos", "Starts when everyone is ready",
                    "Empieza cuando todos estén listos");
    return ready_wait_text(b.lang, room);
}

std::optional<std::string> map_line(const menu::PageBuild& b, const protocol::RoomView& room) {
    return map_hint(b, room);
}

// A row listed with this gets no line at all, whereas a row missing from the table falls back to
// its entry description.
std::optional<std::string> no_hint(const menu::PageBuild&, const protocol::RoomView&) { return std::nullopt; }

struct FooterHint {
    K kind;
    std::optional<std::string> (*text)(const menu::PageBuild&, const protocol::RoomView&);
};

constexpr FooterHint kFooterHints[] = {
    {K::RoomMode, mode_hint}, {K::RoomMap, map_line},  {K::StartRoom, start_hint},
    {K::TeamSearch, no_hint}, {K::LeaveRoom, no_hint}, {K::InviteFriends, no_hint},
};

}  // namespace

std::optional<std::string> lobby_footer_hint(const menu::PageBuild& b) {
    if (!b.entries || b.selected >= b.entries->size() || !b.net || !b.net->room) return std::nullopt;
    const protocol::RoomView& room = *b.net->room;
    const menu::MenuEntry& e = (*b.entries)[b.selected];
    for (const FooterHint& h : kFooterHints)
        if (h.kind == e.kind) return h.text(b, room);
    if (const auto d = menu::entry_description(e, b.lang)) return std::string(*d);
    return std::nullopt;
}

void build_lobby_panel(ChildSpawner& root, const menu::PageBuild& b) {
    const LobbyLayout l = compute_lobby_layout(b.width, b.height, b.touch);
    const protocol::RoomView* room = b.net && b.net->room ? &*b.net->room : nullptr;
    if (!room) {
        spawn_page_footer(root, b, l.x0, l.content_width, std::nullopt);
        return;
    }
    if (l.narrow) {
        // In the narrow layout l.header is the rectangle of the whole column. The panels get none
        // of their own and flow one under another inside it.
        const Box& main = l.header;
        eui::Node column = at(main);
        column.flex_direction = eui::FlexDirection::Column;
        column.align_items = eui::AlignItems::Center;
        column.row_gap = eui::px(4);
        column.overflow = eui::Overflow::scroll_y();
        // The column is spawned anew with each build, so its scroll offset is handed in from b;
        // starting at 0 would throw the player back to the top on a redraw.
        root.spawn(column, eui::Pickable::ignore(), eui::ScrollPosition{0, b.scroll_offset},
                   touch::DragScroll{}, RoomColumn{})
            .with_children([&](ChildSpawner& c) {
                build_room_header_panel(c, b, *room, std::nullopt);
                build_room_panel(c, b, *room, l, std::nullopt);
                build_match_card(c, b, room, l.content_width, l.row_height, std::nullopt);
            });
    } else {
        build_room_header_panel(root, b, *room, l.header);
        build_room_panel(root, b, *room, l, l.members);
        build_match_card(root, b, room, l.content_width, l.row_height, l.card);
    }
    action_bar(root, b, *room, l);
    if (room->ranked) {
        if (b.assets)
            ui::spawn_framed_panel(root, *b.assets, {l.x0, l.content_width, l.footer_top, b.height},
                                   say(b.lang, "Sair da partida ranqueada conta como abandono: último lugar",
                                        "Leaving a ranked match counts as abandoning: last place",
                                        "Salir de una partida clasificatoria cuenta como abandono: último lugar"),
                                   srgb(1.0f, 0.62f, 0.22f));
        return;
    }
    spawn_page_footer(root, b, l.x0, l.content_width, lobby_footer_hint(b));
}

// Appends in a fixed order. The result serves only for comparing with another key, since several
// fields are raw bytes and not readable text.
void room_key(std::string& out, const menu::PageKeyInput& in) {
    const auto* net = in.world->get_resource<net::Net>();
    if (!net || !net->room) return put(out, "-");
    const protocol::RoomView& r = *net->room;
    put(out, r.code);
    // Two flags share one digit: ranked adds 1 and searching 2, so '3' means both.
    out += static_cast<char>('0' + r.ranked + 2 * r.searching);
    out += static_cast<char>(r.host);
    out += static_cast<char>(r.you);
    for (const protocol::MemberView& m : r.members) {
        put(out, m.name);
        out += static_cast<char>('0' + m.ready + 2 * m.connected);
        out += static_cast<char>(m.team.value_or(255));
        // Skin and frame are written even when absent, so the same name moving from one to the
        // other still changes the key.
        put(out, m.looks.skin.value_or(""));
        put(out, m.looks.frame.value_or(""));
        if (m.rank) put(out, std::to_string(m.rank->points) + "#" + std::to_string(m.rank->position.value_or(0)));
        if (m.clan) out += {static_cast<char>(m.clan->icon), static_cast<char>(m.clan->color)};
    }
    // The card's map: the room's own or the choice the host's row shows
    // instead, by what it is and the name it goes by now (a room map's name
    // may come a frame after the room).
    const auto* ui = in.world->get_resource<online_menu::OnlineUi>();
    const menu::RoomMapChoice shown = ui ? ui->map_upload : menu::RoomMapChoice{};
    out += static_cast<char>('0' + shown.index());
    if (const auto* draft = std::get_if<menu::room_map::Draft>(&shown)) put(out, std::to_string(draft->index));
    // The id goes in besides the label below, since two players' maps may bear the same name.
    if (const auto* custom = std::get_if<core::map_choice::Custom>(&r.settings.map)) put(out, core::key_hex(custom->id));
    const auto* settings = in.world->get_resource<settings::Settings>();
    put(out, menu::room_map_label(settings ? settings->lang : Lang::Pt, shown, r.settings));
    // The found match's countdown ticks; the copied-link notice times out.
    if (r.ranked && net->found_mode != net::kNoMode)
        put(out, std::to_string(start_countdown(net->found_at, true, net->now).value_or(0)));
    if (ui) {
        // The mark is '!' for three seconds after the link was copied and '.' from then on. That
        // flip changes the key once more, which lets a rebuild take the notice down.
        const auto* time = in.world->get_resource<engine::Time>();
        const bool fresh = time && ui->notice == online_menu::kNoticeLinkCopied &&
                           time->elapsed_secs() - ui->notice_at < 3;
        out += fresh ? '!' : '.';
    }
}

}  // namespace kestrova::client::lobby
