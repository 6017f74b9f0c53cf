// What one re-simulation copy of a match costs: an arena match and the
// largest battle-royale world, each with a round's worth of content.

#include <benchmark/benchmark.h>

#include "core/game/game.hpp"

namespace {

using namespace kestrova::core;

// Fills a match by hand and times copying it whole. sample_match sizes the board, players, spawns
// and bombs from its arguments and adds the royale state only for that mode; copy_bench then
// copies the same constant original on each pass, so the work does not drift.
Game sample_match(std::int32_t side_w, std::int32_t side_h, std::size_t players, Mode mode) {
    Game g;
    g.mode = mode;
    g.width = side_w;
    g.height = side_h;
    g.tiles.assign(static_cast<std::size_t>(side_w * side_h), floor_tile());
    // Every third cell holds a crate: 65 of the 195 cells on the 15 x 13 board.
    for (std::size_t i = 0; i < g.tiles.size(); i += 3) g.tiles[i] = crate_with_item(Item::FireUp);
    g.flames.assign(g.tiles.size(), Flame{});
    for (std::size_t s = 0; s < players; ++s) {
        Player p;
        p.slot = static_cast<std::uint8_t>(s);
        // Odd slots carry bot memory, so 2 of 4 or 16 of 32 players do.
        if (s % 2) p.bot = BotMemory{};
        g.players.push_back(p);
        g.spawns.push_back({static_cast<std::int32_t>(s), 1});
        Bomb b;
        b.id = static_cast<std::uint32_t>(s);
        g.bombs.push_back(b);
    }
    for (int i = 0; i < 8; ++i) g.events.push_back(ev::Explosion{i, i});
    if (mode == Mode::BattleRoyale) {
        BrState br;
        br.zones.assign(6, CellRect{0, 0, side_w, side_h});
        br.stages.assign(5, ZoneStage{});
        br.rooms.assign(20, CellRect{});
        br.eliminated.assign(players, std::nullopt);
        g.mode_state = br;
    }
    return g;
}

void copy_bench(benchmark::State& state, const Game& original) {
    for (auto _ : state) {
        Game copy = original;
        // Nothing reads the copy, so its tiles are shown to the optimiser to keep the copying from
        // being removed.
        benchmark::DoNotOptimize(copy.tiles.data());
        benchmark::ClobberMemory();
    }
}

void BM_CopyArena15x13Players4(benchmark::State& state) {
    const Game g = sample_match(15, 13, 4, Mode::Classic);
    copy_bench(state, g);
}
BENCHMARK(BM_CopyArena15x13Players4);

void BM_CopyRoyale63x63Players32(benchmark::State& state) {
    const Game g = sample_match(63, 63, 32, Mode::BattleRoyale);
    copy_bench(state, g);
}
BENCHMARK(BM_CopyRoyale63x63Players32);

}  // namespace
