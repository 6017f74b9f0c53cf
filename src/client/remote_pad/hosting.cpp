/*
 * Runs the host's end of the relay link as a state machine over the shared RemotePads record.
 * start_pad_hosting dials and queues the opening message; host_frame then drains the link's events
 * into the on_ handlers, which write the seats and the state, and runs the ping and redial timers.
 * Link, token and state have to change together: a hosted room that loses its link is redialed
 * with its token, while a refusal drops the token and ends hosting. The address helpers turn the
 * server setting into the relay's URL and the one a phone opens, with a probed network address
 * standing in for a server on this machine.
 */
#include "client/remote_pad/hosting.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "client/env.hpp"
#include "client/records/match.hpp"
#include "client/remote_pad/link.hpp"

namespace kestrova::client::remote_pad {

namespace pad = protocol::pad;
namespace hs = protocol::pad::host_server;
namespace hc = protocol::pad::host_client;

namespace {

// Seconds on the clock of HostContext::now. The ping counts from the last message sent, so other
// traffic postpones it; the give-up limit counts from the drop, not from the latest attempt. A
// link dropped at 100.0 is redialed from 100.4 on, then a second after each attempt began, until
// more than 15 seconds have passed.
constexpr double kPingAfter = 3.0;
constexpr double kFirstRetry = 0.4;
constexpr double kRetryEvery = 1.0;
constexpr double kGiveUpAfter = 15.0;

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}


std::uint64_t clock_ms(double now) {
    const double ms = now * 1000.0;
    // Written as a negation so that NaN gives 0 along with zero and negative times; 2.5 seconds
    // gives 2500.
    if (!(ms > 0)) return 0;
    // As a double this literal rounds up to 2^64, the first value that does not fit, so the test
    // needs >= to keep the cast below defined.
    if (ms >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(ms);
}

void on_hosted(RemotePads& pads, const HostContext& ctx, const hs::Hosted& m) {
    // Probed only while no result is stored, so a room reopened after a drop reuses the earlier
    // one.
    if (!pads.lan) pads.lan = ctx.probe ? ctx.probe() : std::nullopt;
    const std::optional<std::string> public_url = ctx.public_url ? ctx.public_url() : std::nullopt;
    // Kept for open_room, which presents it when the link is dialed again; on_closed redials a
    // hosted room only if it is there.
    pads.token = m.token;
    pads.state = host_state::Hosted{m.code, pad_address(pads.server, m.code, public_url, *pads.lan)};
    for (const pad::PadSlot& s : m.slots) {
        // The slot comes from the wire and indexes the seats, so one above 3 is skipped while the
        // rest of the list still applies.
        if (s.slot > 3) continue;
        pads.seats[s.slot].connected = s.connected;
        pads.seats[s.slot].reserved = s.reserved;
    }
    pads.modal_dirty = true;
}

void on_joined(RemotePads& pads, const HostContext& ctx, std::uint64_t slot) {
    PadSeat& seat = pads.seats[slot];
    seat.connected = true;
    seat.reserved = false;
    // A pad that joins numbers its inputs from 1 again. With the old count left here, on_input
    // would drop them as stale until they passed it.
    seat.last_seq = 0;
    seat.held = 0;
    seat.tab_held = false;
    pads.modal_dirty = true;
    session::LocalSetup* setup = ctx.setup;
    if (!setup || ctx.in_online_room || setup->mode == core::Mode::BattleRoyale) return;
    // Seats count from 0 and players from 1. Slot 2 gives n = 3: a set-up of 1 human and 3 bots
    // becomes 3 humans and 1 bot, keeping the total within 4. A join raises the number of humans
    // and never lowers it.
    const auto n = static_cast<std::uint8_t>(std::min<std::uint64_t>(slot + 1, 4));
    if (setup->humans >= n) return;
    setup->humans = n;
    setup->bots = std::min<std::uint8_t>(setup->bots, static_cast<std::uint8_t>(4 - n));
    // Reached only for n = 1, since two humans already make a match: with no bots set, one is
    // added.
    if (setup->humans + setup->bots < 2) setup->bots = static_cast<std::uint8_t>(2 - n);
}

void on_input(RemotePads& pads, const hs::Input& m) {
    PadSeat& seat = pads.seats[m.slot];
    // Without a sequence number the message releases everything held. Its bits are ignored and
    // last_seq stays, so later numbered inputs are judged as before.
    if (!m.s) {
        seat.held = 0;
        seat.tab_held = false;
        return;
    }
    // Drops repeats and late arrivals: after 9 has been taken, 8 and a second 9 change nothing.
    if (*m.s <= seat.last_seq) return;
    seat.last_seq = *m.s;
    const auto bits = static_cast<std::uint8_t>(m.b & pad::kActionBits);
    // The pad sends what is held, so presses are found here as the bits that were not held before:
    // from 1 to 17, only 16 is fresh. press_latch gathers them across frames, whereas host_frame
    // clears frame_presses, so a short tap stays in the latch after its release.
    const auto fresh = static_cast<std::uint8_t>(bits & ~seat.held);
    seat.press_latch |= fresh;
    seat.frame_presses |= fresh;
    seat.held = bits;
    seat.tab_held = (m.b & pad::kBitExtra) != 0;
    if (m.slot == 0 && m.b != 0) pads.activity = true;
}

void on_event(RemotePads& pads, const hs::Event& m) {
    PadSeat& seat = pads.seats[m.slot];
    if (m.ev == pad::kPauseEvent) {
        seat.pause_requested = true;
    } else if (m.ev == pad::kEmoteEvent) {
        if (m.arg > 3) return;
        seat.emote_requested = true;
        seat.emote_index = m.arg;
    } else if (m.slot == 0) {
        // Any seat may pause or send an emote, but only seat 0 steers the menus. A name without a
        // menu code is ignored.
        if (const auto code = pad::menu_event_code(m.ev)) {
            seat.nav.push_back(*code);
            pads.activity = true;
        }
    }
}

void on_text(RemotePads& pads, const HostContext& ctx, std::string_view text) {
    auto decoded = pad::host_server_msg_from_json(text);
    if (!decoded) return;
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, hs::Hosted>) {
                on_hosted(pads, ctx, m);
            } else if constexpr (std::is_same_v<M, hs::PadJoined>) {
                if (m.slot <= 3) on_joined(pads, ctx, m.slot);
            } else if constexpr (std::is_same_v<M, hs::PadLeft>) {
                if (m.slot > 3) return;
                PadSeat& seat = pads.seats[m.slot];
                seat.connected = false;
                // Only a time-out leaves the seat reserved; any other reason frees it.
                seat.reserved = m.reason == "timeout";
                // No further input will come to release these, so a direction held at the moment
                // of leaving would otherwise stay held.
                seat.held = 0;
                seat.tab_held = false;
                pads.modal_dirty = true;
            } else if constexpr (std::is_same_v<M, hs::Input>) {
                if (m.slot <= 3) on_input(pads, m);
            } else if constexpr (std::is_same_v<M, hs::Event>) {
                if (m.slot <= 3) on_event(pads, m);
            } else if constexpr (std::is_same_v<M, hs::Err>) {
                // A refusal is final: without a token or a link nothing redials. A close event
                // later in the same batch finds Failed and leaves it, so this code stays as the
                // reason.
                pads.state = host_state::Failed{m.code};
                pads.token.reset();
                pads.link.reset();
                pads.modal_dirty = true;
            }
        },
        *decoded.msg);
}

