/*
 * Drives the server link for one frame: it drains the worker's reports, updates Net from them and
 * appends the matching events. An opened socket is answered with a hello, and the server's welcome
 * then releases the queued messages. When a link ends, link_ended either starts resuming a held
 * seat or hands over to net_schedule_reconnect. Handlers may drop or replace net.link while the
 * reports are being drained, so code here must test it again after calling them. Times come from
 * net.now, which run_intake sets before the first handler runs.
 */
#include "client/net/intake.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "base/log.hpp"
#include "base/overload.hpp"
#include "client/env.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::client::net {
namespace {

namespace sm = protocol::server_msg;

// Does not look at net.connected, unlike net_send, because the hello has to leave before the
// welcome. Without a link the message is dropped, not queued.
void to_worker(Net& net, const protocol::ClientMsg& msg) {
    if (net.link) protocol::encode_client_msg(&net.link->outgoing, msg);
}

// Needs a live link, which handle guarantees by running only while one exists. The log line
// appears just when there is a token to hold back, and names the address but not the token.
void send_hello(Net& net) {
    const bool allowed = net.link->secrets_allowed;
    if (net.token && !allowed)
        log::info("a conexão com {} não é cifrada nem local: o hello segue sem o token da conta", net.server_url);
    to_worker(net, make_hello(net, allowed));
}

// Decides between resuming the seat and giving the connection up. Resuming needs a welcomed link,
// a room, a seat, and an ending that was either unannounced or announced with a reason may_resume
// accepts.
void link_ended(Net& net, std::vector<NetEvent>& events) {
    const std::uint8_t k = net.close_kind;
    ++net.losses;
    net.link.reset();
    net.connected = false;
    // A failed resume attempt ends here, without touching resume_started, so the 60 s limit counts
    // from the first loss and not from the latest attempt.
    if (net.state == Resuming) return;  // the resume timer goes on
    const bool transient = k == kNoCloseKind || protocol::may_resume(static_cast<protocol::CloseReason>(k));
    if (net.state == Connected && transient && net.room && net.has_seat) {
        net.state = Resuming;
        net.resume_started = net.now;
        net.next_resume = net.now + 0.5;
        events.push_back(NetEvent{event::Resuming{}});
        return;
    }
    // The server's own notice wins; without one, a link that was still connecting counts as
    // unreachable and any other as lost.
    DisconnectReason why = reason::Lost{};
    if (k != kNoCloseKind)
        why = reason::Closed{static_cast<protocol::CloseReason>(k)};
    else if (net.state == Connecting)
        why = reason::Unreachable{};
    // Read before net_schedule_reconnect, which sets the state to Idle.
    const bool was_up = net.state == Connected;
    net_schedule_reconnect(net, why, events);
    if (was_up && transient) {
        const auto jitter = reconnect_jitter(std::chrono::system_clock::now());
        // Replaces the 30 s wait just set with a shorter one for a link that had worked: at now =
        // 100 with a jitter of 1250 ms, the next attempt is due at 104.25.
        net.next_attempt = net.now + 3.0 + static_cast<double>(jitter.count()) / 1000.0;
    }
}

void welcome(Net& net, const sm::Welcome& w, std::vector<NetEvent>& events) {
    // Saved before the state is overwritten, since it alone tells a fresh connection from an
    // answer to a resume attempt.
    const std::uint8_t previous = net.state;
    net.connected = true;
    net.state = Connected;
    net.has_seat = true;
    net.seat_id = w.seat;
    net.account = w.account;
    if (previous != Resuming) {
        events.push_back(NetEvent{event::Connected{}});
    } else if (w.resumed) {
        events.push_back(NetEvent{event::Resumed{}});
    } else {
        // The server took the player back but not into the old seat: the link stays up with the
        // new seat, and the Disconnected event serves only as the notice.
        net.room.reset();
        net.in_match = false;
        net.last_error = reason::SeatLost{};
        events.push_back(NetEvent{event::Disconnected{reason::SeatLost{}}});
    }
    // Runs after all three outcomes, oldest message first. After a lost seat, room messages still
    // go out, and server_error keeps their NotInRoom answers from replacing the notice.
    while (!net.queue.empty()) {
        to_worker(net, net.queue.front());
        net.queue.pop_front();
    }
}

// Takes the ping as the smallest of the last 8 round trips, so one slow frame or packet does not
// raise it. With now = 12.345 and t = 12300 the trip is 45 ms; beside earlier trips of 60 and 52,
// the ping becomes 45.
void pong(Net& net, const sm::Pong& p) {
    const double rtt = std::max(0.0, std::round(net.now * 1000.0 - static_cast<double>(p.t)));
    if (net.rtts.size() >= 8) net.rtts.pop_front();
    // Clamped while still a double, because converting a value too large for the integer type is
    // undefined.
    net.rtts.push_back(static_cast<std::uint32_t>(std::min(rtt, double(std::numeric_limits<std::uint32_t>::max()))));
    net.ping = *std::min_element(net.rtts.begin(), net.rtts.end());
}

void redirect(Net& net, const sm::Redirect& r) {
    net.queue_status.reset();
    net.rank_result.reset();
    net.found_at = net.now;
    net.found_mode = static_cast<std::uint8_t>(r.mode);
    // The match is on the server already connected, so the ticket goes over the current link.
    if (!r.server) {
        net_send(net, protocol::client_msg::Claim{r.ticket});
        return;
    }
    const std::string url = env::normalize_server_url(*r.server);
    // net_drop_connection resets found_mode and empties the queue, so the mode is carried across
    // in a local and the Claim is queued only afterwards.
    const std::uint8_t mode = net.found_mode;
    net_drop_connection(net);
    net.found_mode = mode;
    net.server_url = url;
    // Leaves after the new hello, at the new welcome.
    net.queue.push_back(protocol::client_msg::Claim{r.ticket});
    net_connect(net, Connecting);
    if (!net.link) {
        net.state = Idle;
        net.last_error = reason::Unreachable{};
    }
}

// The room's map, accepted only when both its text and its playable build
// are the map the key names.
std::optional<RoomMap> accept_room_map(const sm::MapData& m) {
    if (m.body.size() > kMaxRoomMapBytes) return std::nullopt;
    auto read = core::read_custom_map(m.body);
    if (!read) return std::nullopt;
    auto id = core::custom_map_id(*read);
    if (!id || *id != m.key) return std::nullopt;
    auto built = core::check_custom_legend(*read);
    if (!built || built->id != m.key) return std::nullopt;
    // Read before the build is moved into the registry, which happens only once both ids have
    // matched the key.
    const core::MapKind kind = built->map.kind;
    core::register_map(std::move(*built));
    return RoomMap{m.key, m.body, m.name, m.code, m.author, kind};
}

// A refused map leaves the link and any earlier room_map as they were; the player just gets the
// notice.
void room_map(Net& net, const sm::MapData& m, std::vector<NetEvent>& events) {
    auto accepted = accept_room_map(m);
    if (!accepted) {
        log::warn("MapData recusado: a chave {} não bate com o corpo", core::key_hex(m.key));
        net.last_error = reason::MapRejected{};
        events.push_back(NetEvent{event::Disconnected{reason::MapRejected{}}});
        return;
    }
    // Copied here first, as the next line moves the map into the shared, read-only one that the
    // event carries.
    net.room_map = *accepted;
    events.push_back(NetEvent{event::MapReady{std::make_shared<const RoomMap>(std::move(*accepted))}});
}

void server_error(Net& net, const protocol::ServerError& e, std::vector<NetEvent>& events) {
    // With no room, link_ended will not start a resume when this link closes.
    if (e.kind == protocol::ServerErrorKind::VersionMismatch) net.room.reset();
    // A background link to a server without accounts says so; nobody asked.
    if (e.kind == protocol::ServerErrorKind::Unavailable && net.quiet && !net.room) return;
    // What was queued for a room the resume did not keep is answered "not
    // in a room": the seat-lost notice already says why, and stays.
    if (e.kind == protocol::ServerErrorKind::NotInRoom && !net.room && net.last_error &&
        std::holds_alternative<reason::SeatLost>(*net.last_error))
        return;
    net.last_error = reason::Server{e};
    events.push_back(NetEvent{event::Disconnected{reason::Server{e}}});
}

void received(Net& net, const std::string& payload, std::vector<NetEvent>& events) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(payload.data());
    auto decoded = protocol::decode_server_msg(std::span<const std::uint8_t>(data, payload.size()));
    // A message that cannot be decoded is logged and skipped; the link stays open.
    if (!decoded) {
        log::warn("mensagem do servidor inválida: {}", protocol::decode_error_text(decoded.error()));
        return;
    }
    // One overload a message and no catch-all: a message added to the
    // protocol and not handled here fails to compile.
    std::visit(Overload{
                   [&](sm::Welcome& m) { welcome(net, m, events); },
                   [&](sm::Room& m) {
                       if (m.room.status == protocol::RoomStatus::Lobby) net.in_match = false;
                       net.room = m.room;
                       events.push_back(NetEvent{event::Room{std::move(m.room)}});
                   },
                   [&](sm::Left&) {
                       net.room.reset();
                       net.in_match = false;
                       net.room_map.reset();
                       events.push_back(NetEvent{event::RoomLeft{}});
                   },
                   [&](sm::Error& m) { server_error(net, m.error, events); },
                   [&](sm::MatchStart& m) {
                       net.in_match = true;
                       net.slot = m.you;
                       events.push_back(NetEvent{event::MatchStarted{net.slot}});
                   },
                   [&](sm::Snapshot& m) { events.push_back(NetEvent{std::move(m)}); },
                   [&](sm::Update& m) { events.push_back(NetEvent{std::move(m)}); },
                   [&](sm::Pong& m) { pong(net, m); },
                   [&](sm::Closing& m) {
                       // Only notes the reason. The link lives on until the worker reports its
                       // end, and link_ended reads the note then.
                       if (net.link) net.close_kind = static_cast<std::uint8_t>(m.reason);
                   },
                   [&](sm::Queue& m) {
                       net.queue_status = m.status;
                       events.push_back(NetEvent{event::Queue{std::move(m.status)}});
                   },
                   [&](sm::Redirect& m) {
                       redirect(net, m);
                       events.push_back(NetEvent{event::Redirected{}});
                   },
                   [&](sm::Outcome& m) {
                       net.rank_result = std::move(m);
                       events.push_back(NetEvent{event::BalancesChanged{}});
                   },
                   [&](sm::GoToRoom& m) { events.push_back(NetEvent{event::JoinRoom{std::move(m.code)}}); },
                   [&](sm::Invite& m) { events.push_back(NetEvent{std::move(m)}); },
                   [&](sm::Social& m) { events.push_back(NetEvent{event::Social{std::move(m.notice)}}); },
                   [&](sm::Delta& m) { events.push_back(NetEvent{std::move(m)}); },
                   [&](sm::Coop& m) { events.push_back(NetEvent{std::move(m)}); },
                   [&](sm::LevelResult& m) { events.push_back(NetEvent{std::move(m)}); },
                   [&](sm::MapData& m) { room_map(net, m, events); },
                   [&](sm::Emote& m) { events.push_back(NetEvent{event::Emote{std::move(m.key), m.slot}}); },
               },
               *decoded);
}

