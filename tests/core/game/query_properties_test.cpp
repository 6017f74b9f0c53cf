/*
 * Plays each of twelve seeded matches twice with the same inputs, once asking the queries between
 * ticks and once not, and requires both to end equal. In the asking run the match is also compared
 * with a copy taken just before the queries, so a change is caught at the step where it happens.
 * The seed decides the trick, the mode and the inputs, so the same seed must always build the same
 * match.
 */
#include <gtest/gtest.h>

#include "core/bots/bot_queries.hpp"
#include "core/campaign/levels/campaign_queries.hpp"
#include "core/campaign/levels/floor_queries.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/match_fixtures.hpp"
#include "core/game/tick.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/layout_queries.hpp"
#include "core/modes/zone_queries.hpp"
#include "core/tricks/trick_queries.hpp"
#include "core/tricks/vent_queries.hpp"

namespace kestrova::core {
namespace {

// Every query, over every cell of the grid and a ring around it. The answers
// are folded into a number so that none of the calls can be left out.
std::uint64_t ask_everything(const Game& g) {
    std::uint64_t fold = 0;
    // The + 1 lets an answer of zero still move the fold: from 0, two zero answers give 1 and then
    // 1099511628212. Overflow simply wraps, as the type is unsigned.
    const auto mix = [&](std::uint64_t v) { fold = fold * 1099511628211ull + v + 1; };
    mix(targets_left(g));
    mix(first_exit_cell(g).has_value());
    mix(first_cart_cell(g).has_value());
    mix(cart_side_cells(g).size());
    const MapLayout& layout = builtin_trick_layout(static_cast<std::uint8_t>(g.trick));
    mix(vent_cells(layout).size() + prop_cells(layout).size());
    mix(escape_collapse(g).side);
    mix(next_vent_eruption(g).value_or(7));
    mix(vent_states(g).size());
    mix(crystal_fire_above(g, 3));
    for (std::uint8_t s = 0; s < 5; ++s) mix(opponents_of(g.players, s).size());
    for (const Player& p : g.players) mix(steer_dir(std::nullopt, {p.x, p.y}, 8).has_value());
    for (const Bomb& b : g.bombs) mix(bomb_wetted(g, b.id));
    if (const auto* cages = std::get_if<trick_state::Gaiolas>(&g.trick_state))
        for (const CagePair& c : cages->cages) mix(static_cast<std::uint64_t>(cage_state_at(cages->cages, c.end_a.col, c.end_a.row).code));
    if (const auto* br = mode_as<BrState>(g)) mix(next_scheduled(br->stages, g.round_steps).value_or(3));
    if (const auto* level = mode_as<LevelState>(g)) {
        // Both forms of the echo query are asked for each enemy: without definitions, and with
        // this single one passed as a span of length one.
        EnemyDef echo_def;
        echo_def.id = "eco";
        echo_def.cerebro = EnemyBrain::Copia;
        echo_def.vida = 1;
        echo_def.atraso = 3;
        for (const Enemy& e : level->enemies) {
            mix(echo_trail(g, e).size());
            mix(echo_trail(g, e, std::span(&echo_def, 1)).size());
        }
    }
    // Both loops start at -1 and include the height and width themselves, so the queries must also
    // cope with cells off the grid. A 15 x 13 grid is asked at 17 x 15 = 255 places.
    for (std::int32_t r = -1; r <= g.height; ++r)
        for (std::int32_t c = -1; c <= g.width; ++c) {
            mix(miner_can_enter(g, c, r));
            mix(vent_countdown(g, c, r).value_or(1));
            mix(open_neighbours(layout, c, r).size());
        }
    mix(ring_free_floor(g, 0, 8, {g.width / 2, g.height / 2}).has_value());
    return fold;
}

// A match of the given seed: random inputs for `steps` steps; with `ask`,
// every query is asked before every third step and must leave the match
// exactly as it found it.
Game play(std::uint64_t seed, int steps, bool ask) {
    Game g = testing::classic_arena(seed);
    g.rules.sudden_death = false;
    g.trick = static_cast<Trick>(seed % kTrickCount);
    // Seeds 1, 4, 7 and 10 take this trick state, seeds 2, 5, 8 and 11 become campaign matches
    // below, and the multiples of three keep the mode and trick state of the arena.
    if (seed % 3 == 1) g.trick_state = trick_state::Alagada{{0, 2, 5}};
    if (seed % 3 == 2) {
        g.mode = Mode::Campaign;
        LevelState level;
        Enemy e;
        e.x = cell_centre(7);
        e.y = cell_centre(7);
        e.link = 0;
        e.state = code(EnemyState::Asleep);
        level.enemies = {e, Enemy{}};
        BossState boss;
        boss.x = cell_centre(7);
        boss.y = cell_centre(5);
        level.boss = boss;
        g.mode_state = level;
    }
    // The inputs have a generator of their own, apart from g.rng. Both runs of a seed therefore
    // press the same keys, and a query that drew from g.rng would show up as a difference.
    std::uint64_t inputs = seed * 7919 + 1;
    for (int i = 0; i < steps; ++i) {
        g.events.clear();
        // A player's input is replaced in about one step of six and otherwise left alone here. The
        // second draw is taken only after a hit, so the order of the players matters.
        for (Player& p : g.players)
            if (splitmix64_next(inputs) % 6 == 0) p.input = static_cast<PlayerInput>(splitmix64_next(inputs) & 0x3F);
        // Positions go in at the back and the oldest leaves from the front, so a history never
        // holds more than kHistoryLength entries.
        if (auto* level = mode_as<LevelState>(g))
            for (std::size_t s = 0; s < 4 && s < g.players.size(); ++s) {
                auto& h = level->histories[s];
                h.push_back({g.players[s].x, g.players[s].y});
                if (h.size() > kHistoryLength) h.erase(h.begin());
            }
        if (ask && i % 3 == 0) {
            const Game before = g;
            ask_everything(g);
            // Returning at once gives one message for the first bad step rather than one for each
            // later step. ADD_FAILURE is used because the fatal ASSERT macros need a function that
            // returns void.
            if (g != before) {
                ADD_FAILURE() << "a query changed match " << seed << " at step " << i;
                return g;
            }
        }
        tick(g);
        ++g.total_steps;
    }
    return g;
}

TEST(QueriesProperty, NoQueryChangesARandomMatch) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const Game asked = play(seed, 600, true);
        const Game quiet = play(seed, 600, false);
        EXPECT_EQ(asked, quiet) << "seed " << seed;
        EXPECT_EQ(asked.rng, quiet.rng) << "seed " << seed;
    }
}

}  // namespace
}  // namespace kestrova::core
