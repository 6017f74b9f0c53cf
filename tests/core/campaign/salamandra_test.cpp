// The steam salamander on its carried arena, scene by scene: its perches and
// the jump with its landing block, the breath, where it is hurt (the vent's
// throw into the niche included), a hit at the stage change, the steam
// balls, the vents' clock while it fights, and its plan for one bot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/salamandra/salamandra_brain.hpp"
#include "core/campaign/enemies/enemy_hooks.hpp"
#include "core/campaign/level_fixtures.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/match_fixtures.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/vent_queries.hpp"

namespace kestrova::core {
namespace {

using namespace testing;
using namespace salamandra;

// The hooks are reached through the lookup by boss kind, the table the game code shares, and not
// by calling the salamander's functions directly.
const Brain& brain() { return brain_of(BossKind::Salamandra); }
// Requires a level that has a boss: the optional or pointer is dereferenced unchecked.
BossState& boss_of(Game& game) { return *level_of(game).boss; }
const BossSpec& spec_of(const Game& game) { return *current_boss_def(game); }

// The carried arena on Normal, its countdown over: the next step is the
// intro's first.
Game intro(std::uint8_t humans = 1, std::uint8_t bots = 0) { return level_match("salamandra", humans, bots, 7); }

// The same with the intro run through: the first jump has just begun.
Game arena(std::uint8_t humans = 1, std::uint8_t bots = 0) {
    // Steps the real game until the intro ends and does not set the phase by hand, so the first
    // jump is started by the brain itself with its target and warning in place.
    Game game = intro(humans, bots);
    while (boss_of(game).phase.kind == BossPhaseKind::Intro) advance(game);
    // Tests that call the brain directly look for its events in this list, so what the intro left
    // behind must not be there to match.
    game.events.clear();
    return game;
}

// `ticks` is what remains and `total` the full length. Phases such as Land, Heat and Pause are
// expected with a total of 0.
BossPhase phase(BossPhaseKind kind, std::uint16_t ticks, std::uint16_t total) { return BossPhase{kind, ticks, total}; }

// Both ends are inclusive and the cells come row by row. The order counts, because callers compare
// the result with the boss's own lists element by element: rect(6, 8, 5, 9) is 3 * 5 = 15 cells
// starting (6, 5), (7, 5), (8, 5).
std::vector<GridCell> rect(std::int32_t col0, std::int32_t col1, std::int32_t row0, std::int32_t row1) {
    std::vector<GridCell> out;
    for (std::int32_t r = row0; r <= row1; ++r)
        for (std::int32_t c = col0; c <= col1; ++c) out.push_back({c, r});
    return out;
}

// Boss, code and cell must all match, so a right cue at the wrong place counts as absent.
bool has_cue(const std::vector<GameEvent>& events, std::uint8_t code, GridCell at) {
    return std::any_of(events.begin(), events.end(), [&](const GameEvent& e) {
        const auto* c = std::get_if<ev::BossCue>(&e);
        return c && c->brain == BossKind::Salamandra && c->cue == code && c->x == at.col && c->y == at.row;
    });
}

// On the perch, its cycle at `cycle`, about to start that move.
void perched(BossState& boss, GridCell at, Dir facing, std::uint16_t perch, std::uint8_t cycle) {
    boss.x = cell_centre(at.col);
    boss.y = cell_centre(at.row);
    // Both directions are set together so that the placed boss does not keep a heading from the
    // jump it was taken out of.
    boss.facing = boss.heading = facing;
    // An index into the perch list: 0 is the top perch, 1 the right, 2 the left. It has to agree
    // with `at` and `facing`, which nothing here checks.
    boss.counters[kPerch] = perch;
    boss.cycle = cycle;
}

// The vents of the stage's period erupt `steps` from now (the vents on even
// cells, those of every perch).
void vents_in(Game& game, std::uint32_t steps) {
    // The mark stores the eruption's step modulo 480, plus 1, so it runs from 1 to 480 and is
    // never 0. At round step 500 with 20 steps to go it is 520 % 480 + 1 = 41.
    boss_of(game).counters[kVentMark] = static_cast<std::uint16_t>((game.round_steps + steps) % 480 + 1);
}

TEST(Salamandra, PerchesOfTheCarriedArena) {
    Game game = arena();
    const std::vector<Perch> perches = perch_list(trick_grid(game), spec_of(game));
    // Each entry holds the perch's centre, the vent in front, the niche behind and the facing. The
    // body spans three by three cells, so the vent two cells from the centre lies just outside it:
    // centre (7, 3) covers rows 2 to 4 and its vent is on row 5.
    const std::vector<Perch> expected{{{7, 3}, {7, 5}, {7, 1}, Dir::Down},
                                      {{11, 7}, {9, 7}, {13, 7}, Dir::Left},
                                      {{3, 7}, {5, 7}, {1, 7}, Dir::Right}};
    EXPECT_EQ(perches, expected);
    // A cell next to a vent is no perch; only the centres count.
    EXPECT_FALSE(perch_at(trick_grid(game), {7, 6}));
    // The block around (11, 7) is columns 10 to 12 and rows 6 to 8, nine cells. Walling its corner
    // leaves eight.
    set_tile(game, 10, 6, wall_tile());
    EXPECT_EQ(landing_cells(game, perches[1]).size(), 8u) << "a wall in the block is left out";
}

TEST(Salamandra, FirstJumpLandsOnTheRightPerch) {
    Game game = intro(2);
    EXPECT_EQ(boss_of(game).facing, Dir::Down) << "set up facing its first perch's vent";
    bool cued = false;
    while (boss_of(game).phase.kind == BossPhaseKind::Intro) {
        // Read before the step, so the cue belongs to the step that begins with 70 ticks left and
        // to no other.
        const std::uint16_t left = boss_of(game).phase.ticks;
        const bool cue = has_cue(advance(game), kCueIntro, {7, 3});
        EXPECT_EQ(cue, left == 70) << left;
        cued = cued || cue;
    }
    // Without this an intro that never passes through 70 would satisfy the loop with no cue at
    // all.
    EXPECT_TRUE(cued);
    const std::uint32_t start = game.round_steps;
    EXPECT_EQ(boss_of(game).phase, phase(BossPhaseKind::Crouch, 75, 75));
    EXPECT_EQ(boss_of(game).spot, (GridCell{11, 7}));
    const std::vector<GridCell> block = rect(10, 12, 6, 8);
    // The warning covers the whole flight from the start: 75 steps of crouch plus 60 of leap make
    // 135.
    EXPECT_EQ(boss_warning_cells(game), (WarningCells{block, 135, 135}));
    std::vector<BossHazard> hazards;
    brain().add_bot_hazards(game, boss_of(game), hazards);
    // The bots' view of the same block: its first cell becomes dangerous at the landing, 135 steps
    // away, and stays so until 143.
    EXPECT_EQ(hazards.front(), (BossHazard{10, 6, 135, 143}));

    // One miner under the centre and a helmeted one at the corner, so a single landing shows both
    // outcomes and the reach of the block.
    put(game, 0, 11, 7);
    put(game, 1, 12, 8);
    game.players[1].helmet = true;
    Bomb bomb;
    bomb.id = 900;
    // The long fuse cannot run out during the 135 steps, so if the bomb goes off it is the landing
    // that did it.
    bomb.x = cell_centre(10), bomb.y = cell_centre(8), bomb.owner = 0, bomb.fuse = 9000;
    game.bombs.push_back(bomb);

    while (boss_of(game).phase.kind == BossPhaseKind::Crouch) advance(game);
    ASSERT_EQ(boss_of(game).phase.kind, BossPhaseKind::Leap);
    // The countdown carries on across the change of phase and does not start again.
    EXPECT_EQ(boss_warning_cells(game)->ticks, 60);
    for (const GridCell c : rect(6, 8, 2, 4)) EXPECT_FALSE(boss_body_on(game, c.col, c.row)) << "nothing under it in the air";

    // Overwritten on every step, so after the loop it holds only the events of the landing step.
    std::vector<GameEvent> events;
    while (boss_of(game).phase.kind == BossPhaseKind::Leap) events = advance(game);
    EXPECT_EQ(game.round_steps, start + 135);
    EXPECT_EQ(find_event<ev::PlayerDowned>(events)->player, 0);
    EXPECT_EQ(find_event<ev::HelmetBroken>(events), ev::HelmetBroken{1});
    EXPECT_TRUE(game.players[1].alive && !game.players[1].downed()) << "the helmet took the blow";
    EXPECT_TRUE(has_cue(events, kCueLands, {11, 7}));
    const BossState& boss = boss_of(game);
    EXPECT_EQ(boss.x, cell_centre(11));
    EXPECT_EQ(boss.y, cell_centre(7));
    EXPECT_EQ(boss.facing, Dir::Left);
    EXPECT_EQ(boss.counters[kPerch], 1);
    // The target is cleared on arrival; a leftover one would still point at a landing that is
    // over.
    EXPECT_FALSE(boss.spot);
    EXPECT_EQ(boss.phase, phase(BossPhaseKind::Land, 24, 0));
    // The bomb may already be gone or may still lie there with its fuse at 0. Both pass, and the
    // short circuit keeps bomb_at from being dereferenced when there is no bomb.
    const bool lying = std::any_of(game.bombs.begin(), game.bombs.end(), [](const Bomb& b) { return b.id == 900; });
    EXPECT_FALSE(lying && bomb_at(game, 10, 8)->fuse != 0) << "the dynamite under the landing is set off";
}

TEST(Salamandra, BreathBurnsTheBandInFront) {
    Game game = arena();
    // Row 8 is inside the band, which runs from row 5 to row 9, so this miner shows when the fire
    // really strikes.
    put(game, 0, 7, 8);
    perched(boss_of(game), {7, 3}, Dir::Down, 0, 1);
    // Started directly and not by a game step, so its events are found in game.events and the
    // phase still has its full 110 ticks.
    salamandra_start_move(game, boss_of(game), spec_of(game), Difficulty::Normal);
    const BossState& boss = boss_of(game);
    EXPECT_EQ(boss.cells, rect(6, 8, 5, 9)) << "15 cells, the vent (7, 5) among them";
    EXPECT_EQ(boss.phase, phase(BossPhaseKind::Breath, 110, 110));
    EXPECT_TRUE(boss.flag);
    EXPECT_TRUE(find_event<ev::BossWarning>(game.events));
    EXPECT_TRUE(has_cue(game.events, kCueHeats, {7, 3}));
    // Of the 110 ticks the last 30 are fire, which leaves 80 of warning.
    EXPECT_EQ(boss_warning_cells(game), (WarningCells{rect(6, 8, 5, 9), 80, 80}));

    const std::uint32_t start = game.round_steps;
    std::optional<std::uint32_t> fire, struck;
    while (boss_of(game).phase.kind == BossPhaseKind::Breath) {
        const auto events = advance(game);
        if (has_cue(events, kCueFire, {7, 7})) fire = game.round_steps;
        if (find_event<ev::PlayerDied>(events)) struck = game.round_steps;
        const BossState& b = boss_of(game);
        // The step just taken may have ended the breath; its cells are then cleared and the hazard
        // checks below no longer apply.
        if (b.phase.kind != BossPhaseKind::Breath) break;
        std::vector<BossHazard> hazards;
        brain().add_bot_hazards(game, b, hazards);
        ASSERT_EQ(hazards.size(), 15u);
        // The warning and the hazard's start shrink together: with 109 ticks left both say 79. At
        // 30 the warning disappears and the hazard starts at 0, while its end always follows the
        // remaining ticks.
        if (b.phase.ticks > 30) {
            EXPECT_EQ(boss_warning_cells(game)->ticks, b.phase.ticks - 30);
            EXPECT_EQ(hazards[0].from, b.phase.ticks - 30);
        } else {
            EXPECT_FALSE(boss_warning_cells(game)) << "no warning once it burns";
            EXPECT_EQ(hazards[0].from, 0);
        }
        EXPECT_EQ(hazards[0].until, b.phase.ticks);
    }
    ASSERT_TRUE(fire);
    // After 80 steps 30 ticks are left and the warning is off; the fire comes with the step taken
    // from there, the 81st.
    EXPECT_EQ(*fire, start + 81) << "80 steps warned, then the fire";
    // The miner dies on the very step of the fire cue, so the warning neither strikes early nor
    // leaves a gap after it.
    EXPECT_EQ(struck, fire);
    EXPECT_EQ(game.round_steps, start + 110) << "the fire burned 30 steps";
    EXPECT_TRUE(boss_of(game).cells.empty());

    // From the right perch the band runs left: columns 9 down to 5.
    Game right = arena();
    perched(boss_of(right), {11, 7}, Dir::Left, 1, 1);
    salamandra_start_move(right, boss_of(right), spec_of(right), Difficulty::Normal);
    // Built by hand because the band is listed outwards from the body, column by column here,
    // which is not the row order of rect(). Facing down the two orders coincide.
    std::vector<GridCell> band;
    for (std::int32_t c = 9; c >= 5; --c)
        for (std::int32_t r = 6; r <= 8; ++r) band.push_back({c, r});
    EXPECT_EQ(boss_of(right).cells, band);
}

TEST(Salamandra, HurtOnlyOnTheRearEdgeWhileCold) {
    Game game = arena();
    BossState& boss = boss_of(game);
    perched(boss, {7, 3}, Dir::Down, 0, 3);
    const BossSpec& def = spec_of(game);
    // Facing down, the rear is the body's top row, the one beside the niche.
    const std::vector<GridCell> rear = rect(6, 8, 2, 2);
    // Phase and `flag` both matter: the flag means hot, and a hot salamander cannot be hurt even
    // in the Cold phase.
    for (const auto& [kind, hot, weak] : {std::tuple{BossPhaseKind::Cold, false, true},
                                          std::tuple{BossPhaseKind::Cold, true, false},
                                          std::tuple{BossPhaseKind::Crouch, false, false},
                                          std::tuple{BossPhaseKind::Heat, true, false}}) {
        boss.phase = phase(kind, 100, 100);
        boss.flag = hot;
        // The body and a ring of one cell around it, 25 cells, so a weak spot reaching outside the
        // body would be noticed too.
        for (const GridCell c : rect(5, 9, 1, 5)) {
            const bool expect = weak && std::find(rear.begin(), rear.end(), c) != rear.end();
            EXPECT_EQ(brain().hurt_at(boss, def, c.col, c.row, kHitBlast), expect) << c.col << "," << c.row;
        }
    }

    // Dynamite laid on the vent (7, 5) is thrown over the body into the
    // niche (7, 1), whose flame reaches the rear edge.
    boss.phase = phase(BossPhaseKind::Cold, 270, 270);
    // The loop above left the flag set by its last case, which would make the boss immune to the
    // throw.
    boss.flag = false;
    vents_in(game, 20);
    ASSERT_EQ(vent_countdown(game, 7, 5), 20u);
    Bomb bomb;
    bomb.id = 900;
    // Range 2 is what reaches the body: from the niche on row 1 the flame covers rows 2 and 3, and
    // row 2 is the rear edge.
    bomb.x = cell_centre(7), bomb.y = cell_centre(5), bomb.owner = 0, bomb.range = 2;
    game.bombs.push_back(bomb);
    bool landed_in_niche = false;
    std::optional<ev::BossHit> hit;
    // At most 260 steps, fewer than the 270 of the window, so the hit has to come while the boss
    // is still cold.
    for (int i = 0; i < 260 && !hit; ++i) {
        const auto events = advance(game);
        hit = find_event<ev::BossHit>(events);
        for (const GameEvent& e : events)
            if (const auto* x = std::get_if<ev::Explosion>(&e)) landed_in_niche = x->x == 7 && x->y == 1;
        if (hit) {
            EXPECT_TRUE(has_cue(events, kCueHurt, {7, 3}));
            EXPECT_FALSE(find_event<ev::BossStage>(events)) << "7 to 6 stays in the first stage";
        }
    }
    ASSERT_TRUE(hit);
    EXPECT_TRUE(landed_in_niche);
    EXPECT_EQ(*hit, (ev::BossHit{6, 7, 2}));
    EXPECT_EQ(boss_of(game).phase, phase(BossPhaseKind::Heat, 60, 0)) << "the hit ends the window";
    EXPECT_TRUE(boss_of(game).flag);
}

TEST(Salamandra, AHitAtTheStageChangeStartsTheNewCycle) {
    struct Case {
        std::uint8_t hp;
        std::optional<std::uint8_t> stage;
        std::uint8_t cycle_after;  // the cycle position of the jump after the heat
    };
    // From 7 the hit leaves 6 and the cycle moves on from 3 to 4. From 5 it leaves 4, which enters
    // the second stage, index 1, and the cycle begins again at 0.
    for (const Case& c : {Case{7, std::nullopt, 4}, Case{5, 1, 0}}) {
        SCOPED_TRACE(int(c.hp));
        Game game = arena();
        BossState& boss = boss_of(game);
        perched(boss, {7, 3}, Dir::Down, 0, 3);
        boss.hp = c.hp;
        boss.phase = phase(BossPhaseKind::Cold, 200, 270);
        game.events.clear();
        // Strikes the rear edge directly, with no bomb or vent involved, so only the reaction to
        // the hit is under test.
        campaign_boss_struck(game, {7, 2}, 0, kHitBlast);
        // Copied before the game steps on, since the checks concern the hit and not what follows
        // it.
        const std::vector<GameEvent> events = game.events;
        ASSERT_TRUE(find_event<ev::BossHit>(events));
        EXPECT_TRUE(has_cue(events, kCueHurt, {7, 3}));
        EXPECT_EQ(find_event<ev::BossStage>(events), c.stage.has_value() ? std::optional(ev::BossStage{*c.stage}) : std::nullopt);
        EXPECT_EQ(has_cue(events, kCueStage, {7, 3}), c.stage.has_value());
        // 59 steps still end in Heat and the 60th starts the jump, which fixes the length exactly.
        for (int i = 0; i < 59; ++i) advance(game);
        EXPECT_EQ(boss_of(game).phase.kind, BossPhaseKind::Heat);
        advance(game);
        EXPECT_EQ(boss_of(game).phase.kind, BossPhaseKind::Crouch) << "\"salamandra_salta\" after 60 steps of heat";
        EXPECT_EQ(boss_of(game).cycle, c.cycle_after);
    }
}

TEST(Salamandra, SteamBallsAimAtMinersAndSpareTheVents) {
    Game game = arena(2);
    put(game, 0, 3, 10);
    put(game, 1, 12, 4);
    BossState& boss = boss_of(game);
    perched(boss, {7, 3}, Dir::Down, 0, 1);
    // Health and stage are set together, because the move at position 1 is taken from the stage's
    // cycle: the balls here, the breath in the first stage.
    boss.hp = 4;  // the second stage: jump, balls, breath, jump, cooling
    boss.stage = 1;
    game.events.clear();
    salamandra_start_move(game, boss, spec_of(game), Difficulty::Normal);
    ASSERT_EQ(boss.phase, phase(BossPhaseKind::Steam, 75, 75));
    EXPECT_TRUE(find_event<ev::BossAlert>(game.events));
    const std::vector<GridCell>& balls = boss.cells;
    ASSERT_EQ(balls.size(), 6u);
    // Sorted in a copy, so the test asks that both miners are aimed at first without fixing which
    // of them leads.
    std::vector<GridCell> first(balls.begin(), balls.begin() + 2);
    std::sort(first.begin(), first.end(), [](GridCell a, GridCell b) { return a.col < b.col; });
    EXPECT_EQ(first, (std::vector<GridCell>{{3, 10}, {12, 4}})) << "the miners' cells first";
    // For each of the three perches, its vent and the cells on either side of it, the row along
    // the front of the body. No ball may land there.
    const std::vector<GridCell> vents{{6, 5}, {7, 5}, {8, 5}, {9, 6}, {9, 7}, {9, 8}, {5, 6}, {5, 7}, {5, 8}};
    for (const GridCell c : balls) {
        EXPECT_EQ(std::find(vents.begin(), vents.end(), c), vents.end()) << c.col << "," << c.row;
        EXPECT_FALSE(boss_covers_cell(boss, c.col, c.row));
        // Each target needs a neighbour that is floor and clear of the boss, the other balls and
        // the vent rows, so that a miner standing on it can step away.
        const bool way_out = std::any_of(std::begin(kAllDirs), std::end(kAllDirs), [&](Dir d) {
            const GridCell n{c.col + dir_dx(d), c.row + dir_dy(d)};
            return tile_at(game, n.col, n.row).kind == TileKind::Floor && !boss_covers_cell(boss, n.col, n.row) &&
                   std::find(balls.begin(), balls.end(), n) == balls.end() &&
                   std::find(vents.begin(), vents.end(), n) == vents.end();
        });
        EXPECT_TRUE(way_out) << c.col << "," << c.row;
    }
    EXPECT_EQ(boss_warning_cells(game), (WarningCells{balls, 75, 75}));
    // A copy, because `balls` refers to the boss's own list, which the following steps may change.
    const std::vector<GridCell> landed = balls;
    std::vector<GameEvent> events;
    while (boss_of(game).phase.kind == BossPhaseKind::Steam) events = advance(game);
    EXPECT_TRUE(has_cue(events, kCueBalls, landed[0]));
    EXPECT_TRUE(has_cue(events, kCueMoreBalls, landed[5]));
    // Neither miner moves, so both are struck on the landing step. Downed and died are added up,
    // as either counts as a strike.
    EXPECT_EQ(count_events<ev::PlayerDowned>(events) + count_events<ev::PlayerDied>(events), 2u);

    // Two cells to choose from: the volley cannot start, after its one draw;
    // the eighth failure in a row moves the cycle on.
    Game walled = arena();
    // Walls in everything but (2, 10) and (3, 10), leaving fewer cells than a volley needs.
    for (std::int32_t r = 1; r <= 11; ++r)
        for (std::int32_t c = 1; c <= 13; ++c)
            if (!(r == 10 && (c == 2 || c == 3))) set_tile(walled, c, r, wall_tile());
    put(walled, 0, 2, 10);
    BossState& b = boss_of(walled);
    perched(b, {7, 3}, Dir::Down, 0, 1);
    b.hp = 4;
    b.stage = 1;
    // A copy of the generator advanced by one draw; equality afterwards shows that the failed
    // start used exactly that many, which matters for a repeatable match.
    std::uint64_t rng = walled.rng;
    (void)splitmix64_next(rng);
    salamandra_start_move(walled, b, spec_of(walled), Difficulty::Normal);
    EXPECT_EQ(walled.rng, rng) << "one draw for two candidates";
    EXPECT_EQ(b.phase, phase(BossPhaseKind::Pause, 30, 0));
    EXPECT_EQ(b.counters[kRetries], 1);
    // The failure above is the first and each pause lasts 30 steps, so the eighth comes after 7 *
    // 30 = 210. Its own pause runs until step 240; at 239 the cycle has not moved.
    for (int i = 0; i < 239; ++i) advance(walled);
    EXPECT_EQ(boss_of(walled).cycle, 1);
    EXPECT_EQ(boss_of(walled).counters[kRetries], 8);
    advance(walled);
    EXPECT_EQ(boss_of(walled).cycle, 2) << "on to the breath";
}

TEST(Salamandra, VentsEruptWhileItIsCold) {
    Game game = arena();
    const BossSpec& def = spec_of(game);
    // The default clock, with the eruption half a period in.
    EXPECT_EQ(vent_timing(game), (VentTiming{480, 240})) << "before the first jump into a cold window";
    // The second jump leads into the first cold window.
    std::uint32_t second = 0;
    while (boss_of(game).cycle != 2) advance(game);
    second = game.round_steps;
    ASSERT_EQ(boss_of(game).phase.kind, BossPhaseKind::Crouch);
    // Crouch, leap and landing take 75 + 60 + 24 = 159 steps, and the eruption follows 100 into
    // the window: 259 after the jump begins. The clock is already set at that moment, so the
    // countdown is right throughout the jump.
    const std::uint32_t eruption = second + 75 + 60 + 24 + 100;
    EXPECT_EQ(vent_timing(game), (VentTiming{480, eruption % 480}));
    while (boss_of(game).phase.kind != BossPhaseKind::Cold) advance(game);
    EXPECT_EQ(game.round_steps, second + 159);
    EXPECT_EQ(vent_countdown(game, 5, 7), 100u) << "the left perch's vent, 100 steps into the window";

    // A stage without a cooling keeps the default period.
    BossSpec plain = def;
    // A one-stage copy of the spec whose cycle holds no cooling move.
    plain.etapa = {{100, {"salamandra_salta", "salamandra_sopro"}, 0}};
    BossState boss = boss_of(game);
    boss.stage = 0;
    EXPECT_EQ(brain().vent_timing_override(boss, plain)->period, 480u);
    // A period under 3 divides as 2.
    BossSpec quick = plain;
    quick.etapa[0].ciclo.push_back("fria");
    quick.moves["fria"] = move::Esfria{270, 100, 0};
    // The offset is the mark less one, modulo 2: mark 5 gives 4 % 2 = 0 and mark 6 gives 5 % 2 =
    // 1. The period handed back is still the 0 from the spec.
    for (const auto& [mark, offset] : {std::pair{0, 0u}, std::pair{5, 0u}, std::pair{6, 1u}}) {
        boss.counters[kVentMark] = static_cast<std::uint16_t>(mark);
        EXPECT_EQ(brain().vent_timing_override(boss, quick), (VentTiming{0, offset})) << mark;
    }
}

// The carried arena with its first cooling's period set to 0: the vents'
// clock divides by 2 and answers the period itself, 0, on the step they
// erupt.
TEST(Salamandra, AZeroPeriodFromDiskNeverDividesByZero) {
    // The campaign belongs to the process, so it has to be put back even when an ASSERT leaves the
    // test early. Declared first, it is destroyed last, after the game that ran on the altered
    // data.
    struct Restore {
        ~Restore() { (void)reload_campaign_data(); }
    } restore;
    std::vector<SourceDocument> documents = carried_documents();
    for (SourceDocument& d : documents) {
        if (d.name != "golpes.toml") continue;
        std::string text(d.text);
        const std::string from = "[salamandra_esfria]\ntipo = \"esfria\"\nduracao = 270\nerupcao = 100\nperiodo = 480";
        const std::size_t at = text.find(from);
        // The search needs the carried text to match character for character. If that entry is
        // reworded the test stops here and does not go on with the unaltered period.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, from.size(), "[salamandra_esfria]\ntipo = \"esfria\"\nduracao = 270\nerupcao = 100\nperiodo = 0");
        d = owned_document(d.name, std::move(text));
    }
    (void)use_campaign_data(build_campaign_data(std::move(documents), "zero"));
    // Built only after the altered campaign is in force, so the level takes the period of 0.
    Game game = arena();
    EXPECT_EQ(vent_timing(game), (VentTiming{0, 0}));
    std::vector<std::uint32_t> countdowns;
    for (int i = 0; i < 4; ++i) {
        countdowns.push_back(*vent_countdown(game, 7, 5));
        advance(game);
    }
    // Sorted because the test does not fix whether the first reading is a 0 or a 1, only that they
    // alternate.
    std::sort(countdowns.begin(), countdowns.end());
    EXPECT_EQ(countdowns, (std::vector<std::uint32_t>{0, 0, 1, 1})) << "every other step, 0 on the eruption";
}

TEST(Salamandra, PlanSendsTheFirstBotBesideTheVent) {
    Game game = arena(1, 2);  // the human in slot 0, bots in 1 and 2
    BossState& boss = boss_of(game);
    const BossSpec& def = spec_of(game);
    // Captures by reference, so each call sees the boss and miners as the test has just arranged
    // them.
    const auto hint = [&](std::uint8_t slot) { return brain().bot_hint(game, boss, def, slot); };
    const auto go = [](std::int32_t c, std::int32_t r) { return std::optional(BotHint{kHintGoTo, 255, {c, r}}); };

    // The first jump leads to a breath: the window after the next jump,
    // on the left perch.
    const std::optional<CoolingForecast> ahead = cooling_forecast(boss, def);
    // A jump of 159 steps, a breath of 80 + 30 and another jump of 159 add up to 428. The first
    // field is the perch of that window, 2 for the left one.
    EXPECT_EQ(ahead, (CoolingForecast{2, 75 + 60 + 24 + 80 + 30 + 75 + 60 + 24, 270, false}));

    // Cold on the top perch: vent (7, 5), side cells (5, 5) and (9, 5) by
    // the bot's column, (9, 5) on a tie.
    perched(boss, {7, 3}, Dir::Down, 0, 3);
    boss.phase = phase(BossPhaseKind::Cold, 270, 270);
    EXPECT_EQ(cooling_forecast(boss, def), (CoolingForecast{0, 0, 270, true}));
    // 300 steps is beyond the 270 of the window, so the answers below are about the waiting place
    // and not about laying a bomb.
    vents_in(game, 300);
    for (const auto& [col, side] : {std::pair{4, 5}, std::pair{10, 9}, std::pair{7, 9}}) {
        put(game, 1, col, 9);
        EXPECT_EQ(hint(1), go(side, 5)) << col;
    }
    EXPECT_FALSE(hint(2)) << "one bot only";
    EXPECT_FALSE(hint(0));
    game.players[1].alive = false;
    EXPECT_EQ(hint(2), go(5, 5)) << "the next living bot takes over, from (6, 11)";
    game.players[1].alive = true;

    // During the jump into the window: lay when a drop now would be thrown
    // in time, stay on the vent while it erupts 81 steps away or more, step
    // off otherwise; come to it when a drop now or 55 steps on is good.
    perched(boss, {3, 7}, Dir::Right, 2, 2);
    boss.phase = phase(BossPhaseKind::Crouch, 75, 75);
    const std::optional<CoolingForecast> f = cooling_forecast(boss, def);
    // From the left perch, index 2, the next jump wraps round to the top one, index 0. The vent in
    // question is therefore (7, 5), with (5, 5) and (9, 5) beside it.
    EXPECT_EQ(f, (CoolingForecast{0, 75 + 60 + 24, 270, true}));
    struct Case {
        bool on_vent;
        std::uint32_t erupts_in;
        std::optional<BotHint> answer;
    };
    // A good drop comes 142 to 80 steps before the eruption. On the vent, 100 is inside, 150 is
    // too early but worth waiting for, and 60 is too late. Off it, 190 becomes 135 after 55 steps
    // and is good, while 200 becomes 145 and is not.
    const Case cases[] = {
        {true, 100, BotHint{kHintBomb, 255, {}}},
        {true, 150, go(7, 5)},
        {true, 60, go(9, 5)},
        {false, 190, go(7, 5)},
        {false, 200, go(9, 5)},
    };
    for (const Case& c : cases) {
        put(game, 1, c.on_vent ? 7 : 10, 5);
        vents_in(game, c.erupts_in);
        // Confirms that the mark produced the intended countdown before the hint is judged by it.
        ASSERT_EQ(vent_countdown(game, 7, 5), c.erupts_in);
        EXPECT_EQ(hint(1), c.answer) << c.on_vent << " " << c.erupts_in;
    }
    // A bomb of its own anywhere: wait beside the vent.
    put(game, 1, 7, 5);
    // The same place and countdown as the first case, which answered with a bomb; only the bot's
    // own dynamite at (12, 10) changes the answer.
    vents_in(game, 100);
    Bomb mine;
    mine.id = 901;
    mine.x = cell_centre(12), mine.y = cell_centre(10), mine.owner = 1;
    game.bombs.push_back(mine);
    EXPECT_EQ(hint(1), go(9, 5));

    // Breathing, the window is never imminent.
    boss.phase = phase(BossPhaseKind::Breath, 50, 110);
    boss.cycle = 1;
    // The forecast still exists during a breath. Only its `imminent` field turns false, which is
    // what holds back the drops.
    ASSERT_TRUE(cooling_forecast(boss, def));
    EXPECT_FALSE(cooling_forecast(boss, def)->imminent);
}

TEST(Salamandra, DropsAreGoodAroundTheWindowsOpening) {
    // The vents erupt `erupcao` after the window opens, 100 steps from now.
    struct Stage {
        std::uint16_t length, erupcao;
        std::uint32_t first, last;  // the drops that are good
    };
    // The eruptions are 200 and 180 steps away, and in both the good drops lie 142 to 80 steps
    // before them: 200 - 142 = 58 to 200 - 80 = 120, and 38 to 100 for the shorter stage.
    for (const Stage& s : {Stage{270, 100, 58, 120}, Stage{210, 80, 38, 100}}) {
        const CoolingForecast f{0, 100, s.length, true};
        // Tries every step from 0 to 199, so both edges of the range are fixed to the step.
        for (std::uint32_t t = 0; t < 200; ++t)
            EXPECT_EQ(good_vent_drop(f, 100 + s.erupcao, 420, t), t >= s.first && t <= s.last) << s.erupcao << " " << t;
        // The same drop that was good above is refused once the window is not imminent.
        EXPECT_FALSE(good_vent_drop(CoolingForecast{0, 100, s.length, false}, 100 + s.erupcao, 420, s.first));
    }
    const CoolingForecast f{0, 100, 270, true};
    // By the same bounds an eruption in 150 steps has good drops from step 8 on, soon enough to
    // wait for, while one in 300 has none before step 158.
    EXPECT_TRUE(good_vent_drop_within(f, 150, 480));
    EXPECT_FALSE(good_vent_drop_within(f, 300, 480));
}

}  // namespace
}  // namespace kestrova::core
