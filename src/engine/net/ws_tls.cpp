/*
 * Runs the client's TLS handshake over a connected socket and hands the resulting stream to serve.
 * The order matters: the authorities and verify mode go on the context before the stream is made
 * from it, and the expected host goes on the stream before the handshake that checks it.
 */
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl/context.hpp>

#include "engine/net/any_stream_tls.hpp"
#include "engine/net/tls_trust.hpp"
#include "engine/net/ws_serve.hpp"

namespace kestrova::engine::net::ws_detail {
namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;

// Checks the peer's name against its certificate: a DNS name, or an address
// when the host is written as one.
void verify_host(SSL* ssl, const std::string& host) {
    boost::system::error_code ec;
    asio::ip::make_address(host, ec);
    // A host that parses as an address sends no server name, since that TLS extension carries DNS
    // names only.
    if (!ec) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str());
    } else {
        SSL_set_tlsext_host_name(ssl, host.c_str());
        SSL_set1_host(ssl, host.c_str());
    }
}

}  // namespace

asio::awaitable<void> serve_tls(asio::ip::tcp::socket socket, Worker& w, asio::steady_timer& wake,
                                std::optional<std::string>& error) {
    ssl::context tls(ssl::context::tls_client);
    trust_system_authorities(tls.native_handle());
    if (!w.options.extra_ca_file.empty()) {
        auto trusted = trust_extra_authorities(tls.native_handle(), w.options.extra_ca_file);
        // An extra authority file that fails to load ends the attempt instead of going on without
        // it.
        if (!trusted) {
            error = trusted.error();
            co_return;
        }
    }
    tls.set_verify_mode(ssl::verify_peer);
    AnyStream stream = tls_stream(std::move(socket), tls);
    verify_host(tls_handle(stream), w.address.host);
    // Limits the TLS handshake alone; serve lifts it again.
    stream.expires_after(w.options.open_timeout);
    auto [hec] = co_await async_tls_handshake(stream, boost::beast::role_type::client, use_tuple);
    if (hec) {
        error = hec.message();
        co_return;
    }
    co_await serve(std::move(stream), w, wake, error);
}

}  // namespace kestrova::engine::net::ws_detail
