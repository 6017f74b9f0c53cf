// Estopim in its carried arena: when it plants and when it runs, the
// vanish and the return with its dynamite, the barrels coming back, whose
// blasts hurt it and where, and what it tells the bots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "boss_scene.hpp"
#include "core/campaign/bosses/boss_body.hpp"
#include "core/game/blast_cells.hpp"
#include "core/campaign/enemies/enemy_hooks.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/explosions.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// The record's counters as the brain keeps them.
constexpr std::size_t kPlantWait = 0, kVanishWait = 1, kBarrelWait = 2, kLaughDue = 3, kRest = 4;

// The boss's brain, whose hooks several tests call directly on a state they set up, without
// running a step.
const Brain& estopim() { return brain_of(BossKind::Estopim); }

// Distance in steps along columns and rows, with walls ignored: (7, 2) to (7, 10) is 8.
std::int32_t cells_apart(GridCell a, GridCell b) { return std::abs(a.col - b.col) + std::abs(a.row - b.row); }

// The boss's position is kept in fine units; this gives the cell its centre point lies in.
GridCell cell_of_boss(const BossState& b) { return {cell_of(b.x), cell_of(b.y)}; }

// The boss ready to plant at (7, 2), where its blast reaches no barrel.
Game ready_to_plant(GridCell player) {
    // A planting wait of 0 makes the planting due at once, so in the next step only the place of
    // the miner and the bombs on the field decide.
    Game game = boss_scene("estopim");
    place_boss(game, 7, 2);
    scene_boss(game).counters[kPlantWait] = 0;
    put(game, 0, player.col, player.row);
    return game;
}

// Follows one fight for each difficulty up to the first dynamite, and checks three times: the wait
// before the decision, the 24 steps of planting, and the interval set for the next one.
TEST(Estopim, FirstPlantingWithin150StepsThenTheIntervalOfTheDifficulty) {
    const struct {
        Difficulty difficulty;
        std::uint16_t interval;
    } cases[] = {{Difficulty::Easy, 300}, {Difficulty::Normal, 240}, {Difficulty::Hard, 204}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        Game game = boss_scene("estopim", c.difficulty);
        EXPECT_EQ(scene_boss(game).counters[kPlantWait], 149) << "150 less the fight's first step";
        put(game, 0, 7, 6);
        const std::uint32_t begun = game.round_steps;
        std::optional<std::uint32_t> decided;
        std::optional<ev::EnemyPlanted> planted;
        bool planting = false;
        // The 1500 steps only keep a boss that never plants from looping forever; the assertions
        // below then fail.
        for (int i = 0; i < 1500 && !planted; ++i) {
            planted = find_event<ev::EnemyPlanted>(advance(game));
            const bool now = scene_boss(game).phase.kind == BossPhaseKind::Plant;
            // Notes the step in which the phase turns to planting, not the later ones spent in it.
            // Should the boss break off and begin again, the newer decision counts.
            if (now && !planting) decided = game.round_steps;
            planting = now;
        }
        ASSERT_TRUE(planted);
        ASSERT_TRUE(decided);
        EXPECT_GE(*decided - begun, 149u);
        EXPECT_EQ(game.round_steps - *decided, 24u) << "the dynamite lies 24 steps after the decision";
        // The dynamite lies in the cell the boss stands in when the planting ends.
        EXPECT_EQ((GridCell{planted->x, planted->y}), cell_of_boss(scene_boss(game)));
        EXPECT_EQ(scene_boss(game).counters[kPlantWait], c.interval);
        // Planting leaves a laugh owed, which a later hit cancels.
        EXPECT_EQ(scene_boss(game).counters[kLaughDue], 1);
        const Bomb& dynamite = game.bombs.back();
        EXPECT_EQ(dynamite.owner, kEnemySlot);
        EXPECT_EQ(dynamite.fuse, 149) << "150, counted down once in the step it was laid";
        EXPECT_EQ(dynamite.range, 3);
    }
}

