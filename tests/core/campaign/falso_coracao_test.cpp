// The Falso Coração in its carried hall: its pauses, beats and the shock
// rings they send out (radii, corridors, strike steps, who is struck), the
// ventricle's window and a hit that ends it, the summons of its second
// stage, what the bots are told, and the rings' cells pinned for many drawn
// cases so that every compiler and machine lays the same rings.
#include <gtest/gtest.h>

#include <set>

#include "boss_scene.hpp"
#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/falso_coracao.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/level_party.hpp"
#include "core/game/rng.hpp"
#include "core/maps/modes.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

const Brain& heart() { return brain_of(BossKind::FalsoCoracao); }

// Stage 1's cycle: batida, pausa_curta, batida, pausa, ventriculo; stage 2's:
// invoca, batida_dupla, pausa, ventriculo.
constexpr std::uint8_t kShortPause = 1, kPause = 3, kVentricle = 4;

// Seats stand side by side on row 11 from column 1, so three humans take (1, 11), (2, 11) and (3,
// 11), well below the body's last row, 4. Tests that need a miner elsewhere move it with put
// afterwards.
Game hall(std::uint8_t humans = 1) {
    Game game = boss_scene("falso-coracao", Difficulty::Normal, humans);
    for (std::uint8_t s = 0; s < humans; ++s) put(game, s, 1 + s, 11);
    return game;
}

// The cues come back in the order they were sent, so the tests can check how many a step gave and
// which came first.
std::vector<ev::BossCue> cues(const std::vector<GameEvent>& events) {
    std::vector<ev::BossCue> out;
    for (const GameEvent& e : events)
        if (const auto* c = std::get_if<ev::BossCue>(&e)) out.push_back(*c);
    return out;
}

TEST(FalsoCoracao, StandsWhereItsBodyCoversTheTopOfTheHall) {
    Game game = hall();
    const BossState& boss = scene_boss(game);
    // Positions count 256 units to a cell. The body covers columns 5 to 9 and rows 1 to 4, both
    // ends included, so its middle is the centre of column 7 (7 * 256 + 128 = 1920) and the line
    // between rows 2 and 3 (768).
    EXPECT_EQ(boss.x, 7 * 256 + 128);
    EXPECT_EQ(boss.y, 3 * 256);
    EXPECT_EQ(body_rect(boss).col0, 5);
    EXPECT_EQ(body_rect(boss).col1, 9);
    EXPECT_EQ(body_rect(boss).row0, 1);
    EXPECT_EQ(body_rect(boss).row1, 4);
    // The heart's centre cells lie on row 5, just below the body, where a miner can stand. The
    // ventricle is the three cells above them, on the body's own lowest row.
    EXPECT_EQ(heart_center(boss), (std::array<GridCell, 3>{{{6, 5}, {7, 5}, {8, 5}}}));
    EXPECT_EQ(ventricle_cells(boss), (std::array<GridCell, 3>{{{6, 4}, {7, 4}, {8, 4}}}));
}

TEST(FalsoCoracao, PausesByDifficulty) {
    // The cycle given is the entry to start, not the one before it. Scaling 90 by the short
    // pause's ratios, 75/60 and 51/60, would give 112.5 and 76.5, so the whole numbers 112 and 77
    // are pinned as well.
    const struct {
        std::uint8_t cycle;
        Difficulty difficulty;
        std::uint16_t ticks;
    } cases[] = {
        {kShortPause, Difficulty::Easy, 75}, {kShortPause, Difficulty::Normal, 60}, {kShortPause, Difficulty::Hard, 51},
        {kPause, Difficulty::Easy, 112},     {kPause, Difficulty::Normal, 90},      {kPause, Difficulty::Hard, 77},
    };
    Game game = hall();
    for (const auto& c : cases) {
        // A new copy for each case, so that one move's changes to the boss do not reach the next
        // case.
        BossState boss = scene_boss(game);
        boss.cycle = c.cycle;
        falso_next_move(game, boss, scene_spec(game), c.difficulty);
        EXPECT_EQ(boss.phase, phase(BossPhaseKind::Pause, c.ticks)) << int(c.cycle) << " " << int(c.difficulty);
    }
}

