/*
 * Decides by string tests alone, with no name lookup, whether an address may receive a secret.
 * secret_may_travel_to accepts a TLS scheme outright; otherwise it cuts the host out with url_host
 * and asks is_loopback_host, which refuses whatever it can't match exactly. url_for_log stands
 * apart and strips user information.
 */
#include "engine/net/secret_route.hpp"

#include <cctype>
#include <cstddef>

namespace kestrova::engine::net {

namespace {

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool is_ipv4_loopback(std::string_view host) {
    int parts = 0;
    std::string_view rest = host;
    bool first_is_127 = false;
    while (true) {
        const auto dot = rest.find('.');
        const std::string_view part = rest.substr(0, dot);
        // Three digits at most keep value at 999 or below, so the sum can't overflow; an empty
        // part, as in "127..0.1", fails too.
        if (!all_digits(part) || part.size() > 3) return false;
        int value = 0;
        for (char c : part) value = value * 10 + (c - '0');
        if (value > 255) return false;
        if (parts == 0) first_is_127 = part == "127";
        ++parts;
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    return parts == 4 && first_is_127;
}

}  // namespace

std::string_view url_host(std::string_view url) {
    const auto sep = url.find("://");
    std::string_view rest = sep == std::string_view::npos ? url : url.substr(sep + 3);
    return rest.substr(0, rest.find_first_of("/?#"));
}

std::string url_for_log(std::string_view url) {
    const auto sep = url.find("://");
    const std::size_t start = sep == std::string_view::npos ? 0 : sep + 3;
    const std::string_view authority = url.substr(start, url.find_first_of("/?#", start) - start);
    const auto at = authority.rfind('@');
    if (at == std::string_view::npos) return std::string(url);
    return std::string(url.substr(0, start)).append(url.substr(start + at + 1));
}

bool is_loopback_host(std::string_view host) {
    if (host.starts_with('[')) {
        const auto close = host.find(']');
        if (close == std::string_view::npos) return false;
        const std::string_view after = host.substr(close + 1);
        if (!after.empty() && !(after.front() == ':' && all_digits(after.substr(1)))) return false;
        const std::string_view v6 = host.substr(1, close - 1);
        return v6 == "::1" || v6 == "0:0:0:0:0:0:0:1";
    }
    // A colon must be followed by digits, so "localhost:" is refused, and so is an IPv6 address
    // without brackets.
    if (const auto colon = host.rfind(':'); colon != std::string_view::npos) {
        if (!all_digits(host.substr(colon + 1))) return false;
        host = host.substr(0, colon);
    }
    if (host.empty()) return false;
    return iequals(host, "localhost") || is_ipv4_loopback(host);
}

bool secret_may_travel_to(std::string_view url) {
    const auto sep = url.find("://");
    // Without a scheme the answer is no, even for "localhost".
    if (sep == std::string_view::npos) return false;
    const std::string_view scheme = url.substr(0, sep);
    if (iequals(scheme, "https") || iequals(scheme, "wss")) return true;
    return is_loopback_host(url_host(url));
}

}  // namespace kestrova::engine::net
