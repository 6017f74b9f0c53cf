// One battle-royale frame through the effect chain's rules: 20 game events
// heard around the listener, the requests merged, the music ducked and the
// voices planned against 30 already sounding (the aim is 50 µs a frame for
// the chain; spawning the voice entities is the engine's and not counted).

#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "client/audio/event_sfx.hpp"
#include "client/audio/music.hpp"
#include "client/audio/playback.hpp"
#include "client/audio/voices.hpp"
#include "client/audio/zone_sounds.hpp"
#include "client/looks.hpp"
#include "client/records/match.hpp"
#include "core/game/game.hpp"

namespace {

using namespace kestrova;
namespace audio = kestrova::client::audio;
namespace ev = kestrova::core::ev;

// A battle royale with 32 living players, shared by both benchmarks. mode_state must hold a
// BrState, because the longer benchmark takes it out with std::get, which throws on another
// alternative.
core::Game royale_frame() {
    core::Game g;
    g.mode = core::Mode::BattleRoyale;
    g.mode_state = core::BrState{};
    g.players.resize(32);
    for (std::size_t i = 0; i < g.players.size(); ++i) {
        g.players[i].alive = true;
        // The players stand in a grid of eight columns and four rows, three cells apart. A cell is
        // 256 units and 128 is its middle: player 9 is in cell (13, 13), at 3456 on both axes.
        g.players[i].x = std::int32_t((10 + 3 * (i % 8)) * 256 + 128);
        g.players[i].y = std::int32_t((10 + 3 * (i / 8)) * 256 + 128);
    }
    return g;
}

// Four rounds of five kinds make the twenty events. Items go to players 0 to 3 and deaths to
// players 4 to 7; these are events alone, so the game still has everyone alive.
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
    // The game and the events stay the same for all iterations; the memory, the duck and the clock
    // carry over from one frame to the next.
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
        // The clock moves by a 60th of a second per iteration, so rules that depend on time see
        // successive frames and not one repeated instant.
        context.now = (now += 1.0f / 60.0f);
        // The object is reused, so it is emptied first; otherwise the requests of earlier frames
        // would pile up and each frame would cost more.
        requests.clear();
        audio::event_sounds(memory, context, &events, requests);
        // The three lists are merged before ducking and planning, since both of those work on the
        // merged entries.
        const std::vector<audio::SfxEntry> entries =
            audio::collect_requests(requests.plain, requests.pitched, requests.placed);
        audio::duck_music(entries, duck);
        audio::GroupCounts counts{};
        // The counts start from zero in each frame, so the planner faces the same 30 voices
        // whatever it planned before. Groups 100 to 129 are the ones marked.
        for (std::size_t g = 0; g < 30; ++g)
            counts[100 + g] = 1;  // 30 sounding, none of this frame's effects
        const std::vector<audio::SfxVoicePlan> plan = audio::plan_voices(entries, 0.8f, counts, pitch);
        planned += plan.size();
        benchmark::DoNotOptimize(plan.data());
    }
    // The mean number of voices planned in a frame; a change in it means that the timed work
    // changed too.
    state.counters["voices/frame"] = benchmark::Counter(double(planned) / double(state.iterations()));
}
BENCHMARK(BM_EffectChainRoyaleFrame)->Unit(benchmark::kMicrosecond);

// The whole chain's rules on the same frame: the effects as above, then the
// voices, the gas of the players outside a shrinking zone, the splash
// check, the line chosen, the match followed and the music's wanted track,
// ducking and the fades of two playing tracks (aim 0.1 ms a frame).
void BM_AudioChainRoyaleFrame(benchmark::State& state) {
    core::Game game = royale_frame();
    // A reference into the game's own state, so the zone set through it is what the rules see
    // through their game pointer.
    auto& br = std::get<core::BrState>(game.mode_state);
    br.zones = {core::CellRect{14, 14, 12, 12}};  // half the players outside
    game.total_steps = 600;
    game.round_steps = 600;
    const client::session::FrameEvents events = twenty_events();
    const client::looks::Races races{{0, 1, 2, 3}};
    audio::EventSfxContext context;
    context.game = &game;
    audio::EventSfxMemory memory;
    audio::SfxRequests requests;
    audio::VoiceMemory voice_memory;
    audio::VoiceRequests voices;
    audio::ZoneMemory zone;
    audio::TrickMemory trick;
    std::vector<audio::PlaySfxAt> placed;
    audio::MusicDuck duck;
    audio::MatchMusic music;
    audio::Playlist playlist;
    audio::MusicPlayer players[2] = {audio::new_music_player(6), audio::new_music_player(1)};
    client::camera::View view;
    view.cols = 24;
    view.rows = 24;
    std::uint64_t pitch = 0x9E3779B97F4A7C15ull;
    float now = 10.0f;
    std::size_t planned = 0;
    for (auto _ : state) {
        now += 1.0f / 60.0f;
        // The first frame sees step 601. round_steps stays at 600, so the round does not grow
        // older during the run.
        ++game.total_steps;
        context.now = now;
        requests.clear();
        audio::event_sounds(memory, context, &events, requests);
        voices.clear();
        audio::event_voice_requests(
            voice_memory, {.game = &game, .races = &races, .spectate = {}, .view = view, .now = now}, events,
            voices);
        // The zone and trick sounds share this list, which is emptied once, before both of them.
        placed.clear();
        audio::zone_sounds(zone, {.game = &game, .spectate = {}, .view = view, .now = now}, placed);
        audio::trick_sounds(trick, &game, {}, placed);
        // This has to come before collect_requests, or the zone and trick sounds would be missing
        // from the merging, the ducking and the voice plan.
        requests.placed.insert(requests.placed.end(), placed.begin(), placed.end());
        const std::vector<audio::SfxEntry> entries =
            audio::collect_requests(requests.plain, requests.pitched, requests.placed);
        audio::duck_music(entries, duck);
        audio::GroupCounts counts{};
        for (std::size_t g = 0; g < 30; ++g) counts[100 + g] = 1;
        const std::vector<audio::SfxVoicePlan> plan = audio::plan_voices(entries, 0.8f, counts, pitch);
        planned += plan.size();
        benchmark::DoNotOptimize(audio::choose_voice(voices.voices));
        // The match is followed first because wanted_track then reads the same music and playlist.
        audio::follow_match({.game = &game, .now_ns = 1, .level_music = {}}, music, playlist);
        const std::uint8_t wanted =
            audio::wanted_track(client::AppState::InGame, audio::MusicOverride{}, &game, playlist, music);
        // duck_music has already put this frame's entries into duck; this step moves it on by one
        // frame's time.
        audio::step_duck(duck, 1.0f / 60.0f, false);
        // Both players get the same wanted track, so each frame pays for two fade steps.
        for (audio::MusicPlayer& p : players)
            benchmark::DoNotOptimize(audio::step_fade(p, wanted, 1.0f / 60.0f));
        benchmark::DoNotOptimize(plan.data());
    }
    state.counters["voices/frame"] = benchmark::Counter(double(planned) / double(state.iterations()));
}
BENCHMARK(BM_AudioChainRoyaleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
