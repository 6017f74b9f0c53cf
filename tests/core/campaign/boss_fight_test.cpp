// The boss fight in the step, driven by a scripted brain: the intro, the
// damage rule, the dying countdown that clears the level, crushing under the
// body, and the cells the body keeps everything out of.
#include <gtest/gtest.h>

#include "core/bots/bot_campaign.hpp"
#include "core/campaign/boss_fixtures.hpp"
#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/enemies/enemy_hits.hpp"
#include "core/campaign/enemies/enemy_hooks.hpp"
#include "core/campaign/enemies/enemy_run.hpp"
#include "core/campaign/stages/level_party.hpp"
#include "core/game/bombs.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/explosions.hpp"
#include "core/game/player_turn.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/vent_queries.hpp"

namespace kestrova::core {
namespace {

using namespace testing;
using BossFight = BossArena;

// The default seed is fixed, so a test meets the same match on each run.
Game broca(std::uint8_t humans = 1, std::uint64_t seed = 7) { return level_match("broca", humans, 0, seed); }

// Stunned with its back (the top row, row 2) exposed.
void stun(BossState& boss) { boss.phase = BossPhase{BossPhaseKind::Stunned, 300, 300, 0, Dir::Up, 0, Dir::Up}; }

// Calls the hit rule directly, with no bomb and no step, so no timer moves. Clearing the events
// first means the list returned holds only what this one hit caused.
std::vector<GameEvent> strike(Game& game, std::int32_t col, std::int32_t row, std::uint8_t source = kHitBlast,
                              std::uint8_t owner = 0) {
    game.events.clear();
    campaign_boss_struck(game, {col, row}, owner, source);
    return game.events;
}

// A cell is 256 units wide and x, y is the body's centre: 1920 - 384 = 1536 is the left edge of
// column 6, and 1920 + 384 = 2304 is where column 9 starts, so columns 6 to 8 are covered.
TEST(BossBody, CellsRowByRowAndFloored) {
    BossState b;
    b.x = 1920, b.y = 896, b.w = 3, b.h = 3;
    const std::vector<GridCell> nine{{6, 2}, {7, 2}, {8, 2}, {6, 3}, {7, 3}, {8, 3}, {6, 4}, {7, 4}, {8, 4}};
    EXPECT_EQ(body_cells(b), nine);

    // An even width on a cell centre straddles cells: the body runs from 1408 (5.5 cells) to 2432
    // (9.5 cells), and both half-covered columns count, which makes five.
    b.w = 4, b.h = 1;
    const std::vector<GridCell> wide = body_cells(b);
    ASSERT_EQ(wide.size(), 5u);
    EXPECT_EQ(wide.front().col, 5);
    EXPECT_EQ(wide.back().col, 9);

    // A body of no size covers nothing, not even the cell its centre lies in.
    b.w = 0;
    EXPECT_TRUE(body_cells(b).empty());
    EXPECT_FALSE(boss_covers_cell(b, 7, 3));
    b.w = -2;
    EXPECT_TRUE(body_cells(b).empty());

    // The body spans -256 up to 0. Its last unit, -1, must floor to cell -1; a division that
    // truncates towards zero would put it in cell 0.
    b.x = -128, b.y = -128, b.w = 1, b.h = 1;  // centre of cell (-1, -1)
    EXPECT_EQ(body_cells(b), (std::vector<GridCell>{{-1, -1}}));
    EXPECT_TRUE(brain_of(BossKind::Perfuratriz).covers(b, -1, -1));
    EXPECT_FALSE(brain_of(BossKind::Perfuratriz).covers(b, 0, 0));
}

TEST(BossBody, RearEdgeFacesAwayAndAHiddenBodyCoversNothing) {
    BossState b;
    b.x = cell_centre(7), b.y = cell_centre(5), b.w = 3, b.h = 3;
    const struct {
        Dir facing;
        std::vector<GridCell> rear;
    } cases[] = {
        {Dir::Down, {{6, 4}, {7, 4}, {8, 4}}},
        {Dir::Up, {{6, 6}, {7, 6}, {8, 6}}},
        {Dir::Left, {{8, 4}, {8, 5}, {8, 6}}},
        {Dir::Right, {{6, 4}, {6, 5}, {6, 6}}},
    };
    for (const auto& c : cases) {
        b.facing = c.facing;
        EXPECT_EQ(rear_edge_cells(b), c.rear) << dir_name(c.facing);
    }
    EXPECT_TRUE(shown_body_covers(b, 6, 4));
    // Hiding changes only the shown-body query; code that asks for the plain rectangle still finds
    // it.
    b.hidden = true;
    EXPECT_FALSE(shown_body_covers(b, 6, 4));
    EXPECT_TRUE(boss_covers_cell(b, 6, 4)) << "the rectangle itself stays";
    b.w = 0;
    EXPECT_TRUE(rear_edge_cells(b).empty());
}

// The table fits this rule: one life less on Easy or more on Hard, at least 2, then a quarter more
// for each extra human, rounded down. A vida of 10 on Hard with four humans gives 11 * 1.75 =
// 19.25, so 19.
TEST(BossBody, HealthByDifficultyAndParty) {
    struct Case {
        std::uint8_t vida;
        Difficulty d;
        std::uint8_t humans, hp;
    };
    const Case cases[] = {{4, Difficulty::Easy, 1, 3},   {4, Difficulty::Normal, 1, 4}, {4, Difficulty::Hard, 1, 5},
                          {4, Difficulty::Normal, 2, 5}, {4, Difficulty::Normal, 3, 6}, {4, Difficulty::Normal, 4, 7},
                          {10, Difficulty::Hard, 4, 19}, {1, Difficulty::Easy, 1, 2},   {3, Difficulty::Easy, 1, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(scaled_boss_health(c.vida, c.d, c.humans), c.hp)
            << int(c.vida) << " " << int(c.d) << " " << int(c.humans);
}

TEST(BossBody, PoseNames) {
    EXPECT_EQ(pose_name(BossPhase{BossPhaseKind::Charge}), "investida");
    EXPECT_EQ(pose_name(BossPhase{BossPhaseKind::Stunned}), "atordoada");
    EXPECT_EQ(pose_name(BossPhase{BossPhaseKind::Rest}), "janela");
    EXPECT_EQ(pose_name(BossPhase{BossPhaseKind::Intro}), "entrada");
    EXPECT_EQ(pose_name(BossPhase{BossPhaseKind::Arm}), "braco");
}

// A plain TEST, without the arena fixture, so the drill answers with its own brain and not with
// the script.
TEST(BossBrains, DefaultsOfEveryKind) {
    BossState b;
    b.x = 1920, b.y = 896, b.w = 3, b.h = 3;
    for (int k = 0; k < kBossKindCount; ++k) {
        const Brain& brain = brain_of(static_cast<BossKind>(k));
        // The drill's own brain loses one life to anything and crushes.
        const bool drill = k == int(BossKind::Perfuratriz);
        EXPECT_EQ(brain.damage(b, kHitBarrel), drill ? 1 : 2);
        EXPECT_EQ(brain.damage(b, kHitCollapse), drill ? 1 : 2);
        EXPECT_EQ(brain.damage(b, kHitBlast), 1);
        EXPECT_EQ(brain.damage(b, kHitSpecial), 1);
        // Estopim's own dynamite, and the barrels it sets off, spare it.
        EXPECT_EQ(brain.hurt_by(31), k != int(BossKind::Estopim)) << k;
        EXPECT_TRUE(brain.hurt_by(0)) << k;
        // The termite king wants the props it eats back.
        EXPECT_EQ(brain.props_rebuild(), k == int(BossKind::CupimRei)) << k;
        EXPECT_EQ(brain.body_crushes(), drill);
        EXPECT_EQ(brain.kind_flag(), k == int(BossKind::Estopim) || k == int(BossKind::CupimRei)) << k;
        EXPECT_EQ(brain.allows_unreachable_floor(), k == int(BossKind::MaoDoPoco)) << k;
    }
}

TEST_F(BossFight, IntroCountsDownThenTheFightBegins) {
    Game game = broca();
    ASSERT_TRUE(level_of(game).boss);
    const BossState& made = boss_of(game);
    EXPECT_EQ(made.phase, (BossPhase{BossPhaseKind::Intro, kBossIntroSteps}));
    EXPECT_EQ(made.hp, 4);
    EXPECT_EQ(made.x, 7 * 256 + 128);
    EXPECT_EQ(made.y, 3 * 256 + 128);

    // The intro lasts 150 steps. These 149 must stay silent; the step after them announces stage 0
    // and then asks for the first phase, in that order, and the brain first acts one step later.
    for (int i = 1; i < 150; ++i) {
        const auto events = advance(game);
        ASSERT_FALSE(find_event<ev::BossStage>(events)) << i;
    }
    std::vector<std::uint16_t> expected;
    for (std::uint16_t left = 150; left >= 2; --left) expected.push_back(left);
    EXPECT_EQ(brain.intro_calls, expected);
    EXPECT_EQ(brain.begin_calls, 0u);

    const auto events = advance(game);
    EXPECT_EQ(find_event<ev::BossStage>(events), ev::BossStage{0});
    EXPECT_EQ(brain.begin_calls, 1u);
    EXPECT_TRUE(brain.begin_after_stage);
    EXPECT_EQ(boss_of(game).phase.kind, BossPhaseKind::Pause);
    // The steps of the intro count towards the stage: the start of the fight does not set them
    // back to 0.
    EXPECT_EQ(boss_of(game).stage_steps, 150);
    EXPECT_EQ(brain.act_calls, 0u);
    advance(game);
    EXPECT_EQ(brain.act_calls, 1u);
    // The record is out of the match while the brain runs, so a brain must work on the BossState
    // it is handed and cannot look it up through the game.
    EXPECT_FALSE(brain.saw_boss) << "the brain ran with the record still in the match";
}

TEST_F(BossFight, WeakPointHitsThenInvulnerability) {
    Game game = broca();
    past_intro(game);
    stun(boss_of(game));

    auto events = strike(game, 7, 2);
    EXPECT_EQ(find_event<ev::BossHit>(events), (ev::BossHit{3, 7, 2}));
    EXPECT_EQ(boss_of(game).invulnerable, kBossInvulnerableSteps);
    EXPECT_EQ(boss_of(game).hits, 1);
    EXPECT_EQ(game.players[0].stats.kills, 1);
    EXPECT_EQ(boss_of(game).phase.kind, BossPhaseKind::Stunned) << "a hit leaves the phase to the brain";

    // While invulnerable, a hit on the weak point is swallowed without an event, but one elsewhere
    // on the body still reports BossImmune.
    EXPECT_TRUE(strike(game, 6, 2).empty()) << "the weak point again while invulnerable";
    EXPECT_EQ(find_event<ev::BossImmune>(strike(game, 7, 3)), (ev::BossImmune{7, 3}));
    EXPECT_EQ(boss_of(game).hp, 3);

    // Ninety steps are enough for the invulnerability to run out. The stun is then set afresh, so
    // the next hit does not depend on how the phase ran on meanwhile.
    for (int i = 0; i < 90; ++i) advance(game);
    EXPECT_EQ(boss_of(game).invulnerable, 0);
    stun(boss_of(game));
    EXPECT_EQ(find_event<ev::BossHit>(strike(game, 8, 2)), (ev::BossHit{2, 8, 2}));
}

// The same cell that takes damage during a stun. Refused here, it must not start the
// invulnerability, or a harmless blast would shield the boss from the next real hit.
TEST_F(BossFight, BodyBlastWhileNotStunnedIsImmune) {
    Game game = broca();
    past_intro(game);
    const auto events = strike(game, 7, 2);
    EXPECT_EQ(events, (std::vector<GameEvent>{ev::BossImmune{7, 2}}));
    EXPECT_EQ(boss_of(game).invulnerable, 0);
    EXPECT_EQ(boss_of(game).hp, 4);
}

TEST_F(BossFight, BarrelsAndCollapsesTakeTwo) {
    for (const std::uint8_t source : {kHitBarrel, kHitCollapse}) {
        // A fresh match for each source, since the first hit's invulnerability would swallow the
        // second. The script keeps the default damage, so 4 - 2 leaves 2, where the drill's own
        // brain would lose 1.
        Game game = broca();
        past_intro(game);
        stun(boss_of(game));
        EXPECT_EQ(find_event<ev::BossHit>(strike(game, 7, 2, source)), (ev::BossHit{2, 7, 2})) << int(source);
    }
}

TEST_F(BossFight, LethalHitThenDyingClearsTheLevel) {
    Game game = broca();
    past_intro(game);
    BossState& boss = boss_of(game);
    // Cells, spot and hidden are filled in so that the checks below can show death wiping them.
    // The hit lands even though the boss is hidden.
    boss.hp = 2;
    boss.cells = {{1, 1}};
    boss.spot = GridCell{2, 2};
    boss.hidden = true;
    stun(boss);
    const auto events = strike(game, 7, 2, kHitBarrel);  // 2 of 2: lethal
    EXPECT_EQ(count_events<ev::BossDied>(events), 1u);
    EXPECT_FALSE(find_event<ev::BossHit>(events));
    EXPECT_EQ(boss_of(game).hp, 0);
    EXPECT_EQ(boss_of(game).phase, (BossPhase{BossPhaseKind::Dying, kBossDyingSteps}));
    EXPECT_TRUE(boss_of(game).cells.empty());
    EXPECT_FALSE(boss_of(game).spot);
    EXPECT_FALSE(boss_of(game).hidden);
    const auto after = strike(game, 7, 2);
    EXPECT_FALSE(find_event<ev::BossHit>(after));
    EXPECT_FALSE(find_event<ev::BossDied>(after));
    EXPECT_EQ(boss_of(game).hits, 1);

    // Nobody is crushed and the brain rests while the boss dies.
    brain.crushes = true;
    // In the middle of the body with crushing switched on: only the dying phase keeps this player
    // standing.
    put(game, 0, 7, 3);
    const std::uint32_t acts = brain.act_calls;
    // Dying takes 180 steps. These 179 leave the level undecided, and the single step after the
    // loop clears it.
    for (int i = 1; i < 180; ++i) {
        const auto step_events = advance(game);
        ASSERT_FALSE(find_event<ev::LevelCleared>(step_events)) << i;
        ASSERT_EQ(level_of(game).outcome, kLevelUndecided) << i;
    }
    EXPECT_TRUE(standing(game.players[0]));
    EXPECT_EQ(brain.act_calls, acts);
    EXPECT_FALSE(level_of(game).sample_taken);
    const auto last = advance(game);
    EXPECT_TRUE(find_event<ev::LevelCleared>(last));
    EXPECT_TRUE(level_of(game).sample_taken);
}

TEST_F(BossFight, BiggerHitThanLifeLeftIsLethal) {
    Game game = broca();
    past_intro(game);
    // A collapse takes 2 from the 1 that is left; life has to stop at 0 rather than go below it.
    boss_of(game).hp = 1;
    stun(boss_of(game));
    EXPECT_EQ(count_events<ev::BossDied>(strike(game, 7, 2, kHitCollapse)), 1u);
    EXPECT_EQ(boss_of(game).hp, 0);
}

TEST_F(BossFight, CrushingBreaksAHelmetThenHits) {
    brain.crushes = true;
    Game game = broca(2);
    past_intro(game);
    put(game, 0, 7, 3);
    game.players[0].helmet = true;
    // Protection would stop the crushing, so both players start without it. They stand on
    // different cells of the body, and one step must reach both.
    game.players[0].protect_timer = 0;
    put(game, 1, 6, 4);
    game.players[1].helmet = false;
    game.players[1].protect_timer = 0;
    const auto events = advance(game);
    EXPECT_EQ(find_event<ev::HelmetBroken>(events), ev::HelmetBroken{0});
    EXPECT_TRUE(standing(game.players[0]));
    EXPECT_FALSE(game.players[0].helmet);
    EXPECT_EQ(game.players[0].protect_timer, 119) << "120, counted down once in the same step";
    EXPECT_FALSE(standing(game.players[1]));
    // The body still lies over the player, and 119 - 100 leaves 19 steps of protection.
    for (int i = 0; i < 100; ++i) advance(game);
    EXPECT_TRUE(standing(game.players[0])) << "protected after the helmet broke";
}

TEST_F(BossFight, NoCrushingInTheIntro) {
    brain.crushes = true;
    Game game = broca();
    put(game, 0, 7, 3);
    game.players[0].protect_timer = 0;
    // Twenty steps stay well inside the 150 of the intro, on a cell where a crushing body would
    // act within one step once the fight is on.
    for (int i = 0; i < 20; ++i) advance(game);
    EXPECT_TRUE(standing(game.players[0]));
}

TEST_F(BossFight, ABlastArmStopsAtTheBodyAndReachesTheBoss) {
    Game game = broca();
    past_intro(game);
    // From (7, 6) the arm going up passes (7, 5) and ends on (7, 4), the bottom row of the body,
    // two cells into a range of 5. The real explosion below must agree: it reports that cell and
    // leaves no flame there.
    const BlastArms arms = blast_arms(game, 7, 6, 5, true);
    const Arm& up = arms[0];
    ASSERT_EQ(up.size, 2);
    EXPECT_EQ(up.cells[1].effect, ArmEffect::HitBody);
    EXPECT_EQ(up.cells[1].y, 4);

    Bomb bomb;
    bomb.id = 4242;
    bomb.x = cell_centre(7), bomb.y = cell_centre(6);
    bomb.owner = 0;
    bomb.range = 5;
    game.bombs.push_back(bomb);
    game.events.clear();
    explode_bombs(game, {4242});
    EXPECT_EQ(find_event<ev::BossImmune>(game.events), (ev::BossImmune{7, 4}));
    EXPECT_EQ(game.flames[cell_index(game, 7, 4)].timer, 0) << "no flame under the body";
}

// The brain's own body (a 2 x 2 block at (2, 7)), not the rectangle, keeps
// everything out; the same cells are open once the boss is dying.
TEST_F(BossFight, CoveredCellsKeepEverythingOut) {
    brain.block = GridCell{2, 7};
    Game game = broca();
    past_intro(game);
    put(game, 0, 4, 7);
    // The block covers columns 2 and 3 in rows 7 and 8. Going left from (6, 7), the ray gets (5,
    // 7) and (4, 7) before the block, and five cells, down to column 1, once it is open. The blast
    // from (5, 8) meets the block at its second cell, (3, 8).
    const auto shut = [&](bool closed) {
        SCOPED_TRACE(closed ? "fighting" : "dying");
        EXPECT_EQ(boss_body_on(game, 3, 7), closed);
        EXPECT_FALSE(boss_body_on(game, 7, 3)) << "the rectangle is not asked";
        EXPECT_EQ(!cell_passable(game, 0, 3, 7), closed);
        EXPECT_EQ(!cell_clear(game, 3, 8), closed);
        EXPECT_EQ(!enemy_can_enter(game, false, EnemyBrain::Vagueia, 2, 8), closed);
        EXPECT_EQ(live_boss_covers(game, 2, 7), closed);
        const Ray ray = ray_cells(game, {6, 7}, Dir::Left, 10, false);
        EXPECT_EQ(ray.size(), closed ? 2u : 5u);
        const BlastArms arms = blast_arms(game, 5, 8, 4, false);
        const Arm& left = arms[2];
        ASSERT_GE(left.size, 2);
        EXPECT_EQ(left.cells[1].effect == ArmEffect::HitBody, closed);
        EXPECT_EQ(left.cells[1].x, 3);
    };
    shut(true);
    // Only the phase changes, so the cells open up because of the dying and not because the body
    // moved.
    boss_of(game).phase = BossPhase{BossPhaseKind::Dying, 100};
    shut(false);
}

TEST_F(BossFight, ArenaRulesAskTheBrain) {
    Game game = broca();
    EXPECT_EQ(vent_timing(Game{}), (VentTiming{480, 240}));
    EXPECT_EQ(vent_timing(game), (VentTiming{480, 240})) << "the brain has no vent timing of its own";
    // Vent timing is taken from the brain even in the intro, while the bot hint and the rail score
    // below count only between the intro and the dying.
    brain.vents = VentTiming{300, 100};
    EXPECT_EQ(vent_timing(game), (VentTiming{300, 100}));

    brain.hint = BotHint{kHintBomb, 255, {}};
    brain.rail_score = 9;
    EXPECT_FALSE(bot_hint_for(game, 0)) << "intro";
    EXPECT_EQ(rail_bomb_score_at(game, 3, 3, 10), 0);
    past_intro(game);
    EXPECT_EQ(bot_hint_for(game, 0), brain.hint);
    EXPECT_EQ(rail_bomb_score_at(game, 3, 3, 10), 9);
    EXPECT_TRUE(boss_values_bombs(game));
    boss_of(game).phase = BossPhase{BossPhaseKind::Dying, 10};
    EXPECT_FALSE(bot_hint_for(game, 0)) << "dying";
    EXPECT_EQ(rail_bomb_score_at(game, 3, 3, 10), 0);
    EXPECT_FALSE(boss_values_bombs(game));
}

TEST_F(BossFight, BlastsAndCollapsesAskTheBrain) {
    brain.special = true;
    brain.collapse_at = GridCell{8, 2};
    brain.extra_exit = GridCell{1, 1};
    Game game = broca();
    EXPECT_TRUE(campaign_goal_cells(game, 0).empty()) << "no exits asked in the intro";
    past_intro(game);
    stun(boss_of(game));

    Bomb bomb;
    bomb.id = 4242;
    bomb.x = cell_centre(7), bomb.y = cell_centre(6);
    bomb.owner = 1;
    bomb.range = 3;
    game.bombs.push_back(bomb);
    // The blast reaches the boss at (7, 4), in the bottom row. The script singles the bomb out, so
    // the brain is asked once, with kHitSpecial in place of kHitBlast, and hears the blast at the
    // bomb's own cell.
    game.events.clear();
    explode_bombs(game, {4242});
    EXPECT_EQ(brain.heard, (std::vector<GridCell>{{7, 6}}));
    EXPECT_EQ(brain.sources, (std::vector<std::uint8_t>{kHitSpecial}));
    EXPECT_FALSE(find_event<ev::BossHit>(game.events)) << "the bottom row is no weak point";

    game.events.clear();
    const std::vector<GridCell> fallen{{8, 1}, {8, 2}};
    // The brain picks the cell that counts, here the second of the two fallen ones, and the hit is
    // reported there. It takes 2 of 4, which also shows that the blast before it started no
    // invulnerability.
    campaign_collapse_hits(game, fallen, 0);
    EXPECT_EQ(find_event<ev::BossHit>(game.events), (ev::BossHit{2, 8, 2}));
    EXPECT_EQ(brain.sources.back(), kHitCollapse);

    EXPECT_EQ(campaign_goal_cells(game, 0), (std::vector<GridCell>{{1, 1}}));
}

TEST_F(BossFight, WarningsInEveryPhaseAndDynamiteSpared) {
    Game game = broca();
    EXPECT_FALSE(boss_warning_cells(game));
    brain.warning = WarningCells{{{3, 3}, {4, 3}}, 20, 40};
    EXPECT_EQ(boss_warning_cells(game), brain.warning) << "asked in the intro too";
    EXPECT_FALSE(boss_warning_cells(Game{}));

    past_intro(game);
    // The owner is checked before the weak point: a spared blast leaves no trace, while a player's
    // blast on the same cell is answered with BossImmune.
    brain.spares_dynamite = true;
    EXPECT_TRUE(strike(game, 7, 3, kHitBlast, kEnemySlot).empty()) << "not even BossImmune";
    EXPECT_EQ(find_event<ev::BossImmune>(strike(game, 7, 3, kHitBlast, 0)), (ev::BossImmune{7, 3}));
}

TEST_F(BossFight, SameSeedSameFight) {
    // Both matches share the one scripted brain. That does not couple them, because what the
    // script does to a boss depends on the boss and its game, not on its own call counters.
    Game a = broca(2, 31), b = broca(2, 31);
    for (std::uint32_t t = 1; t <= 900; ++t) {
        advance(a), advance(b);
        if (t % 60 == 0) {
            ASSERT_TRUE(a == b) << t;
        }
    }
    // The script adds to these lists at each change of phase, so entries here prove that the
    // matches compared equal after a fight that really altered the record.
    EXPECT_FALSE(boss_of(a).markers.empty());
    EXPECT_FALSE(boss_of(a).trail.empty());
}

}  // namespace
}  // namespace kestrova::core
