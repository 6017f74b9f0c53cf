/*
 * Turns an HttpReply into one Beast response and writes it, handing a failed write back as an
 * error code so that the caller decides what becomes of the link.
 */
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include "peer/server_impl.hpp"

namespace kestrova::peer::detail {

namespace http = boost::beast::http;

boost::asio::awaitable<boost::beast::error_code> write_reply(engine::net::AnyStream& stream, HttpReply reply,
                                                             unsigned version, bool keep_alive) {
    http::response<http::string_body> res{static_cast<http::status>(reply.status), version};
    for (const auto& h : reply.headers) res.set(h.name, h.value);
    // These statuses carry no body.
    if (reply.status >= 200 && reply.status != 204 && reply.status != 304) res.body() = std::move(reply.body);
    res.keep_alive(keep_alive);
    // Works out the length header from the body, so it follows the body's assignment.
    res.prepare_payload();
    auto [ec, n] = co_await http::async_write(stream, res, use_tuple);
    co_return ec;
}

}  // namespace kestrova::peer::detail