void on_closed(RemotePads& pads) {
    pads.link.reset();
    // A close before the first "hosted" is a failure at once, with no retry. While Reconnecting
    // neither branch applies: the state and dropped_at stay, so failed attempts do not extend the
    // give-up limit.
    if (std::holds_alternative<host_state::Connecting>(pads.state)) {
        pads.state = host_state::Failed{"unreachable"};
        pads.modal_dirty = true;
    } else if (const auto* h = std::get_if<host_state::Hosted>(&pads.state); h && pads.token) {
        // Code and address are copied into the new state before the assignment destroys the old
        // one that h points into. They remain available through shown_code and shown_pad_url while
        // the link is away.
        pads.state = host_state::Reconnecting{h->code, h->pad_url};
        pads.dropped_at = pads.now;
        pads.next_attempt = pads.now + kFirstRetry;
        pads.modal_dirty = true;
    }
}

std::optional<sockaddr_in> ipv4_target(std::string_view target) {
    const std::size_t colon = target.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string host(target.substr(0, colon));
    const std::string_view port_text = target.substr(colon + 1);
    unsigned port = 0;
    const auto [end, ec] = std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
    // The whole port text must be digits: "80" passes, while "80x", an empty port and 70000 are
    // refused.
    if (ec != std::errc{} || end != port_text.data() + port_text.size() || port > 65535) return std::nullopt;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    // inet_pton takes dotted IPv4 only, so a host name is refused here, not looked up.
    if (inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) return std::nullopt;
    return addr;
}

