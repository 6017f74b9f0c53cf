/*
 * Times the three assignments of looks (races, outfits, worn items) made one after the other for
 * the same 32 slots. The game, the player's own looks and the disabled names are set up once, and
 * each pass builds its three results anew and drops them.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "client/looks.hpp"
#include "core/game/game.hpp"
#include "protocol/looks.hpp"

namespace {

namespace core = kestrova::core;
namespace looks = kestrova::client::looks;

// What update_looks computes each frame for a 32-miner battle royale at this
// machine, the player wearing a skin and three worn items.
void BM_LooksFrame32(benchmark::State& state) {
    core::Game g;
    g.mode = core::Mode::BattleRoyale;
    g.rules.team_size = 2;
    for (std::uint8_t s = 0; s < 32; ++s) {
        core::Player p;
        p.slot = s;
        // Integer division pairs neighbours to match team_size 2: slots 0 and 1 get team 0, slots
        // 30 and 31 get team 15.
        p.team = static_cast<std::uint8_t>(s / 2);
        g.players.push_back(p);
    }
    kestrova::protocol::Looks own;
    own.skin = "ninja";
    own.dynamite = "dinamite_melancia";
    own.celebration = "comemoracao_fogos";
    own.tombstone = "lapide_cristal";
    const std::vector<std::string> disabled{"capivara", "robo"};
    std::uint64_t seed = 1;
    for (auto _ : state) {
        auto races = looks::assign_races_from_players(g, 1, nullptr, &own);
        auto outfits = looks::assign_outfits(32, g.mode, 1, nullptr, &own, seed, disabled);
        auto worn = looks::assign_look_slots(32, 1, nullptr, &own, disabled);
        benchmark::DoNotOptimize(races.data());
        benchmark::DoNotOptimize(outfits.data());
        benchmark::DoNotOptimize(worn.data());
        // Only the outfits take the seed, so each pass asks for them with a new one.
        ++seed;
    }
}
BENCHMARK(BM_LooksFrame32);

}  // namespace
