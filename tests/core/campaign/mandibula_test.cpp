// The Mandíbula in its carried arena: the bombs its open mouth swallows and
// the hurt they do, the mouth shut by a hurt, the lever it throws, its
// bites, and the worth of a bomb laid on its belts.
#include <gtest/gtest.h>

#include "boss_scene.hpp"
#include "core/campaign/enemies/enemy_hooks.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// These are places in the boss's counters: the steps until a thrown lever turns the belts, the
// openings refused because the belts ran backwards, and the way of the throw, 1 to reverse them
// and 0 to set them back.
constexpr std::size_t kThrow = 0, kFailed = 2, kThrowWay = 4, kBite = 5;

// The body spans columns 4 to 10 and rows 1 to 3: the gullet is (6..8, 3),
// the feed cells before it (6..8, 4), the tops of the three belts.
const GridCell kCuePoint{7, 4};
const GridCell kFirstLever{1, 6};

const Brain& mandibula() { return brain_of(BossKind::Mandibula); }

// The result is used without a check, so it suits just those scenes whose arena carries the belts.
trick_state::Britagem& belts(Game& game) { return *trick_state_as<trick_state::Britagem>(game); }

// The mouth open with `left` of its 270 steps to go; the miner out of the way.
Game open_mouth(std::uint16_t left = 200) {
    Game game = boss_scene("mandibula");
    // The phase is set straight to Maw, skipping the lowering of the jaw, so none of the events of
    // an opening are sent.
    scene_boss(game).phase = phase(BossPhaseKind::Maw, left, 270);
    put(game, 0, 1, 11);
    return game;
}

// Fewer lives shorten the pause: on Normal it is 165 steps with five and 120 with one. Difficulty
// then scales it, so the 120 becomes 150 on Easy and 102 on Hard.
TEST(Mandibula, PausesByDifficulty) {
    const struct {
        std::uint8_t hp;
        Difficulty difficulty;
        std::uint16_t pause;
    } cases[] = {
        {5, Difficulty::Easy, 206}, {5, Difficulty::Normal, 165}, {5, Difficulty::Hard, 141},
        {1, Difficulty::Easy, 150}, {1, Difficulty::Normal, 120}, {1, Difficulty::Hard, 102},
    };
    Game game = boss_scene("mandibula");
    for (const auto& c : cases) {
        BossState boss = scene_boss(game);
        boss.hp = c.hp;
        boss.hp_max = 5;
        EXPECT_EQ(mandibula().begin_fight(game, boss, scene_spec(game), c.difficulty),
                  phase(BossPhaseKind::Pause, c.pause))
            << int(c.hp) << " " << int(c.difficulty);
    }
}

TEST(Mandibula, SwallowsABombRestingOnAFeedCentreAndIsHurtBy30StepsLater) {
    Game game = open_mouth();
    // A fuse of 100 outlasts the 31 steps of this test, so the bomb can't leave the list by going
    // off by itself.
    lay_scene_bomb(game, 7, 4, 0, 100);
    auto events = advance(game);
    EXPECT_TRUE(game.bombs.empty()) << "gone without going off";
    EXPECT_EQ(find_event<ev::BossCue>(events), (ev::BossCue{BossKind::Mandibula, 2, 7, 3}));
    ASSERT_EQ(scene_boss(game).markers.size(), 1u);
    // The marker holds the gullet cell above the feed cell and the 30 steps until the hurt.
    EXPECT_EQ(scene_boss(game).markers[0], (BossMarker{7, 3, 0, 30}));
    EXPECT_FALSE(mandibula().hurt_at(scene_boss(game), scene_spec(game), 7, 3, kHitBlast))
        << "a blast into the gullet is wasted while it holds a bomb";
    for (int i = 0; i < 29; ++i) {
        events = advance(game);
        ASSERT_FALSE(find_event<ev::BossHit>(events)) << i;
    }
    // The window had 200 steps before the swallow and has 200 still, so neither the swallowing
    // step nor the 29 after it used any up. Otherwise the mouth could shut before the bomb did its
    // harm.
    EXPECT_EQ(scene_boss(game).phase.ticks, 200) << "the window waits on the swallowed bomb";
    events = advance(game);
    EXPECT_EQ(find_event<ev::BossHit>(events), (ev::BossHit{4, 7, 3}));
    EXPECT_EQ(game.players[0].stats.kills, 1) << "the bomb's owner hit the boss";
    EXPECT_TRUE(scene_boss(game).markers.empty());
    EXPECT_EQ(find_event<ev::BossCue>(events), (ev::BossCue{BossKind::Mandibula, 3, 7, 4})) << "the mouth shuts";
    EXPECT_NE(scene_boss(game).phase.kind, BossPhaseKind::Maw);
}