TEST(Estopim, PlantsOnlyWhereItsBlastThreatensAMinerNotBesideIt) {
    const struct {
        GridCell player;
        bool plants;
        const char* why;
    } cases[] = {
        {{7, 5}, true, "in the blast, three cells off"},
        {{7, 6}, true, "beside the blast"},
        {{7, 3}, false, "right beside the boss"},
        {{12, 2}, false, "out of the blast's reach"},
        {{7, 10}, false, "farther than longe + 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Game game = ready_to_plant(c.player);
        // One step is enough, since the wait is already 0 and the decision falls at once.
        advance(game);
        EXPECT_EQ(scene_boss(game).phase.kind == BossPhaseKind::Plant, c.plants);
    }
}

TEST(Estopim, TwoOwnDynamitesStopThePlantingBarrelBombsDoNot) {
    Game game = ready_to_plant({7, 5});
    // The fuses of 3000 outlast the 300 steps below, so both dynamites lie there the whole time.
    // Their range of 1 in the bottom corners keeps them out of the way.
    lay_scene_bomb(game, 1, 11, kEnemySlot, 3000, 1);
    lay_scene_bomb(game, 13, 11, kEnemySlot, 3000, 1);
    for (int i = 0; i < 300; ++i) {
        advance(game);
        ASSERT_NE(scene_boss(game).phase.kind, BossPhaseKind::Plant) << i;
    }
    // Marked as a barrel's bomb, it no longer counts, which leaves one dynamite and room for
    // another.
    game.bombs.back().barrel = true;
    // The boss has been free to walk for 300 steps, so it and the miner are put back where
    // planting is known to be possible.
    place_boss(game, 7, 2);
    put(game, 0, 7, 5);
    advance(game);
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Plant);
}

// A player's bomb two cells off: the nearest cell out of its blast is one
// step away, so the boss runs only when the fire is due within
// (1 + 1) x 22 + 20 = 64 steps.
TEST(Estopim, RunsOnlyWhenTheFireComesTooSoon) {
    for (const std::uint16_t fuse : {65, 64}) {
        SCOPED_TRACE(fuse);
        Game game = boss_scene("estopim");
        place_boss(game, 7, 2);
        BossState& boss = scene_boss(game);
        // A long planting wait and a long rest rule out other reasons to move, so a change of
        // place can only be flight.
        boss.counters[kPlantWait] = 500;
        boss.counters[kRest] = 500;
        put(game, 0, 1, 11);
        lay_scene_bomb(game, 5, 2, 0, fuse);
        advance(game);
        // Compared with the exact centre, so even the first few units of a run count.
        const bool ran = scene_boss(game).x != cell_centre(7) || scene_boss(game).y != cell_centre(2);
        EXPECT_EQ(ran, fuse <= 64);
    }
}

TEST(Estopim, HurtOnEitherCellItCoversAndNowhereWhileVanished) {
    Game game = boss_scene("estopim");
    // A copy, so the positions and phases tried here leave the scene's own boss as it was.
    BossState boss = scene_boss(game);
    const BossSpec& boss_spec = scene_spec(game);
    boss.x = cell_centre(7) + 128;  // halfway from (7, 2) to (8, 2)
    boss.y = cell_centre(2);
    // In these phases the boss can be hurt on both cells it straddles, by blast and barrel alike,
    // but not on the next one, (9, 2).
    for (const BossPhaseKind k : {BossPhaseKind::Roam, BossPhaseKind::Plant, BossPhaseKind::Laugh, BossPhaseKind::Dizzy}) {
        boss.phase = phase(k, 10);
        EXPECT_TRUE(estopim().hurt_at(boss, boss_spec, 7, 2, kHitBlast)) << pose_name(boss.phase);
        EXPECT_TRUE(estopim().hurt_at(boss, boss_spec, 8, 2, kHitBarrel)) << pose_name(boss.phase);
        EXPECT_FALSE(estopim().hurt_at(boss, boss_spec, 9, 2, kHitBlast)) << pose_name(boss.phase);
    }
    // The vanish needs its phase and the hidden flag together, as the boss sets them itself.
    boss.phase = phase(BossPhaseKind::Vanish, 50, 120);
    boss.hidden = true;
    EXPECT_FALSE(estopim().hurt_at(boss, boss_spec, 7, 2, kHitBlast));
    EXPECT_FALSE(estopim().covers(boss, 7, 2));
    // Blasts of the enemies' own slot never hurt it; those of player 0 do.
    EXPECT_FALSE(estopim().hurt_by(kEnemySlot));
    EXPECT_TRUE(estopim().hurt_by(0));
}