std::optional<std::string> probe_one(const sockaddr_in& target) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    // Failures from here on fall through to the close below; returning early would leak the
    // descriptor.
    std::optional<std::string> out;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    sockaddr_in local{};
    socklen_t len = sizeof local;
    // Connecting a datagram socket makes the kernel pick a route and with it the local address,
    // which getsockname then reads.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) == 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) == 0 && local.sin_family == AF_INET) {
        const std::uint32_t a = ntohl(local.sin_addr.s_addr);
        if (a != 0 && (a >> 24) != 127) {
            char text[INET_ADDRSTRLEN] = {};
            if (inet_ntop(AF_INET, &local.sin_addr, text, sizeof text)) out = std::string(text);
        }
    }
    ::close(fd);
    return out;
}

}  // namespace

PadConnect default_pad_connect() {
    return [](std::string_view url) { return pad_link_connect(url); };
}

const std::string* shown_code(const HostLinkState& state) {
    // The pointer reaches into the given state and is valid only until that state is replaced.
    // States without a room code give null.
    if (const auto* h = std::get_if<host_state::Hosted>(&state)) return &h->code;
    if (const auto* r = std::get_if<host_state::Reconnecting>(&state)) return &r->code;
    return nullptr;
}

const std::string* shown_pad_url(const HostLinkState& state) {
    if (const auto* h = std::get_if<host_state::Hosted>(&state)) return &h->pad_url;
    if (const auto* r = std::get_if<host_state::Reconnecting>(&state)) return &r->pad_url;
    return nullptr;
}

std::string pad_relay_url(std::string_view server) {
    const std::string url = env::normalize_server_url(server);
    const std::size_t sep = url.find("://");
    const std::string_view scheme = sep == std::string::npos ? std::string_view("ws") : std::string_view(url).substr(0, sep);
    const std::string_view rest = sep == std::string::npos ? std::string_view(url) : std::string_view(url).substr(sep + 3);
    const std::string s = lower(scheme);
    // Without a path find_first_of gives npos, and substr then keeps the whole rest. A path, query
    // or fragment of the setting is dropped, because the relay has its own path.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    return (s == "https" || s == "wss" ? "wss://" : "ws://") + std::string(authority) + std::string(pad::kPadPath);
}

bool is_this_machine(std::string_view host) {
    return host == "::1" || host == "127.0.0.1" || lower(host) == "localhost";
}

std::string pad_address(std::string_view server, std::string_view code, const std::optional<std::string>& public_url,
                        const std::optional<std::string>& lan) {
    std::string base = env::api_base_url(server);
    const std::size_t sep = base.find("://");
    const std::string scheme = sep == std::string::npos ? std::string() : base.substr(0, sep);
    const std::string_view rest = sep == std::string::npos ? std::string_view(base) : std::string_view(base).substr(sep + 3);
    // The port keeps its leading colon so that it can be appended as it stands. For "[::1]:8080"
    // the host is first "[::1]" and the port ":8080"; the brackets come off below so that the host
    // can match "::1".
    std::string_view host = rest, port;
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        host = close == std::string_view::npos ? rest : rest.substr(0, close + 1);
        port = rest.substr(host.size());
    } else if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon);
    }
    while (!host.empty() && (host.front() == '[' || host.front() == ']')) host.remove_prefix(1);
    while (!host.empty() && (host.back() == '[' || host.back() == ']')) host.remove_suffix(1);
    if (is_this_machine(host)) {
        const std::string_view trimmed = public_url ? env::trim_white_space(*public_url) : std::string_view();
        if (!trimmed.empty()) {
            std::string_view t = trimmed;
            while (t.ends_with('/')) t.remove_suffix(1);
            base = std::string(t);
        } else if (lan) {
            // port is a view into base, so the new text has to be complete before base is
            // assigned; clearing base and appending to it would read lost text.
            base = scheme + "://" + *lan + std::string(port);
        }
    }
    return code.empty() ? base + "/c" : base + "/c/" + std::string(code);
}

std::vector<std::string> pad_probe_targets(const std::optional<std::string>& switch_value) {
    if (!switch_value) return {"1.1.1.1:80", "192.168.0.1:80", "10.0.0.1:80"};
    std::vector<std::string> out;
    std::string_view rest = *switch_value;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        // Blank pieces vanish: "a:1, ,b:2" gives "a:1" and "b:2". Without a comma, npos makes
        // substr take all that is left.
        const std::string_view piece = env::trim_white_space(rest.substr(0, comma));
        if (!piece.empty()) out.emplace_back(piece);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return out;
}

std::optional<std::string> lan_ipv4(const std::vector<std::string>& targets) {
    // The order of the targets decides: the first that yields an address wins, and one that does
    // not parse or has no route is passed over.
    for (const std::string& t : targets)
        if (const auto addr = ipv4_target(t))
            if (auto found = probe_one(*addr)) return found;
    return std::nullopt;
}