TEST(Mandibula, NoSwallowOffTheCentreWhileInvulnerableOrWithABombPending) {
    {
        SCOPED_TRACE("below the centre, the belt carrying it up");
        Game game = open_mouth();
        // The bomb is in the feed cell but 60 units below its centre. Being in the cell isn't
        // enough; within 11 steps the belt brings it to the centre and it is swallowed.
        lay_scene_bomb(game, 7, 4, 0, 100).y += 60;
        advance(game);
        EXPECT_TRUE(scene_boss(game).markers.empty());
        for (int i = 0; i < 10; ++i) advance(game);
        EXPECT_EQ(scene_boss(game).markers.size(), 1u) << "swallowed once the belt centred it";
    }
    {
        SCOPED_TRACE("invulnerable");
        Game game = open_mouth();
        scene_boss(game).invulnerable = 40;
        lay_scene_bomb(game, 6, 4, 0, 100);
        // After 39 steps one step of invulnerability is left, so the bomb still waits on the
        // centre. It isn't lost: two steps later it has been taken.
        for (int i = 0; i < 39; ++i) advance(game);
        EXPECT_TRUE(scene_boss(game).markers.empty());
        EXPECT_EQ(game.bombs.size(), 1u);
        advance(game);
        advance(game);
        EXPECT_EQ(scene_boss(game).markers.size(), 1u);
    }
    {
        SCOPED_TRACE("another pending");
        Game game = open_mouth();
        // One bomb is held at a time. The second stays on the belt with its fuse running, and the
        // marker already there is not replaced.
        scene_boss(game).markers = {{8, 3, 0, 20}};
        lay_scene_bomb(game, 6, 4, 0, 100);
        advance(game);
        EXPECT_EQ(game.bombs.size(), 1u);
        EXPECT_EQ(scene_boss(game).markers.size(), 1u);
    }
}

// A hurt shuts the mouth at once and throws reversed belts back; while the
// jaw only lowers, the gullet is no weak point.
TEST(Mandibula, AHurtShutsTheMouthAndThrowsTheBeltsBack) {
    Game game = boss_scene("mandibula");
    scene_boss(game).phase = phase(BossPhaseKind::Gape, 30, 60);
    game.events.clear();
    campaign_boss_struck(game, {7, 3}, 0, kHitBlast);
    // The whole list is compared, so a refused blast must send this one event and nothing else,
    // such as a cue for the mouth.
    EXPECT_EQ(game.events, (std::vector<GameEvent>{ev::BossImmune{7, 3}}));

    scene_boss(game).phase = phase(BossPhaseKind::Maw, 150, 270);
    belts(game).reversed = true;
    game.events.clear();
    campaign_boss_struck(game, {6, 3}, 0, kHitBlast);
    // The order is part of the check: the hurt, the mouth shutting, then the lever, whose cue
    // comes because the belts were running backwards.
    const std::vector<GameEvent> expected{
        ev::BossHit{4, 6, 3},
        ev::BossCue{BossKind::Mandibula, 3, kCuePoint.col, kCuePoint.row},
        ev::BossCue{BossKind::Mandibula, 6, kFirstLever.col, kFirstLever.row},
    };
    EXPECT_EQ(game.events, expected);
    // One step of pause hands over to the next move almost at once. The belts don't turn with the
    // lever: they wait out the 60 steps in kThrow, which the search of 70 steps covers.
    EXPECT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Pause, 1));
    EXPECT_EQ(scene_boss(game).counters[kThrow], 60);
    EXPECT_EQ(scene_boss(game).counters[kThrowWay], 0);
    const auto back = step_until<ev::BeltsReversed>(game, 70);
    ASSERT_TRUE(back);
    EXPECT_FALSE(belts(game).reversed);
}

