// The termite king on its carried arena, scene by scene: how it keeps away
// and then hunts from under the floor, whom its burst strikes and what it
// breaks, its meals and the rocks they shed, its stage cycles, how it flees
// a ceiling about to fall, what hurts it, and what it tells the bots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/cupim_rei/cupim_rei_brain.hpp"
#include "core/campaign/enemies/enemy_hooks.hpp"
#include "core/campaign/level_fixtures.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/match_fixtures.hpp"
#include "core/tricks/escorada.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core {
namespace {

using namespace testing;
using namespace cupim_rei;

const Brain& brain() { return brain_of(BossKind::CupimRei); }
BossState& boss_of(Game& game) { return *level_of(game).boss; }
const BossSpec& spec_of(const Game& game) { return *current_boss_def(game); }

// The carried arena on Normal, its intro run through: the next step is the
// boss's first out of the floor.
Game arena(std::uint8_t humans = 1) {
    Game game = level_match("cupim-rei", humans, 0, 7);
    while (boss_of(game).phase.kind == BossPhaseKind::Intro) advance(game);
    game.events.clear();
    return game;
}

BossPhase held(BossPhaseKind kind, std::uint16_t ticks) { return BossPhase{kind, ticks, ticks}; }

std::vector<GridCell> block(GridCell c) {
    std::vector<GridCell> out;
    for (std::int32_t r = c.row - 1; r <= c.row + 1; ++r)
        for (std::int32_t col = c.col - 1; col <= c.col + 1; ++col) out.push_back({col, r});
    return out;
}

// Underground at the cell, about to come up through the 3 x 3 around it.
void bulging(BossState& boss, GridCell at, std::uint16_t mode = kHunting) {
    boss.x = cell_centre(at.col);
    boss.y = cell_centre(at.row);
    boss.hidden = true;
    boss.cells = block(at);
    boss.counters[kMode] = mode;
    boss.phase = held(BossPhaseKind::Bulge, 1);
}

void burrowing(BossState& boss, GridCell at) {
    boss.x = cell_centre(at.col);
    boss.y = cell_centre(at.row);
    boss.hidden = true;
    boss.phase = BossPhase{BossPhaseKind::Burrow};
    boss.counters = {};
}

std::vector<ev::BossCue> cues(const std::vector<GameEvent>& events) {
    std::vector<ev::BossCue> out;
    for (const GameEvent& e : events)
        if (const auto* c = std::get_if<ev::BossCue>(&e)) out.push_back(*c);
    return out;
}

bool has_cue(const std::vector<GameEvent>& events, std::uint8_t code, GridCell at) {
    const std::vector<ev::BossCue> all = cues(events);
    return std::any_of(all.begin(), all.end(), [&](const ev::BossCue& c) {
        return c.brain == BossKind::CupimRei && c.cue == code && c.x == at.col && c.y == at.row;
    });
}

std::int64_t distance(const BossState& boss, const Player& p) {
    return std::abs(std::int64_t{boss.x} - p.x) + std::abs(std::int64_t{boss.y} - p.y);
}

std::size_t crates(const Game& game) {
    return static_cast<std::size_t>(
        std::count_if(game.tiles.begin(), game.tiles.end(), [](const Tile& t) { return t.kind == TileKind::Crate; }));
}

trick_state::Escorada& props(Game& game) { return *trick_state_as<trick_state::Escorada>(game); }

TEST(CupimRei, KeepsAwayThenComesUpUnderTheNearestMiner) {
    Game game = arena();
    put(game, 0, 5, 8);
    const Player& miner = game.players[0];
    EXPECT_EQ(boss_of(game).phase, held(BossPhaseKind::Surface, 16));
    EXPECT_EQ(boss_of(game).counters[kBulgeWait], 60);
    EXPECT_TRUE(has_cue(advance(game), kCueDigsIn, {7, 6}));
    while (boss_of(game).phase.kind == BossPhaseKind::Surface) advance(game);
    ASSERT_EQ(boss_of(game).phase.kind, BossPhaseKind::Burrow);
    EXPECT_TRUE(boss_of(game).hidden);
    EXPECT_FALSE(boss_body_on(game, 7, 6)) << "underground it covers nothing";

    // For its first 420 steps under the floor it keeps away; then it hunts,
    // one axis a step.
    const std::int64_t start = distance(boss_of(game), miner);
    for (int i = 0; i < 420; ++i) advance(game);
    EXPECT_GT(distance(boss_of(game), miner), start);
    EXPECT_EQ(boss_of(game).counters[kShy], 0);
    std::optional<std::uint32_t> warned;
    for (int i = 0; i < 2000 && !warned; ++i) {
        const BossState before = boss_of(game);
        if (find_event<ev::BossWarning>(advance(game))) warned = game.round_steps;
        if (!warned) {
            EXPECT_TRUE(boss_of(game).x == before.x || boss_of(game).y == before.y) << i;
        }
    }
    ASSERT_TRUE(warned);

    // The bulge: the 3 x 3 it comes up through, warned for 80 steps.
    const BossState& boss = boss_of(game);
    const GridCell centre{cell_of(boss.x), cell_of(boss.y)};
    EXPECT_LE(chebyshev(centre, {5, 8}), 1);
    EXPECT_EQ(boss.phase, held(BossPhaseKind::Bulge, 80));
    EXPECT_EQ(boss.cells, block(centre));
    EXPECT_EQ(boss_warning_cells(game), (WarningCells{block(centre), 80, 80}));
    std::vector<BossHazard> hazards;
    brain().add_bot_hazards(game, boss, hazards);
    ASSERT_EQ(hazards.size(), 9u);
    EXPECT_EQ(hazards[4], (BossHazard{centre.col, centre.row, 80, 92}));
    EXPECT_FALSE(boss_body_on(game, centre.col, centre.row));
    EXPECT_TRUE(brain().blocks_prop(boss, centre.col + 1, centre.row - 1)) << "a prop waits while it bulges";
    EXPECT_FALSE(brain().blocks_prop(boss, centre.col + 2, centre.row));

    std::optional<std::uint32_t> died = step_until<ev::PlayerDied>(game, 80);
    ASSERT_TRUE(died);
    EXPECT_EQ(*died, *warned + 80);
    EXPECT_EQ(boss_of(game).phase, held(BossPhaseKind::Surface, 120));
    EXPECT_TRUE(boss_body_on(game, centre.col, centre.row));
}

TEST(CupimRei, BurstStrikesOnlyMinersAMoveCanReach) {
    struct Case {
        const char* what;
        void (*set)(Player&);
        bool struck;
    };
    const Case cases[] = {
        {"on foot", [](Player&) {}, true},
        {"in a cage whose door still closes", [](Player& p) { p.body = body::Riding{5, 45, {}}; }, true},
        {"in a shut cage", [](Player& p) { p.body = body::Riding{0, 45, {}}; }, false},
        {"in the air from a vent", [](Player& p) { p.body = body::Launched{3, 3, 0, Dir::Up, 0}; }, false},
        {"downed",
         [](Player& p) {
             p.downed_cause = DeathCause{DeathCauseKind::Flame, 1};
             p.bleed_timer = 500;
         },
         false},
        {"in grace steps", [](Player& p) { p.protect_timer = 30; }, false},
    };
    // A second miner stands clear, so a strike downs the first one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game = arena(2);
        put(game, 0, 6, 5);
        put(game, 1, 12, 10);
        c.set(game.players[0]);
        bulging(boss_of(game), {7, 6});
        const auto events = advance(game);
        EXPECT_EQ(find_event<ev::PlayerDowned>(events).has_value(), c.struck);
        EXPECT_FALSE(find_event<ev::PlayerDied>(events));
    }

