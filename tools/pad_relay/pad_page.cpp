/*
 * Serves the phone's page, style, script and pictures from bytes built into the program.
 * mount_pad_page() registers the routes, and the handlers build their replies through
 * file_reply(), so a 404 carries the same caching and security headers as a page. KESTROVA_PAD_ART
 * decides whether the pictures and their extra style are built in; without it the picture routes
 * answer 404.
 */
#include "pad_relay/pad_page.hpp"

#include <algorithm>
#include <cctype>

#include "embedded/pad_page_css.hpp"
#include "embedded/pad_page_html.hpp"
#include "embedded/pad_page_js.hpp"
#include "peer/server.hpp"
#include "protocol/cosmetics.hpp"
#ifdef KESTROVA_PAD_ART
#include "embedded/pad_art_bomb.hpp"
#include "embedded/pad_art_bomb_held.hpp"
#include "embedded/pad_art_detonate.hpp"
#include "embedded/pad_art_detonate_held.hpp"
#include "embedded/pad_art_emote_0.hpp"
#include "embedded/pad_art_emote_1.hpp"
#include "embedded/pad_art_emote_10.hpp"
#include "embedded/pad_art_emote_11.hpp"
#include "embedded/pad_art_emote_12.hpp"
#include "embedded/pad_art_emote_13.hpp"
#include "embedded/pad_art_emote_2.hpp"
#include "embedded/pad_art_emote_3.hpp"
#include "embedded/pad_art_emote_4.hpp"
#include "embedded/pad_art_emote_5.hpp"
#include "embedded/pad_art_emote_6.hpp"
#include "embedded/pad_art_emote_7.hpp"
#include "embedded/pad_art_emote_8.hpp"
#include "embedded/pad_art_emote_9.hpp"
#include "embedded/pad_art_extra.hpp"
#include "embedded/pad_art_extra_held.hpp"
#include "embedded/pad_art_knob.hpp"
#include "embedded/pad_art_pause.hpp"
#include "embedded/pad_art_stick.hpp"
#include "embedded/pad_page_art_css.hpp"
#endif

