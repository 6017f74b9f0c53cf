#include "engine/net/ws_url.hpp"

#include "engine/net/secret_route.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

namespace kestrova::engine::net {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // Takes unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

Result<WsAddress, std::string> parse_ws_url(std::string_view url) {
    const auto sep = url.find("://");
    if (sep == std::string_view::npos) return Err(fmt::format("endereço sem esquema: {}", url_for_log(url)));
    const std::string scheme = lower(url.substr(0, sep));
    WsAddress out;
    if (scheme == "wss") out.secure = true;
    else if (scheme != "ws") return Err(fmt::format("esquema não suportado: {}", scheme));

    std::string_view rest = url.substr(sep + 3);
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    // The authority is cut off here, before the search for "@", so one in the path or query is not
    // taken for credentials.
    const auto path_at = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, path_at);
    if (path_at != std::string_view::npos) {
        out.target = std::string(rest.substr(path_at));
        if (out.target.front() == '?') out.target = std::string("/").append(out.target);
    }
    // Credentials in the authority are never sent on.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);

    std::string_view port_text;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return Err(fmt::format("endereço IPv6 sem ']': {}", url_for_log(url)));
        out.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return Err(fmt::format("endereço inválido: {}", url_for_log(url)));
            port_text = after.substr(1);
            out.explicit_port = true;
        }
    } else if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
        // Splits at the first colon, so an IPv6 address without brackets is refused: "::1" leaves
        // ":1" as the port, which fails the digit test.
        out.host = std::string(authority.substr(0, colon));
        port_text = authority.substr(colon + 1);
        out.explicit_port = true;
    } else {
        out.host = std::string(authority);
    }

    if (out.explicit_port && port_text.empty()) out.explicit_port = false;  // "host:" names no port
    if (out.explicit_port) {
        unsigned value = 0;
        // Five digits at most keep the sum below 100000, so it cannot overflow; "70000" passes
        // here and fails the range test.
        const bool digits = !port_text.empty() && port_text.size() <= 5 &&
                            std::all_of(port_text.begin(), port_text.end(), [](unsigned char c) { return std::isdigit(c); });
        if (digits) for (char c : port_text) value = value * 10 + unsigned(c - '0');
        if (!digits || value == 0 || value > 65535) return Err(fmt::format("porta inválida: {}", port_text));
        out.port = static_cast<std::uint16_t>(value);
    } else {
        out.port = out.secure ? 443 : 80;
    }
    return out;
}

std::string host_header(const WsAddress& address) {
    // The parser leaves a colon in the host only when it came in brackets, so they are put back:
    // "::1" with port 8080 becomes "[::1]:8080".
    const bool v6 = address.host.find(':') != std::string::npos;
    std::string host = v6 ? "[" + address.host + "]" : address.host;
    // A port written out is kept even when it is the scheme's default.
    if (address.explicit_port) host += fmt::format(":{}", address.port);
    return host;
}

}  // namespace kestrova::engine::net
