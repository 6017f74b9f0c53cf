#pragma once
// A hostile client of raw bytes over loopback TCP, for what no well-behaved
// client sends: links that never speak, requests trickled a byte at a time,
// malformed upgrades, floods of frames never read. Plain TCP only: it
// attacks a server's plain transport, which serves the same code as TLS
// once the handshake is done. Every wait is bounded.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrova::testing {

class RawLink {
public:
    // Connects to 127.0.0.1:port, from another loopback address when given
    // (127.0.0.2 ...: the server counts it as another address). A receive
    // buffer, when given, is set before connecting: a small one makes a
    // client that stops reading felt sooner.
    explicit RawLink(std::uint16_t port, const char* from = nullptr, int receive_buffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) throw std::runtime_error("no socket: " + std::string(std::strerror(errno)));
        if (receive_buffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
        if (from) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &local.sin_addr);
            if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) fail("bind");
        }
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) fail("connect");
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~RawLink() { close(); }
    RawLink(const RawLink&) = delete;
    RawLink& operator=(const RawLink&) = delete;

    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    // Writes all of it, waiting at most `patience` for room; false when the
    // link ended or stayed full.
    bool send(std::string_view bytes, std::chrono::milliseconds patience = std::chrono::seconds(5)) {
        const auto until = std::chrono::steady_clock::now() + patience;
        while (!bytes.empty()) {
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                bytes.remove_prefix(std::size_t(n));
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, int(left.count()));
        }
        return true;
    }

    // What arrives until `patience` passes, the link ends or `enough` bytes
    // came.
    std::string read_for(std::chrono::milliseconds patience, std::size_t enough = std::string::npos) {
        std::string out;
        const auto until = std::chrono::steady_clock::now() + patience;
        for (bool first = true; out.size() < enough; first = false) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0 && !first) break;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, int(std::max<long>(0, left.count()))) <= 0) break;
            char buf[4096];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) {
                ended_ = true;
                break;
            }
            out.append(buf, std::size_t(n));
        }
        return out;
    }

    // An HTTP answer's head (up to its blank line), within the patience.
    std::string read_head(std::chrono::milliseconds patience = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + patience;
        while (received_.find("\r\n\r\n") == std::string::npos && !ended_) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            received_ += read_for(left, received_.size() + 1);
        }
        const auto end = received_.find("\r\n\r\n");
        if (end == std::string::npos) return std::exchange(received_, {});
        std::string head = received_.substr(0, end + 4);
        received_.erase(0, end + 4);
        return head;
    }

    // What read_head read past the head it gave.
    std::string rest() { return std::exchange(received_, {}); }

    // Whether the server ended the link within the patience; what it sent
    // meanwhile is read and dropped.
    bool ended_within(std::chrono::milliseconds patience) {
        const auto until = std::chrono::steady_clock::now() + patience;
        for (bool first = true; !ended_; first = false) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0 && !first) return false;
            if (read_for(left).empty() && !ended_ && left.count() <= 0) return false;
        }
        return true;
    }
    // Without waiting: whether the server has ended the link by now.
    bool ended_now() { return ended_within(std::chrono::milliseconds(0)); }

    int fd() const { return fd_; }

private:
    [[noreturn]] void fail(const char* what) {
        const std::string why = std::strerror(errno);
        close();
        throw std::runtime_error(std::string(what) + ": " + why);
    }

    int fd_ = -1;
    bool ended_ = false;
    std::string received_;  // read past an answer's head
};

// An upgrade to a websocket at `path` with that key.
inline std::string ws_upgrade(std::string_view path, std::string_view key = "dGhlIHNhbXBsZSBub25jZQ==") {
    return "GET " + std::string(path) +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: " +
           std::string(key) + "\r\n\r\n";
}

// One final frame from a client (masked, as a client must), with the shortest
// length form.
inline std::string client_frame(std::uint8_t opcode, std::string_view payload) {
    std::string f(1, char(0x80 | opcode));
    const std::uint64_t n = payload.size();
    if (n < 126) {
        f += char(0x80 | n);
    } else if (n < 65536) {
        f += char(0x80 | 126);
        f += char(n >> 8);
        f += char(n & 0xFF);
    } else {
        f += char(0x80 | 127);
        for (int shift = 56; shift >= 0; shift -= 8) f += char((n >> shift) & 0xFF);
    }
    const char mask[4] = {0x12, 0x34, 0x56, 0x78};
    f.append(mask, 4);
    for (std::size_t i = 0; i < payload.size(); ++i) f += char(payload[i] ^ mask[i % 4]);
    return f;
}

// The payloads of the whole frames a server sent (unmasked), taken off the
// front of `bytes`; a frame still coming stays there. Close frames count too.
inline std::vector<std::string> server_frames(std::string& bytes) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (;;) {
        if (bytes.size() - at < 2) break;
        std::uint64_t n = std::uint8_t(bytes[at + 1]) & 0x7F;
        std::size_t head = 2;
        if (n == 126 || n == 127) {
            const std::size_t width = n == 126 ? 2 : 8;
            if (bytes.size() - at < 2 + width) break;
            n = 0;
            for (std::size_t i = 0; i < width; ++i) n = (n << 8) | std::uint8_t(bytes[at + 2 + i]);
            head += width;
        }
        if (bytes.size() - at - head < n) break;
        out.push_back(bytes.substr(at + head, std::size_t(n)));
        at += head + std::size_t(n);
    }
    bytes.erase(0, at);
    return out;
}

inline int http_status(std::string_view head) {
    if (head.size() < 12 || !head.starts_with("HTTP/1.")) return 0;
    return std::atoi(std::string(head.substr(9, 3)).c_str());
}

// The soft limit on open files raised to the hard one while it lives, for a
// test that opens thousands of links; the limit it had comes back after.
class ManyFiles {
public:
    ManyFiles() {
        ::getrlimit(RLIMIT_NOFILE, &before_);
        rlimit raised = before_;
        raised.rlim_cur = before_.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &raised);
    }
    ~ManyFiles() { ::setrlimit(RLIMIT_NOFILE, &before_); }
    ManyFiles(const ManyFiles&) = delete;
    ManyFiles& operator=(const ManyFiles&) = delete;
    // Whether `n` more files fit under the limit now.
    static bool room_for(std::size_t n) {
        rlimit now{};
        ::getrlimit(RLIMIT_NOFILE, &now);
        return now.rlim_cur == RLIM_INFINITY || now.rlim_cur >= n + 256;
    }

private:
    rlimit before_{};
};

}  // namespace kestrova::testing
