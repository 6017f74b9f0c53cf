/*
 * Turns the room menu's presses into messages to the server, and holds the clean-up for leaving
 * the online pages. A setting step checks that the player hosts an open room, changes a copy of
 * the settings and hands it to send_room_settings, which updates the local room at once and sends
 * the same values. Readiness and team changes are also written locally before they are sent, so
 * the screen need not wait for an answer. Rules chosen here are kept per mode in LocalSetup as
 * well, where cycle_room_mode finds them again.
 */
#include "client/online_link/room_actions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "client/api/requests.hpp"
#include "client/env.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/rules_store.hpp"
#include "client/net/net.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/window/clipboard.hpp"
#include "protocol/room_rules.hpp"
#include "protocol/validation.hpp"

namespace kestrova::client::online_menu {
namespace {

namespace cm = protocol::client_msg;

// Null when there is no Net resource, which every caller tests before use.
net::Net* link_of(engine::World& world) {
    auto net = world.get_resource_mut<net::Net>();
    return net ? &*net : nullptr;
}

bool room_open(const net::Net& net) { return net.room && net.room->status == protocol::RoomStatus::Lobby; }
// The room_open test must stay first: it is what makes reading net.room valid.
bool hosts_open_room(const net::Net& net) { return room_open(net) && net.room->host == net.room->you; }

// The room's rules become what the local set-up offers for its mode too.
void remember_rules(engine::World& world, core::Mode mode, const core::Rules& rules) {
    // Keyed by mode, so a host who steps away from a mode and back gets these rules again instead
    // of the defaults.
    auto setup = world.get_resource_mut<session::LocalSetup>();
    if (!setup) return;
    const auto it = setup->rules.find(mode);
    if (it != setup->rules.end() && it->second == rules) return;
    setup->rules[mode] = rules;
}

// Reads net.room unchecked, so call it only after hosts_open_room has passed. The rest of the
// settings, such as map and bots, go out unchanged.
void send_rules(engine::World& world, net::Net& net, const core::Rules& rules) {
    remember_rules(world, net.room->settings.mode, rules);
    protocol::RoomSettings next = net.room->settings;
    next.rules = rules;
    send_room_settings(net, std::move(next));
}

}  // namespace

// The rules a room gets on switching to a mode that LocalSetup has none for. A round lasts 90
// seconds unless the mode's case below says otherwise. The restore entry in step_room_rules uses
// core::default_rules instead.
core::Rules room_default_rules(core::Mode mode) {
    core::Rules r;
    r.wins_to_match = 3;
    r.time_secs = 90;
    r.sudden_death = true;
    r.respawn_secs = 3;
    r.items = core::ItemAmount::Many;
    r.curses = true;
    r.items_off = {};
    r.arsenal = false;
    r.hide_score_at_end = false;
    r.slots = 32;
    r.team_size = 1;
    r.bot_level = core::BotLevel::Normal;
    switch (mode) {
    case core::Mode::Deathmatch:
    case core::Mode::GoldRush: r.time_secs = 180; break;
    case core::Mode::Paint:
        r.time_secs = 120;
        r.hide_score_at_end = true;
        break;
    case core::Mode::BattleRoyale: r.bot_level = core::BotLevel::Easy; break;
    default: break;
    }
    return r;
}

// The local room is dropped without waiting for the server. Once it is gone, a second call returns
// early, so Leave goes out once.
void leave_room(engine::World& world) {
    net::Net* net = link_of(world);
    if (!net || !net->room) return;
    net::net_send(*net, cm::Leave{});
    net->room.reset();
    net->in_match = false;
    if (auto ui = world.get_resource_mut<OnlineUi>()) ui->left_room = true;
}

// Sends the new state rather than a request to flip it, so the message carries the value already
// shown. The seat is checked against the member list because it indexes it.
void toggle_ready(engine::World& world) {
    net::Net* net = link_of(world);
    if (!net || !room_open(*net) || net->room->you >= net->room->members.size()) return;
    auto& me = net->room->members[net->room->you];
    me.ready = !me.ready;
    net::net_send(*net, cm::Ready{me.ready});
}

void start_room_match(engine::World& world) {
    net::Net* net = link_of(world);
    if (!net || !hosts_open_room(*net)) return;
    // An old error would outrank the room's own lines in connection_status_label, so a new attempt
    // clears it first.
    net->last_error.reset();
    net::net_send(*net, cm::Start{});
}

// Steps through the teams and wraps at both ends, offering no more teams than there are members.
// With 32 slots, squads of 4 and 3 members there is room for 8 teams but only 3 are offered, so
// stepping back from team 0 gives team 2. A member without a team counts as being in team 0.
std::optional<std::uint8_t> next_room_team(const protocol::RoomView& room, int step) {
    if (room.status != protocol::RoomStatus::Lobby || room.you >= room.members.size()) return std::nullopt;
    const core::Rules& rules = room.settings.rules;
    const unsigned per_team =
        room.settings.mode == core::Mode::BattleRoyale && rules.team_size >= 2 ? rules.team_size : 1;
    const unsigned teams = rules.slots / per_team;
    const unsigned members = std::clamp<std::size_t>(room.members.size(), 1, 255);
    // At least 1, so the remainder below never divides by zero.
    const int count = std::max(1u, std::min(teams, members));
    const int current = room.members[room.you].team.value_or(0);
    return static_cast<std::uint8_t>(((current + step) % count + count) % count);
}

// Any member may do this, not just the host, as it changes only their own team.
void cycle_room_team(engine::World& world, int step) {
    net::Net* net = link_of(world);
    if (!net || !net->room) return;
    const auto team = next_room_team(*net->room, step);
    if (!team) return;
    net->room->members[net->room->you].team = *team;
    net::net_send(*net, cm::SetTeam{*team});
}

// Offers only the sizes that hold everyone present. With 10 members the choices are 16, 24 and 32,
// and a step up from 32 wraps to 16. More than 32 members leaves no choice at all.
std::optional<std::uint8_t> next_room_slots(std::size_t members, std::uint8_t slots, int step) {
    static constexpr std::array<std::uint8_t, 4> kAll{8, 16, 24, 32};
    std::size_t first = 0;
    if (members > 32) return std::nullopt;
    if (members > 24)
        first = 3;
    else if (members > 16)
        first = 2;
    else if (members > 8)
        first = 1;
    const std::size_t n = kAll.size() - first;
    const auto at = std::find(kAll.begin() + first, kAll.end(), slots);
    // A size no longer on offer, such as 8 with 10 members, goes to the smallest that fits,
    // whichever way the step went.
    if (at == kAll.end()) return kAll[first];
    const int pos = static_cast<int>(at - (kAll.begin() + first));
    // C++ remainders keep the sign of the left side, so the length is added before the second
    // remainder: from position 0 of 3, a step of -1 gives -1, then 2.
    const int next = ((pos + step) % int(n) + int(n)) % int(n);
    return kAll[first + next];
}

void step_room_setting(engine::World& world, int step) {
    net::Net* net = link_of(world);
    if (!net || !hosts_open_room(*net)) return;
    const auto& settings = net->room->settings;
    // Campaign rooms and rooms on a custom map keep the slot count they have.
    if (settings.mode == core::Mode::Campaign || std::holds_alternative<core::map_choice::Custom>(settings.map))
        return;
    const auto slots = next_room_slots(net->room->members.size(), settings.rules.slots, step);
    if (!slots) return;
    core::Rules rules = settings.rules;
    rules.slots = *slots;
    send_rules(world, *net, rules);
}

// Cycles 1, 2, 4. Sizes between the stops are rounded down first: 3 counts as 2, so a step up
// gives 4 and a step down gives 1.
std::uint8_t next_team_size(std::uint8_t team_size, int step) {
    static constexpr std::array<std::uint8_t, 3> kCycle{1, 2, 4};
    const int pos = team_size <= 1 ? 0 : team_size <= 3 ? 1 : 2;
    return kCycle[((pos + step) % 3 + 3) % 3];
}

void cycle_room_option(engine::World& world, int step) {
    net::Net* net = link_of(world);
    if (!net || !hosts_open_room(*net) || net->room->settings.mode == core::Mode::Campaign) return;
    core::Rules rules = net->room->settings.rules;
    rules.team_size = next_team_size(rules.team_size, step);
    send_rules(world, *net, rules);
}

// Moves one mode at a time whatever the size of the step, and zero counts as forward. It relies on
// the mode values running from 0 to BattleRoyale without gaps; a new room mode must go inside that
// range to be reached.
core::Mode next_room_mode(core::Mode mode, int step) {
    // The campaign is a room of its own kind, never stepped into.
    constexpr int kModes = static_cast<int>(core::Mode::BattleRoyale) + 1;
    const int at = mode == core::Mode::Campaign ? 0 : static_cast<int>(mode);
    return static_cast<core::Mode>(((at + (step < 0 ? -1 : 1)) % kModes + kModes) % kModes);
}

void cycle_room_mode(engine::World& world, int step) {
    net::Net* net = link_of(world);
    if (!net || !hosts_open_room(*net) || net->room->settings.mode == core::Mode::Campaign) return;
    protocol::RoomSettings next = net->room->settings;
    next.mode = next_room_mode(next.mode, step);
    // Defaults go in first and are replaced if LocalSetup has rules for the new mode. The map and
    // other settings still come from the old mode, so the whole is normalized before it is sent.
    next.rules = room_default_rules(next.mode);
    if (const auto* setup = world.get_resource<session::LocalSetup>())
        if (const auto kept = setup->rules.find(next.mode); kept != setup->rules.end()) next.rules = kept->second;
    send_room_settings(*net, protocol::normalize_room_settings(std::move(next)));
}

void toggle_room_flag(engine::World& world) {
    net::Net* net = link_of(world);
    if (!net || !hosts_open_room(*net) || net->room->settings.mode == core::Mode::Campaign) return;
    protocol::RoomSettings next = net->room->settings;
    next.bots = !next.bots;
    send_room_settings(*net, std::move(next));
}

// The one way settings leave this client. Equal settings are dropped, so a step that changes
// nothing neither sends a message nor costs anyone their readiness.
void send_room_settings(net::Net& net, protocol::RoomSettings next) {
    if (!net.room || next == net.room->settings) return;
    net.room->settings = next;
    // Members agreed to the old settings, so a change takes back everyone's ready mark except the
    // host's.
    for (std::size_t i = 0; i < net.room->members.size(); ++i)
        if (i != net.room->host) net.room->members[i].ready = false;
    net::net_send(net, cm::UpdateSettings{std::move(next)});
}

void send_room_settings(engine::World& world, protocol::RoomSettings next) {
    if (net::Net* net = link_of(world)) send_room_settings(*net, std::move(next));
}

// Stopping is possible whenever a search runs, while starting needs room_quick_ready. The
// searching flag is not changed here, unlike readiness or teams.
void toggle_team_search(engine::World& world) {
    net::Net* net = link_of(world);
    if (!net || !net->room) return;
    if (net->room->searching) {
        net::net_send(*net, cm::StopSearch{});
    } else if (protocol::room_quick_ready(*net->room)) {
        net->last_error.reset();
        net::net_send(*net, cm::SearchAsTeam{});
    }
}

// Builds the web address from the game server's: wss becomes https and anything else http. The
// host and port are kept, and the server's own path is cut off.
std::string room_link(std::string_view server_url, std::string_view code) {
    const std::string url = env::normalize_server_url(server_url);
    const std::size_t sep = url.find("://");
    const std::string_view scheme = sep != std::string::npos && url.compare(0, sep, "wss") == 0 ? "https" : "http";
    std::string_view rest = sep == std::string::npos ? std::string_view(url) : std::string_view(url).substr(sep + 3);
    rest = rest.substr(0, rest.find('/'));
    return fmt::format("{}://{}/s/{}", scheme, rest, code);
}

void copy_room_link(engine::World& world) {
    const net::Net* net = world.get_resource<net::Net>();
    const auto* settings = world.get_resource<settings::Settings>();
    if (!net || !net->room || !settings) return;
    const std::string link = room_link(settings->server_url, net->room->code);
    auto clipboard = world.get_resource_mut<engine::Clipboard>();
    // A missing clipboard counts as a failed copy, so the player gets a notice either way.
    const bool copied = clipboard && engine::set_clipboard_text(*clipboard, link);
    if (auto ui = world.get_resource_mut<OnlineUi>()) {
        ui->notice = copied ? kNoticeLinkCopied : kNoticeLinkNotCopied;
        ui->notice_at = world.resource<engine::Time>().elapsed_secs();
    }
}

std::string default_player_name(std::chrono::system_clock::time_point wall) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    // Counted in steps of 100 ns, ten million to the second. The part within the second is spread
    // over 1000 to 9999: exactly half a second gives 5500. Times before the epoch give 1000.
    const std::int64_t ticks = std::chrono::duration_cast<Ticks>(wall.time_since_epoch()).count();
    const std::int64_t n = ticks < 0 ? 1000 : 1000 + (ticks % 10000000) * 9000 / 10000000;
    return fmt::format("Mineiro {}", n);
}

