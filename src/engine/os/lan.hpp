#pragma once
// Finding this machine's address on the local network: a UDP socket
// "connected" towards a target only picks the route (nothing is sent), and the
// socket's own address is then the address other machines can reach.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::engine::os {

// Targets as "a.b.c.d:port", tried in order.
inline constexpr std::string_view kDefaultLanProbeTargets[] = {"1.1.1.1:80", "192.168.0.1:80", "10.0.0.1:80"};

// The first local address that is IPv4, not 0.0.0.0 and not under 127, in
// dotted-decimal form; none when no target gives one. A target that cannot be
// parsed or routed is skipped.
std::optional<std::string> probe_lan_ipv4(std::span<const std::string> targets);
std::optional<std::string> probe_lan_ipv4();

// Whether a local address found by the probe may be offered to other machines.
bool usable_lan_address(std::string_view dotted);

}  // namespace kestrova::engine::os
