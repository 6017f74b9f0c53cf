#pragma once
// Our game server: the far end of the client's link. It greets clients,
// gives each a seat it can take back after a drop, keeps rooms by their
// four-letter code and, when asked, misbehaves toward a client in every way
// the client must survive. One program serves it on a loopback port; tests
// run it in-process on a free port, over TLS with a test authority.
//
// The peer's thread runs the links' handlers; one lock guards the server's
// whole state, which a clock of its own (or a test's manual clock) visits
// for the time-outs.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "peer/server.hpp"
#include "protocol/server_msg.hpp"
#include "server/accounts.hpp"
#include "server/faults.hpp"
#include "server/room.hpp"

namespace kestrova::server {

// The websocket path of the game.
inline constexpr std::string_view kGamePath = "/ws";
// Nothing heard for this long ends a link; a client pings every second.
inline constexpr double kIdleSecs = 10.0;
// How long a member's seat waits for it after a drop.
inline constexpr double kSeatWaitSecs = 60.0;
// A member's link still open but silent this long may be taken over by a
// hello with its seat: a client that lost its link comes back no sooner.
inline constexpr double kSilentSecs = 0.5;
// The longest text a client message may carry (a map's body aside).
inline constexpr std::size_t kMaxText = 256;

using LinkId = std::uint64_t;

struct GameServerOptions {
    std::uint16_t port = 0;  // 0: a free port
    std::string bind = "127.0.0.1";
    std::optional<peer::TlsIdentity> tls;     // none: plain ws
    std::shared_ptr<AccountStore> accounts;   // none: no accounts
    std::size_t max_rooms = 64;
    std::size_t max_links = 256;
    FaultKnobs faults;  // every link's knobs from its start
    std::uint64_t fault_seed = 0;
    // A test's clock, moved only by advance(); otherwise the steady clock.
    bool manual_clock = false;
};

struct LinkInfo {
    LinkId id = 0;
    bool welcomed = false;
    std::optional<SeatId> seat;
    std::optional<std::string> name;
    std::optional<std::int64_t> account;
    std::optional<std::string> room;
};

class GameServer {
public:
    explicit GameServer(GameServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Listens and serves. Fails (an exception) when the address cannot be
    // bound.
    void start();
    // "<scheme>://<host>:<port>/ws"; without a scheme, the one it serves.
    std::string url(std::string_view scheme) const;
    std::string url() const;
    std::uint16_t port() const;
    // The web server under the game, for routes beside it.
    peer::Server& peer();
    // A `Closing` ServerShutdown and a close frame to every link; waits,
    // boundedly, for the clients to answer; then stops.
    void shutdown();
    // Stops at once: links end without a word.
    void stop();

    // ---- test hooks ----
    std::vector<Room> rooms() const;
    std::vector<LinkInfo> links() const;
    // Replaces a link's knobs; false for a link that is not open.
    bool set_faults(LinkId link, const FaultKnobs& knobs);
    // Sends a message as the server would (a state message through the
    // link's knobs); false for a link that is not open.
    bool push(LinkId link, const protocol::ServerMsg& msg);
    // New handshakes are left unanswered while on.
    void set_stall(bool on);
    // Moves the manual clock on and runs what falls due.
    void advance(double seconds);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace kestrova::server