    // A helmet takes the blow; the bombs where the body comes up go off in
    // the next explosion pass and the blocks there break.
    Game game = arena();
    put(game, 0, 8, 7);
    game.players[0].helmet = true;
    set_tile(game, 6, 7, crate_tile());
    Bomb bomb;
    bomb.id = 900;
    bomb.x = cell_centre(8), bomb.y = cell_centre(5), bomb.owner = 0;
    game.bombs.push_back(bomb);
    bulging(boss_of(game), {7, 6});
    auto events = advance(game);
    EXPECT_EQ(find_event<ev::HelmetBroken>(events), ev::HelmetBroken{0});
    EXPECT_FALSE(game.players[0].helmet);
    EXPECT_EQ(game.players[0].protect_timer, 119) << "120 steps of grace, the first spent in the step";
    EXPECT_FALSE(find_event<ev::PlayerDied>(events));
    EXPECT_EQ(find_event<ev::BlockDestroyed>(events), (ev::BlockDestroyed{6, 7}));
    EXPECT_EQ(tile_at(game, 6, 7).count, 20);
    EXPECT_TRUE(has_cue(events, kCueBurst, {7, 6}));
    bool blew = false;
    for (int i = 0; i < 2 && !blew; ++i) {
        for (const GameEvent& e : events)
            if (const auto* x = std::get_if<ev::Explosion>(&e)) blew = blew || (x->x == 8 && x->y == 5);
        if (!blew) events = advance(game);
    }
    EXPECT_TRUE(blew);
}

