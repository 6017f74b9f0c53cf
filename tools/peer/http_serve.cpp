#include <boost/asio/co_spawn.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <algorithm>
#include <array>
#include <memory>

#include "peer/server_impl.hpp"

namespace kestrova::peer::detail {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::awaitable;
using engine::net::AnyStream;

HttpRequest convert(const http::request<http::string_body>& req) {
    HttpRequest out;
    out.method = std::string(req.method_string());
    out.target = std::string(req.target());
    out.path = out.target.substr(0, out.target.find('?'));
    for (const auto& field : req) out.headers.push_back({std::string(field.name_string()), std::string(field.value())});
    out.body = req.body();
    return out;
}

// A plain HTTP link waiting for its next request, so drop_all can cut it.
struct HttpLink final : Droppable {
    explicit HttpLink(AnyStream& stream) : stream(stream) {}
    AnyStream& stream;
    void cut() override { cut_socket(stream); }
    asio::any_io_executor executor() override { return stream.get_executor(); }
};

// The key of an upgrade: sixteen bytes in base64, which is 22 characters,
// the last carrying four zero bits, and "==".
bool well_formed_key(std::string_view key) {
    static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (key.size() != 24 || key.substr(22) != "==") return false;
    for (const char c : key.substr(0, 22))
        if (kAlphabet.find(c) == std::string_view::npos) return false;
    return std::string_view("AQgw").find(key[21]) != std::string_view::npos;
}

awaitable<HttpReply> answer(HttpHandler handler, HttpRequest request) { co_return handler(request); }

// After answering a request whose body was left unread: what the client
// still sends is read and dropped for a moment, so that closing a socket
// with unread bytes does not reset the link before the answer is read.
awaitable<void> linger_and_cut(AnyStream& stream) {
    beast::error_code ignored;
    stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    stream.expires_after(std::chrono::seconds(2));
    std::array<char, 4096> sink;
    for (std::size_t left = std::size_t{1} << 20; left > 0;) {
        auto [ec, n] = co_await stream.async_read_some(asio::buffer(sink), use_tuple);
        if (ec) break;
        left -= std::min(left, n);
    }
    cut_socket(stream);
}

awaitable<void> refuse_upgrade(AnyStream& stream, std::uint16_t status, std::string why, unsigned version,
                               std::chrono::milliseconds deadline) {
    stream.expires_after(deadline);
    // Named, not a temporary in the co_await: GCC 12 destroys such a
    // temporary twice.
    HttpReply reply{status, {}, std::move(why)};
    co_await write_reply(stream, std::move(reply), version, false);
    cut_socket(stream);
}

}  // namespace

awaitable<void> serve_http(Server::Impl& s, AnyStream& stream, Admission& admission) {
    auto link = std::make_shared<HttpLink>(stream);
    s.track(link);
    const Deadlines& deadlines = s.options.deadlines;
    beast::flat_buffer buffer;
    for (bool first = true;; first = false) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(s.options.max_body);
        // A deadline, not a time-out: bytes trickled in one by one do not
        // move it.
        stream.expires_after(first ? deadlines.head : deadlines.keep_alive);
        auto [ec, n] = co_await http::async_read_header(stream, buffer, parser, use_tuple);
        admission.busy();
        bool too_large = ec == http::error::body_limit;
        if (ec && !too_large) co_return;
        const auto& head = parser.get();
        const std::string path(head.target().substr(0, head.target().find('?')));

        if (!too_large && parser.is_done() && websocket::is_upgrade(head)) {
            if (auto handlers = find_socket(s, path)) {
                if (!well_formed_key(head[http::field::sec_websocket_key])) {
                    co_await refuse_upgrade(stream, 400, "bad websocket key", head.version(), deadlines.ws_close);
                    co_return;
                }
                if (!admission.welcome()) {
                    co_await refuse_upgrade(stream, 503, "too many links", head.version(), deadlines.ws_close);
                    co_return;
                }
                // The websocket keeps its own time-outs.
                stream.expires_never();
                link.reset();  // the stream moves into the websocket, which tracks itself
                auto req = parser.release();
                HttpRequest opening = convert(req);
                opening.remote = admission.from().to_string();
                co_await serve_websocket(s, std::move(stream), std::move(opening), std::move(*handlers),
                                         std::move(req));
                co_return;
            }
        }

        const auto route = find_route(s, std::string(head.method_string()), path);
        std::size_t limit = s.options.max_body;
        if (route && route->max_body) limit = std::min(limit, route->max_body);
        if (!too_large && parser.content_length() && *parser.content_length() > limit) too_large = true;
        if (!too_large && !parser.is_done()) {
            parser.body_limit(limit);
            stream.expires_after(deadlines.body);
            auto [bec, bn] = co_await http::async_read(stream, buffer, parser, use_tuple);
            too_large = bec == http::error::body_limit;
            if (bec && !too_large) co_return;
        }
        // The handler takes what it takes; the answer's writing has a
        // deadline of its own.
        stream.expires_never();
        HttpRequest request = convert(parser.get());
        request.remote = admission.from().to_string();
        if (too_large) {
            request.body.clear();
            request.body_too_large = true;
        }
        const unsigned version = head.version();
        const bool keep_alive = !too_large && head.keep_alive();

        HttpReply reply{404, {}, "not found"};
        if (route && s.workers)
            reply = co_await asio::co_spawn(s.workers->get_executor(), answer(route->handler, std::move(request)),
                                            asio::use_awaitable);
        else if (route)
            reply = route->handler(request);
        if (reply.delay.count() > 0) {
            asio::steady_timer timer(stream.get_executor(), reply.delay);
            co_await timer.async_wait(use_tuple);
        }
        if (reply.drop) {
            cut_socket(stream);
            co_return;
        }
        stream.expires_after(deadlines.body);
        auto wec = co_await write_reply(stream, std::move(reply), version, keep_alive);
        if (!wec && too_large) {
            co_await linger_and_cut(stream);
            co_return;
        }
        if (wec || !keep_alive) {
            cut_socket(stream);
            co_return;
        }
        admission.idle(link);
    }
}

}  // namespace kestrova::peer::detail