TEST(Estopim, ABlastPassesThroughWhereItVanished) {
    for (const bool vanished : {false, true}) {
        SCOPED_TRACE(vanished ? "vanished" : "roaming");
        Game game = boss_scene("estopim");
        place_boss(game, 7, 2);
        BossState& boss = scene_boss(game);
        // Keeps the boss resting and its planting far off, so it stays on (7, 2) for the blast.
        boss.counters[kRest] = 500;
        boss.counters[kPlantWait] = 500;
        if (vanished) {
            boss.hidden = true;
            boss.phase = phase(BossPhaseKind::Vanish, 100, 120);
        }
        put(game, 0, 1, 11);
        const std::uint32_t id = lay_scene_bomb(game, 7, 4, 0, 100).id;
        // Drops what setting up the scene has told, so only events of the explosion are searched.
        game.events.clear();
        explode_bombs(game, {id});
        EXPECT_EQ(find_event<ev::BossHit>(game.events).has_value(), !vanished);
        EXPECT_FALSE(find_event<ev::BossImmune>(game.events));
        // The arm climbs from (7, 4) through (7, 2) to (7, 1). A visible boss stops it on its own
        // cell, while a vanished one lets it through and is told neither as hit nor as immune.
        EXPECT_EQ(game.flames[cell_index(game, 7, 1)].timer != 0, vanished) << "the arm goes on past its cell";
    }
}

// A bomb beside the barrel at (4, 3) sets it off, and the barrel's blast
// reaches the boss reeling at (5, 3).
TEST(Estopim, ItsOwnBarrelsSpareItAMinersBarrelHurtsTwice) {
    // The barrel's blast belongs to whoever set it off: the enemies' slot must spare the boss,
    // player 0 must hurt it.
    for (const std::uint8_t owner : {kEnemySlot, std::uint8_t{0}}) {
        SCOPED_TRACE(int(owner));
        Game game = boss_scene("estopim");
        place_boss(game, 5, 3);
        scene_boss(game).phase = phase(BossPhaseKind::Dizzy, 500);
        put(game, 0, 1, 11);
        // Range 1 from (4, 2) reaches the barrel below it but not the boss at (5, 3), so any hit
        // must come from the barrel.
        lay_scene_bomb(game, 4, 2, owner, 1, 1);
        std::optional<ev::BossHit> hit;
        bool immune = false;
        for (int i = 0; i < 60; ++i) {
            const auto events = advance(game);
            // Keeps the first hit only, so that a later one could not replace the health it
            // reports.
            if (!hit) hit = find_event<ev::BossHit>(events);
            immune = immune || find_event<ev::BossImmune>(events);
        }
        // Sparing the boss is silent too: its own barrels must not even tell it as immune.
        EXPECT_FALSE(immune);
        if (owner == kEnemySlot) {
            EXPECT_FALSE(hit);
            EXPECT_EQ(scene_boss(game).hp, 4);
        } else {
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->hp, 2) << "a barrel's blast takes two";
            EXPECT_EQ((GridCell{hit->x, hit->y}), (GridCell{5, 3}));
        }
    }
}

TEST(Estopim, AHurtMakesItReelAndHalfHealthBringsTheVanish) {
    Game game = boss_scene("estopim");
    BossState& boss = scene_boss(game);
    // Values other than 0 here and below, so that the resets made by the hit can be seen.
    boss.counters[kVanishWait] = 77;
    boss.counters[kLaughDue] = 1;
    boss.phase = phase(BossPhaseKind::Plant, 12);
    place_boss(game, 7, 2);
    game.events.clear();
    // A barrel takes two of its four health, which lands exactly on half and so also starts stage
    // 1.
    campaign_boss_struck(game, {7, 2}, 0, kHitBarrel);
    EXPECT_EQ(scene_boss(game).hp, 2);
    EXPECT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Dizzy, 90)) << "the planting is dropped";
    EXPECT_EQ(find_event<ev::BossStage>(game.events), ev::BossStage{1});
    // With this wait at 0 the vanish is due as soon as the reeling ends.
    EXPECT_EQ(scene_boss(game).counters[kVanishWait], 0);
    EXPECT_EQ(scene_boss(game).counters[kLaughDue], 0);
    EXPECT_EQ(scene_boss(game).counters[kBarrelWait], 240);
    put(game, 0, 1, 11);
    // 200 steps leave ample room for the 90 of reeling before the vanish.
    for (int i = 0; i < 200 && scene_boss(game).phase.kind != BossPhaseKind::Vanish; ++i) advance(game);
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Vanish);
    EXPECT_TRUE(scene_boss(game).hidden);
}

