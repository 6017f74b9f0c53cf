// One step of a room's match on the server, as its clock takes it: the
// people's inputs, the outer step (the bots' thinking with it), and each
// member's message of the step made and encoded: a four-player classic room
// of four members, and a 32-seat battle royale of eight members and 24 bots.
// And how many rooms one core steps at 60 steps a second, for the rooms a
// host opens alone with bots: a classic room of one person and three bots,
// a battle royale of one and 31.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/game/rng.hpp"
#include "core/maps/modes.hpp"
#include "server/match.hpp"

namespace {

using namespace kestrova;

struct Table {
    server::RoomMatch match;
    std::uint64_t rng = 1;
    std::size_t bytes = 0;  // sent in all
    std::size_t whole = 0;  // whole states among the messages
    std::size_t messages = 0;
};

Table table(core::Mode mode, std::size_t members, bool bots = false) {
    protocol::RoomSettings settings;
    settings.mode = mode;
    settings.rules = core::normalize_rules(core::default_rules(mode));
    settings.bots = bots || mode == core::Mode::BattleRoyale;
    settings.map = mode == core::Mode::BattleRoyale ? core::MapChoice{core::map_choice::Random{}}
                                                    : core::MapChoice{core::map_choice::Fixed{core::Trick::Galeria}};
    const std::vector<std::optional<std::uint8_t>> teams(members);
    const server::MatchPlan plan = server::plan_match(settings, teams);
    std::vector<server::SeatId> seats(members);
    for (std::size_t i = 0; i < members; ++i) seats[i][0] = std::uint8_t(i + 1);
    Table t{server::begin_match(*server::seated_match(plan, 2024), 2024, seats, plan.slots)};
    for (std::size_t i = 0; i < members; ++i) server::set_seat_link(t.match, t.match.seats[i], i + 1);
    return t;
}

// Each member changes its input now and then, as people do.
void inputs(Table& t) {
    for (server::MatchSeat& seat : t.match.seats) {
        const std::uint64_t r = core::splitmix64_next(t.rng);
        if (r % 8 == 0) seat.input = std::uint8_t((r >> 8) % 64);
    }
}

void one_step(Table& t) {
    inputs(t);
    const std::uint16_t round = t.match.game.round;
    server::step_match(t.match);
    const bool last = t.match.game.phase.kind == core::PhaseKind::MatchOver;
    const server::StepMessages msgs = server::build_messages(t.match, server::wants_every_whole(t.match, round), last);
    for (const server::Outgoing& o : msgs.out) {
        t.bytes += msgs.messages[o.message].size();
        t.whole += o.whole;
        ++t.messages;
        server::delivered(t.match, o);
    }
}

void run(benchmark::State& state, core::Mode mode, std::size_t members, bool bots = false) {
    Table t = table(mode, members, bots);
    for (int i = 0; i < 300; ++i) one_step(t);  // into the round
    t.bytes = t.whole = t.messages = 0;
    for (auto _ : state) {
        if (t.match.game.phase.kind == core::PhaseKind::MatchOver) {
            state.PauseTiming();
            t = table(mode, members, bots);
            for (int i = 0; i < 300; ++i) one_step(t);
            state.ResumeTiming();
        }
        one_step(t);
    }
    state.counters["bytes/msg"] = t.messages ? double(t.bytes) / double(t.messages) : 0;
    state.counters["whole%"] = t.messages ? 100.0 * double(t.whole) / double(t.messages) : 0;
    // Steps a second of one core's time, over the 60 a room takes.
    state.counters["rooms/core"] = benchmark::Counter(double(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}

void BM_ServerStepClassic4(benchmark::State& state) { run(state, core::Mode::Classic, 4); }
BENCHMARK(BM_ServerStepClassic4)->Unit(benchmark::kMicrosecond);

void BM_ServerStepRoyale32Members8(benchmark::State& state) { run(state, core::Mode::BattleRoyale, 8); }
BENCHMARK(BM_ServerStepRoyale32Members8)->Unit(benchmark::kMicrosecond);

void BM_ServerRoomClassicOneAndThreeBots(benchmark::State& state) { run(state, core::Mode::Classic, 1, true); }
BENCHMARK(BM_ServerRoomClassicOneAndThreeBots)->Unit(benchmark::kMicrosecond);

void BM_ServerRoomRoyaleOneAnd31Bots(benchmark::State& state) { run(state, core::Mode::BattleRoyale, 1); }
BENCHMARK(BM_ServerRoomRoyaleOneAnd31Bots)->Unit(benchmark::kMicrosecond);

}  // namespace
