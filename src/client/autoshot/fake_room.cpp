// The invented room of the lobby captures and the invented ranked search,
// written into the game-server connection's state as its messages would
// have left it. A placed room keeps the background link from starting, and
// the search pushes the next attempt out of reach.

#include <algorithm>
#include <limits>
#include <utility>

#include "client/autoshot/fake.hpp"
#include "client/autoshot/helpers.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/world.hpp"
#include "protocol/pass.hpp"
#include "protocol/room_rules.hpp"

namespace kestrova::client::autoshot {

namespace {

using protocol::MemberView;

// Both the ranked lobby and the found search use this one constant, so the two captures carry the
// same fixed time instead of one read from a clock.
constexpr double kFoundAt = 1000000000.0;

// The base for both kinds of room; royale_settings() copies it and changes three fields, so a
// change here reaches the battle royale captures too.
core::Rules room_rules() {
    core::Rules r;
    r.time_secs = 180;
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
    r.items_off = {};
    return r;
}

// The rules are copied first and adjusted afterwards. Assigning them later would bring back 180
// seconds, teams of one and Normal bots.
protocol::RoomSettings royale_settings(std::uint8_t team_size) {
    protocol::RoomSettings s;
    s.mode = core::Mode::BattleRoyale;
    s.rules = room_rules();
    s.rules.time_secs = 90;
    s.rules.team_size = team_size;
    s.rules.bot_level = core::BotLevel::Easy;
    s.bots = true;
    s.map = core::map_choice::Fixed{core::Trick::Galeria};
    return s;
}

MemberView member(std::string name, std::uint8_t slot, bool ready) {
    MemberView m;
    m.name = std::move(name);
    m.slot = slot;
    m.ready = ready;
    m.connected = true;
    return m;
}

// Positions matter as well as slots: fake_room_view() makes index 0 the host, turns index 1 into
// the guest and disconnects index 3 for "drop". Keep the order, and at least four entries, when
// changing the list.
std::vector<MemberView> room_members() {
    std::vector<MemberView> out;
    MemberView me = member(std::string(own_fake_nick()), 0, false);
    me.looks.skin = "caramelo";
    me.looks.frame = "moldura_ouro";
    me.rank = protocol::RankBadge{1874, 3};
    out.push_back(std::move(me));
    // Outside entries 4 to 11, which the crowd of "crowd" takes.
    MemberView second = member(std::string(fake_nick(12)), 1, true);
    second.looks.skin = "capivara";
    second.rank = protocol::RankBadge{747, std::nullopt};
    out.push_back(std::move(second));
    MemberView third = member(std::string(fake_nick(13)), 2, true);
    third.rank = protocol::RankBadge{130, std::nullopt};
    out.push_back(std::move(third));
    out.push_back(member("Visitante", 3, true));
    return out;
}

}  // namespace

// Order and duplicates in the list are kept, and a piece that gives no usable mode is skipped. The
// result is never empty: an absent list, or one with nothing usable, becomes modes 0 and 1.
std::vector<std::uint8_t> fake_search_modes(std::optional<std::string_view> keys) {
    std::vector<std::uint8_t> modes;
    if (keys) {
        std::string_view list = *keys;
        while (true) {
            const std::size_t comma = list.find(',');
            // With no comma left, the count is npos and the piece is the whole rest, so the last
            // entry is handled before the loop ends.
            std::string_view piece = list.substr(0, comma);
            while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
            while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
            const std::uint8_t mode = protocol::mode_from_rating_key(piece);
            if (mode <= 5) modes.push_back(mode);
            // Must come before the prefix is removed: npos + 1 wraps to 0, so the list would stop
            // shrinking and the loop would never end.
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 1);
        }
    }
    if (modes.empty()) modes = {0, 1};
    return modes;
}

