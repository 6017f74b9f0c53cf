/*
 * Forwards one loopback connection to a target from a single worker thread, and breaks it on
 * command. The constructor opens the listener and a pipe and then starts the thread; cut() and
 * stall() write one byte into the pipe, which wakes the thread's poll. The thread owns the two
 * connected sockets and closes them as it ends. The listener and the pipe belong to the object and
 * must outlive the thread.
 */
#include "pad_relay/cut_proxy.hpp"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace kestrova::pad_relay {
namespace {

// Tries the resolved addresses in order and keeps the first that connects. Returns -1 when the
// name does not resolve or no address connects; otherwise the caller closes the descriptor.
int connect_to(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd >= 0) {
        int one = 1;
        // Small messages go out at once instead of being gathered by Nagle's algorithm.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

// Copies what one side has to the other; false once the side ended.
bool pass(int from, int to) {
    std::array<char, 16384> buf;
    const ssize_t n = ::recv(from, buf.data(), buf.size(), 0);
    if (n <= 0) return false;
    for (ssize_t sent = 0; sent < n;) {
        // send() may take only part of the buffer, hence the loop. MSG_NOSIGNAL turns a closed far
        // side into an error here, where SIGPIPE would end the process.
        const ssize_t k = ::send(to, buf.data() + sent, std::size_t(n - sent), MSG_NOSIGNAL);
        if (k <= 0) return false;
        sent += k;
    }
    return true;
}

}  // namespace

struct CutProxy::Impl {
    static constexpr char kCut = 1, kStall = 2;
    std::string host;
    std::uint16_t target = 0;
    int listener = -1;
    std::uint16_t port = 0;
    // The thread reads wake[0]; cut() and stall() write to wake[1].
    int wake[2] = {-1, -1};
    std::thread thread;

    void run() {
        pollfd first[2] = {{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
        if (::poll(first, 2, -1) <= 0 || first[1].revents) return;
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) return;
        const int server = connect_to(host, target);
        if (server >= 0) {
            // Stalled, both sockets stay open and nothing is read or passed on.
            bool stalled = false;
            for (;;) {
                const short want = stalled ? 0 : POLLIN;
                pollfd fds[3] = {{client, want, 0}, {server, want, 0}, {wake[0], POLLIN, 0}};
                if (::poll(fds, 3, -1) < 0) break;
                if (fds[2].revents) {
                    char byte = 0;
                    // A stall keeps the loop going; any other byte, or a failed read, ends it.
                    if (::read(wake[0], &byte, 1) == 1 && byte == kStall) {
                        stalled = true;
                        continue;
                    }
                    break;
                }
                if (stalled) continue;
                // Any event counts, not just POLLIN: a hang-up or an error also leads to recv(),
                // which then reports the end.
                if (fds[0].revents && !pass(client, server)) break;
                if (fds[1].revents && !pass(server, client)) break;
            }
            ::shutdown(server, SHUT_RDWR);
            ::close(server);
        }
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
    }
};

CutProxy::CutProxy(std::string host, std::uint16_t port, std::uint16_t listen_port) : impl_(std::make_unique<Impl>()) {
    impl_->host = std::move(host);
    impl_->target = port;
    impl_->listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(listen_port);
    socklen_t len = sizeof addr;
    // A forwarder put back on the port of one just cut.
    const int reuse = 1;
    if (impl_->listener >= 0) ::setsockopt(impl_->listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    if (impl_->listener < 0 || ::bind(impl_->listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(impl_->listener, 1) != 0 ||
        ::getsockname(impl_->listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || ::pipe(impl_->wake) != 0) {
        // Copied before close(), which may change errno. The destructor does not run when the
        // constructor throws, so the listener is closed here.
        const std::string why = std::strerror(errno);
        if (impl_->listener >= 0) ::close(impl_->listener);
        throw std::runtime_error("no loopback forwarder: " + why);
    }
    // getsockname() has written the bound port into addr, so this is the real one even when port 0
    // was asked for.
    impl_->port = ntohs(addr.sin_port);
    // Started last, once the fields it reads are set. The raw pointer holds because the destructor
    // joins the thread before impl_ goes.
    impl_->thread = std::thread([m = impl_.get()] { m->run(); });
}

CutProxy::~CutProxy() {
    // Joins first, since the thread still polls the descriptors closed below.
    cut();
    ::close(impl_->listener);
    ::close(impl_->wake[0]);
    ::close(impl_->wake[1]);
}

std::uint16_t CutProxy::port() const { return impl_->port; }

void CutProxy::cut() {
    // After a first cut() the thread is joined, so a second call, such as the destructor's, does
    // nothing.
    if (!impl_->thread.joinable()) return;
    const char byte = Impl::kCut;
    [[maybe_unused]] const auto written = ::write(impl_->wake[1], &byte, 1);
    impl_->thread.join();
}

void CutProxy::stall() {
    if (!impl_->thread.joinable()) return;
    const char byte = Impl::kStall;
    [[maybe_unused]] const auto written = ::write(impl_->wake[1], &byte, 1);
}

}  // namespace kestrova::pad_relay
