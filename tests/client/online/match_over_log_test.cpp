// The online client's end-of-match line: only once the newest confirmed state
// is the match's end, naming its step and its state's hash, and once a match.
#include <gtest/gtest.h>

#include <string>

#include "base/log.hpp"
#include "client/online/match_over_log.hpp"
#include "client/online/online.hpp"
#include "engine/app/app.hpp"
#include "protocol/netcode.hpp"

namespace kestrova::client::online {
namespace {

// Everything but the phase and the step count keeps its defaults, so two states differ only in
// what a test changes, which is what the hash comparison relies on. The frame is the step count
// cut to 32 bits.
protocol::ServerState state(core::PhaseKind phase, std::uint64_t steps) {
    protocol::ServerState s;
    s.game.phase.kind = phase;
    s.game.total_steps = steps;
    s.frame = static_cast<std::uint32_t>(steps);
    return s;
}

// The search goes on one character after each hit, so overlapping hits count too. The needles used
// below end in a comma, which keeps "passo 20," from matching a longer number.
std::size_t lines_in(const std::string& log, const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++n;
    return n;
}

TEST(OnlineMatchOver, TheLineComesWithTheEndStateOnly) {
    protocol::NetSync sync = protocol::new_net_sync(0);
    EXPECT_FALSE(match_over_line(sync)) << "no state yet";
    sync.server_states.push_back(state(core::PhaseKind::Playing, 700));
    EXPECT_FALSE(match_over_line(sync));
    // The newest state is the one at the back. The Playing state stays in front of it and does not
    // hold the line up.
    sync.server_states.push_back(state(core::PhaseKind::MatchOver, 731));
    const auto line = match_over_line(sync);
    ASSERT_TRUE(line);
    // rfind from position 0 can match only at the start, so this tests the prefix. The size check
    // after it then leaves exactly eight characters for the hash.
    EXPECT_EQ(line->rfind("fim da partida online: passo 731, estado ", 0), 0u) << *line;
    EXPECT_EQ(line->size(), std::string("fim da partida online: passo 731, estado ").size() + 8) << "eight hex digits";
    // A full copy in which only the round differs. The step is still 731, so the two lines can
    // differ only through the hash.
    protocol::NetSync other = sync;
    other.server_states.back().game.round = 3;
    EXPECT_NE(match_over_line(other), line) << "another end state, another hash";
}

TEST(OnlineMatchOver, LoggedOnceAMatch) {
    engine::App app;
    app.insert_resource(OnlineSync{protocol::new_net_sync(0)});
    app.add_systems(engine::Update, log_online_match_over);
    // Puts a state straight into the sync, as if the server had sent it. The resource is fetched
    // on each call because the test later replaces the sync inside it.
    const auto push = [&](core::PhaseKind phase, std::uint64_t steps) {
        app.world().resource_mut<OnlineSync>()->sync.server_states.push_back(state(phase, steps));
    };
    log::begin_capture();
    // A frame with no state yet runs the system over an empty list, which must neither fail nor
    // log.
    app.update();
    push(core::PhaseKind::Playing, 10);
    app.update();
    push(core::PhaseKind::MatchOver, 20);
    app.update();
    // A second frame over the same end state must stay silent, and so must a later end state of
    // the same match, step 21 below. The system therefore has to remember the match, not the state
    // it logged.
    app.update();
    push(core::PhaseKind::MatchOver, 21);  // the end repeated
    app.update();
    // The new sync and a Playing state make the system ready to log again, so step 40 gets its own
    // line.
    app.world().resource_mut<OnlineSync>()->sync = protocol::new_net_sync(0);  // the next match
    push(core::PhaseKind::Playing, 1);
    app.update();
    push(core::PhaseKind::MatchOver, 40);
    app.update();
    const std::string log = log::end_capture();
    // Two lines in all, one for step 20 and one for step 40, which leaves none for the repeated
    // end at step 21.
    EXPECT_EQ(lines_in(log, "fim da partida online"), 2u) << log;
    EXPECT_EQ(lines_in(log, "passo 20,"), 1u);
    EXPECT_EQ(lines_in(log, "passo 40,"), 1u);
}

}  // namespace
}  // namespace kestrova::client::online