// Vanished in stage 1 with a miner at (7, 10): 60 steps before the end the
// return is chosen three cells from the miner with a second dynamite beside
// it, and the boss comes back there with both.
TEST(Estopim, ReturnsThreeCellsFromTheMinerWithTwoDynamites) {
    Game game = boss_scene("estopim");
    BossState& boss = scene_boss(game);
    boss.hp = 2;
    boss.stage = 1;
    place_boss(game, 7, 2);
    boss.hidden = true;
    // The first step takes the count from 61 to 60 and must choose nothing yet; the second one
    // chooses the spot.
    boss.phase = phase(BossPhaseKind::Vanish, 61, 120);
    const GridCell miner{7, 10};
    put(game, 0, miner.col, miner.row);
    advance(game);
    EXPECT_FALSE(scene_boss(game).spot);
    const auto events = advance(game);
    ASSERT_TRUE(scene_boss(game).spot);
    const GridCell spot = *scene_boss(game).spot;
    EXPECT_EQ(cells_apart(spot, miner), 3);
    EXPECT_EQ(find_event<ev::BossCue>(events), (ev::BossCue{BossKind::Estopim, 3, spot.col, spot.row}));
    ASSERT_EQ(scene_boss(game).markers.size(), 1u);
    // Markers hold positions in fine units, not cells, so they are converted before comparing.
    const GridCell second{cell_of(scene_boss(game).markers[0].col), cell_of(scene_boss(game).markers[0].row)};
    EXPECT_EQ(cells_apart(second, spot), 1);
    // The second dynamite lies next to the return cell, on a side that is no farther from the
    // miner.
    EXPECT_LE(cells_apart(second, miner), cells_apart(spot, miner));

    const auto warning = boss_warning_cells(game);
    ASSERT_TRUE(warning) << "the return's blasts are warned while it is still hidden";
    // 59 steps are left of the vanish and 90 more follow until the blasts. The total of 150 is the
    // same sum counted from the choice, 60 + 90.
    EXPECT_EQ(warning->ticks, 59 + 90);
    EXPECT_EQ(warning->total, 150);

    std::vector<GridCell> planted;
    std::optional<ev::BossCue> back;
    // 80 steps cover the 59 that are left. The inner loop goes through the whole step in which the
    // boss returns, so dynamites told after the cue are still collected.
    for (int i = 0; i < 80 && !back; ++i)
        for (const GameEvent& e : advance(game)) {
            if (const auto* p = std::get_if<ev::EnemyPlanted>(&e)) planted.push_back({p->x, p->y});
            // Cue 2 marks the return itself, unlike cue 3, which told the chosen spot earlier.
            if (const auto* c = std::get_if<ev::BossCue>(&e); c && c->cue == 2) back = *c;
        }
    ASSERT_TRUE(back);
    EXPECT_EQ((GridCell{back->x, back->y}), spot);
    EXPECT_EQ(planted, (std::vector<GridCell>{spot, second}));
    EXPECT_EQ(cell_of_boss(scene_boss(game)), spot);
    EXPECT_FALSE(scene_boss(game).hidden);
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Roam);
    EXPECT_EQ(scene_boss(game).counters[kVanishWait], 300);
    EXPECT_GE(scene_boss(game).counters[kPlantWait], 120);
}

TEST(Estopim, ABurstBarrelComesBackAwayFromTheMiners) {
    for (const bool crowded : {false, true}) {
        SCOPED_TRACE(crowded ? "a miner beside it" : "free");
        Game game = boss_scene("estopim");
        // Floor in place of the barrel at (3, 3) stands for one that has burst.
        set_tile(game, 3, 3, floor_tile());
        // The crowding miner stands at (2, 3), directly beside the barrel's cell; the other waits
        // far off at (1, 11).
        put(game, 0, crowded ? 2 : 1, crowded ? 3 : 11);
        scene_boss(game).counters[kBarrelWait] = 1;
        const auto events = advance(game);
        const bool back = game.tiles[cell_index(game, 3, 3)].kind == TileKind::Barrel;
        EXPECT_EQ(back, !crowded);
        EXPECT_EQ(find_event<ev::BossCue>(events).has_value(), !crowded);
        if (!crowded) {
            EXPECT_EQ(find_event<ev::BossCue>(events), (ev::BossCue{BossKind::Estopim, 4, 3, 3}));
        }
        // A refused return is tried again after 60 steps, while a successful one starts the full
        // wait of 240.
        EXPECT_EQ(scene_boss(game).counters[kBarrelWait], crowded ? 60 : 240);
    }
}

