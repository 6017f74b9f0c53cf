#pragma once
// Environment switches and the addresses derived from the game-server setting.
// The program has no command line: development, tests and scripted captures
// steer it through variables named KESTROVA_..., with the older KELMIT_...
// still accepted. Code names a switch by its legacy name.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrova::client::env {

// The current name first ("KESTROVA_" + the rest), then the given name. A
// value that is not valid UTF-8 counts as absent; an empty value is present.
// A name without the "KELMIT_" prefix is read under that name only.
std::optional<std::string> env_lookup(std::string_view legacy_name);

enum class SwitchRead : std::uint8_t {
    Both,    // through env_lookup
    Legacy,  // only the KELMIT_ name
    Current,  // a switch of our own, only under its KESTROVA_ name
};
struct Switch {
    std::string_view name;  // legacy form
    SwitchRead read;
};
// Every switch the program reads, by legacy name (a Current one by its own). Where a name is read both
// ways by different readers it is listed as Both.
std::span<const Switch> switch_table();

// Unicode White_Space trimmed from both ends.
std::string_view trim_white_space(std::string_view text);

// The websocket address to dial for an address as the player typed it: no
// scheme means "ws://"; no path means "/ws".
std::string normalize_server_url(std::string_view address);
// The web-service origin of the same address: https for https and wss,
// otherwise http; the host keeps its port.
std::string api_base_url(std::string_view address);

// The host (with any port) of a URL: after "://" up to "/", "?" or "#".
std::string_view url_host(std::string_view url);

// Loopback hosts, to which secrets may go without TLS: the name "localhost"
// (in any case), any IPv4 address 127.x.y.z in dotted decimal,
// and the IPv6 address ::1 in brackets ("[::1]", also written out in full
// as "[0:0:0:0:0:0:0:1]"); each with or without a port, names in any case.
// Nothing else counts: not 0.0.0.0, not a name that merely resolves to
// loopback.
bool is_loopback_host(std::string_view host_with_port);

// Whether an account secret may be sent to this address: its scheme is https
// or wss, or its host is a loopback host.
bool secret_may_travel_to(std::string_view url);

}  // namespace kestrova::client::env
