#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/net/tls_trust.hpp"
#include "engine/net/ws_halves.hpp"

namespace kestrova::engine::net::ws_detail {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// Once the websocket close handshake is done, the TLS shutdown after it only
// adds a way to fail (the peer's close frame arriving after our close_notify)
// that would replace the real reason the link ended. So a TLS link ends by
// closing its socket.
struct TlsStream : beast::ssl_stream<beast::tcp_stream> {
    using beast::ssl_stream<beast::tcp_stream>::ssl_stream;
};

void close_socket(TlsStream& stream) {
    beast::error_code ignored;
    auto& socket = beast::get_lowest_layer(stream).socket();
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

[[maybe_unused]] void teardown(beast::role_type, TlsStream& stream, beast::error_code& ec) {
    close_socket(stream);
    ec = {};
}

template <class Handler>
void async_teardown(beast::role_type, TlsStream& stream, Handler&& handler) {
    close_socket(stream);
    asio::post(stream.get_executor(), beast::bind_front_handler(std::forward<Handler>(handler), beast::error_code{}));
}

// Checks the peer's name against its certificate: a DNS name, or an address
// when the host is written as one.
void verify_host(SSL* ssl, const std::string& host) {
    beast::error_code ec;
    asio::ip::make_address(host, ec);
    if (!ec) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str());
    } else {
        SSL_set_tlsext_host_name(ssl, host.c_str());
        SSL_set1_host(ssl, host.c_str());
    }
}

}  // namespace

asio::awaitable<void> serve_tls(beast::tcp_stream stream, Worker& w, asio::steady_timer& wake,
                                std::optional<std::string>& error) {
    ssl::context tls(ssl::context::tls_client);
    trust_system_authorities(tls.native_handle());
    if (!w.options.extra_ca_file.empty()) {
        auto trusted = trust_extra_authorities(tls.native_handle(), w.options.extra_ca_file);
        if (!trusted) {
            error = trusted.error();
            co_return;
        }
    }
    tls.set_verify_mode(ssl::verify_peer);
    beast::websocket::stream<TlsStream> ws(std::move(stream), tls);
    verify_host(ws.next_layer().native_handle(), w.address.host);
    beast::get_lowest_layer(ws).expires_after(w.options.open_timeout);
    auto [hec] = co_await ws.next_layer().async_handshake(ssl::stream_base::client, use_tuple);
    if (hec) {
        error = hec.message();
        co_return;
    }
    co_await handshake_and_serve(ws, w, wake, error);
}

}  // namespace kestrova::engine::net::ws_detail
