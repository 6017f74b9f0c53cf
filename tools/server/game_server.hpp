#pragma once
// Our game server: the far end of the client's link. It greets clients,
// gives each a seat it can take back after a drop, keeps rooms by their
// four-letter code, plays each room's match and, when asked, misbehaves
// toward a client in every way the client must survive. One program serves
// it on a loopback port; tests run it in-process on a free port, over TLS
// with a test authority.
//
// The peer's thread runs the links' handlers; one lock guards the server's
// state, which a clock of its own visits for the time-outs and the matches'
// steps. Each playing room steps on one of a few threads of its own, outside
// that lock under its match's own, so links are heard while rooms step. Tests
// drive a manual clock instead, and step the matches by hand.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/game.hpp"
#include "peer/server.hpp"
#include "protocol/server_msg.hpp"
#include "server/accounts.hpp"
#include "server/faults.hpp"
#include "server/room.hpp"
#include "server/tickets.hpp"

namespace kestrova::server {

// The websocket path of the game.
inline constexpr std::string_view kGamePath = "/ws";
// Nothing heard for this long ends a link; a client pings every second.
inline constexpr double kIdleSecs = 10.0;
// How long a member's seat waits for it after a drop.
inline constexpr double kSeatWaitSecs = 60.0;
// A squad member sent to play its ranked match on another server: how long
// its seat in the squad's room waits for it to come back.
inline constexpr double kAwaySecs = 20 * 60.0;
// A member's link still open but silent this long may be taken over by a
// hello with its seat: a client that lost its link comes back no sooner.
inline constexpr double kSilentSecs = 0.5;
// The longest text a client message may carry (a map's body aside).
inline constexpr std::size_t kMaxText = 256;
// A match steps this often a second, on a steady clock.
inline constexpr int kStepsPerSecond = 60;
// A clock that woke late catches up this many steps at most; the rest of
// its debt is let go, so a stalled server does not race its matches.
inline constexpr std::uint32_t kMaxCatchUp = 15;

using LinkId = std::uint64_t;

// A community level a room may play by its code: the web service holds them
// in the product; this server is handed them at its start.
struct CommunityLevel {
    std::string code;
    std::string body;  // the map's text
    std::string name;
    std::optional<std::string> author;
};

struct GameServerOptions {
    std::uint16_t port = 0;  // 0: a free port
    std::string bind = "127.0.0.1";
    std::optional<peer::TlsIdentity> tls;     // none: plain ws
    std::shared_ptr<AccountStore> accounts;   // none: no accounts
    // Rooms at once, counted as four-player rooms: a room weighs the
    // players its match may hold (a 32-player battle royale counts eight).
    std::size_t max_rooms = 64;
    std::size_t max_links = 256;
    // One address's share: of the rooms, counted as max_rooms counts them,
    // and of the links (0: no share of its own).
    std::size_t max_rooms_per_address = 16;
    std::size_t max_links_per_address = 64;
    // A client that stops reading while its match streams on would have the
    // server keep its messages without end: past this many bytes waiting to
    // leave, its link is cut (its seat waits for it, as after any drop).
    std::size_t max_unsent = std::size_t(8) << 20;
    FaultKnobs faults;  // every link's knobs from its start
    std::vector<CommunityLevel> levels;
    std::uint64_t fault_seed = 0;
    // A test's clock, moved only by advance(), whose matches step only by
    // advance_steps(); otherwise the steady clock.
    bool manual_clock = false;
    // Threads the rooms step on; 0: one a core, but one for the links.
    std::size_t step_threads = 0;
    // A test's shorter time-out for a silent link.
    double idle_secs = kIdleSecs;
    // Bots play the people's seats of campaign levels: unattended runs of
    // a co-op campaign reach each level's end.
    bool campaign_pilot = false;
    // No campaign rooms: a campaign room asked for is refused.
    bool no_campaign = false;
    // The campaign content fingerprint its co-op states carry instead of the
    // content's own (a server whose levels differ from a client's).
    std::optional<std::uint64_t> campaign_fingerprint;
    // How many queued players make a ranked match.
    std::size_t ranked_size = 2;
    // The server a ranked match is played on, when not this one.
    std::optional<std::string> redirect_to;
    // Shared with another server in this process; none: its own.
    std::shared_ptr<TicketStore> tickets;
    // A test's rules for its ranked matches (short ones) instead of the
    // mode's defaults; a squads' match still plays teams of four.
    std::optional<core::Rules> ranked_rules;
};

// A room's newest match: the one it plays, or the last one it played.
struct MatchInfo {
    core::Game game;  // after its last step, without that step's events
    std::uint64_t seed = 0;
    std::uint32_t hash = 0;  // FNV-1a 32 of the state's whole encoding
    bool over = false;
};

struct LinkInfo {
    LinkId id = 0;
    bool welcomed = false;
    std::optional<SeatId> seat;
    std::optional<std::string> name;
    std::optional<std::int64_t> account;
    std::optional<std::string> room;
    // The modes its seat waits for in the ranked queue (ascending); empty
    // when not queued.
    std::vector<core::Mode> queued;
};

// The open files a server with these options may hold at once.
std::size_t files_needed(const GameServerOptions& options);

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
    // The account signed out of every device: its links end (the tokens
    // they said hello with are gone), out of the ranked queue with them.
    void sign_out(std::int64_t account);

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
    // Steps every room that plays n times, as n ticks of the match clock.
    void advance_steps(std::uint32_t n);
    std::optional<MatchInfo> last_match(std::string_view code) const;
    // Plays the room's match on a stage of the carried campaign, with its
    // members as the party (campaign rooms come with the co-operative
    // campaign). False for a room not in its lobby or a stage not found.
    bool start_stage_match(std::string_view code, std::string_view stage);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace kestrova::server
