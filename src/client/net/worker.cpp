#include "client/net/worker.hpp"

#include <utility>

#include "client/env.hpp"

namespace kestrova::client::net {

engine::net::WsOptions worker_options(std::string ca_file) {
    engine::net::WsOptions o;
    o.thread_name = "kelmit-net";
    o.stack_size = std::size_t(2) << 20;
    o.carry = engine::net::WsCarry::Binary;
    // The frame limit of the link needs no rule of its own: no frame can be
    // longer than the longest message.
    o.max_message = 262144;
    o.write_buffer = 131072;
    o.connect_timeout = std::chrono::milliseconds(5000);
    o.open_timeout = std::chrono::milliseconds(5000);
    // A ping leaves each second and its pong comes back, so only a server
    // gone silent (or dead under a live socket) lets this run out.
    o.read_timeout = std::chrono::milliseconds(5000);
    o.extra_ca_file = std::move(ca_file);
    o.end_log = "conexão encerrada";
    return o;
}

Result<engine::net::WsLink, std::string> start_worker(std::string_view url) {
    return engine::net::ws_connect(url, worker_options(env::env_lookup("KELMIT_CA_FILE").value_or("")));
}

}  // namespace kestrova::client::net