// Fills in a name only for signed-out players whose present one normalize_nick rejects; a usable
// name is never replaced.
void ensure_player_name(engine::World& world, std::chrono::system_clock::time_point wall) {
    auto settings = world.get_resource_mut<settings::Settings>();
    if (!settings || settings->account_token) return;
    if (protocol::normalize_nick(settings->player_name)) return;
    settings->player_name = default_player_name(wall);
}

// Wraps the room's rules in a throwaway LocalSetup, the form step_rules_entry works on, so the
// room's rules page and the local one share the same stepping. The player and bot counts are fixed
// values, not the room's.
session::LocalSetup mode_rules_tree(const protocol::RoomSettings& settings) {
    session::LocalSetup setup;
    setup.rules[settings.mode] = settings.rules;
    setup.maps[settings.mode] = settings.map;
    setup.mode = settings.mode;
    setup.humans = 1;
    setup.bots = 3;
    return setup;
}

void remove_mode_entry(session::LocalSetup& setup) { setup.rules.erase(setup.mode); }

// The error is cleared even when there is no OnlineUi. The fields queued_modes and room_ranked are
// not touched here; leave_ranked_search and leave_online_page clear those.
void reset_online_ui(engine::World& world) {
    if (auto net = world.get_resource_mut<net::Net>()) net->last_error.reset();
    auto ui = world.get_resource_mut<OnlineUi>();
    if (!ui) return;
    ui->room_busy = false;
    ui->left_room = false;
    ui->error_seen.reset();
    ui->map_upload = menu::room_map::Settings{};
    ui->picking_room_map = false;
    ui->room_maps.reset();
    ui->create_room_pending = false;
    ui->queue.reset();
    ui->status.reset();
    ui->searching = false;
}

