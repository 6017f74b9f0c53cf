#include "engine/net/any_stream_tls.hpp"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include "base/check.hpp"

namespace kestrova::engine::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

class TlsKind final : public StreamKind {
public:
    TlsKind(tcp::socket socket, ssl::context& context) : stream_(beast::tcp_stream(std::move(socket)), context) {}

    asio::any_io_executor executor() override { return stream_.get_executor(); }
    tcp::socket& socket() override { return beast::get_lowest_layer(stream_).socket(); }
    void expires_after(std::chrono::steady_clock::duration limit) override {
        beast::get_lowest_layer(stream_).expires_after(limit);
    }
    void expires_never() override { beast::get_lowest_layer(stream_).expires_never(); }
    void read_some(BufferRun<asio::mutable_buffer> buffers, IoHandler handler) override {
        stream_.async_read_some(buffers, on_stream(std::move(handler)));
    }
    void write_some(BufferRun<asio::const_buffer> buffers, IoHandler handler) override {
        stream_.async_write_some(buffers, on_stream(std::move(handler)));
    }
    void close() override { beast::close_socket(beast::get_lowest_layer(stream_)); }
    // Once the websocket close handshake is done, a TLS shutdown after it
    // only adds a way to fail (the other side's close frame crossing our
    // close_notify) that would replace the real reason the link ended. So a
    // TLS link ends by closing its socket.
    void teardown(beast::role_type, beast::error_code& ec) override {
        cut();
        ec = {};
    }
    void async_teardown(beast::role_type, DoneHandler handler) override {
        cut();
        asio::post(stream_.get_executor(), beast::bind_front_handler(std::move(handler), beast::error_code{}));
    }

    SSL* handle() { return stream_.native_handle(); }
    void handshake(beast::role_type role, DoneHandler handler) {
        stream_.async_handshake(role == beast::role_type::client ? ssl::stream_base::client : ssl::stream_base::server,
                                on_stream(std::move(handler)));
    }

private:
    // Every operation completes on the stream's own executor, which is the
    // one its callers run on: Beast posts completions with a requirement
    // (never blocking) that a type-erased handler's executor lacks.
    template <class Handler>
    asio::executor_binder<Handler, asio::any_io_executor> on_stream(Handler handler) {
        return asio::bind_executor(stream_.get_executor(), std::move(handler));
    }

    void cut() {
        beast::error_code ignored;
        socket().shutdown(tcp::socket::shutdown_both, ignored);
        socket().close(ignored);
    }

    beast::ssl_stream<beast::tcp_stream> stream_;
};

TlsKind& tls_kind(AnyStream& stream) {
    auto* kind = dynamic_cast<TlsKind*>(&stream.kind());
    KESTROVA_CHECK(kind != nullptr, "not a TLS stream");
    return *kind;
}

}  // namespace

AnyStream tls_stream(tcp::socket socket, ssl::context& context) {
    return AnyStream(std::make_unique<TlsKind>(std::move(socket), context));
}

ssl_st* tls_handle(AnyStream& stream) { return tls_kind(stream).handle(); }

void start_tls_handshake(AnyStream& stream, beast::role_type role, DoneHandler handler) {
    tls_kind(stream).handshake(role, std::move(handler));
}

}  // namespace kestrova::engine::net
