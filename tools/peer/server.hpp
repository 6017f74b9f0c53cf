#pragma once
// A loopback test peer: one server (on 127.0.0.1 unless told otherwise) that
// answers HTTP routes and websocket paths on one port, plain or over TLS, with
// knobs for the faults a client must survive (delayed or dropped answers,
// stalled handshakes, cut links, oversized and malformed frames).
//
// It faces strangers when a program binds it to the network, so every phase
// of a link has a deadline, links not yet welcomed are capped in all and per
// address, and every message waiting to leave a websocket counts against that
// link's limit.
//
// Each link is served by one of the server's link threads (one, unless
// told) from its accept to its end: one link's websocket handlers run one at
// a time, and with more than one link thread those of different links may
// run at once. HTTP handlers run on a pool of workers of their own (one,
// unless told), so a slow answer never holds a link up. The websocket handle
// they get may be kept and used from any thread while the server lives.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "peer/test_ca.hpp"

namespace kestrova::peer {

struct Header {
    std::string name;
    std::string value;
    friend bool operator==(const Header&, const Header&) = default;
};

struct HttpRequest {
    std::string method;
    std::string target;  // path and query, as sent
    std::string path;    // the target without its query
    std::vector<Header> headers;  // in arrival order
    std::string body;
    // The body ran past the route's limit and was left unread: the link
    // closes after the answer.
    bool body_too_large = false;
    // The address the request came from, as the server counts links by
    // address (an IPv6 address by its /64 network).
    std::string remote;
    // The first header of that name (case-insensitive), if any.
    std::optional<std::string> header(std::string_view name) const;
};

struct HttpReply {
    std::uint16_t status = 200;
    std::vector<Header> headers;
    std::string body;
    std::chrono::milliseconds delay{0};  // wait this long before answering
    bool drop = false;                   // cut the link instead of answering
};

using HttpHandler = std::function<HttpReply(const HttpRequest&)>;

// How a websocket ended, seen from the server.
struct WsCloseInfo {
    bool frame = false;       // the client sent a close frame
    std::uint16_t code = 0;   // its status code; 0 when it carried none
    std::string reason;
    std::string error;        // otherwise, why the link failed
};

class WsPeer {
public:
    virtual ~WsPeer() = default;
    virtual const HttpRequest& request() const = 0;  // the opening request
    virtual void send_text(std::string text) = 0;
    virtual void send_binary(std::string bytes) = 0;
    // Bytes written past the websocket layer (inside TLS when there is TLS):
    // for malformed frames.
    virtual void send_raw(std::string bytes) = 0;
    // A ping frame, paced as messages are; pongs_heard counts the answers.
    virtual void send_ping() = 0;
    virtual std::size_t pongs_heard() const = 0;
    virtual void close(std::uint16_t code = 1000, std::string reason = {}) = 0;
    // Cuts the TCP link without a close frame, once what was sent before has
    // left; on a silent link at once.
    virtual void drop() = 0;
    // Cuts it at once, whatever still waits to leave.
    virtual void drop_now() = 0;
    // Lets go of whatever still waits to leave and closes the link: `last`,
    // when given, as a binary message and then the close frame, the link cut
    // should the close not leave in time. Nothing sent after it is queued.
    virtual void close_now(std::uint16_t code, std::string reason, std::string last = {}) = 0;
    // Bytes of every message sent and not yet taken to be written, each with
    // what keeping it costs: what a peer that stops reading leaves waiting.
    // A message that would take it past the server's max_unsent is not
    // queued; the link is closed instead (1008), and cut should the close not
    // leave in time.
    virtual std::size_t unsent_bytes() const = 0;

