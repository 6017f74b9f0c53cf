/*
 * Builds the host's room map row as a flat list of entries, finds where that row stands now, and
 * carries out a step or a confirm on it. choose_room_map ties these together: it rebuilds the list
 * on each call, locates the current entry and then opens the browser, uploads a draft or moves on.
 * What the row shows is kept in the UI resource's map_upload. Its Settings alternative means
 * "follow the room's own map", while Draft and Community override that until a built-in map is
 * stepped onto.
 */
#include "client/online/room_map_picker.hpp"

#include <optional>

#include "client/comp/neighbours.hpp"
#include "client/editor/drafts.hpp"
#include "client/menu/map_choices.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::online_menu {

namespace {

using Kind = RoomMapEntry::Kind;
namespace cm = protocol::client_msg;

// None when the draft's text doesn't parse as a map; callers treat such a draft as having neither
// id nor kind.
std::optional<core::CustomMap> read_draft(const editor::Draft& draft) {
    auto map = core::read_custom_map(draft.body);
    if (!map) return std::nullopt;
    return std::move(map.value());
}

void set_error(net::Net& net, protocol::ServerErrorKind kind) { net.last_error = net::reason::Server{{.kind = kind}}; }

// Runs each check before anything is sent and leaves its refusal in last_error. Battle royale maps
// are refused here although the row lists them, because room_map_entries adds drafts without
// reading them. The old error is cleared just before sending, so one that shows afterwards belongs
// to this upload.
void upload_draft(net::Net& net, const editor::Drafts* drafts, std::size_t index) {
    if (!drafts || index >= drafts->list.size()) return;
    const auto map = read_draft(drafts->list[index]);
    if (!map) return set_error(net, protocol::ServerErrorKind::BadMap);
    if (map->kind == core::MapKind::Br) return set_error(net, protocol::ServerErrorKind::MapNotAllowed);
    auto text = core::write_custom_map(*map);
    if (!text) return set_error(net, protocol::ServerErrorKind::BadMap);
    net.last_error.reset();
    net::net_send(net, cm::UploadMap{std::move(text.value())});
}

}  // namespace

// The order is the order of stepping. Both branches add the community entry, so the list is never
// empty, and choose_room_map relies on that when it indexes the list and divides by its size.
std::vector<RoomMapEntry> room_map_entries(core::Mode mode, const editor::Drafts* drafts) {
    std::vector<RoomMapEntry> out;
    if (mode == core::Mode::BattleRoyale) {
        out.push_back({Kind::Pick, core::map_choice::Fixed{}, 0});
        out.push_back({Kind::Community, {}, 0});
        return out;
    }
    for (const core::MapChoice& pick : menu::builtin_room_map_choices(mode)) out.push_back({Kind::Pick, pick, 0});
    out.push_back({Kind::Community, {}, 0});
    if (drafts)
        for (std::size_t i = 0; i < drafts->list.size(); ++i) out.push_back({Kind::Draft, {}, i});
    return out;
}

std::size_t current_room_map_entry(const std::vector<RoomMapEntry>& entries, const menu::RoomMapChoice& shown,
                                   const protocol::RoomSettings& settings, const editor::Drafts* drafts) {
    const auto find = [&](auto&& match) -> std::size_t {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (match(entries[i])) return i;
        // Nothing matched: the row stands on its first entry.
        return 0;
    };
    const auto community = [](const RoomMapEntry& e) { return e.kind == Kind::Community; };
    if (std::holds_alternative<menu::room_map::Community>(shown)) return find(community);
    if (const auto* draft = std::get_if<menu::room_map::Draft>(&shown))
        return find([&](const RoomMapEntry& e) { return e.kind == Kind::Draft && e.draft == draft->index; });
    // The room plays a player-made map. Drafts are parsed one by one until the id of one equals
    // the room's, which costs a full read of each draft on the way.
    if (const auto* custom = std::get_if<core::map_choice::Custom>(&settings.map)) {
        std::optional<std::size_t> owner;
        if (drafts)
            for (std::size_t i = 0; i < drafts->list.size() && !owner; ++i)
                if (const auto map = read_draft(drafts->list[i]))
                    if (const auto id = core::custom_map_id(*map); id && id.value() == custom->id) owner = i;
        // The draft may have no entry, as in battle royale where none are listed; the row then
        // stands on the community entry.
        if (owner)
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (entries[i].kind == Kind::Draft && entries[i].draft == *owner) return i;
        return find(community);
    }
    // The room's map goes through the same keep_map_choice as a pick does before it is sent, so
    // both sides of the comparison have the same form.
    const core::MapChoice kept = core::keep_map_choice(settings.map, settings.mode);
    return find([&](const RoomMapEntry& e) { return e.kind == Kind::Pick && e.pick == kept; });
}

