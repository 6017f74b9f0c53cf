/*
 * Owns the life of the link: starting it, sending or queueing on it, dropping it and timing the
 * next background attempt. The plugin's system runs the intake each PreUpdate and publishes the
 * collected events in order.
 */
#include "client/net/net.hpp"

#include <algorithm>

#include "base/log.hpp"
#include "client/net/intake.hpp"
#include "client/net/worker.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::net {
namespace {

void intake_system(engine::World& world) {
    const Net* idle = world.get_resource<Net>();
    if (!idle || (!idle->link && idle->state != Resuming)) return;
    std::vector<NetEvent> events;
    run_intake(*world.resource_mut<Net>(), world.resource<engine::Time>().elapsed.as_secs_f64(), events);
    for (NetEvent& e : events) world.write_message(std::move(e));
}

}  // namespace

// The state is set even when the start fails, so callers check net.link afterwards. The old close
// notice is cleared only once a new link exists.
void net_connect(Net& net, std::uint8_t new_state) {
    net.state = new_state;
    net.connected = false;
    auto started = start_worker(net.server_url);
    if (!started) {
        log::warn("não abriu a conexão com {}: {}", net.server_url, started.error());
        net.link.reset();
        return;
    }
    net.link = std::move(*started);
    net.close_kind = kNoCloseKind;
}

void net_send(Net& net, const protocol::ClientMsg& msg) {
    if (net.connected && net.link) {
        protocol::encode_client_msg(&net.link->outgoing, msg);
        return;
    }
    // An input or a ping is worth nothing once late.
    if (std::holds_alternative<protocol::client_msg::Input>(msg) ||
        std::holds_alternative<protocol::client_msg::Ping>(msg))
        return;
    net.queue.push_back(msg);
}

// Keeps the address, name, token, quiet and replaced flags, last_error and the ranked outcome.
// Whatever must survive from the cleared fields has to be saved by the caller first.
void net_drop_connection(Net& net) {
    net.link.reset();
    net.state = Idle;
    net.room.reset();
    net.in_match = false;
    net.room_map.reset();
    net.account.reset();
    net.queue_status.reset();
    net.found_mode = kNoMode;
    net.has_seat = false;
    net.queue.clear();
    net.connected = false;
    net.ping.reset();
    net.rtts.clear();
}

std::chrono::milliseconds reconnect_jitter(std::chrono::system_clock::time_point wall) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    const std::int64_t ticks = std::chrono::duration_cast<Ticks>(wall.time_since_epoch()).count();
    if (ticks < 0) return std::chrono::milliseconds(0);
    const std::int64_t fraction = ticks % 10000000;  // of a second, in 100 ns
    // A quarter of a second is 2500000 ticks and gives 1000 ms; the largest fraction, 9999999,
    // gives 3999.
    return std::chrono::milliseconds(std::min<std::int64_t>(fraction * 4000 / 10000000, 3999));
}

void net_schedule_reconnect(Net& net, const DisconnectReason& reason, std::vector<NetEvent>& events) {
    // Must be worked out before the drop, which clears the room.
    const bool unseen = !net.room && net.quiet;
    net_drop_connection(net);
    const auto jitter = reconnect_jitter(std::chrono::system_clock::now());
    net.next_attempt = net.now + 30.0 + static_cast<double>(jitter.count()) / 1000.0;
    // Recorded even for an unseen loss, because background_link_due refuses to reconnect while it
    // is set; otherwise two sessions of one player could keep displacing each other.
    if (const auto* closed = std::get_if<reason::Closed>(&reason);
        closed && closed->kind == protocol::CloseReason::Replaced)
        net.replaced = true;
    if (unseen) return;
    net.last_error = reason;
    events.push_back(NetEvent{event::Disconnected{reason}});
}

void plugin(engine::App& app) {
    app.init_resource<Net>();
    app.add_message<NetEvent>();
    app.add_systems(engine::PreUpdate, engine::SystemConfigs(intake_system).in_set(NetSet::Intake));
}

Net::Net() = default;
Net::Net(Net&&) noexcept = default;
Net& Net::operator=(Net&&) noexcept = default;
Net::~Net() = default;

}  // namespace kestrova::client::net
