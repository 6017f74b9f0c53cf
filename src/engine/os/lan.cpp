/*
 * Asks the kernel which local address it would use to reach each target: the text is parsed, a
 * short-lived UDP socket is connected towards it, and the address bound to that socket is read
 * back. A target that fails at a step, or gives an unusable address, passes the turn to the next,
 * so their order decides the answer.
 */
#include "engine/os/lan.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>

namespace kestrova::engine::os {
namespace {

std::optional<sockaddr_in> parse_target(std::string_view target) {
    const size_t colon = target.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string host(target.substr(0, colon));
    std::string_view port_text = target.substr(colon + 1);
    unsigned port = 0;
    auto [end, ec] = std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
    // The number must use up the whole text, so "80x" fails on its end pointer. 65536 is refused
    // because the cast below would wrap it to 0.
    if (ec != std::errc{} || end != port_text.data() + port_text.size() || port_text.empty() || port > 65535)
        return std::nullopt;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) return std::nullopt;
    return addr;
}

std::optional<std::string> local_address_towards(const sockaddr_in& target) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> out;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    sockaddr_in local{};
    socklen_t len = sizeof local;
    char text[INET_ADDRSTRLEN] = {};
    // Each call runs only if the one before succeeded; otherwise the result stays empty and the
    // socket is still closed below.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) == 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) == 0 && local.sin_family == AF_INET &&
        ::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text) != nullptr)
        out = std::string(text);
    ::close(fd);
    return out;
}

}  // namespace

bool usable_lan_address(std::string_view dotted) {
    in_addr addr{};
    std::string text(dotted);
    if (::inet_pton(AF_INET, text.c_str(), &addr) != 1) return false;
    const uint32_t host = ntohl(addr.s_addr);
    return host != 0 && (host >> 24) != 127;
}

std::optional<std::string> probe_lan_ipv4(std::span<const std::string> targets) {
    for (const auto& t : targets) {
        auto target = parse_target(t);
        if (!target) continue;
        auto local = local_address_towards(*target);
        if (local && usable_lan_address(*local)) return local;
    }
    return std::nullopt;
}

std::optional<std::string> probe_lan_ipv4() {
    std::vector<std::string> targets(std::begin(kDefaultLanProbeTargets), std::end(kDefaultLanProbeTargets));
    return probe_lan_ipv4(targets);
}

}  // namespace kestrova::engine::os