// In the second stage the mouth throws the lever on its 20th open step and
// the belts turn 60 steps later; shutting, it throws them back.
TEST(Mandibula, TheSecondStageMouthReversesTheBeltsWhileOpen) {
    Game game = boss_scene("mandibula");
    BossState& boss = scene_boss(game);
    // Lives, stage and place in the cycle are set together, so that the next step starts the mouth
    // as the second stage plays it.
    boss.hp = 3;
    boss.stage = 1;
    boss.cycle = 4;  // the next move is the open mouth
    boss.phase = phase(BossPhaseKind::Pause, 1);
    put(game, 0, 1, 11);
    auto events = advance(game);
    EXPECT_TRUE(find_event<ev::BossWarning>(events));
    EXPECT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Gape, 60, 60));
    const auto exposed = step_until<ev::BossExposed>(game, 70);
    ASSERT_TRUE(exposed);
    // The throw and the turn are dated by the round's step count, so the gap between them can be
    // checked exactly: the lever's cue comes first and the belts follow 60 steps later.
    std::optional<std::uint32_t> thrown, turned;
    for (int i = 0; i < 100 && !turned; ++i) {
        for (const GameEvent& e : advance(game)) {
            if (const auto* c = std::get_if<ev::BossCue>(&e); c && c->cue == 6) thrown = game.round_steps;
            if (std::holds_alternative<ev::BeltsReversed>(e)) turned = game.round_steps;
        }
    }
    ASSERT_TRUE(thrown);
    ASSERT_TRUE(turned);
    EXPECT_EQ(*thrown - *exposed, 21u) << "open step 20, the first step after the mouth opened being 0";
    EXPECT_EQ(*turned - *thrown, 60u);
    EXPECT_TRUE(belts(game).reversed);
    // The belts turned 81 steps after the mouth opened. It stays open for 270 and the return takes
    // another 60, which makes 330 - 81 = 249 more steps, within the 300 allowed.
    const auto shut = step_until<ev::BeltsReversed>(game, 300);
    ASSERT_TRUE(shut);
    EXPECT_FALSE(belts(game).reversed);

    // Its next mouth will not open on reversed belts: a short pause, again.
    belts(game).reversed = true;
    scene_boss(game).cycle = 4;
    scene_boss(game).phase = phase(BossPhaseKind::Pause, 1);
    // The count is zeroed so that one refusal reads as exactly 1. The refused mouth isn't skipped:
    // a pause of 30 steps comes before another try.
    scene_boss(game).counters[kFailed] = 0;
    advance(game);
    EXPECT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Pause, 30));
    EXPECT_EQ(scene_boss(game).counters[kFailed], 1);
}

TEST(Mandibula, ABiteMarksTheMinerWarnsAndLands) {
    Game game = boss_scene("mandibula");
    put(game, 0, 2, 9);
    // The helmet takes the bite, so the miner lives on and HelmetBroken marks the step on which it
    // lands.
    game.players[0].helmet = true;
    scene_boss(game).phase = phase(BossPhaseKind::Pause, 1);  // the bite is next
    EXPECT_TRUE(find_event<ev::BossAlert>(advance(game)));
    const BossState& boss = scene_boss(game);
    ASSERT_EQ(boss.phase, phase(BossPhaseKind::Bite, 75, 75));
    ASSERT_EQ(boss.cells.size(), 6u);
    EXPECT_EQ(boss.cells.front(), (GridCell{2, 9}));
    const auto warning = boss_warning_cells(game);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->cells, boss.cells);
    EXPECT_EQ(warning->ticks, 75);
    EXPECT_EQ(warning->total, 75);
    std::vector<BossHazard> hazards;
    mandibula().add_bot_hazards(game, boss, hazards);
    // The hazard told to the bots starts when the warning ends, at 75, and lasts until 87, so a
    // bot must keep off the cell for 12 steps after the bite lands.
    EXPECT_EQ(hazards.front(), (BossHazard{2, 9, 75, 87}));

    const auto landed = step_until<ev::HelmetBroken>(game, 80);
    ASSERT_TRUE(landed);
    EXPECT_FALSE(game.players[0].helmet);
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Pause) << "the next move at once";
    // The cells outlive the warning: they remain in the boss to be shown, but they are no longer
    // reported as a threat.
    EXPECT_FALSE(boss_warning_cells(game));
    EXPECT_EQ(scene_boss(game).cells.size(), 6u) << "shown a while after landing";
    for (int i = 0; i < 50; ++i) advance(game);
    EXPECT_TRUE(scene_boss(game).cells.empty());
}