// Does nothing unless the player hosts a room that is in its lobby and isn't a campaign. A confirm
// on a built-in entry is not special: it falls through and steps like any other call.
void choose_room_map(engine::World& world, int step, bool confirm) {
    auto net_res = world.get_resource_mut<net::Net>();
    auto ui_res = world.get_resource_mut<OnlineUi>();
    if (!net_res || !ui_res) return;
    net::Net& net = *net_res;
    OnlineUi& ui = *ui_res;
    if (!net.room || net.room->host != net.room->you || net.room->status != protocol::RoomStatus::Lobby ||
        net.room->settings.mode == core::Mode::Campaign)
        return;
    const protocol::RoomSettings settings = net.room->settings;
    const editor::Drafts* drafts = world.get_resource<editor::Drafts>();
    const std::vector<RoomMapEntry> entries = room_map_entries(settings.mode, drafts);
    const std::size_t c = current_room_map_entry(entries, ui.map_upload, settings, drafts);
    if (confirm && entries[c].kind == Kind::Community) {
        ui.picking_room_map = true;
        if (const auto* hooks = world.get_resource<menu::Hooks>(); hooks && hooks->open_community_maps) {
            hooks->open_community_maps(world, settings.mode);
            // The browser opens as New match's community item does, which
            // picks for no room; it is told afterwards that it picks for this one.
            world.resource_mut<OnlineUi>()->picking_room_map = true;
            if (const auto* n = world.get_resource<comp::Neighbours>(); n && n->refresh_explore_state)
                n->refresh_explore_state(world);
        }
        return;
    }
    if (confirm && entries[c].kind == Kind::Draft) {
        // With map_upload at Settings, a draft entry is current because the room already plays
        // that draft's map, so there is nothing to upload.
        if (!std::holds_alternative<menu::room_map::Settings>(ui.map_upload)) upload_draft(net, drafts, entries[c].draft);
        return;
    }
    const auto n = static_cast<int>(entries.size());
    // Adding n before the second remainder wraps steps to the left: from entry 0 of 5 with step
    // -1, -1 % 5 is -1, plus 5 is 4, the last entry.
    const RoomMapEntry& next = entries[static_cast<std::size_t>(((static_cast<int>(c) + step) % n + n) % n)];
    switch (next.kind) {
        case Kind::Draft: {
            // Draft entries exist only when drafts was given, so the pointer can't be null here.
            const editor::Draft& draft = drafts->list[next.draft];
            const auto map = read_draft(draft);
            // The flag marks a battle royale map; a draft that can't be read counts as false.
            ui.map_upload = menu::room_map::Draft{draft.name, map && map->kind == core::MapKind::Br, next.draft};
            return;
        }
        case Kind::Community: ui.map_upload = menu::room_map::Community{}; return;
        case Kind::Pick: break;
    }
    // Back to following the room, so the row shows the map about to be sent and not the last draft
    // or the community entry.
    ui.map_upload = menu::room_map::Settings{};
    const core::MapChoice q = core::keep_map_choice(next.pick, settings.mode);
    if (auto setup = world.get_resource_mut<session::LocalSetup>()) {
        const auto it = setup->maps.find(settings.mode);
        if (it == setup->maps.end() || it->second != q) setup->maps[settings.mode] = q;
    }
    protocol::RoomSettings sent = settings;
    sent.map = q;
    send_room_settings(net, std::move(sent));
}

}  // namespace kestrova::client::online_menu
