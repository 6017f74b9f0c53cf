// The computer players' costs: the danger map, a bot's hazard picture and
// bomb plan, and whole steps of bot matches; and the levels' strength.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "core/arena/setup.hpp"
#include "core/bots/blast_forecast.hpp"
#include "core/bots/bot_escape.hpp"
#include "core/bots/bot_hazards.hpp"
#include "core/game/blast_cells.hpp"
#include "core/game/events.hpp"
#include "core/game/tick.hpp"
#include "core/modes/match_step.hpp"

namespace kestrova::core {
namespace {

// Every slot is a bot, and the countdown is stepped through before returning, so callers get a
// match whose bots can already act. The same arguments are meant to give the same match, which is
// why each benchmark passes a fixed seed.
Game bot_match(Mode mode, std::uint8_t players, std::uint64_t seed, BotLevel level = BotLevel::Hard) {
    MatchSetup setup;
    setup.mode = mode;
    setup.players = players;
    setup.bots = players;
    setup.rules = default_rules(mode);
    setup.rules.bot_level = level;
    setup.map = map_choice::Fixed{Trick::Galeria};
    Game g = new_match(setup, seed);
    while (g.phase.kind == PhaseKind::Countdown) step(g);
    return g;
}

// A 15 x 13 arena with eight bombs on open cells near the bots.
Game arena_with_bombs() {
    Game g = bot_match(Mode::Classic, 4, 3);
    std::size_t placed = 0;
    for (std::int32_t r = 1; r < g.height && placed < 8; r += 2) {
        for (std::int32_t c = 1; c < g.width && placed < 8; c += 3) {
            // Walls, crates or whatever else isn't floor are passed over, as is a cell that
            // already holds a bomb, so fewer than eight are placed if the grid runs out of open
            // cells.
            if (g.tiles[cell_index(g, c, r)].kind != TileKind::Floor || bomb_at(g, c, r)) continue;
            Bomb b;
            b.x = cell_centre(c);
            b.y = cell_centre(r);
            b.owner = static_cast<std::uint8_t>(placed % 4);
            // The fuses are staggered, 40, 53, 66 and so on up to 131 for the eighth, so the bombs
            // don't share one moment of explosion. The owners go round slots 0 to 3, two bombs
            // each.
            b.fuse = static_cast<std::uint16_t>(40 + 13 * placed);
            b.range = 3;
            b.age = 100;
            // Taken from the game's own counter, so the id can't clash with that of a bomb laid
            // later.
            b.id = g.next_bomb_id++;
            g.bombs.push_back(b);
            ++placed;
        }
    }
    return g;
}

// A battle-royale world of 32 bots some way in, with bombs around them.
Game royale_with_bombs() {
    Game g = bot_match(Mode::BattleRoyale, 32, 11);
    // Stops early if the match ends, so the state may be less than 1200 steps in.
    for (int i = 0; i < 1200 && g.phase.kind != PhaseKind::MatchOver; ++i) step(g);
    return g;
}

void BM_DangerMapArena8Bombs(benchmark::State& state) {
    const Game g = arena_with_bombs();
    // Declared outside the loop so that one grid is filled again and again, and its construction
    // isn't timed.
    DangerGrid grid;
    for (auto _ : state) {
        danger_map_into(g, grid);
        benchmark::DoNotOptimize(grid.data());
    }
}
BENCHMARK(BM_DangerMapArena8Bombs);

void BM_BotHazardsArena8Bombs(benchmark::State& state) {
    const Game g = arena_with_bombs();
    const Player& p = g.players[0];
    // The window is centred on the bot's cell and worked out once, so its cost is not in the
    // figure.
    const BotWindow w = bot_window(g, cell_of(p.x), cell_of(p.y));
    BotHazards h;
    for (auto _ : state) {
        bot_hazards(g, 0, BotBombPlan::none(), w, bot_tuning(BotLevel::Hard, false), h);
        benchmark::DoNotOptimize(h.danger_from.data());
    }
}
BENCHMARK(BM_BotHazardsArena8Bombs);

void BM_BotPlanArena8Bombs(benchmark::State& state) {
    const Game g = arena_with_bombs();
    const Player& p = g.players[0];
    const BotWindow w = bot_window(g, cell_of(p.x), cell_of(p.y));
    for (auto _ : state) benchmark::DoNotOptimize(bot_plan(g, 0, {p.x, p.y}, 11, 3, false, w));
}
BENCHMARK(BM_BotPlanArena8Bombs);

void BM_ForecastWalkArena8Bombs(benchmark::State& state) {
    const Game g = arena_with_bombs();
    BlastForecast f;
    for (auto _ : state) {
        // The walk keeps its place between calls, so each iteration needs a new one; a finished
        // walk would yield nothing and time an empty loop.
        BlastForecastWalk walk;
        std::size_t n = 0;
        while (next_blast_forecast(g, walk, f)) ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ForecastWalkArena8Bombs);

void BM_BotHazardsRoyaleWindow(benchmark::State& state) {
    const Game g = royale_with_bombs();
    // Finds the first living player, since slot 0 may be dead by now. The bound stops at the last
    // slot, so the index stays valid even with nobody alive.
    std::uint8_t slot = 0;
    while (slot + 1u < g.players.size() && !g.players[slot].alive) ++slot;
    const Player& p = g.players[slot];
    const BotWindow w = bot_window(g, cell_of(p.x), cell_of(p.y));
    BotHazards h;
    for (auto _ : state) {
        bot_hazards(g, slot, BotBombPlan::none(), w, bot_tuning(BotLevel::Hard, false), h);
        benchmark::DoNotOptimize(h.danger_from.data());
    }
    // The number of bombs comes from simulated play, not from a constant, so it is reported to
    // give the time a scale.
    state.counters["bombs"] = static_cast<double>(g.bombs.size());
    state.counters["width"] = g.width;
}
BENCHMARK(BM_BotHazardsRoyaleWindow);

void BM_BotPlanRoyaleWindow(benchmark::State& state) {
    const Game g = royale_with_bombs();
    std::uint8_t slot = 0;
    while (slot + 1u < g.players.size() && !g.players[slot].alive) ++slot;
    const Player& p = g.players[slot];
    const BotWindow w = bot_window(g, cell_of(p.x), cell_of(p.y));
    for (auto _ : state) benchmark::DoNotOptimize(bot_plan(g, slot, {p.x, p.y}, 11, 3, false, w));
}
BENCHMARK(BM_BotPlanRoyaleWindow);

// One playing step at a time, restarting from the same state when the
// round ends; median and 99th percentile of the step times.
void step_percentiles(benchmark::State& state, const Game& start) {
    // Steps a copy and leaves `start` untouched, because every restart copies from it again.
    Game g = start;
    std::vector<double> times;
    times.reserve(1 << 16);
    for (auto _ : state) {
        const auto alive = std::count_if(g.players.begin(), g.players.end(), [](const Player& p) { return p.alive; });
        // With one player left or none there is little for bots to do, and 3000 steps past the
        // start the stretch is long enough; either way it goes back to `start`.
        if (alive <= 1 || g.round_steps > start.round_steps + 3000) {
            state.PauseTiming();
            g = start;
            state.ResumeTiming();
        }
        // Emptied before the clock is read, so that events neither pile up over the run nor add
        // their clearing to the step's time.
        g.events.clear();
        const auto t0 = std::chrono::steady_clock::now();
        tick(g);
        const auto t1 = std::chrono::steady_clock::now();
        // Once the 65536 reserved places are full, further steps still run but are not recorded,
        // so the vector never reallocates during the run.
        if (times.size() < times.capacity()) times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    // Indexes into the sorted times: with 1000 samples the median is entry 500 and the 99th
    // percentile entry 990. The check for an empty list above keeps both in range.
    state.counters["p50_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
}

void BM_TickClassic4Bots(benchmark::State& state) { step_percentiles(state, bot_match(Mode::Classic, 4, 21)); }
BENCHMARK(BM_TickClassic4Bots);

void BM_TickRoyale32Bots(benchmark::State& state) { step_percentiles(state, bot_match(Mode::BattleRoyale, 32, 21)); }
BENCHMARK(BM_TickRoyale32Bots);

// One against one classic matches between two levels, 100 seeds: the share
// of matches the first level wins, the share of each side's deaths that were
// its own doing, and the average match length in steps.
void BM_BotStrength(benchmark::State& state) {
    const auto strong = static_cast<BotLevel>(state.range(0));
    const auto weak = static_cast<BotLevel>(state.range(1));
    // In both arrays index 0 is the first level's side and index 1 the second's, whichever slots
    // they play in.
    double wins = 0, decided = 0, steps = 0, deaths[2] = {0, 0}, suicides[2] = {0, 0};
    for (auto _ : state) {
        for (std::uint64_t seed = 1; seed <= 100; ++seed) {
            MatchSetup setup;
            setup.mode = Mode::Classic;
            setup.players = 2;
            setup.bots = 2;
            setup.rules = default_rules(Mode::Classic);
            setup.map = map_choice::Fixed{Trick::Galeria};
            Game g = new_match(setup, seed);
            // Alternate the sides so that the spawn corner favours nobody.
            const std::size_t s_strong = seed % 2, s_weak = 1 - s_strong;
            // The rules carry a single level for all bots, so the two levels are written on the
            // players themselves. This is repeated after every step, so that a level changed
            // during a step doesn't last.
            const auto set_levels = [&] {
                g.players[s_strong].bot_level = strong;
                g.players[s_weak].bot_level = weak;
            };
            set_levels();
            int n = 0;
            // The cap keeps a match that never finishes from hanging the program. Such a match
            // still counts, with the wins it has so far.
            while (g.phase.kind != PhaseKind::MatchOver && n < 200000) {
                g.events.clear();
                step(g);
                set_levels();
                ++n;
            }
            steps += n;
            const auto ws = g.players[s_strong].wins, ww = g.players[s_weak].wins;
            // Equal wins leave a match undecided, and it is kept out of the share: 60 wins, 20
            // losses and 20 ties give 60 / 80 = 0.75.
            if (ws != ww) {
                decided += 1;
                wins += ws > ww;
            }
            deaths[0] += g.players[s_strong].stats.deaths;
            deaths[1] += g.players[s_weak].stats.deaths;
            suicides[0] += g.players[s_strong].stats.suicides;
            suicides[1] += g.players[s_weak].stats.suicides;
        }
    }
    state.counters["first_wins"] = decided > 0 ? wins / decided : 0;
    state.counters["decided"] = decided;
    state.counters["first_suicide_share"] = deaths[0] > 0 ? suicides[0] / deaths[0] : 0;
    state.counters["second_suicide_share"] = deaths[1] > 0 ? suicides[1] / deaths[1] : 0;
    // Divides by the 100 seeds of one pass, so it is an average only while the benchmark is
    // registered with a single iteration.
    state.counters["avg_steps"] = steps / 100;
}
BENCHMARK(BM_BotStrength)->Args({3, 2})->Args({2, 1})->Args({1, 0})->Iterations(1)->Unit(benchmark::kSecond);

// Bot-only matches of one mode (4 bots, 16 in battle royale), 20 seeds, on
// the modes' own maps and rules: the share of deaths by a bot's own blast,
// and what it comes from, the bombs laid a player-minute and the deaths
// others caused a player-minute.
void BM_OwnBlastShare(benchmark::State& state) {
    const auto mode = static_cast<Mode>(state.range(0));
    double deaths = 0, own = 0, bombs = 0, player_steps = 0;
    for (auto _ : state) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            MatchSetup setup;
            setup.mode = mode;
            setup.players = setup.bots = mode == Mode::BattleRoyale ? 16 : 4;
            setup.rules = default_rules(mode);
            setup.map = map_choice::Random{};
            Game g = new_match(setup, seed);
            for (int n = 0; g.phase.kind != PhaseKind::MatchOver && n < 400000; ++n) {
                // Cleared before each step, so that the count below sees each placed bomb once.
                g.events.clear();
                step(g);
                for (const GameEvent& e : g.events) bombs += std::holds_alternative<ev::BombPlaced>(e);
                // Time counts only while a round is being played, and only for living players, so
                // countdowns and dead bots don't dilute the rates a minute.
                if (g.phase.kind == PhaseKind::Playing)
                    player_steps += static_cast<double>(
                        std::count_if(g.players.begin(), g.players.end(), [](const Player& p) { return p.alive; }));
            }
            for (const Player& p : g.players) {
                deaths += p.stats.deaths;
                own += p.stats.suicides;
            }
        }
    }
    // 3600 player-steps make a minute, at 60 steps a second: four living bots reach it together in
    // 900 steps.
    const double minutes = player_steps / 3600;
    state.counters["own_share"] = deaths > 0 ? own / deaths : 0;
    state.counters["bombs_a_minute"] = minutes > 0 ? bombs / minutes : 0;
    // With 40 deaths, 10 of them own, and 500 bombs, the own share is 0.25 and this is 20. Over 20
    // player-minutes the others' rate is 30 / 20 = 1.5.
    state.counters["own_per_1000_bombs"] = bombs > 0 ? 1000 * own / bombs : 0;
    state.counters["others_a_minute"] = minutes > 0 ? (deaths - own) / minutes : 0;
}
// One iteration is already twenty whole matches for a mode, so it is not repeated.
BENCHMARK(BM_OwnBlastShare)
    ->Arg(static_cast<int>(Mode::Classic))
    ->Arg(static_cast<int>(Mode::Deathmatch))
    ->Arg(static_cast<int>(Mode::GoldRush))
    ->Arg(static_cast<int>(Mode::Paint))
    ->Arg(static_cast<int>(Mode::BattleRoyale))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kestrova::core