// Each try draws the first radius (2.8, 3.8 or 4.8 cells) and the corridors'
// angle; of the three rings 3 cells apart only those leaving 5 cells or more
// are kept, and the kept rings strike 30 steps apart from step 75.
TEST(FalsoCoracao, ABeatKeepsItsWideEnoughRingsAndStrikesThemInTurn) {
    // Collects the radii drawn over the 16 seeds. The check after the loop fails unless each of
    // the three came up, so the seeds must go on covering them if the draws change.
    std::set<std::int32_t> first_radii;
    bool dropped = false;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        Game game = hall();
        game.rng = seed;
        BossState boss = scene_boss(game);
        // The generator's state before the beat is kept so that the draws can be played again from
        // it below.
        const std::uint64_t before = game.rng;
        ASSERT_TRUE(start_beat(game, boss, *batida_params(scene_spec(game), 0)));
        EXPECT_EQ(boss.phase, phase(BossPhaseKind::Beat, 171, 171));
        const std::uint16_t angle = boss.counters[kHeartCorridorAngle];
        EXPECT_LT(angle, 120);
        // The try that passed drew the last two values.
        std::uint64_t replay = before;
        std::uint64_t first = 0;
        // How many tries the beat needed is not reported, so the draws are replayed two at a time
        // until the generator's state equals the one the beat left. The pair read last is then the
        // one that was kept: first gives the radius, second the angle.
        while (true) {
            first = splitmix64_next(replay);
            const std::uint64_t second = splitmix64_next(replay);
            if (replay == game.rng) {
                EXPECT_EQ(second % 120, angle);
                break;
            }
            ASSERT_NE(replay, before);
        }
        // Radii are in tenths of a cell: a remainder of 0, 1 or 2 gives 28, 38 or 48.
        const std::int32_t r0 = 28 + 10 * static_cast<std::int32_t>(first % 3);
        first_radii.insert(r0);
        std::vector<BossMarker> expected;
        for (std::int32_t k = 0; k < 3; ++k) {
            const std::int32_t r = r0 + 30 * k;
            // A dropped ring still uses up its radius but not its strike step. With r0 = 28 and
            // angle 0 the first ring keeps four cells and goes, so if the other two stay, 58
            // strikes at step 75 and 88 at step 105.
            if (beat_ring_cells(game, boss, r, angle, 3).size() <= 4) {
                dropped = true;
                continue;
            }
            // A marker carries the radius in its col, a tag of 1 while the ring has yet to strike,
            // and last the step of its strike. That step comes from the count of rings kept so
            // far, so there is no gap where one was dropped.
            expected.push_back({r, 0, 1, static_cast<std::uint8_t>(75 + 30 * expected.size())});
        }
        EXPECT_EQ(boss.markers, expected) << "seed " << seed;
    }
    EXPECT_EQ(first_radii, (std::set<std::int32_t>{28, 38, 48}));
    EXPECT_TRUE(dropped) << "the 2.8 ring hides behind the body, the 10.8 ring in the corners";
}