namespace {

// "host_open" goes with the dial: the worker sends it as soon as the link
// is open. Waiting for the next frame to see the link open would let one
// long frame (a page loading on a busy machine) pass the relay's read
// time-out with the link silent, and the relay drops it.
void open_room(RemotePads& pads) { pad_link_send_json(pads, hc::HostOpen{pads.token, pads.accepting}); }

}  // namespace

void start_pad_hosting(RemotePads& pads, std::string_view server, const PadConnect& connect) {
    pads.modal_cursor = 0;
    // Set before the dial because open_room sends the value of accepting with the opening message.
    pads.accepting = pads.modal_open = pads.modal_dirty = true;
    const std::string url = pad_relay_url(server);
    const bool live = std::holds_alternative<host_state::Connecting>(pads.state) ||
                      std::holds_alternative<host_state::Hosted>(pads.state) ||
                      std::holds_alternative<host_state::Reconnecting>(pads.state);
    // A room that is reconnecting but has no link at this moment goes on to the dial below,
    // without waiting for the retry timer.
    if (live && server == pads.server && pads.link) {
        pad_link_send_json(pads, hc::HostAccept{true});
        return;
    }
    pads.server = std::string(server);
    pads.link.reset();
    pads.last_state_text.reset();
    auto link = connect(url);
    if (!link) {
        pads.state = host_state::Failed{link.error()};
        return;
    }
    // The link must be stored before open_room, since sending without one does nothing.
    pads.link = std::move(*link);
    open_room(pads);
    // A state that carries a room code is kept, so the code stays readable until the next "hosted"
    // replaces it.
    if (!std::holds_alternative<host_state::Hosted>(pads.state) &&
        !std::holds_alternative<host_state::Reconnecting>(pads.state))
        pads.state = host_state::Connecting{};
}

void close_pairing(RemotePads& pads) {
    // Repeated calls send nothing. With no link the message is dropped, but the next opening
    // message carries accepting as false.
    if (!pads.modal_open && !pads.accepting) return;
    pads.modal_open = pads.accepting = false;
    pads.modal_dirty = true;
    pad_link_send_json(pads, hc::HostAccept{false});
}

void host_frame(RemotePads& pads, const HostContext& ctx) {
    // Comes first: the handlers and the send helper take their times from pads.now.
    pads.now = ctx.now;
    pads.activity = false;
    // Cleared before the events are taken, so readers later in the frame see what arrived in this
    // one. Held bits and press_latch carry over.
    for (PadSeat& seat : pads.seats) {
        seat.nav.clear();
        seat.emote_requested = seat.pause_requested = false;
        seat.frame_presses = 0;
    }
    if (pads.link) {
        // Drained into a local list because handling an event may reset pads.link while the loop
        // is running.
        std::vector<PadLinkEvent> events = pads.link->events.drain();
        for (PadLinkEvent& event : events) {
            if (std::holds_alternative<engine::net::WsOpened>(event)) {
                // "host_open" left just now: the keep-alive counts from here.
                pads.last_send = pads.now;
                pads.last_state_text.reset();
            } else if (auto* text = std::get_if<engine::net::WsMessage>(&event)) {
                on_text(pads, ctx, text->payload);
            } else {
                on_closed(pads);
            }
        }
    }
    if (std::holds_alternative<host_state::Hosted>(pads.state) && pads.link && pads.now - pads.last_send >= kPingAfter)
        pad_link_send_json(pads, hc::Ping{clock_ms(pads.now)});
    // A dial under way already occupies pads.link, so attempts do not overlap. The limit is tested
    // only when a new attempt is due, and one already running may still succeed after it.
    if (std::holds_alternative<host_state::Reconnecting>(pads.state) && !pads.link && pads.now >= pads.next_attempt) {
        if (pads.now - pads.dropped_at > kGiveUpAfter) {
            pads.state = host_state::Failed{"lost"};
            pads.token.reset();
            for (PadSeat& seat : pads.seats) seat = PadSeat{};
            pads.modal_dirty = true;
        } else {
            // Set before the dial, so an immediate failure and a later close both wait for the
            // next turn.
            pads.next_attempt = pads.now + kRetryEvery;
            const PadConnect& connect = ctx.connect ? ctx.connect : default_pad_connect();
            if (auto link = connect(pad_relay_url(pads.server))) {
                pads.link = std::move(*link);
                open_room(pads);
            }
        }
    }
}

}  // namespace kestrova::client::remote_pad