    // Knobs for a slow or silent peer.
    // Every later message leaves `delay` plus a part below `jitter` after it
    // was sent, and never before the one sent ahead of it: the order stays as
    // sent, and a steady stream is late by the delay rather than slowed down.
    virtual void pace(std::chrono::milliseconds delay, std::chrono::milliseconds jitter) = 0;
    // One whole message written as its frame `chunk` bytes at a time, `gap`
    // apart.
    virtual void send_trickle(std::string payload, bool binary, std::size_t chunk,
                              std::chrono::milliseconds gap) = 0;
    // Once what was sent before has left, the peer stays connected and does
    // nothing: it sends nothing, reads nothing and answers no close frame.
    virtual void go_silent() = 0;
};
using WsPeerPtr = std::shared_ptr<WsPeer>;

struct WsHandlers {
    std::function<void(const WsPeerPtr&)> on_open;
    std::function<void(const WsPeerPtr&, std::string payload, bool binary)> on_message;
    std::function<void(const WsPeerPtr&, const WsCloseInfo&)> on_close;
};

// Sends every message back as it came.
WsHandlers echo_handlers();

// The link threads of a program that faces strangers: a flood of TLS
// handshakes on some leaves time to the others.
inline constexpr std::size_t kProgramLinkThreads = 8;

// How long each phase of a link may take; a link past one is cut.
struct Deadlines {
    std::chrono::milliseconds tls{10'000};  // the TLS handshake
    // A link's first request, line and headers, from its start (after TLS).
    std::chrono::milliseconds head{10'000};
    // Each later request's line and headers, from the answer before it.
    std::chrono::milliseconds keep_alive{30'000};
    // A request's body once its headers came; and, apart, an answer's
    // writing.
    std::chrono::milliseconds body{30'000};
    // A websocket that hears nothing at all for this long.
    std::chrono::milliseconds ws_idle{60'000};
    // A websocket's upgrade answer, and its close handshake.
    std::chrono::milliseconds ws_close{10'000};
};

struct ServerOptions {
    std::optional<TlsIdentity> tls;  // none: plain HTTP and ws
    std::uint16_t port = 0;          // 0: a free port
    std::string bind = "127.0.0.1";  // an address to listen on; loopback unless told
    std::size_t max_message = std::size_t{16} << 20;
    std::size_t max_body = std::size_t{16} << 20;  // a route may ask for less
    Deadlines deadlines{};
    // Links not yet welcomed as websockets (TLS, HTTP requests, upgrades):
    // one past either cap is closed as soon as it is accepted.
    std::size_t max_pending = 256;
    std::size_t max_pending_per_address = 64;
    // Websocket links open at once, in all and per address; an upgrade past
    // either is answered 503. 0: no cap (the program keeps its own).
    std::size_t max_links = 0;
    std::size_t max_links_per_address = 0;
    // What may wait to leave one websocket, every kind of message counted.
    std::size_t max_unsent = std::size_t{16} << 20;
    // Threads HTTP handlers run on. Each link has at most one request under
    // way, so the queue in front of them is bounded by the links.
    std::size_t http_workers = 1;
    // Threads that serve links (their TLS, requests and frames), each link
    // on one: a flood of TLS handshakes on some leaves time to the others.
    std::size_t link_threads = 1;
};

class Server {
public:
    explicit Server(ServerOptions options = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    std::uint16_t port() const;
    // "<scheme>://<host>:<port><path>": the bound address, or 127.0.0.1 when
    // bound to every address.
    std::string url(std::string_view scheme, std::string_view path) const;

    // `max_body` (bytes; 0: the server's max_body) bounds the route's
    // request bodies, when it is below the server's.
    void route(std::string method, std::string path, HttpHandler handler, std::size_t max_body = 0);
    // Every path that starts with `prefix` (for paths that carry a
    // parameter, such as "/api/profile/"); an exact route wins, then the
    // longest prefix.
    void route_prefix(std::string method, std::string prefix, HttpHandler handler, std::size_t max_body = 0);
    void websocket(std::string path, WsHandlers handlers);

    // While on, new connections are accepted and then never answered.
    void stall_handshakes(bool on);
    // Cuts every open link at once.
    void drop_all();
    std::size_t connections_accepted() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace kestrova::peer