namespace kestrova::pad_relay {

namespace {

std::string text_of(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// The host is pasted into a policy where spaces part the sources and semicolons part the
// directives. Neither is accepted, so a header such as "a; img-src *" cannot add rules of its own.
// The brackets and colons are there for IPv6 addresses and ports.
bool plain_host(std::string_view host) {
    return !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](char c) {
        // isalnum() is undefined for a negative char, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

peer::HttpReply file_reply(std::string body, std::string type, const peer::HttpRequest& request) {
    peer::HttpReply r;
    r.body = std::move(body);
    r.headers.push_back({"Content-Type", std::move(type)});
    // A browser may keep a copy but has to ask again before it uses it.
    r.headers.push_back({"Cache-Control", "no-cache"});
    r.headers.push_back({"X-Content-Type-Options", "nosniff"});
    r.headers.push_back({"Content-Security-Policy", pad_page_policy(request.header("Host").value_or(""))});
    return r;
}

using Bytes = std::span<const std::uint8_t> (*)();

#ifdef KESTROVA_PAD_ART
// The game's own touch controls and emote icons, drawn by the art generator.
struct Art {
    std::string_view name;
    Bytes bytes;
};
constexpr Art kArt[] = {
    {"stick", embedded::pad_art_stick},         {"knob", embedded::pad_art_knob},
    {"bomb", embedded::pad_art_bomb},           {"bomb_held", embedded::pad_art_bomb_held},
    {"detonate", embedded::pad_art_detonate},   {"detonate_held", embedded::pad_art_detonate_held},
    {"pause", embedded::pad_art_pause},         {"extra", embedded::pad_art_extra},
    {"extra_held", embedded::pad_art_extra_held},
};
// Indexed by protocol::emote_icon(), so the entries must stay in number order, unlike the
// includes, which sort 10 before 2. Should kEmoteIconCount grow without new entries here, the rest
// would be null pointers.
constexpr Bytes kEmoteArt[protocol::kEmoteIconCount] = {
    embedded::pad_art_emote_0,  embedded::pad_art_emote_1,  embedded::pad_art_emote_2,  embedded::pad_art_emote_3,
    embedded::pad_art_emote_4,  embedded::pad_art_emote_5,  embedded::pad_art_emote_6,  embedded::pad_art_emote_7,
    embedded::pad_art_emote_8,  embedded::pad_art_emote_9,  embedded::pad_art_emote_10, embedded::pad_art_emote_11,
    embedded::pad_art_emote_12, embedded::pad_art_emote_13,
};
#endif

peer::HttpReply not_found(const peer::HttpRequest& r) {
    peer::HttpReply reply = file_reply("", "text/plain; charset=utf-8", r);
    reply.status = 404;
    return reply;
}

// "/c/art/bomb.png": a control's picture.
peer::HttpReply art_reply(const peer::HttpRequest& r) {
#ifdef KESTROVA_PAD_ART
    // Relies on the route's prefix being there: "/c/art/bomb.png" leaves "bomb.png". The name is
    // only compared with the table and opens no file.
    const std::string_view name = std::string_view(r.path).substr(std::string_view("/c/art/").size());
    for (const Art& a : kArt)
        if (std::string(a.name) + ".png" == name) return file_reply(text_of(a.bytes()), "image/png", r);
#endif
    return not_found(r);
}

// "/c/emote/emote_gg.png": the icon the game shows for that emote, by the
// game's own rule, so a key the catalogue lacks shows the first icon.
peer::HttpReply emote_reply(const peer::HttpRequest& r) {
#ifdef KESTROVA_PAD_ART
    std::string_view key = std::string_view(r.path).substr(std::string_view("/c/emote/").size());
    if (key.ends_with(".png")) {
        // "emote_gg.png" becomes the key "emote_gg". A name without ".png" gets the 404 below
        // instead of the first icon.
        key.remove_suffix(4);
        return file_reply(text_of(kEmoteArt[protocol::emote_icon(key)]()), "image/png", r);
    }
#endif
    return not_found(r);
}

std::string page_css() {
    std::string css = text_of(embedded::pad_page_css());
#ifdef KESTROVA_PAD_ART
    // Added last, so that at equal specificity its rules win over the plain style.
    css += text_of(embedded::pad_page_art_css());
#endif
    return css;
}

}  // namespace

bool pad_page_has_art() {
#ifdef KESTROVA_PAD_ART
    return true;
#else
    return false;
#endif
}

std::string pad_page_policy(std::string_view host) {
    std::string connect = "'self'";
    // Both schemes are listed because the Host header does not tell whether the relay runs with
    // TLS.
    if (plain_host(host)) connect += " ws://" + std::string(host) + " wss://" + std::string(host);
    return "default-src 'self'; connect-src " + connect + "; img-src 'self'; base-uri 'none'; form-action 'none'; "
           "frame-ancestors 'none'";
}

void mount_pad_page(peer::Server& server) {
    // The path is not looked at, so every code gets the same HTML, whether or not its room exists.
    const auto page = [](const peer::HttpRequest& r) {
        return file_reply(text_of(embedded::pad_page_html()), "text/html; charset=utf-8", r);
    };
    server.route("GET", "/c", page);
    // This prefix also covers the paths registered below, which count on the server to prefer
    // their own routes.
    server.route_prefix("GET", "/c/", page);
    server.route("GET", "/c/pad.css",
                 [](const peer::HttpRequest& r) { return file_reply(page_css(), "text/css; charset=utf-8", r); });
    server.route_prefix("GET", "/c/art/", art_reply);
    server.route_prefix("GET", "/c/emote/", emote_reply);
    server.route("GET", "/c/pad.js", [](const peer::HttpRequest& r) {
        return file_reply(text_of(embedded::pad_page_js()), "text/javascript; charset=utf-8", r);
    });
}

}  // namespace kestrova::pad_relay
