#include "engine/net/any_stream.hpp"

#include <boost/asio/bind_executor.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/teardown.hpp>

namespace kestrova::engine::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;

class PlainKind final : public StreamKind {
public:
    explicit PlainKind(asio::ip::tcp::socket socket) : stream_(std::move(socket)) {}

    asio::any_io_executor executor() override { return stream_.get_executor(); }
    asio::ip::tcp::socket& socket() override { return stream_.socket(); }
    void expires_after(std::chrono::steady_clock::duration limit) override { stream_.expires_after(limit); }
    void expires_never() override { stream_.expires_never(); }
    void read_some(BufferRun<asio::mutable_buffer> buffers, IoHandler handler) override {
        stream_.async_read_some(buffers, on_stream(std::move(handler)));
    }
    void write_some(BufferRun<asio::const_buffer> buffers, IoHandler handler) override {
        stream_.async_write_some(buffers, on_stream(std::move(handler)));
    }
    void close() override { beast::close_socket(stream_); }
    // A plain websocket ends as Beast ends one over TCP: it shuts down its
    // sending side and reads until the other side has closed.
    void teardown(beast::role_type role, beast::error_code& ec) override {
        beast::websocket::teardown(role, stream_.socket(), ec);
    }
    void async_teardown(beast::role_type role, DoneHandler handler) override {
        beast::websocket::async_teardown(role, stream_.socket(), on_stream(std::move(handler)));
    }

private:
    // Every operation completes on the stream's own executor, which is the
    // one its callers run on: Beast posts completions with a requirement
    // (never blocking) that a type-erased handler's executor lacks.
    template <class Handler>
    asio::executor_binder<Handler, asio::any_io_executor> on_stream(Handler handler) {
        return asio::bind_executor(stream_.get_executor(), std::move(handler));
    }

    beast::tcp_stream stream_;
};

}  // namespace

AnyStream plain_stream(asio::ip::tcp::socket socket) {
    return AnyStream(std::make_unique<PlainKind>(std::move(socket)));
}

}  // namespace kestrova::engine::net
