// One frame of the link's intake holding one per-step update of a match in
// the middle of a round: the report taken from the worker's channel, the
// message decoded and recorded as the frame's event (aim 30 µs for a
// four-player classic match, 120 µs for a 32-player battle royale).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "client/net/intake.hpp"
#include "core/arena/setup.hpp"
#include "core/modes/match_step.hpp"
#include "protocol/server_msg.hpp"
#include "protocol/state_intake.hpp"

namespace {

using namespace kestrova;
namespace net = kestrova::client::net;

// The encoded update of one step of a match 600 steps in.
std::string update_bytes(core::Mode mode, std::uint8_t players) {
    core::MatchSetup s;
    s.mode = mode;
    s.rules = core::default_rules(mode);
    s.players = players;
    s.bots = std::uint8_t(players - 1);
    s.map = mode == core::Mode::BattleRoyale ? core::MapChoice{core::map_choice::Random{}}
                                             : core::MapChoice{core::map_choice::Fixed{core::Trick::Galeria}};
    core::Game g = core::new_match(s, 2024);
    for (int i = 0; i < 600; ++i) core::step(g);
    g.events.clear();
    const core::Game before = g;
    core::step(g);
    std::vector<std::uint8_t> out;
    protocol::encode_update(out, g.total_steps, 0, g.events, protocol::make_state_patch(before, g));
    return {out.begin(), out.end()};
}

void run(benchmark::State& state, const std::string& bytes) {
    auto [outgoing_tx, outgoing_rx] = engine::net::channel<std::string>();
    auto [events_tx, events_rx] = engine::net::channel<engine::net::WsEvent>();
    net::Net link;
    link.link = engine::net::WsLink{std::move(outgoing_tx), std::move(events_rx), true};
    link.state = net::Connected;
    link.connected = true;
    link.last_ping = 10.0;  // no ping falls due
    std::vector<net::NetEvent> events;
    for (auto _ : state) {
        events_tx.send(engine::net::WsMessage{bytes});
        net::run_intake(link, 10.0, events);
        benchmark::DoNotOptimize(events.data());
        events.clear();
    }
    state.counters["bytes"] = double(bytes.size());
}

void BM_NetIntakeClassicUpdate(benchmark::State& state) {
    static const std::string bytes = update_bytes(core::Mode::Classic, 4);
    run(state, bytes);
}
void BM_NetIntakeRoyaleUpdate(benchmark::State& state) {
    static const std::string bytes = update_bytes(core::Mode::BattleRoyale, 32);
    run(state, bytes);
}
BENCHMARK(BM_NetIntakeClassicUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NetIntakeRoyaleUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