// Builds a complete deathmatch room first, then lets the switches change it in turn (kind, map,
// extra members, guest), and stores it in the connection at the end. Later steps may overwrite
// earlier ones, so their order is part of the result.
void fake_room_view(engine::World& world, std::string_view screen) {
    const bool ranked = screen == "rankedlobby";
    world.resource_mut<online_menu::OnlineUi>()->room_ranked = ranked;

    protocol::RoomView room;
    room.code = ranked ? std::string() : std::string(kFakeRoomCode);
    room.ranked = ranked;
    room.status = protocol::RoomStatus::Lobby;
    room.searching = false;
    room.host = 0;
    room.you = 0;
    room.settings.campaign.reset();
    room.settings.rules = room_rules();
    room.settings.bots = false;
    room.settings.map = core::map_choice::Fixed{core::Trick::Galeria};
    room.settings.mode = core::Mode::Deathmatch;
    room.members = room_members();

    const auto kind = env_text("KELMIT_AUTOSHOT_ROOM").value_or("");
    // Zero stands for every other kind, including an unset switch, and skips the battle royale
    // block below.
    const std::uint8_t team_size = kind == "br" ? 1 : kind == "duos" ? 2 : kind == "squads" ? 4 : 0;
    core::Mode mode = core::Mode::Deathmatch;
    if (team_size != 0) {
        room.settings = royale_settings(team_size);
        const auto searching = env_text("KELMIT_AUTOSHOT_SEARCHING");
        // A switch that is set but empty counts as not searching.
        room.searching = searching && !searching->empty();
        mode = core::Mode::BattleRoyale;
        if (team_size > 1) {
            const std::vector<std::optional<std::uint8_t>> preferred{0, 0, 0, 1};
            const auto seats = protocol::member_teams(room.settings, preferred);
            // Dividing a seat by the team size gives its team: in duos seats 0 and 1 are team 0,
            // seats 2 and 3 team 1. The double bound keeps the index inside both lists.
            for (std::size_t i = 0; i < room.members.size() && i < seats.size(); ++i)
                room.members[i].team = static_cast<std::uint8_t>(seats[i] / team_size);
        }
    }
    if (const auto map = env_text("KELMIT_AUTOSHOT_MAP"))
        if (const auto choice = parse_map_choice(*map)) room.settings.map = core::keep_map_choice(*choice, mode);

    if (kind == "crowd") {
        room.settings = royale_settings(1);
        // Adds slots 4 to 11 after the first four members, twelve in all. Where k is 0, 3 or 6,
        // that is slots 4, 7 and 10, the member is not ready, so the list shows both states.
        for (std::uint8_t k = 0; k < 8; ++k)
            room.members.push_back(member(std::string(fake_nick(4 + k)), static_cast<std::uint8_t>(4 + k), k % 3 != 0));
    } else if (kind == "drop") {
        room.members[3].connected = false;
    } else if (kind == "two") {
        // Keeps the host and index 1, which the guest step below still writes to.
        room.members.resize(2);
        room.members[1].ready = false;
        room.settings.bots = true;
    }

    // Three cases: unset changes nothing, a text shows the room as member 1 sees it, and an empty
    // value keeps the host's view with member 1 not ready. It runs after the kinds, so it
    // overrides the readiness "two" has set.
    if (const auto guest = env_text("KELMIT_AUTOSHOT_GUEST")) {
        if (!guest->empty()) {
            room.you = 1;
            room.members[1].ready = env_text("KELMIT_AUTOSHOT_READY") == "1";
        } else {
            room.members[1].ready = false;
        }
    }

    auto& net = *world.resource_mut<net::Net>();
    // The room is moved from here, so nothing below may read it; the ranked test uses the local
    // flag.
    net.room = std::move(room);
    if (ranked) {
        net.found_at = kFoundAt;
        net.found_mode = 1;
    }
}

// The same mode list goes to the menu's state and to the queue status, so both sides of the
// picture agree.
void fake_ranked_search(engine::World& world, bool found) {
    const auto modes = fake_search_modes(env_text("KELMIT_AUTOSHOT_MODES"));
    {
        auto& ui = *world.resource_mut<online_menu::OnlineUi>();
        ui.ranked_modes = modes;
        ui.searching = true;
    }
    auto& net = *world.resource_mut<net::Net>();
    protocol::QueueStatus status;
    // The cast has no check of its own; it relies on fake_search_modes() letting through nothing
    // above 5.
    for (const std::uint8_t m : modes) status.modes.push_back(static_cast<core::Mode>(m));
    status.waited_secs = 45;
    status.in_queue = 3;
    net.queue_status = status;
    net.next_attempt = std::numeric_limits<double>::max();
    // The queue status stays in place when a match is found; only the found fields are added.
    if (found) {
        net.found_at = kFoundAt;
        net.found_mode = 1;
    }
}

}  // namespace kestrova::client::autoshot