TEST(CupimRei, MealEatsThePropAndShedsRocksThatWallNobodyIn) {
    Game game = arena();
    put(game, 0, 9, 4);
    Bomb bomb;
    bomb.id = 900;
    bomb.x = cell_centre(4), bomb.y = cell_centre(5), bomb.owner = 0, bomb.fuse = 9000;
    game.bombs.push_back(bomb);
    BossState& boss = boss_of(game);
    bulging(boss, {7, 2}, kToMeal);
    boss.spot = GridCell{7, 2};
    boss.markers = {BossMarker{7, 4, 0, 0}};
    const std::size_t before = crates(game);
    const auto events = advance(game);

    EXPECT_EQ(boss_of(game).phase, held(BossPhaseKind::Gnaw, 240));
    EXPECT_EQ(boss_of(game).counters[kShy], kShySteps);
    EXPECT_TRUE(find_event<ev::BossExposed>(events));
    EXPECT_TRUE(has_cue(events, kCueEats, {7, 4}));
    EXPECT_EQ(tile_at(game, 7, 4).kind, TileKind::Floor);
    EXPECT_EQ(props(game).rebuilds.back(), (FallenProp{7, 4, kBossPropRebuildSteps}));
    EXPECT_TRUE(boss_of(game).markers.empty());
    EXPECT_FALSE(boss_of(game).spot);

    const BodyRect body = body_rect(boss_of(game));
    std::size_t rocks = 0;
    for (std::int32_t r = 1; r <= 7; ++r)
        for (std::int32_t c = 4; c <= 10; ++c) {
            if (tile_at(game, c, r).kind != TileKind::Crate) continue;
            ++rocks;
            SCOPED_TRACE(::testing::Message() << "rock at " << c << "," << r);
            EXPECT_TRUE(props(game).rubble.test(static_cast<std::uint32_t>(cell_index(game, c, r))));
            EXPECT_GT(chebyshev({c, r}, {9, 4}), 1) << "beside the miner";
            for (std::int32_t dr = -1; dr <= 1; ++dr)
                for (std::int32_t dc = -1; dc <= 1; ++dc) {
                    if (dr == 0 && dc == 0) continue;
                    EXPECT_FALSE(body.contains(c + dc, r + dr));
                    EXPECT_FALSE(bomb_at(game, c + dc, r + dr));
                }
        }
    EXPECT_EQ(crates(game), before + rocks) << "every rock lies within three cells of the prop";
    EXPECT_GE(rocks, 1u);
    EXPECT_LE(rocks, 3u);

    // None while more than 11 blocks lie about; a prop gone before the
    // burst still gives the window, without a meal.
    struct Meal {
        std::int32_t blocks;
        bool prop;
        bool rocks;
    };
    for (const Meal& m : {Meal{11, true, true}, Meal{12, true, false}, Meal{0, false, false}}) {
        SCOPED_TRACE(::testing::Message() << m.blocks << " blocks, prop " << m.prop);
        Game again = arena();
        for (std::int32_t c = 1; c <= m.blocks; ++c) set_tile(again, c, 11, crate_tile());
        BossState& b = boss_of(again);
        bulging(b, {7, 2}, kToMeal);
        b.markers = {BossMarker{7, 4, 0, 0}};
        if (!m.prop) set_tile(again, 7, 4, floor_tile());
        const auto ate = advance(again);
        EXPECT_EQ(crates(again) > static_cast<std::size_t>(m.blocks), m.rocks);
        EXPECT_EQ(boss_of(again).phase.kind, BossPhaseKind::Gnaw);
        EXPECT_EQ(has_cue(ate, kCueEats, {7, 4}), m.prop);
    }
}