TEST(FalsoCoracao, OnlyMinersStandingOnAStrikingRingAreStruck) {
    Game game = hall(3);
    // A reference, not a copy: the beat must run in the game itself, as advance plays it out
    // below.
    BossState& boss = scene_boss(game);
    ASSERT_TRUE(start_beat(game, boss, *batida_params(scene_spec(game), 0)));
    // The radius is read back from the first marker because it is drawn, and because the smallest
    // ring may have been dropped.
    const std::int32_t r0 = boss.markers[0].col;
    // A ring cell, a cell of the same radius that a corridor keeps clear, and
    // a cell between the first two rings.
    const std::vector<GridCell> ring = beat_ring_cells(game, boss, r0, boss.counters[kHeartCorridorAngle], 0);
    // The same ring with its three corridors cut out. What the full ring has and this one lacks is
    // the corridors' cells.
    const std::vector<GridCell> kept = beat_ring_cells(game, boss, r0, boss.counters[kHeartCorridorAngle], 3);
    std::optional<GridCell> corridor;
    for (const GridCell c : ring)
        if (std::find(kept.begin(), kept.end(), c) == kept.end()) corridor = c;
    ASSERT_TRUE(corridor);
    // Taken without corridors, so that the cell between cannot lie on the next ring's circle even
    // where a corridor would spare it.
    const std::vector<GridCell> outer = beat_ring_cells(game, boss, r0 + 30, 0, 0);
    std::optional<GridCell> between;
    // The search starts on row 5, below the body, and stops at the first cell that fits.
    for (std::int32_t r = 5; r < 12 && !between; ++r)
        for (std::int32_t c = 1; c < 14 && !between; ++c) {
            const GridCell cell{c, r};
            const bool on = std::find(ring.begin(), ring.end(), cell) != ring.end() ||
                            std::find(outer.begin(), outer.end(), cell) != outer.end();
            // Status 2 means that no ring threatens the cell, which also rules out a third ring
            // that the two lists do not hold.
            if (!on && ring_warning_at(boss, c, r).status == 2) between = cell;
        }
    ASSERT_TRUE(between);
    put(game, 0, kept.front().col, kept.front().row);
    put(game, 1, corridor->col, corridor->row);
    put(game, 2, between->col, between->row);
    // A helmet turns the strike into an event that names its player, and no protection may be left
    // over, or a strike could pass unseen.
    for (Player& p : game.players) p.helmet = true, p.protect_timer = 0;
    std::vector<std::pair<std::uint32_t, std::uint8_t>> broken;
    // The beat lasts 171 steps, so this loop plays it to its end and would also catch a later ring
    // striking one of the three.
    for (std::uint32_t e = 1; e <= 171; ++e) {
        for (const GameEvent& ev : advance(game))
            if (const auto* h = std::get_if<ev::HelmetBroken>(&ev)) broken.push_back({e, h->player});
    }
    ASSERT_EQ(broken.size(), 1u) << "the miners in the corridor and between the rings are never struck";
    EXPECT_EQ(broken[0], (std::pair<std::uint32_t, std::uint8_t>{76, 0}))
        << "struck when its ring strikes: the beat's step 75, its steps counted from 0 in the first after the start";
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Pause) << "171 steps";
}

TEST(FalsoCoracao, RingStatusAndWarningsFollowTheStrikes) {
    Game game = hall();
    BossState boss = scene_boss(game);
    ASSERT_TRUE(start_beat(game, boss, *batida_params(scene_spec(game), 0)));
    const GridCell c = boss.cells.front();
    // Status 0 is a strike still to come, with the steps left until it.
    EXPECT_EQ(ring_warning_at(boss, c.col, c.row), (RingStatus{0, 75}));
    auto w = heart().warning_cells(game, boss);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cells, boss.cells);
    EXPECT_EQ(w->ticks, 75);
    EXPECT_EQ(w->total, 75);
    // The phase counts down, so the beat's step is 171 less the ticks left, here 80. The first
    // ring's tag is cleared by hand because no step is played: 0 marks a ring that has struck.
    boss.phase.ticks = 171 - 80;
    boss.markers[0].tag = 0;
    // Status 1 is a ring now striking, with the steps since it began: 80 - 75 = 5. The warning has
    // already moved on to the second ring, which strikes at 105, 25 steps ahead.
    EXPECT_EQ(ring_warning_at(boss, c.col, c.row), (RingStatus{1, 5}));
    w = heart().warning_cells(game, boss);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ticks, 25) << "the next ring to strike";
    boss.phase.ticks = 171 - 100;
    w = heart().warning_cells(game, boss);
    ASSERT_TRUE(w);
    EXPECT_EQ(std::find(w->cells.begin(), w->cells.end(), c), w->cells.end()) << "the first ring is done";
    std::vector<BossHazard> hazards;
    heart().add_bot_hazards(game, boss, hazards);
    ASSERT_FALSE(hazards.empty());
    // Hazard times count from now. At step 100 the ring of step 105 is 5 steps away, and the bots
    // are told to keep off it until 17, which is step 117.
    EXPECT_EQ(hazards.front().from, 5);
    EXPECT_EQ(hazards.front().until, 17);
    for (BossMarker& r : boss.markers) r.tag = 0;
    boss.phase.ticks = 1;
    EXPECT_FALSE(heart().warning_cells(game, boss)) << "every ring has finished striking";
    EXPECT_EQ(ring_warning_at(boss, 1, 11).status, 2);
}

