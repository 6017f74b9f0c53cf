// One battle-royale frame through the effect chain's rules: 20 game events
// heard around the listener, the requests merged, the music ducked and the
// voices planned against 30 already sounding (the aim is 50 µs a frame for
// the chain; spawning the voice entities is the engine's and not counted).

#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "client/audio/event_sfx.hpp"
#include "client/audio/playback.hpp"
#include "client/session/match.hpp"
#include "core/game/game.hpp"

namespace {

using namespace kestrova;
namespace audio = kestrova::client::audio;
namespace ev = kestrova::core::ev;

core::Game royale_frame() {
    core::Game g;
    g.mode = core::Mode::BattleRoyale;
    g.mode_state = core::BrState{};
    g.players.resize(32);
    for (std::size_t i = 0; i < g.players.size(); ++i) {
        g.players[i].alive = true;
        g.players[i].x = std::int32_t((10 + 3 * (i % 8)) * 256 + 128);
        g.players[i].y = std::int32_t((10 + 3 * (i / 8)) * 256 + 128);
    }
    return g;
}

client::session::FrameEvents twenty_events() {
    client::session::FrameEvents f;
    for (std::int32_t i = 0; i < 4; ++i) {
        f.events.push_back(ev::BombPlaced{12 + i, 11});
        f.events.push_back(ev::Explosion{9 + 2 * i, 14});
        f.events.push_back(ev::BlockDestroyed{8 + 2 * i, 15});
        f.events.push_back(ev::ItemPicked{std::uint8_t(i), core::Item::Kick});
        f.events.push_back(ev::PlayerDied{std::uint8_t(4 + i), {}});
    }
    return f;
}

void BM_EffectChainRoyaleFrame(benchmark::State& state) {
    const core::Game game = royale_frame();
    const client::session::FrameEvents events = twenty_events();
    audio::EventSfxContext context;
    context.game = &game;
    audio::EventSfxMemory memory;
    audio::SfxRequests requests;
    audio::MusicDuck duck;
    std::uint64_t pitch = 0x9E3779B97F4A7C15ull;
    float now = 10.0f;
    std::size_t planned = 0;
    for (auto _ : state) {
        context.now = (now += 1.0f / 60.0f);
        requests.clear();
        audio::event_sounds(memory, context, &events, requests);
        const std::vector<audio::SfxEntry> entries =
            audio::collect_requests(requests.plain, requests.pitched, requests.placed);
        audio::duck_music(entries, duck);
        audio::GroupCounts counts{};
        for (std::size_t g = 0; g < 30; ++g) counts[100 + g] = 1;  // 30 sounding, none of this frame's effects
        const std::vector<audio::SfxVoicePlan> plan = audio::plan_voices(entries, 0.8f, counts, pitch);
        planned += plan.size();
        benchmark::DoNotOptimize(plan.data());
    }
    state.counters["voices/frame"] = benchmark::Counter(double(planned) / double(state.iterations()));
}
BENCHMARK(BM_EffectChainRoyaleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
