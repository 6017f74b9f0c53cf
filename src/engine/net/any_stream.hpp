#pragma once
// A connected byte stream, plain TCP or TLS over TCP, behind one type. Beast's
// websocket and HTTP operations and the coroutines around them instantiate a
// great deal of code for each stream type they run over; over this one type
// they are instantiated once for both kinds, and each kind's own operations
// once, in its own file, for one type-erased handler.
//
// Used by the websocket worker and the loopback peers.

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <utility>

#include <boost/asio/any_completion_handler.hpp>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/role.hpp>

namespace kestrova::engine::net {

// The first few non-empty buffers of a buffer sequence. Reading or writing
// "some" bytes may take fewer than the whole sequence, and every caller of
// such an operation loops, so a longer sequence is served in several calls.
template <class Buffer>
struct BufferRun {
    std::array<Buffer, 8> items{};
    std::size_t count = 0;

    template <class Buffers>
    static BufferRun of(const Buffers& buffers) {
        BufferRun run;
        for (auto it = boost::asio::buffer_sequence_begin(buffers);
             it != boost::asio::buffer_sequence_end(buffers) && run.count < run.items.size(); ++it) {
            Buffer b(*it);
            if (b.size() != 0) run.items[run.count++] = b;
        }
        return run;
    }
    const Buffer* begin() const { return items.data(); }
    const Buffer* end() const { return items.data() + count; }
};

using IoHandler = boost::asio::any_completion_handler<void(boost::beast::error_code, std::size_t)>;
using DoneHandler = boost::asio::any_completion_handler<void(boost::beast::error_code)>;

// What each kind of stream provides.
class StreamKind {
public:
    virtual ~StreamKind() = default;
    virtual boost::asio::any_io_executor executor() = 0;
    virtual boost::asio::ip::tcp::socket& socket() = 0;
    // The TCP stream's own time limit on each operation.
    virtual void expires_after(std::chrono::steady_clock::duration limit) = 0;
    virtual void expires_never() = 0;
    virtual void read_some(BufferRun<boost::asio::mutable_buffer> buffers, IoHandler handler) = 0;
    virtual void write_some(BufferRun<boost::asio::const_buffer> buffers, IoHandler handler) = 0;
    // Closes the socket at once: pending operations end with an error.
    virtual void close() = 0;
    // How a websocket ends the stream after its close handshake.
    virtual void teardown(boost::beast::role_type role, boost::beast::error_code& ec) = 0;
    virtual void async_teardown(boost::beast::role_type role, DoneHandler handler) = 0;
};

class AnyStream {
public:
    using executor_type = boost::asio::any_io_executor;

    explicit AnyStream(std::unique_ptr<StreamKind> kind) : kind_(std::move(kind)) {}

    executor_type get_executor() { return kind_->executor(); }
    boost::asio::ip::tcp::socket& socket() { return kind_->socket(); }
    void expires_after(std::chrono::steady_clock::duration limit) { kind_->expires_after(limit); }
    void expires_never() { kind_->expires_never(); }
    void close() { kind_->close(); }
    StreamKind& kind() { return *kind_; }

    template <class MutableBuffers, class Token>
    auto async_read_some(const MutableBuffers& buffers, Token&& token) {
        return boost::asio::async_initiate<Token, void(boost::beast::error_code, std::size_t)>(
            [](IoHandler handler, StreamKind* kind, BufferRun<boost::asio::mutable_buffer> run) {
                kind->read_some(run, std::move(handler));
            },
            token, kind_.get(), BufferRun<boost::asio::mutable_buffer>::of(buffers));
    }

    template <class ConstBuffers, class Token>
    auto async_write_some(const ConstBuffers& buffers, Token&& token) {
        return boost::asio::async_initiate<Token, void(boost::beast::error_code, std::size_t)>(
            [](IoHandler handler, StreamKind* kind, BufferRun<boost::asio::const_buffer> run) {
                kind->write_some(run, std::move(handler));
            },
            token, kind_.get(), BufferRun<boost::asio::const_buffer>::of(buffers));
    }

private:
    std::unique_ptr<StreamKind> kind_;
};

// Found by Beast's close_socket and the websocket's teardown, by argument
// lookup.
inline void beast_close_socket(AnyStream& stream) { stream.close(); }

inline void teardown(boost::beast::role_type role, AnyStream& stream, boost::beast::error_code& ec) {
    stream.kind().teardown(role, ec);
}

template <class Handler>
void async_teardown(boost::beast::role_type role, AnyStream& stream, Handler&& handler) {
    stream.kind().async_teardown(role, DoneHandler(std::forward<Handler>(handler)));
}

// A plain TCP stream; the socket is connected.
AnyStream plain_stream(boost::asio::ip::tcp::socket socket);

}  // namespace kestrova::engine::net
