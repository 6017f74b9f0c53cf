// A room's player-made map: the host's upload or a community level named by
// its code. The map is read, built and checked against the room's mode here,
// registered for this server's life, and handed to every member in its
// canonical text before the room view that names it, so no client meets a
// room on a map it cannot show.

#include <algorithm>
#include <string>

#include "base/log.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/modes.hpp"
#include "protocol/room_rules.hpp"
#include "server/state.hpp"

namespace kestrova::server::detail {
namespace {

namespace sm = protocol::server_msg;
using protocol::ServerErrorKind;

// A map's text is bounded apart from the other texts: a large cave still
// fits, a flood does not.
constexpr std::size_t kMaxMapBytes = 64 * 1024;

struct HostOf {
    Room* room = nullptr;
};

// The room whose host sent this, while it waits in its lobby and is no
// campaign; otherwise the error that says why not has gone out.
std::optional<HostOf> lobby_host(State& s, ServerLink& link) {
    Seat* seat = seat_of(s, link);
    auto it = seat && seat->room ? s.rooms.find(*seat->room) : s.rooms.end();
    if (it == s.rooms.end()) {
        send_error(s, link, ServerErrorKind::NotInRoom);
        return std::nullopt;
    }
    Room& room = it->second;
    if (room.host >= room.members.size() || room.members[room.host].seat != seat->id) {
        send_error(s, link, ServerErrorKind::NotHost);
        return std::nullopt;
    }
    if (room.status != protocol::RoomStatus::Lobby) {
        send_error(s, link, ServerErrorKind::MatchInProgress);
        return std::nullopt;
    }
    if (room.settings.mode == core::Mode::Campaign) {
        send_error(s, link, ServerErrorKind::CampaignOff);
        return std::nullopt;
    }
    return HostOf{&room};
}

bool same_code(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// The map becomes the room's: refused when it does not read, build or suit
// the room's mode; a battle-royale draft only as a published level.
void take_map(State& s, ServerLink& link, Room& room, std::string_view body, std::optional<std::string> code,
              std::string name, std::optional<std::string> author) {
    if (body.size() > kMaxMapBytes) return send_error(s, link, ServerErrorKind::BadMap);
    auto read = core::read_custom_map(body);
    if (!read) return send_error(s, link, ServerErrorKind::BadMap);
    if (read->kind == core::MapKind::Br && !code) return send_error(s, link, ServerErrorKind::MapNotAllowed);
    auto canonical = core::write_custom_map(*read);
    auto built = core::check_custom_legend(*read);
    if (!canonical || !built) return send_error(s, link, ServerErrorKind::BadMap);
    const core::MapDef& map = core::register_map(std::move(*built));
    protocol::RoomSettings settings = room.settings;
    settings.map = core::map_choice::Custom{map.id};
    settings = protocol::normalize_room_settings(std::move(settings));
    // Normalising drops a map the mode cannot play: it does not fit the room.
    if (settings.map != core::MapChoice(core::map_choice::Custom{map.id}))
        return send_error(s, link, ServerErrorKind::BadMap);
    room.settings = std::move(settings);
    room.map = sm::MapData{map.id, std::move(*canonical), std::move(code), std::move(name), std::move(author)};
    for (std::size_t i = 0; i < room.members.size(); ++i)
        if (i != room.host) room.members[i].ready = false;
    log::info("sala {}: mapa {} ({})", room.code, core::key_hex(map.id), room.map->code.value_or("rascunho"));
    for (std::size_t i = 0; i < room.members.size(); ++i) send_room_map_to(s, room, i);
    send_room(s, room);
}

}  // namespace

void upload_map(State& s, ServerLink& link, std::string body) {
    const auto at = lobby_host(s, link);
    if (!at) return;
    // The draft's name stays with its maker's editor; guests see the map as
    // a community map until it has one.
    const Seat* seat = seat_of(s, link);
    std::optional<std::string> author;
    if (seat && seat->account && s.options.accounts)
        if (auto account = s.options.accounts->by_id(*seat->account)) author = account->nick;
    take_map(s, link, *at->room, body, std::nullopt, std::string(), std::move(author));
}

void room_level(State& s, ServerLink& link, const std::string& code) {
    const auto at = lobby_host(s, link);
    if (!at) return;
    const auto& levels = s.options.levels;
    const auto level =
        std::find_if(levels.begin(), levels.end(), [&](const CommunityLevel& l) { return same_code(l.code, code); });
    if (level == levels.end()) return send_error(s, link, ServerErrorKind::MapNotFound);
    take_map(s, link, *at->room, level->body, level->code, level->name, level->author);
}

void send_room_map_to(State& s, const Room& room, std::size_t index) {
    if (!room.map || index >= room.members.size()) return;
    if (room.settings.map != core::MapChoice(core::map_choice::Custom{room.map->key})) return;
    auto it = s.seats.find(room.members[index].seat);
    if (it == s.seats.end() || !it->second.link) return;
    if (ServerLink* to = find_link(s, *it->second.link)) send(s, *to, *room.map);
}

}  // namespace kestrova::server::detail
