#pragma once
// A loopback TCP forwarder in front of one link, so that a script can cut
// the link as a lost network does: no close frame, the sockets simply shut,
// or stay open with nothing passing.
// It listens on 127.0.0.1, takes one connection and copies bytes both ways
// to the target until either side ends or cut() is called.

#include <cstdint>
#include <memory>
#include <string>

namespace kestrova::pad_relay {

class CutProxy {
public:
    // Listens on `listen_port` (0: any free one). Throws std::runtime_error
    // when nothing can listen.
    CutProxy(std::string host, std::uint16_t port, std::uint16_t listen_port = 0);
    ~CutProxy();
    CutProxy(const CutProxy&) = delete;
    CutProxy& operator=(const CutProxy&) = delete;

    std::uint16_t port() const;
    // Shuts both sockets at once, whatever is still on its way.
    void cut();
    // Stops passing bytes on while both sockets stay open, as a network
    // that went away without a word: only the far end's read time-out can
    // tell. The forwarder shuts them when cut or when it goes.
    void stall();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kestrova::pad_relay
