/*
 * Builds the room page's Start, ready and ranked search buttons at given rectangles. Each builder
 * first looks for its row in the page's list and draws nothing without it; the button is then
 * linked to that row, and the row's selection picks the focused picture. What a button shows
 * follows from the room view: whether it can start, who is not ready, or whether a search is
 * running. Nothing is stored here, so a change shows when the page is built again.
 */
#include "client/online/lobby/buttons.hpp"

#include <fmt/format.h>

#include "client/online/lobby/parts.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/room_rules.hpp"

namespace kestrova::client::lobby {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::srgb;
using K = menu::EntryKind;

namespace {

constexpr sprites::SpriteId kRoyaleIcon = 2487;
constexpr std::uint8_t kStartIcon = 25;
constexpr std::uint8_t kReadyIcon = 31;

// Keeps the shared button layout and takes only the position and size from `at`; assigning the
// whole placed node would lose the button's own settings.
eui::Node on(const Box& rect) {
    eui::Node n = button_node();
    const eui::Node place = at(rect);
    n.position_type = place.position_type;
    n.left = place.left;
    n.top = place.top;
    n.width = place.width;
    n.height = place.height;
    return n;
}

// `you` may lie outside the member list, and then counts as not ready.
bool own_ready(const protocol::RoomView& room) { return room.you < room.members.size() && room.members[room.you].ready; }

}  // namespace

// Counts the members who are not ready, leaving out the host, whose own flag plays no part. In a
// room of four with host 0, and 1 and 3 not ready, the text says 2. It suits a room that cannot
// start yet: with a count of zero it asks for another player or bots.
std::string ready_wait_text(Lang lang, const protocol::RoomView& room) {
    std::size_t waiting = 0;
    for (std::size_t i = 0; i < room.members.size(); ++i)
        if (i != room.host && !room.members[i].ready) ++waiting;
    if (waiting == 0)
        return say(lang, "Falta alguém: chame um amigo ou ligue os bots",
                    "Someone is missing: call a friend or turn bots on",
                    "Falta alguien: llama a un amigo o activa los bots");
    if (waiting == 1)
        return say(lang, "Esperando 1 ficar pronto", "Waiting for 1 player to get ready", "Esperando a que 1 esté listo");
    // The format string is picked at run time, so fmt cannot check it while compiling: each
    // translation must keep its one {}.
    return fmt::format(fmt::runtime(say(lang, "Esperando {} ficarem prontos", "Waiting for {} players to get ready",
                                         "Esperando a que {} estén listos")),
                       waiting);
}

// A running search wins over eligibility, so the button keeps its searching look even if the room
// no longer qualifies.
SearchState team_search_state(const protocol::RoomView& room) {
    if (room.searching) return SearchState::Searching;
    return protocol::room_quick_ready(room) ? SearchState::Eligible : SearchState::Greyed;
}

void build_start_ready_button(ChildSpawner& parent, const menu::PageBuild& b, const protocol::RoomView& room,
                              const menu::MenuEntry& entry, const Box& rect) {
    const auto index = entry_index(b, entry.kind);
    if (!index) return;
    const bool sel = selected(b, *index);
    const Lang lang = b.lang;
    linked_button(parent, b, *index, on(rect)).with_children([&](ChildSpawner& c) {
        if (entry.kind == K::StartRoom) {
            // A room that cannot start changes only the looks here: the button stays linked to its
            // row, and a second line tells whom the room waits for.
            const bool can = protocol::room_can_start(room);
            marker(c, b, can ? (sel ? ui::pictures::kPrimaryFocused : ui::pictures::kPrimary)
                             : ui::pictures::kPrimaryDisabled);
            const Color tint = can ? tone::white() : tone::grey();
            set_icon(c, b, kStartIcon, 9, tint);
            eui::Node column;
            column.flex_direction = eui::FlexDirection::Column;
            column.align_items = eui::AlignItems::Center;
            column.flex_shrink = 1;
            c.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
                words(t, say(lang, "Começar", "Start", "Empezar"), ui::text_size(can ? 10 : 8), tint);
                if (!can) words(t, ready_wait_text(lang, room), by_input(7, 5.5f), tone::muted());
            });
            return;
        }
        const bool ready = own_ready(room);
        // The primary picture is for the guest who still has to press. Once ready, the button
        // turns to the plain row picture with green words, or white ones while selected.
        marker(c, b, ready ? (sel ? ui::pictures::kRowFocused : ui::pictures::kRow)
                           : (sel ? ui::pictures::kPrimaryFocused : ui::pictures::kPrimary));
        const Color green = srgb(0.45f, 0.90f, 0.50f);
        set_icon(c, b, kReadyIcon, 9, ready && !sel ? green : tone::white());
        eui::Node column;
        column.flex_direction = eui::FlexDirection::Column;
        column.align_items = eui::AlignItems::Center;
        column.flex_shrink = 1;
        c.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
            if (!ready) {
                words(t, say(lang, "Estou pronto", "I'm ready", "Estoy listo"), by_input(11.5f, 10), tone::white());
                return;
            }
            words(t, say(lang, "Pronto", "Ready", "Listo"), by_input(10, 8.5f), sel ? tone::white() : green);
            if (sel)
                words(t, say(lang, "Enter: não estou pronto", "Enter: not ready", "Enter: no estoy listo"),
                      by_input(7, 5.5f), srgb(0.98f, 0.90f, 0.82f));
            else
                words(t,
                      say(lang, "Esperando o anfitrião começar", "Waiting for the host to start",
                           "Esperando que el anfitrión empiece"),
                      by_input(7, 5.5f), tone::muted());
        });
    });
}

void build_team_search_button(ChildSpawner& parent, const menu::PageBuild& b, const protocol::RoomView& room,
                              const Box& rect) {
    const auto index = entry_index(b, K::TeamSearch);
    if (!index) return;
    const bool sel = selected(b, *index);
    const SearchState state = team_search_state(room);
    const Color tint = state == SearchState::Greyed ? tone::grey() : tone::white();
    const menu::MenuRowText* text = row_text(b, *index);
    linked_button(parent, b, *index, on(rect)).with_children([&](ChildSpawner& c) {
        marker(c, b,
               state == SearchState::Searching  ? (sel ? ui::pictures::kRowFocused : ui::pictures::kRow)
               : state == SearchState::Eligible ? (sel ? ui::pictures::kPrimaryFocused : ui::pictures::kPrimary)
                                                : ui::pictures::kPrimaryDisabled);
        sprite(c, b, kRoyaleIcon, 10, 10, tint);
        words(c, text ? text->label : std::string(), ui::text_size(b.touch ? 7.5f : 7), tint);
    });
}

}  // namespace kestrova::client::lobby
