#pragma once
// The real program (`WalkProgram`) against our web service mounted on our
// game server in the test process: one ephemeral loopback port over TLS
// signed by a test authority serves `/ws` and `/api/`, and the program is
// told of it as a player is (KESTROVA_SERVER, KESTROVA_CA_FILE). The
// service is seeded with the demo's players; the test reads its store, its
// codes and the server's links, moves the service's clock and sets its
// fault knobs. The answers come on the service's and the program's worker
// threads, so waits for them are bounded by the wall clock.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/walk/walk_program.hpp"
#include "core/game/rules.hpp"
#include "peer/test_ca.hpp"
#include "server/game_server.hpp"
#include "support/scratch_dir.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::testing {

class ServiceWalk : public WalkProgram {
  protected:
    // Set before SetUp: the demo's made-up players (0: none) and the
    // service's first clock reading (2027-01-15).
    std::size_t demo_players = 45;
    std::int64_t service_start = 1'800'000'000;
    bool log_requests = false;
    // While live_until waits, the program runs on the wall clock, so its own
    // waits (a link's next attempt, time-outs) are not stretched by slow
    // frames; otherwise one fixed step a frame, as the walk's keys go.
    bool live_on_wall_clock = false;
    // Set before SetUp: the game server's rules for its ranked matches
    // (short ones); none, the modes' own.
    std::optional<core::Rules> ranked_rules;
    // Runs once the service is up, before the program starts: a walk's
    // accounts and the switches that name them.
    virtual void seed() {}

    void SetUp() override;
    void TearDown() override;

    webservice::WebService& service() { return *service_; }
    server::GameServer& game_server() { return *game_server_; }
    // The last code the service sent to the address, or "".
    std::string code_for(const std::string& email) const;
    // The server's live links of an account.
    std::vector<server::LinkInfo> links_of(std::int64_t account) const;

    // Frames until `seen` holds, at most `limit` of wall-clock time; false
    // when it never did. A short pause between frames leaves the cores to
    // the threads the answer comes from.
    bool live_until(const std::function<bool()>& seen,
                    std::chrono::milliseconds limit = std::chrono::seconds(30));

    // Types into the text field open on the page (after the frame that
    // opened it, whose keys it drops) and waits for the field to hold the
    // text; false when it never did. A field that closes on its last
    // character (the codes) counts once it has closed.
    bool type(const std::string& text);

    // The game server gone, as a player's server is when it is stopped
    // (the service's store stays): nothing answers on its port.
    void stop_server();
    // Stopped if it runs, then started again on the same port, with the
    // same authority or, as a new `./server.sh` makes one, a new one that
    // replaces the old in the file the program was told to trust.
    void restart_server(bool new_authority);

    // The token as the program left it in protected storage.
    std::optional<std::string> stored_token() const;
    // The settings file's bytes ("" when there is none).
    std::string settings_bytes() const;

    std::string ca_file;

  private:
    void start_server(std::uint16_t port);

    ScratchDir ca_dir_;
    std::unique_ptr<peer::TestCa> ca_;
    std::unique_ptr<webservice::WebService> service_;
    std::unique_ptr<server::GameServer> game_server_;
    std::uint16_t port_ = 0;
};

}  // namespace kestrova::testing