TEST(Estopim, PlantingWarnsItsBlastAndTheBotsKeepOff) {
    Game game = boss_scene("estopim");
    place_boss(game, 7, 2);
    scene_boss(game).phase = phase(BossPhaseKind::Plant, 10);
    const auto w = boss_warning_cells(game);
    ASSERT_TRUE(w);
    const BlastCells blast = blast_cells(game, 7, 2, 3, false);
    // The warning must match the real blast in its order as well, which puts the boss's own cell
    // first.
    EXPECT_EQ(w->cells, (std::vector<GridCell>(blast.begin(), blast.end())));
    // 10 steps of planting are left and the fuse adds 150, so 160. The total counts the full
    // planting, 24 + 150 = 174.
    EXPECT_EQ(w->ticks, 160);
    EXPECT_EQ(w->total, 174);
    std::vector<BossHazard> hazards;
    estopim().add_bot_hazards(game, scene_boss(game), hazards);
    ASSERT_EQ(hazards.size(), w->cells.size());
    // The bots are told the cell is dangerous from 160 steps ahead until 192, so they may still
    // cross it before that.
    EXPECT_EQ(hazards.front(), (BossHazard{7, 2, 160, 192}));

    scene_boss(game).phase = phase(BossPhaseKind::Roam);
    EXPECT_FALSE(boss_warning_cells(game));
    std::vector<GridCell> targets;
    estopim().add_bot_targets(game, scene_boss(game), targets);
    EXPECT_EQ(targets, (std::vector<GridCell>{{7, 2}}));
    scene_boss(game).phase = phase(BossPhaseKind::Dizzy, 50);
    // Emptied first, so that the cell found while roaming cannot pass for a target of the reeling
    // boss.
    targets.clear();
    estopim().add_bot_targets(game, scene_boss(game), targets);
    EXPECT_TRUE(targets.empty()) << "no target while it reels";
}

// A bot's bomb beside the barrel at (4, 3), whose blast of 3 runs right
// along row 3.
TEST(Estopim, ABombThatChainsABarrelIntoTheBusyBossScores260) {
    const struct {
        GridCell boss;
        BossPhaseKind phase;
        std::uint16_t rest, invulnerable;
        std::vector<GridCell> cells;
        std::int32_t bonus;
        const char* why;
    } cases[] = {
        {{7, 3}, BossPhaseKind::Plant, 0, 0, {{4, 4}, {4, 3}}, 260, "planting"},
        {{7, 3}, BossPhaseKind::Laugh, 0, 0, {{4, 4}, {4, 3}}, 260, "laughing"},
        {{7, 3}, BossPhaseKind::Roam, 12, 0, {{4, 4}, {4, 3}}, 260, "resting"},
        {{7, 3}, BossPhaseKind::Roam, 0, 0, {{4, 4}, {4, 3}}, 0, "walking, out of the barrel's nearer reach"},
        {{6, 3}, BossPhaseKind::Roam, 0, 0, {{4, 4}, {4, 3}}, 260, "walking within two of the barrel"},
        {{7, 3}, BossPhaseKind::Dizzy, 0, 0, {{4, 4}, {4, 3}}, 0, "reeling"},
        {{7, 3}, BossPhaseKind::Plant, 0, 40, {{4, 4}, {4, 3}}, 0, "invulnerable"},
        {{7, 3}, BossPhaseKind::Plant, 0, 0, {{4, 3}, {7, 3}}, 0, "the bomb reaches the boss itself"},
        {{7, 3}, BossPhaseKind::Plant, 0, 0, {{5, 5}, {6, 5}}, 0, "no barrel in the blast"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Game game = boss_scene("estopim");
        place_boss(game, c.boss.col, c.boss.row);
        BossState& boss = scene_boss(game);
        boss.phase = phase(c.phase, 10);
        boss.counters[kRest] = c.rest;
        boss.invulnerable = c.invulnerable;
        // The bomb's cells are handed in as a list, so no bomb has to lie on the field and the
        // scoring is tested alone.
        EXPECT_EQ(estopim().blast_bonus(game, boss, scene_spec(game), c.cells), c.bonus);
    }
}

TEST(Estopim, ItsDynamiteGoesWithIt) {
    Game game = boss_scene("estopim");
    place_boss(game, 7, 2);
    // With one health left, the plain blast below is the last one.
    scene_boss(game).hp = 1;
    put(game, 0, 1, 11);
    // Its fuse of 1 never runs, since no step follows. The dynamite is gone because the boss's
    // death removes it, and the miner's bomb must stay.
    lay_scene_bomb(game, 1, 1, kEnemySlot, 1);
    lay_scene_bomb(game, 13, 1, 0, 100);
    campaign_boss_struck(game, {7, 2}, 0, kHitBlast);
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Dying);
    ASSERT_EQ(game.bombs.size(), 1u);
    EXPECT_EQ(game.bombs[0].owner, 0);
}

}  // namespace
}  // namespace kestrova::core