TEST(FalsoCoracao, OnlyTheOpenVentricleIsHurtAndAHitShutsItAtOnce) {
    Game game = hall();
    BossState& boss = scene_boss(game);
    boss.cycle = kVentricle;
    // The cycle already points at the ventricle but the phase is not open yet, so the blast does
    // nothing: the phase decides, not the cycle.
    EXPECT_FALSE(heart().hurt_at(boss, scene_spec(game), 7, 4, kHitBlast));
    boss.phase = phase(BossPhaseKind::Ventricle, 200, 300);
    for (std::int32_t col = 5; col <= 9; ++col)
        EXPECT_EQ(heart().hurt_at(boss, scene_spec(game), col, 4, kHitBlast), col >= 6 && col <= 8) << col;
    EXPECT_FALSE(heart().hurt_at(boss, scene_spec(game), 7, 3, kHitBlast));

    // The hit is tried on a copy, which is written back to the scene before advance so that the
    // game goes on from its result.
    BossState hit = boss;
    game.events.clear();
    hit_boss_at(game, hit, scene_spec(game), Difficulty::Normal, 7, 4, 0, kHitBlast);
    std::vector<ev::BossCue> seen = cues(game.events);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (ev::BossCue{BossKind::FalsoCoracao, 5, 7, 5}));
    // The hit cuts the 200 ticks left to a pause of one, so the very next step starts the next
    // move.
    EXPECT_EQ(hit.phase, phase(BossPhaseKind::Pause, 1));
    EXPECT_FALSE(find_event<ev::BossStage>(game.events));
    scene_boss(game) = hit;
    advance(game);
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Beat) << "the cycle goes round to falso_batida";

    // From 4 of 6 to 3 crosses 50 %.
    hit = scene_boss(game);
    hit.phase = phase(BossPhaseKind::Ventricle, 200, 300);
    hit.cycle = kVentricle;
    hit.hp = 4;
    // Clears what the first hit may have left, so that this second one counts.
    hit.invulnerable = 0;
    game.events.clear();
    hit_boss_at(game, hit, scene_spec(game), Difficulty::Normal, 6, 4, 0, kHitBlast);
    EXPECT_EQ(find_event<ev::BossStage>(game.events), ev::BossStage{1});
    seen = cues(game.events);
    // The hit's own cue comes first and the stage's cue, 6, after it.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].cue, 6);
    // The cycle is parked at 255, so that the next step begins the new stage's list at its entry 0
    // and not partway through.
    EXPECT_EQ(hit.cycle, 255);
    scene_boss(game) = hit;
    advance(game);
    EXPECT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Summon, 60, 60)) << "falso_invoca";
}