TEST(CupimRei, StageCyclesAndMealsWithoutAProp) {
    Game game = arena();
    const BossSpec& def = spec_of(game);
    BossState& boss = boss_of(game);
    boss.hp = 1;  // the third stage: two fast bulges, then a fast meal
    boss.cycle = 255;
    std::vector<std::uint16_t> modes;
    for (int i = 0; i < 3; ++i) {
        next_dig_move(game, boss, def);
        modes.push_back(boss.counters[kMode]);
        EXPECT_EQ(boss.phase.kind, BossPhaseKind::Burrow);
        EXPECT_TRUE(boss.hidden);
    }
    EXPECT_EQ(modes, (std::vector<std::uint16_t>{kHunting, kHunting, kToMeal}));
    // The nearest meal of (7, 6): two cells above the middle prop (7, 4) is
    // (7, 2), below it (7, 6) itself.
    EXPECT_EQ(boss.spot, (GridCell{7, 6}));
    EXPECT_EQ(boss.markers, (std::vector<BossMarker>{{7, 4, 0, 0}}));
    ASSERT_TRUE(first_bote(boss, def));
    EXPECT_EQ(first_bote(boss, def)->velocidade, 6);
    EXPECT_EQ(first_comer(boss, def)->velocidade, 6);

    // With every prop cracked no meal counts: the cycle goes on to the next bulge.
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c)
            if (tile_at(game, c, r).kind == TileKind::Prop) props(game).props_hit.push_back(CrackedProp{c, r, 66, 0});
    boss.cycle = 1;
    next_dig_move(game, boss, def);
    EXPECT_EQ(boss.counters[kMode], kHunting);
    EXPECT_EQ(boss.cycle, 3);
    EXPECT_FALSE(boss.spot);
    EXPECT_TRUE(boss.markers.empty());
}

TEST(CupimRei, DigsAwayFromACeilingAboutToFall) {
    Game game = arena();
    put(game, 0, 7, 7);
    BossState& boss = boss_of(game);
    burrowing(boss, {7, 6});
    props(game).props_hit.push_back(CrackedProp{7, 4, 66, 0});
    const std::int32_t y = boss.y;
    EXPECT_FALSE(find_event<ev::BossWarning>(advance(game))) << "no bulge while the ceiling is about to fall";
    EXPECT_EQ(boss_of(game).y, y + 4) << "toward (7, 10), four cells off the prop";
    props(game).props_hit.clear();
    EXPECT_TRUE(find_event<ev::BossWarning>(advance(game)));

    struct Flee {
        GridCell at;
        std::vector<GridCell> cracked;
        std::optional<GridCell> to;
    };
    const Flee cases[] = {
        {{7, 6}, {{7, 4}}, GridCell{7, 10}},
        {{5, 6}, {{7, 6}}, GridCell{1, 6}},
        {{7, 6}, {{7, 6}}, GridCell{11, 6}},      // straight under it: along the row, to the right
        {{7, 6}, {{9, 5}, {7, 7}}, GridCell{7, 2}},  // the nearer of the two
        {{7, 6}, {{9, 5}, {8, 8}}, GridCell{3, 6}},  // the first of two as near
        {{7, 6}, {{10, 6}}, std::nullopt},
    };
    for (const Flee& c : cases) {
        Game g = arena();
        for (const GridCell p : c.cracked) props(g).props_hit.push_back(CrackedProp{p.col, p.row, 66, 0});
        const std::optional<Position> to = flee_point(g, c.at);
        ASSERT_EQ(to.has_value(), c.to.has_value()) << c.at.col << "," << c.at.row;
        if (to) {
            EXPECT_EQ(*to, (Position{cell_centre(c.to->col), cell_centre(c.to->row)}));
        }
    }

    const DigBounds bounds = dig_bounds(game);
    EXPECT_EQ(bounds.x0, 640);
    EXPECT_EQ(bounds.x1, 15 * 256 - 640);
    EXPECT_EQ(bounds.y1, 13 * 256 - 640);
    struct Dig {
        Position from, target;
        std::int32_t speed;
        Position to;
    };
    const Dig digs[] = {
        {{1000, 1000}, {1100, 1100}, 4, {1004, 1000}},  // across on a tie
        {{1000, 1000}, {1050, 1100}, 4, {1000, 1004}},
        {{1000, 1000}, {1002, 1000}, 6, {1002, 1000}},  // no further than the target
        {{1000, 1000}, {0, 1000}, 500, {640, 1000}},    // the target held inside the bounds
        {{640, 640}, {0, 0}, 4, {640, 640}},
    };
    for (const Dig& d : digs) EXPECT_EQ(dig_toward(d.from, d.target, d.speed, bounds), d.to);
}

