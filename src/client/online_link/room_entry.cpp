/*
 * Turns a wish to create or join a room into one message on a link that matches the settings. A
 * request passes its gates in order: a usable name, a code of the right length for a join, and no
 * earlier request pending. Only then is the link brought in line, the message sent and room_busy
 * set. The OnlineUi and net::Net records hold the state between calls, and without them no request
 * goes out.
 */
#include "client/online_link/room_entry.hpp"

#include "client/env.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/text_input.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/app.hpp"
#include "protocol/room_rules.hpp"
#include "protocol/validation.hpp"

namespace kestrova::client::online_menu {
namespace {

namespace cm = protocol::client_msg;
using core::map_choice::Custom;
using core::map_choice::Fixed;
using core::map_choice::Random;

// The remembered map when the server can play it in the mode; a custom map
// only when it is registered here and suits the mode.
core::MapChoice room_map_choice(const session::LocalSetup& setup, core::Mode mode) {
    // A mode with no remembered map gets the fixed map of trick 0, which is also the fallback for
    // a choice refused below.
    const auto it = setup.maps.find(mode);
    const core::MapChoice first = Fixed{static_cast<core::Trick>(0)};
    if (it == setup.maps.end()) return first;
    const core::MapChoice& m = it->second;
    if (std::holds_alternative<Random>(m)) return m;
    // In Battle Royale a remembered trick 3 becomes trick 0; in the other modes a fixed choice
    // passes unchanged.
    if (const auto* fixed = std::get_if<Fixed>(&m))
        return mode == core::Mode::BattleRoyale && fixed->trick != static_cast<core::Trick>(0) ? first : m;
    const core::MapDef* def = core::choice_map(m);
    return def && core::map_supports_mode(*def, mode) ? m : first;
}

// Normalization comes last so that it sees mode, rules, map and bots together.
protocol::RoomSettings room_settings_from(const session::LocalSetup& setup) {
    protocol::RoomSettings s;
    s.mode = setup.mode;
    const auto rules = setup.rules.find(setup.mode);
    s.rules = rules != setup.rules.end() ? rules->second : room_default_rules(setup.mode);
    s.map = room_map_choice(setup, setup.mode);
    s.bots = true;
    return protocol::normalize_room_settings(std::move(s));
}

}  // namespace

std::string online_player_name(const engine::World& world) {
    const auto* settings = world.get_resource<settings::Settings>();
    if (!settings) return {};
    if (!settings->account_token) return settings->player_name;
    const auto* ui = world.get_resource<OnlineUi>();
    if (ui && ui->account) return ui->account->nick;
    const auto* net = world.get_resource<net::Net>();
    if (net && net->account) return net->account->nick;
    return "Jogador";
}

void sync_server_link(engine::World& world) {
    const auto* settings = world.get_resource<settings::Settings>();
    auto net = world.get_resource_mut<net::Net>();
    if (!settings || !net) return;
    std::string name = online_player_name(world);
    const std::string url = env::normalize_server_url(settings->server_url);
    // Cleared before the comparison, so a link that is kept loses both flags just as a reopened
    // one does.
    net->quiet = false;
    net->replaced = false;
    // The stored address is the normalized one, so two spellings that normalize alike keep the
    // link. A changed token, including signing in or out, forces a new one.
    if (net->link && net->state != net::Idle && net->server_url == url && net->token == settings->account_token) {
        net->name = std::move(name);
        return;
    }
    net::net_drop_connection(*net);
    net->server_url = url;
    net->name = std::move(name);
    net->token = settings->account_token;
    net->last_error.reset();
    net::net_connect(*net, net::Connecting);
    // No link after connecting means the attempt failed at once; create_or_join_room reads Idle as
    // that failure.
    if (!net->link) {
        net->state = net::Idle;
        net->last_error = net::reason::Unreachable{};
    }
}

void create_or_join_room(engine::World& world, bool join) {
    const auto* settings = world.get_resource<settings::Settings>();
    auto* ui = world.get_resource<OnlineUi>();
    if (!settings || !ui || !world.get_resource<net::Net>()) return;
    const std::string code = ui->room_code;
    if (!settings->account_token && !protocol::normalize_nick(settings->player_name)) {
        text_input::open_text_field(world, text_input::TextField::PlayerName,
                                    join ? text_input::kJoinRoom : text_input::kCreateRoom);
        return;
    }
    if (join && code.size() != 4) {
        text_input::open_text_field(world, text_input::TextField::RoomCode, text_input::kNoFollowUp);
        return;
    }
    if (ui->room_busy) return;
    protocol::ClientMsg msg = cm::JoinRoom{code};
    if (!join) {
        const auto* setup = world.get_resource<session::LocalSetup>();
        msg = cm::CreateRoom{room_settings_from(setup ? *setup : session::LocalSetup{})};
    }
    // Old messages are cleared before the sync: done after it, this would wipe the Unreachable
    // error it may just have set.
    world.resource_mut<OnlineUi>()->status.reset();
    world.resource_mut<net::Net>()->last_error.reset();
    sync_server_link(world);
    auto net = world.resource_mut<net::Net>();
    if (net.get().state == net::Idle) return;
    net::net_send(*net, msg);
    // Set only after the send, so a link that failed to start does not block the next try.
    world.resource_mut<OnlineUi>()->room_busy = true;
}

// The code is stored in OnlineUi because create_or_join_room reads it from there.
void join_room_by_code(engine::World& world, std::string_view code) {
    if (const auto* net = world.get_resource<net::Net>(); net && net->room) leave_room(world);
    if (auto ui = world.get_resource_mut<OnlineUi>()) ui->room_code = std::string(code);
    create_or_join_room(world, true);
}

}  // namespace kestrova::client::online_menu
