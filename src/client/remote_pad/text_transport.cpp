#include "client/remote_pad/text_transport.hpp"

#include <utility>

#include "client/env.hpp"

namespace kestrova::client::remote_pad {

engine::net::WsOptions pad_link_options(std::string ca_file) {
    engine::net::WsOptions o;
    o.thread_name = "kestrova-pad";
    o.carry = engine::net::WsCarry::Text;
    // No frame can be longer than the longest message, so the 64 KiB
    // message limit is the frame limit too.
    o.max_message = 65536;
    o.write_buffer = 131072;
    o.connect_timeout = std::chrono::milliseconds(5000);
    o.open_timeout = std::chrono::milliseconds(5000);
    o.read_timeout = std::nullopt;
    o.extra_ca_file = std::move(ca_file);
    o.end_log = "pad ws encerrado";
    return o;
}

Result<PadLink, std::string> pad_link_connect(std::string_view url) {
    return engine::net::ws_connect(url, pad_link_options(env::env_lookup("KELMIT_CA_FILE").value_or("")));
}

}  // namespace kestrova::client::remote_pad
