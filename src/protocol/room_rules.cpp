/*
 * Settles what settings a room holds, judges from a room view whether play can begin, and deals
 * out seats. The functions keep no state between calls and give their answer by return value
 * alone: a bool, an empty optional or a fallback seat. Both readiness checks share one helper that
 * leaves the host out, and the seating works from the slots and team size in the settings.
 */
#include "protocol/room_rules.hpp"

#include "core/maps/modes.hpp"

namespace kestrova::protocol {
namespace {

core::Rules campaign_room_rules() {
    core::Rules r;
    r.items_off = {};
    r.time_secs = 90;
    r.wins_to_match = 3;
    r.respawn_secs = 3;
    r.slots = 32;
    r.team_size = 1;
    r.items = core::ItemAmount::Many;
    r.bot_level = core::BotLevel::Normal;
    r.sudden_death = true;
    r.curses = true;
    r.arsenal = false;
    r.hide_score_at_end = false;
    return r;
}

// `room.host` is an index into `members`, not a slot number. The host's own flag is not read, so a
// host alone passes and callers must judge the head count.
bool others_ready(const RoomView& room) {
    for (std::size_t i = 0; i < room.members.size(); ++i)
        if (i != room.host && !room.members[i].ready) return false;
    return true;
}

}  // namespace

RoomSettings normalize_room_settings(RoomSettings settings) {
    if (settings.mode == core::Mode::Campaign) {
        settings.map = core::map_choice::Fixed{core::Trick::Galeria};
        settings.rules = campaign_room_rules();
        // Leaves `bots` and `campaign` as they came; the reset below is for the other modes.
        return settings;
    }
    settings.rules = core::normalize_rules(settings.rules);
    if (settings.mode == core::Mode::BattleRoyale) {
        // Must follow `normalize_rules`, whose result replaces the whole rules object.
        settings.rules.sudden_death = true;
        settings.bots = true;
    }
    settings.map = core::keep_map_choice(settings.map, settings.mode);
    settings.campaign.reset();
    return settings;
}

bool room_can_start(const RoomView& room) {
    const RoomSettings& s = room.settings;
    if (s.mode == core::Mode::Campaign) return false;
    if (room.ranked || room.searching || room.status != RoomStatus::Lobby) return false;
    // Bots count as players: a lone host with bots makes 4, or 32 in a battle royale of 32 slots.
    // Without bots that host is 1 and cannot start.
    const std::size_t players = !s.bots                              ? room.members.size()
                                : s.mode == core::Mode::BattleRoyale ? s.rules.slots
                                                                     : 4;
    return players > 1 && others_ready(room);
}

bool room_quick_ready(const RoomView& room) {
    const RoomSettings& s = room.settings;
    if (room.ranked || room.status != RoomStatus::Lobby) return false;
    if (s.mode != core::Mode::BattleRoyale || s.rules.team_size != 4 || room.members.size() > 4) return false;
    for (const MemberView& m : room.members)
        if (!m.rank) return false;
    return others_ready(room);
}

std::vector<std::uint8_t> member_teams(const RoomSettings& settings,
                                       std::span<const std::optional<std::uint8_t>> preferred) {
    std::vector<std::uint8_t> seats(preferred.size());
    for (std::size_t i = 0; i < seats.size(); ++i) seats[i] = std::uint8_t(i);
    const unsigned team_size = settings.rules.team_size;
    if (settings.mode != core::Mode::BattleRoyale || team_size <= 1) return seats;

    const unsigned teams = settings.rules.slots / team_size;
    std::vector<unsigned> filled(teams, 0);
    std::vector<bool> seated(preferred.size(), false);
    const auto seat_in = [&](std::size_t member, unsigned team) {
        // A team's seats are consecutive: with teams of 4, the third member put in team 2 gets 2 *
        // 4 + 2 = 10.
        seats[member] = std::uint8_t(team * team_size + filled[team]++);
        seated[member] = true;
    };
    // All preferences are tried before anyone is placed freely, so a member without one cannot
    // take a place that a later member asked for.
    for (std::size_t i = 0; i < preferred.size(); ++i) {
        const auto& team = preferred[i];
        if (team && *team < teams && filled[*team] < team_size) seat_in(i, *team);
    }
    for (std::size_t i = 0; i < preferred.size(); ++i) {
        if (seated[i]) continue;
        for (unsigned t = 0; t < teams; ++t) {
            if (filled[t] < team_size) {
                seat_in(i, t);
                break;
            }
        }
    }
    return seats;
}

std::optional<std::string> member_name_at_slot(const RoomView& room, std::uint8_t slot) {
    for (const MemberView& m : room.members)
        if (m.slot == slot) return m.name;
    return std::nullopt;
}

}  // namespace kestrova::protocol