TEST(FalsoCoracao, TheSummonFillsUpToTwoFakeCrates) {
    Game game = hall();
    BossState& boss = scene_boss(game);
    boss.hp = 3;
    boss.stage = 1;
    const auto summon_now = [&] {
        scene_boss(game).cycle = 0;
        // With one tick left the summon finishes on the next advance. Cycle and phase are set
        // again on each call because that step moves the boss on.
        scene_boss(game).phase = phase(BossPhaseKind::Summon, 1, 60);
        return advance(game);
    };
    auto events = summon_now();
    const auto& enemies = level_of(game).enemies;
    ASSERT_EQ(enemies.size(), 2u);
    std::vector<ev::BossCue> seen = cues(events);
    ASSERT_FALSE(seen.empty());
    // The cue carries the cell of the newest crate, the last in the list. Only the first cue is
    // checked, as others may follow in the same step.
    EXPECT_EQ(seen.front(), (ev::BossCue{BossKind::FalsoCoracao, 9, cell_of(enemies.back().x), cell_of(enemies.back().y)}));
    events = summon_now();
    EXPECT_EQ(level_of(game).enemies.size(), 2u);
    for (const ev::BossCue& c : cues(events)) EXPECT_NE(c.cue, 9) << "no summon, no cue";
    // With one of the two gone, the next summon must add one crate, not two.
    level_of(game).enemies.pop_back();
    summon_now();
    EXPECT_EQ(level_of(game).enemies.size(), 2u) << "one more";
}

TEST(FalsoCoracao, AnAsleepFakeCrateBlocksAnEscape) {
    Game game = hall();
    const BossState& boss = scene_boss(game);
    EXPECT_TRUE(escape_cell_ok(game, boss, 7, 7));
    EXPECT_FALSE(escape_cell_ok(game, boss, 7, 4)) << "the body";
    EXPECT_FALSE(escape_cell_ok(game, boss, 0, 7)) << "a wall";
    Enemy crate;
    crate.x = cell_centre(7), crate.y = cell_centre(7);
    crate.state = code(EnemyState::Asleep);
    level_of(game).enemies.push_back(crate);
    EXPECT_FALSE(escape_cell_ok(game, boss, 7, 7));
    // The level holds its own copy of the crate, so the state is changed there. Nothing else
    // differs, which shows that being asleep is what blocks the cell.
    level_of(game).enemies.back().state = code(EnemyState::Roaming);
    EXPECT_TRUE(escape_cell_ok(game, boss, 7, 7));
}

TEST(FalsoCoracao, TheBotsAimAtTheVentricleOnlyWhileItStaysOpenLongEnough) {
    Game game = hall();
    BossState boss = scene_boss(game);
    const std::vector<GridCell> ventricle{{6, 4}, {7, 4}, {8, 4}};
    // The limit lies between 165 and 166 ticks left. The opening counts with only 60 left, since
    // the whole window is still to come.
    const struct {
        BossPhaseKind kind;
        std::uint16_t ticks;
        bool aims;
    } cases[] = {
        {BossPhaseKind::Ventricle, 166, true}, {BossPhaseKind::Ventricle, 165, false},
        {BossPhaseKind::Opening, 60, true},    {BossPhaseKind::Beat, 100, false},
    };
    for (const auto& c : cases) {
        boss.phase = phase(c.kind, c.ticks, 300);
        std::vector<GridCell> targets;
        heart().add_bot_targets(game, boss, targets);
        EXPECT_EQ(targets, c.aims ? ventricle : std::vector<GridCell>{}) << c.ticks;
        // The bonus follows the same limit as the aim. Of the two blast cells only (7, 4) is in
        // the ventricle, and (7, 5) below it does not stop the bonus.
        EXPECT_EQ(heart().blast_bonus(game, boss, scene_spec(game), std::vector<GridCell>{{7, 4}, {7, 5}}),
                  c.aims ? 240 : 0)
            << c.ticks;
    }
    boss.invulnerable = 10;
    boss.phase = phase(BossPhaseKind::Ventricle, 250, 300);
    std::vector<GridCell> targets;
    heart().add_bot_targets(game, boss, targets);
    EXPECT_TRUE(targets.empty()) << "just hit";
}

