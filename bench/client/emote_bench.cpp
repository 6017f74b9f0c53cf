// One frame of the emote chain's rules with four people at this machine:
// each wheel read (one open and picking), the slots each offers, every
// balloon and wheel icon placed over its miner with its scale, picture and
// dimming (aim 20 µs a frame; moving the sprites is the renderer's).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "client/controls.hpp"
#include "client/emote/rules.hpp"
#include "client/records/match.hpp"
#include "core/game/game.hpp"

namespace {

using namespace kestrova;
namespace emote = kestrova::client::emote;

// The wheels, balloons and clock are built once and carried from one iteration to the next, so
// cooldowns and balloon ages run on as they would in a match. Eight players exist, but only
// indices 0 to 3 are local; a wheel's slot number doubles as its player's index.
void BM_EmoteChainFourPlayers(benchmark::State& state) {
    client::session::Match match;
    match.local_players = 4;
    core::Game& g = match.game;
    g.mode = core::Mode::Classic;
    g.phase = core::Phase::playing();
    g.players.resize(8);
    for (std::size_t i = 0; i < g.players.size(); ++i) {
        g.players[i].x = std::int32_t((2 + i) * 256 + 100);
        g.players[i].y = std::int32_t(3 * 256 + 128);
    }
    client::session::Interp interp;
    interp.alpha = 0.4f;
    // One earlier position per player, in the same order as the players. Each lies 20 units to the
    // left, so before and now differ for whoever is being placed.
    for (const core::Player& p : g.players) interp.players_before.push_back({p.x - 20, p.y});
    const client::controls::ControlBindings bindings = client::controls::default_bindings();
    engine::KeyInput keys;
    // Pressed once and never released: slot 0's wheel is read with the key down in every frame,
    // and the cooldown decides which reads send an emote.
    keys.press(*bindings[0].keys[0]);
    const std::vector<std::string> worn{"emote_pipoca", "emote_zzz", "emote_gg"};
    emote::Wheels wheels;
    emote::Balloons balloons;
    float now = 100.0f;
    std::size_t shown = 0;
    for (auto _ : state) {
        // Steps of 1/60 s make the 1.4 s refresh below fall about every 85 frames; the frames
        // between only place what is already up.
        now += 1.0f / 60.0f;
        for (std::size_t slot = 0; slot < 4; ++slot) {
            emote::WheelState& w = wheels.slots[slot];
            w.open = slot == 0;
            const auto pick =
                w.open && !w.picked ? emote::wheel_pick(keys, bindings[slot], nullptr) : std::nullopt;
            if (!pick || emote::cooling_down(w, now)) continue;
            const emote::EmoteSlots offered = emote::slot_emotes(match, worn, slot);
            // The pick must be below the count before it indexes the offered ids.
            if (*pick >= offered.count) continue;
            w.last_sent = now;
            emote::show_emote(balloons, slot, offered.ids[*pick], now, 0);
        }
        // The other three keep a balloon up, so four hang over the arena.
        for (std::size_t p = 1; p < 4; ++p)
            if (!balloons.entries[p] || now - balloons.entries[p]->started > 1.4f)
                emote::show_emote(balloons, p, "emote_coracao", now, 0);
        const bool dim = emote::balloons_dimmed(g);
        for (std::size_t p = 0; p < balloons.entries.size(); ++p) {
            const auto& entry = balloons.entries[p];
            // The -1 only fills in for an empty entry, which the next line skips before its age is
            // looked at.
            const float age = entry ? now - entry->started : -1.0f;
            if (!entry || !emote::balloon_alive(age)) continue;
            const auto at = emote::emote_anchor(g, &interp, p);
            if (!at) continue;
            // Adding scale, position and dimming into one sink keeps the compiler from dropping
            // any of the three.
            benchmark::DoNotOptimize(emote::balloon_scale(age) + (*at)[0] + float(dim));
            benchmark::DoNotOptimize(emote::balloon_sprite(emote::emote_number(entry->row).value_or(0), age));
            ++shown;
        }
        for (std::size_t p = 0; p < 4; ++p)
            for (std::size_t s = 0; s < 4; ++s) {
                // Only slot 0 passes, so the anchor and the offered slots are worked out afresh
                // for each of its four icon positions.
                if (!wheels.slots[p].open) continue;
                const auto at = emote::emote_anchor(g, &interp, p);
                const emote::EmoteSlots offered = emote::slot_emotes(match, worn, p);
                if (!at || s >= offered.count) continue;
                benchmark::DoNotOptimize(emote::wheel_offset(s)[0] + (*at)[0]);
                benchmark::DoNotOptimize(emote::icon_sprite(offered.ids[s]));
            }
    }
    // A mean over the run: balloons that were alive and had an anchor, divided by frames.
    state.counters["balloons/frame"] = benchmark::Counter(double(shown) / double(state.iterations()));
}
BENCHMARK(BM_EmoteChainFourPlayers)->Unit(benchmark::kMicrosecond);

}  // namespace