// What a bot's bomb on a belt cell is worth: 32 steps a cell up to the feed
// cells, and the mouth open long enough when it gets there.
TEST(Mandibula, ABeltBombScoresOnlyWhenItReachesTheOpenMouthInTime) {
    // The fields that rarely matter come last with defaults, so a row states just what sets it
    // apart from a boss with five lives and belts running forward.
    struct Case {
        const char* why;
        BossPhaseKind phase;
        std::uint16_t ticks, total;
        GridCell at;
        std::int32_t score;
        std::uint8_t hp = 5;
        std::uint8_t cycle = 0;
        bool reversed = false;
        std::uint16_t pending_reversal = 0;
        std::uint16_t invulnerable = 0;
    };
    // From row 7 to the feed row is 3 x 32 = 96 steps. With 100 steps of open mouth left, the bomb
    // arrives with 4 to go and scores 0. After a pause of 20 and a jaw of 60 the mouth opens at
    // step 80, in time for it; a pause of 100 opens it at 160, too late. With three lives and 10
    // steps already open, the lever goes in 10 and the belts turn 60 later, at 70, before the 96
    // are over.
    const Case cases[] = {
        {"on a feed cell, the mouth open", BossPhaseKind::Maw, 200, 270, {7, 4}, 260},
        {"at the foot of a belt", BossPhaseKind::Maw, 200, 270, {7, 7}, 260},
        {"the mouth shuts before it gets there", BossPhaseKind::Maw, 100, 270, {7, 7}, 0},
        {"the mouth shuts soon after", BossPhaseKind::Maw, 100, 270, {7, 4}, 260},
        {"the jaw lowering", BossPhaseKind::Gape, 30, 60, {7, 6}, 260},
        {"a pause before a bite", BossPhaseKind::Pause, 20, 0, {7, 7}, 0},
        {"a pause before the mouth", BossPhaseKind::Pause, 20, 0, {7, 7}, 260, 5, 4},
        {"a pause too long for its fuse", BossPhaseKind::Pause, 100, 0, {7, 7}, 0, 5, 4},
        {"the belts reversed carry it away", BossPhaseKind::Maw, 200, 270, {7, 5}, 0, 5, 0, true},
        {"invulnerable", BossPhaseKind::Maw, 200, 270, {7, 4}, 0, 5, 0, false, 0, 30},
        {"before a reversal due in 70", BossPhaseKind::Maw, 260, 270, {7, 4}, 260, 3},
        {"after that reversal", BossPhaseKind::Maw, 260, 270, {7, 7}, 0, 3},
        {"before a pending throw", BossPhaseKind::Maw, 200, 270, {7, 4}, 260, 5, 0, false, 30},
        {"after a pending throw", BossPhaseKind::Maw, 200, 270, {7, 6}, 0, 5, 0, false, 30},
        {"the biting", BossPhaseKind::Bite, 40, 75, {7, 4}, 0},
    };
    Game game = boss_scene("mandibula");
    for (const Case& c : cases) {
        // The boss is copied anew for each case, but the belts belong to the one shared game, so
        // their direction has to be written every time or it would carry over from the row before.
        BossState boss = scene_boss(game);
        boss.phase = phase(c.phase, c.ticks, c.total);
        boss.hp = c.hp;
        boss.cycle = c.cycle;
        boss.invulnerable = c.invulnerable;
        boss.counters[kThrow] = c.pending_reversal;
        boss.counters[kThrowWay] = c.pending_reversal != 0 ? 1 : 0;
        belts(game).reversed = c.reversed;
        EXPECT_EQ(mandibula().belt_bomb_score(game, boss, scene_spec(game), c.at.col, c.at.row), c.score) << c.why;
    }
    BossState boss = scene_boss(game);
    boss.phase = phase(BossPhaseKind::Maw, 200, 270);
    // This is the setting of the first row, which scores 260, with a marker added: while a
    // swallowed bomb is pending, another would not be taken, so it is worth nothing.
    boss.markers = {{7, 3, 0, 10}};
    belts(game).reversed = false;
    EXPECT_EQ(mandibula().belt_bomb_score(game, boss, scene_spec(game), 7, 4), 0) << "a swallowed bomb pending";
}

}  // namespace
}  // namespace kestrova::core