TEST(FalsoCoracao, TheBotsWalkUpToTheHeartBeforeAndWhileItOpens) {
    Game game = hall();
    BossState boss = scene_boss(game);
    const std::vector<GridCell> front{{6, 5}, {7, 5}, {8, 5}};
    // The boss is captured by reference and the list starts empty on each call, so every check
    // sees the changes made just before it.
    const auto exits = [&] {
        std::vector<GridCell> out;
        heart().adjust_exits(game, boss, out);
        return out;
    };
    boss.cycle = kPause;
    boss.phase = phase(BossPhaseKind::Pause, 40);
    EXPECT_EQ(exits(), front) << "the pause before falso_ventriculo";
    // The short pause is followed by a beat, not by the ventricle, so there is nothing to walk up
    // for.
    boss.cycle = kShortPause;
    EXPECT_TRUE(exits().empty());
    // Here 100 ticks left are enough, though too few for aiming a bomb. The cycle still says short
    // pause, so the open phase alone is what draws the bots.
    boss.phase = phase(BossPhaseKind::Ventricle, 100, 300);
    EXPECT_EQ(exits(), front);
    boss.invulnerable = 5;
    EXPECT_TRUE(exits().empty());
}

// The cells of 200 drawn rings, pinned by their digest: the corridors come
// from our own single-precision sine and cosine, so the digest is the same
// for every compiler, library and machine.
TEST(FalsoCoracao, RingCellsOfManyDrawnCasesArePinned) {
    Game game = hall();
    const BossState& boss = scene_boss(game);
    std::uint64_t rng = 0x5EED;
    std::uint64_t digest = 1469598103934665603ull;
    std::size_t total = 0;
    // Takes the low four bytes, lowest first, each xored in and then multiplied, in the manner of
    // FNV-1a. Shifts pick the bytes, so the machine's byte order has no effect.
    const auto mix = [&](std::uint64_t v) {
        for (int k = 0; k < 4; ++k) {
            digest ^= (v >> (8 * k)) & 0xFF;
            digest *= 1099511628211ull;
        }
    };
    for (int i = 0; i < 200; ++i) {
        // Radii run from 1.0 to 11.9 cells, with one to six corridors at any whole offset below
        // 360. Each draw has its own statement because the order of draws is part of what is
        // pinned.
        const auto radius = static_cast<std::int32_t>(10 + draw_below(rng, 110));
        const auto corridors = static_cast<std::int32_t>(1 + draw_below(rng, 6));
        const auto offset = static_cast<std::int32_t>(draw_below(rng, 360));
        const std::vector<GridCell> cells = beat_ring_cells(game, boss, radius, offset, corridors);
        total += cells.size();
        // The count goes in before the cells, so a cell that moved from the end of one ring to the
        // start of the next would change the digest. The order of the cells counts too.
        mix(cells.size());
        // Column and row share one number, as 7 * 16 + 5 = 117 for (7, 5), which stays unique
        // while rows are below 16.
        for (const GridCell c : cells) mix(static_cast<std::uint64_t>(c.col * 16 + c.row));
    }
    EXPECT_EQ(total, 1617u);
    EXPECT_EQ(digest, 2624019100534786844ull);
    // Two of them spelt out.
    EXPECT_EQ(beat_ring_cells(game, boss, 28, 0, 3),
              (std::vector<GridCell>{{4, 2}, {4, 3}, {8, 5}, {9, 5}}))
        << "the rest of the ring under the body or in a corridor";
}

TEST(FalsoCoracao, BeatingItReachesTheGoldEnding) {
    std::optional<Game> made = trial_stage_match(stage_index("falso-coracao"), 1, 3, 1, Difficulty::Normal);
    ASSERT_TRUE(made);
    Game& game = *made;
    // The limit on steps keeps a match that never gets decided from hanging the test.
    for (std::uint32_t i = 0; i < 20000 && level_of(game).outcome == kLevelUndecided; ++i) step(game);
    const auto result = end_kits(game);
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->won);
    // The run is new, so the ending looked for below can only come from completing this stage.
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    complete_stage(run, "falso-coracao", *level_stage(game), *result);
    EXPECT_TRUE(run.endings.contains(Ending::FoolsGold));
}

}  // namespace
}  // namespace kestrova::core
