#pragma once
// TLS over TCP as an AnyStream, with the handshake that opens it.

#include <utility>

#include "engine/net/any_stream.hpp"

struct ssl_st;

namespace boost::asio::ssl {
class context;
}

namespace kestrova::engine::net {

// A TLS stream over a connected socket, not yet handshaken. `context`
// outlives the stream.
AnyStream tls_stream(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& context);

// The TLS library's handle of a stream made by tls_stream, for what is set
// before the handshake (the name to verify).
ssl_st* tls_handle(AnyStream& stream);

// The TLS handshake of a stream made by tls_stream, as a client or a server.
void start_tls_handshake(AnyStream& stream, boost::beast::role_type role, DoneHandler handler);

template <class Token>
auto async_tls_handshake(AnyStream& stream, boost::beast::role_type role, Token&& token) {
    return boost::asio::async_initiate<Token, void(boost::beast::error_code)>(
        [](DoneHandler handler, AnyStream* s, boost::beast::role_type r) { start_tls_handshake(*s, r, std::move(handler)); },
        token, &stream, role);
}

}  // namespace kestrova::engine::net