TEST(CupimRei, OnlyTheCeilingHurtsItUntilItLiesExposed) {
    const auto collapse_over = [](Game& game, GridCell prop) {
        game.events.clear();
        const std::vector<GridCell> cells = block(prop);
        campaign_collapse_hits(game, cells, 0);
        return game.events;
    };
    const auto flame_at = [](Game& game, GridCell c) {
        game.events.clear();
        campaign_boss_struck(game, c, 0, kHitBlast);
        return game.events;
    };

    // Under the floor: the ceiling crushes it there.
    Game game = arena();
    burrowing(boss_of(game), {5, 6});
    auto events = collapse_over(game, {3, 5});
    EXPECT_EQ(find_event<ev::BossHit>(events), (ev::BossHit{4, 4, 5}));
    EXPECT_EQ(boss_of(game).phase, held(BossPhaseKind::Crushed, 240));
    EXPECT_FALSE(boss_of(game).hidden);
    EXPECT_EQ(boss_of(game).counters[kShy], kShySteps);
    EXPECT_TRUE(find_event<ev::BossExposed>(events));
    EXPECT_TRUE(has_cue(events, kCueCrushed, {5, 6}));
    EXPECT_TRUE(boss_body_on(game, 5, 6));

    boss_of(game).invulnerable = 0;
    events = collapse_over(game, {3, 5});
    EXPECT_EQ(find_event<ev::BossImmune>(events), (ev::BossImmune{4, 5})) << "a ceiling on it while crushed";
    EXPECT_EQ(boss_of(game).hp, 4);
    events = flame_at(game, {6, 7});
    EXPECT_EQ(find_event<ev::BossHit>(events), (ev::BossHit{3, 6, 7}));
    EXPECT_EQ(find_event<ev::BossStage>(events), ev::BossStage{1});
    EXPECT_TRUE(has_cue(events, kCueStage, {5, 6}));
    EXPECT_EQ(boss_of(game).cycle, 255);
    EXPECT_EQ(boss_of(game).phase, held(BossPhaseKind::Crushed, 40)) << "a hit while crushed shortens it";

    // Out of the floor after a bulge it is immune to flames; while it eats a
    // flame or a ceiling hurts it and ends the meal.
    for (const bool ceiling : {false, true}) {
        Game g = arena();
        boss_of(g).phase = held(BossPhaseKind::Surface, 120);
        EXPECT_EQ(find_event<ev::BossImmune>(flame_at(g, {7, 6})), (ev::BossImmune{7, 6}));
        boss_of(g).phase = held(BossPhaseKind::Gnaw, 200);
        events = ceiling ? collapse_over(g, {7, 4}) : flame_at(g, {7, 6});
        EXPECT_TRUE(find_event<ev::BossHit>(events)) << ceiling;
        EXPECT_EQ(boss_of(g).phase, held(BossPhaseKind::Surface, 40));
    }

    // Where a collapse reaches it: the first cell of its 3 x 3 among the
    // collapse's; never before the fight or once it is dying.
    BossState b = boss_of(game);
    const std::vector<GridCell> cells = block({3, 5});
    EXPECT_EQ(brain().collapse_hit(b, cells), (GridCell{4, 5}));
    b.phase = BossPhase{BossPhaseKind::Intro, 30};
    EXPECT_FALSE(brain().collapse_hit(b, cells));
    b.phase = held(BossPhaseKind::Burrow, 0);
    EXPECT_FALSE(brain().collapse_hit(b, block({10, 9})));
}

TEST(CupimRei, BotsAimWhileABombWouldStillCatchIt) {
    Game game = arena();
    BossState& boss = boss_of(game);
    const BossSpec& def = spec_of(game);
    const std::vector<GridCell> on_body{{7, 7}};
    boss.phase = held(BossPhaseKind::Crushed, 240);
    for (const auto& [left, aims] : {std::pair{166, true}, std::pair{165, false}}) {
        boss.phase.ticks = static_cast<std::uint16_t>(left);
        std::vector<GridCell> targets;
        brain().add_bot_targets(game, boss, targets);
        EXPECT_EQ(targets, aims ? body_cells(boss) : std::vector<GridCell>{}) << left;
        EXPECT_EQ(brain().blast_bonus(game, boss, def, on_body), aims ? 240 : 0) << left;
    }

    // Under the floor: a bomb that knocks down a prop beside where the boss
    // will be when the bomb goes off. Hunting the miner at (3, 11) from
    // (3, 6) it digs straight down, 600 units in a fuse, to (3, 8): beside
    // the prop (3, 9), away from the prop (2, 6) it passes now.
    put(game, 0, 3, 11);
    burrowing(boss, {3, 6});
    const std::vector<GridCell> ahead{{3, 10}, {3, 9}}, behind{{2, 6}};
    EXPECT_EQ(brain().blast_bonus(game, boss, def, ahead), 260);
    EXPECT_EQ(brain().blast_bonus(game, boss, def, behind), 0);
    props(game).props_hit.push_back(CrackedProp{3, 9, 66, 0});
    EXPECT_EQ(brain().blast_bonus(game, boss, def, ahead), 0) << "its ceiling is already coming down";
    props(game).props_hit.clear();
    boss.phase = held(BossPhaseKind::Pause, 10);
    EXPECT_EQ(brain().blast_bonus(game, boss, def, ahead), 0);
}

}  // namespace
}  // namespace kestrova::core