// Any report other than an opening or a message counts as the end of the link.
void handle(Net& net, engine::net::WsEvent report, std::vector<NetEvent>& events) {
    if (std::holds_alternative<engine::net::WsOpened>(report))
        send_hello(net);
    else if (auto* m = std::get_if<engine::net::WsMessage>(&report))
        received(net, m->payload, events);
    else
        link_ended(net, events);
}

}  // namespace

protocol::client_msg::Hello make_hello(const Net& net, bool secrets_allowed) {
    protocol::client_msg::Hello hello;
    hello.name = net.name;
    if (net.state == Resuming && net.has_seat) hello.seat = net.seat_id;
    if (secrets_allowed) hello.token = net.token;
    return hello;
}

void run_intake(Net& net, double now, std::vector<NetEvent>& events) {
    if (!net.link && net.state != Resuming) return;
    net.now = now;
    // Tests the link on every turn: a loss removes it and a redirect may put a new one in its
    // place. Each report is moved out of the channel first, so it outlives the link it came from.
    while (net.link) {
        auto report = net.link->events.try_recv();
        if (!report) break;
        handle(net, std::move(*report), events);
    }
    if (net.connected && net.link && now - net.last_ping >= 1.0) {
        net.last_ping = now;
        to_worker(net, protocol::client_msg::Ping{protocol::ping_millis(now)});
    }
    // After a loss at 100 the first attempt is due at 100.5, and later ones at least 1 s apart,
    // never while another is open. The first check past 160 with no link gives up as Lost.
    if (net.state == Resuming && !net.link && now >= net.next_resume) {
        if (now - net.resume_started > 60.0) {
            net_schedule_reconnect(net, reason::Lost{}, events);
        } else {
            net.next_resume = now + 1.0;
            net_connect(net, Resuming);
        }
    }
}

}  // namespace kestrova::client::net
