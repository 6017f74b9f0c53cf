// A match played on the server and followed by two clients' netcode: every
// confirmed state is the server's, offline replay of the inputs gives the
// server's end, lost and late messages are mended, and campaign matches
// travel as deltas.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "core/arena/setup.hpp"
#include "core/modes/match_step.hpp"
#include "match_fixture.hpp"
#include "protocol/hash.hpp"

namespace kestrova::server {
namespace {

using namespace testing;

// Random inputs for 1,200 steps, then none until the match is over: each
// step the two netcodes hold the server's state, and the inputs as the
// server took them, replayed on the match made from its seed, end where it
// ended.
TEST(MatchPlay, ConfirmedStatesAreTheServersAndReplayOffline) {
    Table t(classic_to_one_win());
    t.ana->send(cm::Start{});
    for (Member* p : {&t.ana, &t.bia}) {
        const auto view = (*p)->next<sm::Room>().room;
        ASSERT_EQ(view.status, protocol::RoomStatus::Playing);
        EXPECT_EQ(view.members[0].slot, 0);
        EXPECT_EQ(view.members[1].slot, 1);
    }
    EXPECT_EQ(t.ana.begin(), 0);
    EXPECT_EQ(t.bia.begin(), 1);
    ASSERT_EQ(t.ana.newest_bytes(), protocol::encode_full_state(t.server_game()));

    std::uint64_t rng = 7;
    std::vector<std::array<std::uint8_t, 2>> timeline;  // the inputs in force at each step
    for (std::uint32_t step = 1;; ++step) {
        ASSERT_LT(step, 20'000u) << "the match never ended";
        const bool random = step <= 1200;
        bool sent = t.ana.press(random ? sometimes(rng, t.ana.input) : 0);
        sent |= t.bia.press(random ? sometimes(rng, t.bia.input) : 0);
        // The inputs are in before the step that takes them.
        if (sent) t.ana->sync(), t.bia->sync();
        timeline.push_back({t.ana.input, t.bia.input});
        t.f.server->advance_steps(1);
        const MatchInfo server = t.f.server->last_match(t.code).value();
        const auto bytes = protocol::encode_full_state(server.game);
        for (Member* p : {&t.ana, &t.bia}) {
            EXPECT_EQ(p->take().frame, server.game.total_steps);
            ASSERT_EQ(p->newest_bytes(), bytes) << "step " << step;
        }
        if (server.over) break;
    }
    const MatchInfo end = t.f.server->last_match(t.code).value();
    EXPECT_EQ(end.game.phase.kind, core::PhaseKind::MatchOver);
    EXPECT_EQ(end.hash, protocol::fnv1a_32(protocol::encode_full_state(end.game)));

    core::MatchSetup setup;
    setup.rules = t.view.settings.rules;
    setup.map = t.view.settings.map;
    setup.mode = t.view.settings.mode;
    setup.players = 2;
    core::Game replay = core::new_match(setup, end.seed);
    for (const auto& inputs : timeline) {
        core::set_input(replay, 0, inputs[0]);
        core::set_input(replay, 1, inputs[1]);
        core::step(replay);
        replay.events.clear();
    }
    EXPECT_EQ(protocol::fnv1a_32(protocol::encode_full_state(replay)), end.hash);
}

// The same kind of match through lossy, late, swapped and doubled state
// messages, the clients reading them only once the server is done: each
// client's newest confirmed state is the server's again within a whole
// state's interval of every difference, and is the server's at the end.
TEST(MatchPlay, LostAndLateStatesAreMended) {
    Table t(classic_to_one_win());
    FaultKnobs knobs;
    knobs.drop = 0.2;
    knobs.reorder = 3;
    knobs.duplicate = 0.3;
    knobs.delay = std::chrono::milliseconds(100);
    knobs.jitter = std::chrono::milliseconds(100);
    for (const Member* p : {&t.ana, &t.bia}) ASSERT_TRUE(t.f.server->set_faults(t.link(*p), knobs));
    t.start();

    std::map<std::uint32_t, std::vector<std::uint8_t>> history;  // the server's state by step
    history[0] = protocol::encode_full_state(t.server_game());
    std::uint64_t rng = 11;
    for (std::uint32_t step = 1;; ++step) {
        ASSERT_LT(step, 20'000u) << "the match never ended";
        t.ana.press(step <= 1200 ? sometimes(rng, t.ana.input) : 0);
        t.bia.press(step <= 1200 ? sometimes(rng, t.bia.input) : 0);
        t.f.server->advance_steps(1);
        const MatchInfo server = t.f.server->last_match(t.code).value();
        history[server.game.total_steps] = protocol::encode_full_state(server.game);
        if (server.over) break;
    }
    const std::uint32_t last = history.rbegin()->first;
    for (Member* p : {&t.ana, &t.bia}) {
        SCOPED_TRACE(p == &t.ana ? "Ana" : "Bia");
        std::uint32_t agreed = 0, widest = 0;  // the last step it held the server's state at; the widest gap
        std::map<std::uint32_t, int> seen;     // how often each step's state came
        for (;;) {
            const protocol::ServerMsg msg = (*p)->next_msg();
            if (const auto* room = std::get_if<sm::Room>(&msg)) {
                EXPECT_EQ(room->room.status, protocol::RoomStatus::Lobby);
                break;
            }
            ++seen[p->feed(msg).frame];
            const std::uint32_t frame = p->sync.server_states.back().frame;
            ASSERT_TRUE(history.count(frame));
            if (p->newest_bytes() == history[frame]) agreed = frame;
            widest = std::max(widest, frame - agreed);
        }
        EXPECT_LE(widest, kWholeEvery);
        // The knobs did act: steps whose state never came, and states that came twice.
        EXPECT_LT(seen.size(), std::size_t(last) * 9 / 10);
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const auto& e) { return e.second > 1; }));
        EXPECT_EQ(p->sync.server_states.back().frame, last);
        EXPECT_EQ(p->newest_bytes(), history[last]);
    }
}

// A boss arena of the carried campaign: whole states after the first go as
// deltas against each link's key state, and a delta spoilt on the way makes
// the client ask once for the whole state, which comes as a snapshot.
TEST(MatchPlay, CampaignMatchesTravelAsDeltas) {
    Table t(classic_settings());
    ASSERT_FALSE(t.f.server->start_stage_match(t.code, "sumida")) << "no such stage";
    ASSERT_TRUE(t.f.server->start_stage_match(t.code, "perfuratriz"));
    for (Member* p : {&t.ana, &t.bia}) {
        (*p)->next<sm::Room>();
        p->begin();
    }
    ASSERT_EQ(t.server_game().mode, core::Mode::Campaign);

    std::map<std::size_t, int> kinds;
    for (int i = 0; i < 3 * int(kWholeEvery); ++i) {
        t.f.server->advance_steps(1);
        const auto server = protocol::encode_full_state(t.server_game());
        for (Member* p : {&t.ana, &t.bia}) {
            const Taken got = p->take();
            ++kinds[got.kind];
            EXPECT_FALSE(got.asked);
            ASSERT_EQ(p->newest_bytes(), server) << "step " << i;
        }
    }
    EXPECT_EQ(kinds[5], 0) << "no snapshot after the first";
    EXPECT_GE(kinds[15], 6) << "a whole state at least every " << kWholeEvery << " steps, as a delta";

    // A delta against Ana's key state whose check does not hold.
    sm::Delta spoilt;
    spoilt.frame = t.server_game().total_steps + 1;
    spoilt.base = t.ana.sync.key_frame;
    spoilt.check = protocol::fnv1a_32(*t.ana.sync.key_bytes) + 1;
    spoilt.patch = protocol::make_delta(*t.ana.sync.key_bytes, *t.ana.sync.key_bytes);
    ASSERT_TRUE(t.f.server->push(t.link(t.ana), spoilt));
    ASSERT_TRUE(t.f.server->push(t.link(t.ana), spoilt));
    EXPECT_TRUE(t.ana.take().asked);
    EXPECT_FALSE(t.ana.take().asked) << "asked once";
    t.ana->sync();
    t.f.server->advance_steps(1);
    EXPECT_EQ(t.ana.take().kind, 5u) << "the answer is a snapshot";
    EXPECT_NE(t.bia.take().kind, 5u);
    t.steps(2);
}

// The server's own clock steps the match: state messages come, one step
// after another.
TEST(MatchPlay, TheSteadyClockPlaysTheMatch) {
    Table t(classic_to_one_win(), GameServerOptions{});
    t.start();
    std::uint32_t frame = 0;
    for (int i = 0; i < 30; ++i) {
        const Taken got = t.ana.take();
        EXPECT_GT(got.frame, frame);
        frame = got.frame;
    }
}

}  // namespace
}  // namespace kestrova::server
