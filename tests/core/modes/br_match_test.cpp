/*
 * Tests battle royale at two levels. The BrGas tests call royale_zone_and_gas directly on a small
 * hand-made game and set round_steps themselves, since that call does not advance the clock. The
 * BrMatch tests build real matches with new_match, drive them through step with seeded random
 * inputs, and check that they end, repeat exactly and carry a consistent zone plan. Both read the
 * plan, radar and eliminations from the BrState held in the game's mode_state.
 */
#include <gtest/gtest.h>

#include "core/arena/setup.hpp"
#include "core/game/mode_hooks.hpp"
#include "core/maps/br_world.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/registry.hpp"
#include "core/maps/zone_plan.hpp"
#include "core/modes/br_zone.hpp"
#include "core/modes/match_step.hpp"
#include "core/modes/standings.hpp"

namespace kestrova::core {
namespace {

// A playing battle royale on an open 31 x 31 floor with a hand-made plan.
Game royale(std::size_t players, std::vector<CellRect> zones, std::vector<ZoneStage> stages) {
    Game g;
    g.mode = Mode::BattleRoyale;
    g.width = g.height = 31;
    g.tiles.assign(31 * 31, floor_tile());
    g.flames.assign(g.tiles.size(), Flame{});
    BrState br;
    br.zones = std::move(zones);
    br.stages = std::move(stages);
    // One empty entry per player, so that a death can record its step under the victim's slot.
    br.eliminated.assign(players, std::nullopt);
    g.mode_state = br;
    for (std::size_t s = 0; s < players; ++s) {
        Player p;
        p.slot = static_cast<std::uint8_t>(s);
        // Each player is a team of its own, and all start in the centre cell (15, 15). Tests move
        // those who should stand elsewhere.
        p.team = p.slot;
        p.x = cell_centre(15);
        p.y = cell_centre(15);
        g.players.push_back(p);
    }
    return g;
}

// Names are enough to compare which events were raised and in what order, without building each
// event's payload.
std::vector<std::string> event_names(const Game& g) {
    std::vector<std::string> out;
    for (const GameEvent& e : g.events) out.emplace_back(event_kind_name(event_kind(e)));
    return out;
}

TEST(BrGas, MinerOutsideLosesBreathAndDiesOnTheLastOfIt) {
    // A plan that is over: the final window (0, 0, 15, 13), damage 40.
    Game g = royale(2, {{0, 0, 31, 31}, {0, 0, 15, 13}}, {{0, 0, 0, 0, 1, 15}});
    g.round_steps = 100;
    g.players[1].x = cell_centre(3);
    g.players[1].y = cell_centre(3);
    // After 179 calls 7160 breath is gone and the miner still lives; the 180th takes the rest.
    // Health then reads exactly 0, and the elimination is stamped with round_steps, 100.
    for (int k = 1; k < 180; ++k) {
        royale_zone_and_gas(g);
        ASSERT_TRUE(g.players[0].alive) << k;
        EXPECT_EQ(g.players[0].health, kFullHealth - 40 * k);
        EXPECT_EQ(g.players[0].safe_steps, 0);
    }
    EXPECT_EQ(g.players[1].health, kFullHealth);
    royale_zone_and_gas(g);
    EXPECT_FALSE(g.players[0].alive);
    EXPECT_EQ(g.players[0].health, 0);
    EXPECT_EQ(g.players[0].death_cause->kind, DeathCauseKind::Gas);
    EXPECT_EQ(std::get<BrState>(g.mode_state).eliminated[0], 100u);
}

TEST(BrGas, BreathComesBackAfterASecondInside) {
    Game g = royale(1, {{0, 0, 31, 31}, {0, 0, 15, 13}}, {{0, 0, 0, 0, 1, 15}});
    g.round_steps = 50;
    g.players[0].x = cell_centre(14);  // the last column inside
    g.players[0].y = cell_centre(12);  // the last row inside
    g.players[0].health = 1000;
    // The first 60 calls only count safe steps. Healing starts with the 61st, so two more calls
    // raise 1000 to 1060.
    for (int k = 1; k <= 60; ++k) royale_zone_and_gas(g);
    EXPECT_EQ(g.players[0].health, 1000);
    EXPECT_EQ(g.players[0].safe_steps, 60);
    royale_zone_and_gas(g);
    royale_zone_and_gas(g);
    EXPECT_EQ(g.players[0].health, 1060);
    // With only 10 missing, one call must stop at full health and not overshoot.
    g.players[0].health = kFullHealth - 10;
    royale_zone_and_gas(g);
    EXPECT_EQ(g.players[0].health, kFullHealth);
}

TEST(BrGas, ZoneEventsAndRadarFollowTheSchedule) {
    Game g = royale(3, {{0, 0, 31, 31}, {5, 5, 21, 21}, {8, 8, 15, 13}}, zone_schedule(2));
    g.players[2].alive = false;
    g.players[1].x = cell_centre(9);
    struct Case {
        std::uint32_t t;
        std::vector<std::string> events;
    };
    // Pulses come at multiples of the period counted from the stage's start: 2400, 4800 and 7200
    // in stage 0, then every 600 from 8400. When the gas starts to advance on a pulse step, its
    // event comes before the radar's. The steps in between are skipped, so each event must depend
    // on the current step and not on having seen the one before.
    const Case cases[] = {
        {0, {}},
        {2399, {}},
        {2400, {"Radar"}},
        {3600, {"ZoneRevealed"}},
        {4800, {"Radar"}},
        {7200, {"GasAdvancing", "Radar"}},
        {8400, {"ZoneRevealed"}},  // stage 1 begins: no pulse at its own start
        {9000, {"Radar"}},
        {10800, {"GasAdvancing", "Radar"}},
        {12000, {"FinalZone"}},
        {12600, {}},  // no radar once the plan is over
    };
    for (const auto& c : cases) {
        g.events.clear();
        g.round_steps = c.t;
        for (Player& p : g.players) p.health = kFullHealth;
        royale_zone_and_gas(g);
        EXPECT_EQ(event_names(g), c.events) << c.t;
    }
    const auto& br = std::get<BrState>(g.mode_state);
    // The last pulse stays stored after the plan ends. It lists slot, column and row for the
    // living only, so the dead player 2 is absent.
    EXPECT_EQ(br.radar_step, 10800u);
    EXPECT_EQ(br.radar, (std::vector<RadarBlip>{{0, 15, 15}, {1, 9, 15}}));
}

// A headless runner on random inputs, one byte per player; walkers never
// light a fuse, so that the gas has to settle the match.
struct Runner {
    Game game;
    std::uint64_t inputs;
    PlayerInput mask;

