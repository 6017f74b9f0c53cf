#include "pad_relay/pad_page.hpp"

#include <algorithm>
#include <cctype>

#include "embedded/pad_page_css.hpp"
#include "embedded/pad_page_html.hpp"
#include "embedded/pad_page_js.hpp"
#include "peer/server.hpp"

namespace kestrova::pad_relay {

namespace {

std::string text_of(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

bool plain_host(std::string_view host) {
    return !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

peer::HttpReply file_reply(std::string body, std::string type, const peer::HttpRequest& request) {
    peer::HttpReply r;
    r.body = std::move(body);
    r.headers.push_back({"Content-Type", std::move(type)});
    r.headers.push_back({"Cache-Control", "no-cache"});
    r.headers.push_back({"X-Content-Type-Options", "nosniff"});
    r.headers.push_back({"Content-Security-Policy", pad_page_policy(request.header("Host").value_or(""))});
    return r;
}

}  // namespace

std::string pad_page_policy(std::string_view host) {
    std::string connect = "'self'";
    if (plain_host(host)) connect += " ws://" + std::string(host) + " wss://" + std::string(host);
    return "default-src 'self'; connect-src " + connect + "; img-src 'self'; base-uri 'none'; form-action 'none'; "
           "frame-ancestors 'none'";
}

void mount_pad_page(peer::Server& server) {
    const auto page = [](const peer::HttpRequest& r) {
        return file_reply(text_of(embedded::pad_page_html()), "text/html; charset=utf-8", r);
    };
    server.route("GET", "/c", page);
    server.route_prefix("GET", "/c/", page);
    server.route("GET", "/c/pad.css", [](const peer::HttpRequest& r) {
        return file_reply(text_of(embedded::pad_page_css()), "text/css; charset=utf-8", r);
    });
    server.route("GET", "/c/pad.js", [](const peer::HttpRequest& r) {
        return file_reply(text_of(embedded::pad_page_js()), "text/javascript; charset=utf-8", r);
    });
}

}  // namespace kestrova::pad_relay
