// The kinds that do not simply walk, step by step on the fixture levels:
// toads, mimics, echoes, nests and stowaways.
#include <gtest/gtest.h>

#include <vector>

#include "core/campaign/enemies/ramais_fundo.hpp"
#include "core/campaign/levels/campaign_queries.hpp"
#include "core/tricks/ramal.hpp"
#include "enemy_fixtures.hpp"

namespace kestrova::core {
namespace {

using namespace testing;
using EnemyLeapers = FixtureLevels;

GridCell bomb_cell(const Bomb& b) { return {cell_of(b.x), cell_of(b.y)}; }

TEST_F(EnemyLeapers, AToadPrefersLeapingOverACrateFliesTwoCellsAndItsSplashPushesBombsAndSlowsMiners) {
    Game game = level_match("lago", 2);
    shield(game);
    put(game, 0, 7, 7);    // in the water beside the landing
    put(game, 1, 12, 11);  // dry and far
    // The crate lies between the toad at (6, 4) and the landing at (6, 6), which makes the leap
    // down the only one checked as going over an obstacle.
    set_tile(game, 6, 5, crate_tile());
    lay_bomb(game, 6, 7);  // straight below the landing: pushed down
    lay_bomb(game, 5, 6);  // left of it: pushed left
    const std::size_t toad = place(game, "sapo", 6, 4);
    const EnemyDef& def = def_named(game, "sapo");

    const FrogLandings landings = frog_landings(game, {6, 4}, def);
    ASSERT_EQ(landings.count, 4u);
    // The toad takes this second entry although the first is free as well, so its choice does not
    // come from the order of the list.
    EXPECT_EQ(landings.list[1], (FrogLanding{Dir::Down, {6, 6}, true}));
    EXPECT_FALSE(landings.list[0].over_obstacle);

    // With 1 left on the timer, the next step is the one in which the toad chooses its leap.
    enemy_at(game, toad).timer = 1;
    advance(game);
    EXPECT_EQ(state_of(enemy_at(game, toad)), EnemyState::Crouching);
    EXPECT_EQ(enemy_at(game, toad).dir, Dir::Down);
    EXPECT_EQ((GridCell{enemy_at(game, toad).target_col, enemy_at(game, toad).target_row}), (GridCell{6, 6}));
    ASSERT_TRUE(step_until<ev::FrogLeaped>(game, def.aviso + 1));
    EXPECT_EQ(state_of(enemy_at(game, toad)), EnemyState::Leaping);

    // Overwritten in each step, so after the loop it holds the events of the landing step alone.
    std::vector<GameEvent> landed;
    for (int k = 0; k < def.salto; ++k) {
        landed = advance(game);
        const Enemy& e = enemy_at(game, toad);
        // The steps of flight still to go, or 0 once the toad has landed and its timer means
        // something else.
        const std::int32_t n = state_of(e) == EnemyState::Leaping ? e.timer : 0;
        ASSERT_EQ(e.x, cell_centre(6)) << k;
        // Two cells are 512 units, and the toad covers them evenly: with half of the flight left
        // it is 256 units, one cell, above the landing. The division truncates, so the flight has
        // to be computed in the same way to match.
        ASSERT_EQ(e.y, cell_centre(6) - 512 * n / def.salto) << k;
        ASSERT_FALSE(game.players[0].downed() || !game.players[0].alive);
    }
    EXPECT_EQ(state_of(enemy_at(game, toad)), EnemyState::Landed);
    EXPECT_EQ(enemy_at(game, toad).timer, 24);
    const auto splash = find_event<ev::FrogSplash>(landed);
    ASSERT_TRUE(splash);
    EXPECT_EQ((GridCell{splash->x, splash->y}), (GridCell{6, 6}));
    EXPECT_GE(level_of(game).greased[0], 59);  // raised to 60, then counted down once
    EXPECT_EQ(level_of(game).greased[1], 0);
    ASSERT_EQ(game.bombs.size(), 2u);
    // Each bomb goes one cell straight away from the landing at (6, 6): from row 7 to row 8, and
    // from column 5 to column 4.
    EXPECT_EQ(bomb_cell(game.bombs[0]), (GridCell{6, 8}));
    EXPECT_EQ(bomb_cell(game.bombs[1]), (GridCell{4, 6}));
    EXPECT_EQ(count_events<ev::BombWetted>(landed), 2u);  // the water reacted to each

    // The 24 steps of rest have to run out first, and only then does the pause before the next
    // leap begin.
    for (int k = 0; k < 24; ++k) advance(game);
    EXPECT_EQ(state_of(enemy_at(game, toad)), EnemyState::Roaming);
    EXPECT_EQ(enemy_at(game, toad).timer, def.pausa_passos);
}

TEST_F(EnemyLeapers, AToadWithNowhereToLandWaitsHalfItsPause) {
    Game game = open_field();
    // A leap covers two cells, so a block from 4 to 8 in both directions closes the landings
    // around (6, 6) as well as the cells in between.
    for (std::int32_t c = 4; c <= 8; ++c)
        for (std::int32_t r = 4; r <= 8; ++r)
            if (c != 6 || r != 6) set_tile(game, c, r, wall_tile());
    const std::size_t toad = place(game, "sapo", 6, 6);
    enemy_at(game, toad).timer = 1;
    advance(game);
    EXPECT_EQ(state_of(enemy_at(game, toad)), EnemyState::Roaming);
    EXPECT_EQ(enemy_at(game, toad).timer, def_named(game, "sapo").pausa_passos / 2);
}

TEST_F(EnemyLeapers, AMimicWakesWhenAMinerComesWithinItsReachAndStandsItsWarningOut) {
    // The miner stands straight below the mimic. The two distances test both sides of the limit as
    // long as the reach in the definition is 2.
    for (const std::int32_t distance : {2, 3}) {
        Game game = open_field();
        put(game, 0, 6, 6 + distance);
        const std::size_t mimic = place(game, "falso", 6, 6);
        const auto events = advance(game);
        const bool woke = distance <= def_named(game, "falso").alcance;
        EXPECT_EQ(find_event<ev::MimicWoke>(events).has_value(), woke) << distance;
        EXPECT_EQ(state_of(enemy_at(game, mimic)), woke ? EnemyState::Waking : EnemyState::Asleep);
        if (!woke) continue;
        // The cell is checked before each step, so the mimic must stay put for the whole warning
        // but is free once it roams.
        for (int k = 0; k < def_named(game, "falso").aviso; ++k) {
            EXPECT_EQ(enemy_cell(enemy_at(game, mimic)), (GridCell{6, 6}));
            advance(game);
        }
        EXPECT_EQ(state_of(enemy_at(game, mimic)), EnemyState::Roaming);
    }
}

// The miner walks a snake along rows 9 and 11, one cell every 12 steps.
Position snake(std::uint32_t t) {
    // One lap is 26 cells, 13 to the right on row 9 and 13 back on row 11. At t = 156 the cell is
    // 13, which puts the miner at column 13 of row 11.
    const std::int32_t cell = static_cast<std::int32_t>(t / 12) % 26;
    if (cell < 13) return {cell_centre(1 + cell), cell_centre(9)};
    return {cell_centre(13 - (cell - 13)), cell_centre(11)};
}

TEST_F(EnemyLeapers, AnEchoAppearsWhereItsLeaderStoodAtrasoStepsAgoAndThenRepeatsItsSteps) {
    Game game = open_field();
    shield(game);
    // Where the echo is placed does not matter to the path: it appears at the leader's old
    // position, wherever that is.
    const std::size_t echo = place(game, "eco", 6, 3);
    const std::uint16_t k = def_named(game, "eco").atraso;
    std::vector<Position> walked;
    std::optional<std::size_t> appeared;
    std::size_t steps_pushed = 0;
    for (std::uint32_t t = 0; t < 300; ++t) {
        const Position p = snake(t);
        game.players[0].x = p.x;
        game.players[0].y = p.y;
        // Recorded before the step, so the last entry is the position the echo's brain sees as the
        // present one.
        walked.push_back(p);
        const auto events = advance(game);
        const Enemy& e = enemy_at(game, echo);
        // With k positions or fewer there is none from k steps ago, and the subtraction below
        // would wrap round.
        if (walked.size() <= k) {
            ASSERT_EQ(state_of(e), EnemyState::EchoWaiting) << t;
            continue;
        }
        // At t = k there are k + 1 entries and this picks index 0, the very first position. From
        // then on the index grows by one in each step.
        const Position then = walked[walked.size() - 1 - k];
        if (!appeared) {
            const auto ev = find_event<ev::EchoAppeared>(events);
            ASSERT_TRUE(ev) << t;
            EXPECT_EQ((GridCell{ev->x, ev->y}), (GridCell{cell_of(then.x), cell_of(then.y)}));
            appeared = t;
        }
        // Units are compared here, not cells, so the echo must repeat the path exactly and not
        // just roughly.
        ASSERT_EQ(state_of(e), EnemyState::Roaming) << t;
        ASSERT_EQ((Position{e.x, e.y}), then) << t;
        steps_pushed += count_events<ev::EchoStep>(events);
        // The event comes in the steps where the echo's age is a multiple of 45, and in no other.
        EXPECT_EQ(count_events<ev::EchoStep>(events), e.age % 45 == 0 ? 1u : 0u);
        // The marks the client draws lie on the same path, further back.
        const std::vector<Position> trail = echo_trail(game, e);
        // The first mark lies 12 steps behind the echo itself, so the record must reach that far
        // back before there is anything to compare.
        if (walked.size() > k + 12u) {
            ASSERT_FALSE(trail.empty());
            EXPECT_EQ(trail.front(), walked[walked.size() - 1 - k - 12]);
        }
    }
    EXPECT_EQ(appeared, std::size_t{k});
    EXPECT_GT(steps_pushed, 0u);
}

TEST_F(EnemyLeapers, AnEchoWaitsWhileAMinerStandsByThePointItWouldAppearAt) {
    Game game = open_field();
    shield(game);
    put(game, 0, 3, 9);  // the leader itself stands on the point, all along
    const std::size_t echo = place(game, "eco", 10, 3);
    // The wait outlasts the echo's delay, so by the end only the miner on the point holds it back.
    // A single step after he moves away, it appears.
    for (int t = 0; t < 200; ++t) advance(game);
    EXPECT_EQ(state_of(enemy_at(game, echo)), EnemyState::EchoWaiting);
    put(game, 0, 3, 11);
    advance(game);
    EXPECT_EQ(state_of(enemy_at(game, echo)), EnemyState::Roaming);
    // The miner is on row 11 by now, but the echo comes up on row 9, where he stood in the past.
    EXPECT_EQ(enemy_cell(enemy_at(game, echo)), (GridCell{3, 9}));
}

TEST_F(EnemyLeapers, ANestKeepsAtMostItsChildrenRetriesAfter30AtTheCapAndAChildActsFromTheNextStep) {
    Game game = open_field();
    shield(game);
    put(game, 0, 13, 11);
    const std::size_t nest = place(game, "colmeia", 6, 6);
    const EnemyDef& def = def_named(game, "colmeia");
    std::size_t spawned = 0;
    for (int t = 0; t < 1200; ++t) {
        const std::size_t before = level_of(game).enemies.size();
        const auto events = advance(game);
        const auto& enemies = level_of(game).enemies;
        // Children are told by their parent's id and not by their kind, so the count covers this
        // nest alone.
        const std::size_t children = static_cast<std::size_t>(std::count_if(
            enemies.begin(), enemies.end(), [&](const Enemy& e) { return e.parent == enemies[nest].id; }));
        ASSERT_LE(children, def.max_gerados) << t;
        if (enemies.size() > before) {
            ++spawned;
            // The new child is last in the list and its age is still 0, so the step that created
            // it has not moved it.
            EXPECT_EQ(enemies.back().age, 0u) << "a new child first acts in the next step";
            EXPECT_TRUE(find_event<ev::EnemySpawned>(events));
        }
        // The loop ends early only once the nest is full, roams again and has set its long wait of
        // 60.
        if (children == def.max_gerados && state_of(enemies[nest]) == EnemyState::Roaming &&
            enemies[nest].timer == 60)
            break;
    }
    EXPECT_EQ(spawned, def.max_gerados);
    EXPECT_EQ(level_of(game).enemies[nest].timer, 60) << "a full nest counts again every 60 steps";

    // At the match's cap of 24 the spawn is refused and the nest tries again in 30.
    Game full = open_field();
    shield(full);
    put(full, 0, 13, 11);
    const std::size_t n = place(full, "colmeia", 6, 6);
    // With the nest these 23 make 24. They stand on rows 9 to 11, columns 1 to 10, clear of both
    // the nest and the miner.
    for (int k = 0; k < 23; ++k) place(full, "parado", 1 + k % 10, 9 + k / 10);
    ASSERT_EQ(level_of(full).enemies.size(), 24u);
    // The nest is put at the last moment of its spawning, so the next step is the attempt that the
    // cap refuses.
    enemy_at(full, n).state = code(EnemyState::Spawning);
    enemy_at(full, n).timer = 1;
    advance(full);
    EXPECT_EQ(level_of(full).enemies.size(), 24u);
    EXPECT_EQ(state_of(enemy_at(full, n)), EnemyState::Roaming);
    EXPECT_EQ(enemy_at(full, n).timer, 30);
}

struct CartScene {
    Game game;
    std::size_t rider = 0;
};

// A stowaway on the top rail at (7, 6) and the first cart rolling right
// along the same rail, `offset` units ahead of it once it has rolled this step.
CartScene cart_scene(std::int32_t offset) {
    CartScene s{level_match("trilhos"), 0};
    shield(s.game);
    put(s.game, 0, 13, 11);
    s.rider = place(s.game, "clandestino", 7, 6);
    auto& carts = std::get<trick_state::Ramal>(s.game.trick_state).trolleys;
    // Just one cart is kept, so a boarding can only be due to the one whose distance is set here.
    carts.resize(1);
    carts[0] = Trolley{cell_centre(4), cell_centre(6), 0, Dir::Right, false};
    // The cart rolls before its distance counts, so a copy of the game is rolled once to measure
    // the way it covers. Taking that off the start leaves exactly the wanted offset: with 127 the
    // cart starts at rider + 127 - rolled and ends at rider + 127.
    Game probe = s.game;
    trolleys_roll(probe);
    const std::int32_t rolled = std::get<trick_state::Ramal>(probe.trick_state).trolleys[0].x - cell_centre(4);
    carts[0].x = enemy_at(s.game, s.rider).x + offset - rolled;
    return s;
}

TEST_F(EnemyLeapers, AStowawayBoardsAMovingCartWithin127UnitsJumpsOffAtAMinerAndLeavesAStoppedCart) {
    // Half a cell is 128 units, so the two offsets are the last that lets the stowaway board and
    // the first that does not.
    for (const std::int32_t offset : {127, 128}) {
        CartScene s = cart_scene(offset);
        const auto events = advance(s.game);
        EXPECT_EQ(find_event<ev::StowawayBoarded>(events).has_value(), offset <= 127) << offset;
        EXPECT_EQ(state_of(enemy_at(s.game, s.rider)) == EnemyState::Riding, offset <= 127) << offset;
    }
    CartScene s = cart_scene(0);
    advance(s.game);
    ASSERT_EQ(state_of(enemy_at(s.game, s.rider)), EnemyState::Riding);
    Trolley& cart = std::get<trick_state::Ramal>(s.game.trick_state).trolleys[0];
    EXPECT_EQ((Position{enemy_at(s.game, s.rider).x, enemy_at(s.game, s.rider).y}), (Position{cart.x, cart.y}));
    // A waiting cart still carries its rider, while a stopped one makes him leave, as the last
    // part of the test shows.
    cart.wait = 1000;  // held as at a station: still a cart in use
    const GridCell riding = enemy_cell(enemy_at(s.game, s.rider));
    // The miner goes into the rider's present column, so the target expected below follows from
    // where the cart has rolled to.
    put(s.game, 0, riding.col, 8);  // below the rail, two cells away
    advance(s.game);
    const Enemy& e = enemy_at(s.game, s.rider);
    ASSERT_EQ(state_of(e), EnemyState::JumpWarning);
    const GridCell target{e.target_col, e.target_row};
    EXPECT_EQ(target, (GridCell{riding.col, 8}));
    // The target was fixed with the warning, and the jump must come within that warning plus one
    // step.
    const auto jumped = step_until<ev::StowawayJumped>(s.game, def_named(s.game, "clandestino").aviso + 1);
    ASSERT_TRUE(jumped);
    EXPECT_EQ(enemy_cell(enemy_at(s.game, s.rider)), target);
    EXPECT_EQ(state_of(enemy_at(s.game, s.rider)), EnemyState::Landed);
    for (int k = 0; k < 24; ++k) advance(s.game);
    EXPECT_EQ(state_of(enemy_at(s.game, s.rider)), EnemyState::Roaming);
    // The cooldown is still full at this point, so it has not been running down during the jump
    // and the landing.
    EXPECT_EQ(enemy_at(s.game, s.rider).cooldown, def_named(s.game, "clandestino").recarga);

    CartScene stop = cart_scene(0);
    advance(stop.game);
    ASSERT_EQ(state_of(enemy_at(stop.game, stop.rider)), EnemyState::Riding);
    std::get<trick_state::Ramal>(stop.game.trick_state).trolleys[0].stopped = true;
    advance(stop.game);
    const Enemy& off = enemy_at(stop.game, stop.rider);
    EXPECT_EQ(state_of(off), EnemyState::Roaming);
    // The low 8 bits are the place within a cell, and 128 is its centre. The cart may stop between
    // two cells, so the rider has to be set on a centre when he leaves it.
    EXPECT_EQ(off.x & 255, 128);
    EXPECT_EQ(off.y & 255, 128);
    EXPECT_EQ(off.cooldown, def_named(stop.game, "clandestino").recarga);
}

}  // namespace
}  // namespace kestrova::core