    Runner(std::uint8_t players, std::uint8_t team_size, std::uint64_t seed, bool bombs = true)
        : inputs(seed * 31 + 7), mask(bombs ? input::kDirs | input::kAction : input::kDirs) {
        MatchSetup setup;
        setup.mode = Mode::BattleRoyale;
        setup.players = players;
        setup.rules = default_rules(Mode::BattleRoyale);
        setup.rules.team_size = team_size;
        game = new_match(setup, seed);
    }

    void one_step() {
        for (Player& p : game.players) {
            // One number is drawn per player on every step, alive or not, so the stream stays
            // aligned with the slots. About one draw in six changes the input; otherwise the old
            // one stays held.
            const auto r = splitmix64_next(inputs);
            if (r % 6 == 0) p.input = static_cast<PlayerInput>((r >> 8) & mask);
        }
        // Events pile up unless cleared, and callers want only those of the step just taken.
        game.events.clear();
        step(game);
    }
};

TEST(BrMatch, ThirtyTwoPlayersPlayToTheEnd) {
    struct Case {
        std::uint8_t players;
        std::uint8_t team_size;
        bool bombs;
    };
    for (const Case c : {Case{32, 1, true}, Case{32, 4, true}, Case{12, 2, true}, Case{32, 1, false}, Case{32, 4, false}}) {
        Runner r(c.players, c.team_size, 2024, c.bombs);
        const std::string what = std::to_string(c.players) + "/" + std::to_string(c.team_size) + (c.bombs ? " bombing" : " walking");
        const BrState& br0 = std::get<BrState>(r.game.mode_state);
        ASSERT_EQ(r.game.width, br_world_side(c.players));
        // Every stage moves from one rectangle to the next, so there must be one rectangle more
        // than stages.
        ASSERT_EQ(br0.stages.size() + 1, br0.zones.size());
        int steps = 0, gassed = 0;
        // The cap of 60,000 steps turns a match that never ends into a failed assertion instead of
        // a hang.
        while (r.game.phase.kind != PhaseKind::MatchOver && steps < 60'000) {
            r.one_step();
            ++steps;
            for (const GameEvent& e : r.game.events)
                if (const auto* died = std::get_if<ev::PlayerDied>(&e)) gassed += died->cause.kind == DeathCauseKind::Gas;
        }
        ASSERT_EQ(r.game.phase.kind, PhaseKind::MatchOver) << what << " after " << steps;
        const BrState& br = std::get<BrState>(r.game.mode_state);
        const auto out = std::count_if(br.eliminated.begin(), br.eliminated.end(), [](const auto& e) { return e.has_value(); });
        // At most one team may be left standing: with 32 players in teams of 4, at least 28 must
        // be out. A draw can eliminate more.
        EXPECT_GE(out, c.players - c.team_size) << what;
        if (!c.bombs) {
            // Walkers cannot bomb each other, so the gas has to account for at least half the
            // players, 16 of 32.
            EXPECT_GE(gassed, c.players / 2) << what;
        }
        const auto rows = standings(r.game);
        ASSERT_EQ(rows.size(), c.players);
        EXPECT_EQ(rows[0].placement, 1);
    }
}

TEST(BrMatch, SameSeedSameMatch) {
    Runner a(32, 1, 7), b(32, 1, 7);
    for (int i = 0; i < 3000; ++i) {
        a.one_step();
        b.one_step();
    }
    // Whole games are compared, so any difference in state counts, not just the result.
    EXPECT_EQ(a.game, b.game);
    Runner c(32, 1, 8);
    EXPECT_NE(a.game.tiles, c.game.tiles);
}

TEST(BrMatch, RegisteredMapGetsNestedZonesAndTheSchedule) {
    auto def = check_custom_legend(br_world_layout(45, 3));
    ASSERT_TRUE(def);
    // A named local, so it lives until the end of the test and covers both new_match calls.
    const MapUnderTest slot(*def);
    MatchSetup setup;
    setup.mode = Mode::BattleRoyale;
    setup.players = 6;  // a registered world is played by the count its side is made for
    setup.rules = default_rules(Mode::BattleRoyale);
    setup.map = map_choice::Custom{def->id};
    const Game a = new_match(setup, 11), b = new_match(setup, 11);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.width, 45);
    const auto& br = std::get<BrState>(a.mode_state);
    EXPECT_TRUE(br.rooms.empty());
    ASSERT_EQ(br.zones.size(), 4u);  // 45, 31, 21, the final window
    EXPECT_EQ(br.zones[0], (CellRect{0, 0, 45, 45}));
    EXPECT_EQ(br.zones[1].w, 31);
    EXPECT_EQ(br.zones[2].w, 21);
    EXPECT_EQ(br.zones[3].w, 15);
    EXPECT_EQ(br.stages, zone_schedule(3));
    // The match asked for 6 players, but a world of side 45 is played by 16, and the elimination
    // list follows that count.
    EXPECT_EQ(br.eliminated.size(), 16u);
}

}  // namespace
}  // namespace kestrova::core
