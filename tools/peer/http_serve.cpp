#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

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
};

}  // namespace

awaitable<void> serve_http(Server::Impl& s, AnyStream& stream) {
    auto link = std::make_shared<HttpLink>(stream);
    s.track(link);
    beast::flat_buffer buffer;
    for (;;) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(s.options.max_body);
        auto [ec, n] = co_await http::async_read(stream, buffer, parser, use_tuple);
        if (ec) co_return;
        auto req = parser.release();

        if (websocket::is_upgrade(req)) {
            const std::string path(req.target().substr(0, req.target().find('?')));
            if (auto handlers = find_socket(s, path)) {
                link.reset();  // the stream moves into the websocket, which tracks itself
                co_await serve_websocket(s, std::move(stream), convert(req), std::move(*handlers), std::move(req));
                co_return;
            }
        }

        const HttpRequest request = convert(req);
        HttpReply reply{404, {}, "not found"};
        if (auto handler = find_route(s, request.method, request.path)) reply = (*handler)(request);
        if (reply.delay.count() > 0) {
            asio::steady_timer timer(s.io, reply.delay);
            co_await timer.async_wait(use_tuple);
        }
        if (reply.drop) {
            cut_socket(stream);
            co_return;
        }
        const bool keep_alive = req.keep_alive();
        auto wec = co_await write_reply(stream, std::move(reply), req.version(), keep_alive);
        if (wec || !keep_alive) {
            cut_socket(stream);
            co_return;
        }
    }
}

}  // namespace kestrova::peer::detail