void step_room_rules(engine::World& world, const menu::MenuEntry& entry, int step) {
    net::Net* net = link_of(world);
    if (!net || !hosts_open_room(*net) || net->room->settings.mode == core::Mode::Campaign) return;
    const core::Mode mode = net->room->settings.mode;
    if (entry.kind == menu::EntryKind::RestoreRules) {
        const core::Rules defaults = core::default_rules(mode);
        // This branch also clears the campaign, so it cannot go through send_rules and has to
        // remember the rules itself.
        remember_rules(world, mode, defaults);
        protocol::RoomSettings next = net->room->settings;
        next.rules = defaults;
        next.campaign.reset();
        // Copied rather than moved: moving the emptied run makes GCC's -O3
        // warn that the run may be read uninitialised.
        const protocol::RoomSettings& restored = next;
        send_room_settings(*net, restored);
        return;
    }
    session::LocalSetup tree = mode_rules_tree(net->room->settings);
    const core::Rules rules = menu::step_rules_entry(entry.kind, entry.index, step, tree);
    send_rules(world, *net, rules);
}

void leave_ranked_search(engine::World& world) {
    auto ui = world.get_resource_mut<OnlineUi>();
    auto net = world.get_resource_mut<net::Net>();
    if (!ui) return;
    // Read before the flags are cleared below, since it decides whether the server needs a stop.
    const bool pending = ui.get().searching || ui.get().queued_modes;
    ui->searching = false;
    ui->queue.reset();
    ui->queued_modes.reset();
    if (!net) return;
    // A found match's ticket is already on its way to the server: a stop
    // would only be refused.
    if (pending && net.get().found_mode == net::kNoMode) net::net_send(*net, protocol::client_msg::StopSearch{});
    // Cleared last, because the test above needs to know whether a match was found.
    if (net.get().found_mode != net::kNoMode) net->found_mode = net::kNoMode;
}

// Call with the page being left. The range test depends on the order of MenuPage from SignIn to
// Shop, so a page added between them loses its status on leaving too.
void leave_online_page(engine::World& world, menu::MenuPage left) {
    // The status line speaks of the page it was written on.
    if (left >= menu::MenuPage::SignIn && left <= menu::MenuPage::Shop)
        if (auto ui = world.get_resource_mut<OnlineUi>()) ui->status.reset();
    if (left == menu::MenuPage::RankedSearch) {
        leave_ranked_search(world);
        return;
    }
    if (left != menu::MenuPage::Room) return;
    leave_room(world);
    if (auto ui = world.get_resource_mut<OnlineUi>()) ui->room_ranked = false;
}

// The connection is kept only for a player with an account token; missing settings count as signed
// out. The reset comes last, so last_error ends up cleared in both cases.
void online_back_home(engine::World& world) {
    const auto* settings = world.get_resource<settings::Settings>();
    if (!settings || !settings->account_token)
        if (auto net = world.get_resource_mut<net::Net>()) net::net_drop_connection(*net);
    reset_online_ui(world);
}

}  // namespace kestrova::client::online_menu
