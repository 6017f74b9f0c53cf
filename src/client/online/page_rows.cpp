/*
 * Decides which rows the players page and the room page show, and in what order, from the page
 * context alone. `players_rows` offers ways into a room, while `room_rows` picks between a ranked,
 * a searching, a host's and a guest's list. The functions only append to `out` and change nothing
 * else.
 */
#include "client/online/page_rows.hpp"

#include <variant>

#include "client/friends_menu/model.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::client::online_menu {

namespace {

using K = menu::EntryKind;
using menu::entry;
using menu::row_entry;

// A friend whose room has a seat left can be joined from here.
bool joinable(const protocol::Friend& f) {
    // Null for a friend who is not in a lobby. A lobby with 3 of 4 members can be joined, one with
    // 4 of 4 cannot.
    const auto* lobby = std::get_if<protocol::presence::Lobby>(&f.presence);
    return lobby && lobby->members < lobby->capacity;
}

void host_rows(std::vector<menu::MenuEntry>& out, const protocol::RoomView& room, bool signed_in) {
    out.push_back(entry(K::ShareInvite));
    if (signed_in) out.push_back(entry(K::InviteFriends));
    out.push_back(entry(K::RoomMode));
    out.push_back(entry(K::RoomMap));
    // A challenge map drops the slot, team, bot and rule rows; a signed-out host is left with the
    // invite, mode, map, start and leave rows.
    if (!room_on_challenge_map(room.settings)) {
        if (room.settings.mode == core::Mode::BattleRoyale) {
            out.push_back(entry(K::RoomSlots));
            out.push_back(entry(K::RoomTeams));
            // With a team size of 1 there is no team to choose.
            if (room.settings.rules.team_size > 1) out.push_back(entry(K::RoomTeam));
        } else {
            out.push_back(entry(K::RoomBots));
        }
        out.push_back(entry(K::Rules));
    }
    // A squad of four looks for its opponents together.
    if (signed_in && room.status == protocol::RoomStatus::Lobby && room.settings.mode == core::Mode::BattleRoyale &&
        room.settings.rules.team_size == 4)
        out.push_back(entry(K::TeamSearch));
    out.push_back(entry(K::StartRoom));
    out.push_back(entry(K::LeaveRoom));
}

void guest_rows(std::vector<menu::MenuEntry>& out, const protocol::RoomView* room, bool signed_in) {
    out.push_back(entry(K::Ready));
    // `room` may be null here, so each use of it is guarded; without a room the team row is left
    // out and the rules row stays.
    if (room && room->settings.mode == core::Mode::BattleRoyale && room->settings.rules.team_size >= 2)
        out.push_back(entry(K::RoomTeam));
    out.push_back(entry(K::ShareInvite));
    out.push_back(entry(signed_in ? K::InviteFriends : K::NameField));
    if (!room || !room_on_challenge_map(room->settings)) out.push_back(entry(K::Rules));
    out.push_back(entry(K::LeaveRoom));
}

}  // namespace

bool room_on_challenge_map(const protocol::RoomSettings& settings) {
    const auto* custom = std::get_if<core::map_choice::Custom>(&settings.map);
    if (!custom) return false;
    const core::MapDef* def = core::find_map(custom->id);
    // An id missing from the registry counts as no challenge map, so the ordinary rows show.
    return def && def->map.kind == core::MapKind::Desafio;
}

void players_rows(std::vector<menu::MenuEntry>& out, const menu::RowsInput& in) {
    const menu::PageContext& c = *in.context;
    out.push_back(entry(K::CreateRoom));
    out.push_back(entry(K::CodeField));
    if (!c.signed_in) {
        out.push_back(entry(K::NameField));
        out.push_back(entry(K::SignIn));
        return;
    }
    if (c.online) {
        const OnlineUi& ui = *c.online;
        // Takes the first two invitations at most. The row holds the invitation's serial and not
        // its position, so it does not depend on the list's order.
        for (std::size_t i = 0; i < ui.kept_invites.size() && i < kPlayersInvitesMax; ++i)
            out.push_back(row_entry(K::MemberRow, kInviteRow, ui.kept_invites[i].serial));
        if (ui.friends)
            for (const protocol::Friend* f : friends_menu::sorted_friends(ui.friends->friends)) {
                // Counts everything in `out`, so the list must come in empty. After the create and
                // code rows and two invitations, two friends fit; with no invitations, four do.
                if (out.size() >= kPlayersRowsMax) break;
                if (joinable(*f))
                    out.push_back(row_entry(K::MemberRow, kJoinableFriendRow, static_cast<std::uint64_t>(f->id)));
            }
    }
    // Added after the limit was checked, so a full page ends with seven rows.
    out.push_back(entry(K::Friends));
}

void room_rows(std::vector<menu::MenuEntry>& out, const menu::RowsInput& in) {
    const menu::PageContext& c = *in.context;
    // `in_room` has to hold before the room is dereferenced; otherwise the pointer stays null and
    // the guest's rows are used.
    const protocol::RoomView* room = menu::in_room(c) ? &*c.net->room : nullptr;
    // Tested before the host, so even the host of a ranked room can only leave.
    if (room && room->ranked) {
        out.push_back(entry(K::LeaveRoom));
        return;
    }
    // During a search the settings rows are gone, and what remains is the search row and the way
    // out.
    if (room && room->searching) {
        out.push_back(entry(K::TeamSearch));
        out.push_back(entry(K::LeaveRoom));
        return;
    }
    if (room && menu::room_host(c))
        host_rows(out, *room, c.signed_in);
    else
        guest_rows(out, room, c.signed_in);
}

}  // namespace kestrova::client::online_menu
