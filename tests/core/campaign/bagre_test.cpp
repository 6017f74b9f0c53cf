// Bagre in its carried arena: what it hears and when it is deaf, the swim
// to a noise, the leap onto the shore with its slide pinned step by step,
// the beached body that alone can be hurt, the warnings and the bots'
// windows, the wave's band, the rising lake, and the hints that only the
// lowest bot gets.
#include <gtest/gtest.h>

#include "boss_scene.hpp"
#include "core/campaign/bosses/bagre.hpp"
#include "core/game/level_state.hpp"

namespace kestrova::core::bagre {
namespace {

using namespace testing;

// Drives the boss's brain in two ways: by calling its hooks directly on a BossState, often a copy,
// and by stepping a whole game with advance. Most tests start from lake() and then set phase,
// counters or stage by hand to just before the moment of interest. A phase is written as kind,
// steps left and total steps. A blast that is heard becomes the kNoise marker; the next step turns
// it into a plan, either a swim to that spot or a leap that passes through Surge, Pounce and
// Beached, after which Dive makes the boss deaf again.
const Brain& catfish() { return brain_of(BossKind::Bagre); }

// The fight under way: the boss has sunk where it started and swims, its
// deafness over; the miner stands on the shore at (2, 10).
Game lake(std::uint8_t humans = 1, std::uint8_t bots = 0) {
    Game game = boss_scene("bagre", Difficulty::Normal, humans, bots);
    BossState& boss = scene_boss(game);
    boss.phase = phase(BossPhaseKind::Swim);
    boss.hidden = true;
    boss.counters[kDeaf] = 0;
    // Slot s stands at column 2 + s, so a second player starts at (3, 10), until a test moves it.
    for (std::uint8_t s = 0; s < game.players.size(); ++s) put(game, s, 2 + s, 10);
    return game;
}

std::vector<ev::BossCue> cues(const std::vector<GameEvent>& events) {
    std::vector<ev::BossCue> out;
    for (const GameEvent& e : events)
        if (const auto* c = std::get_if<ev::BossCue>(&e)) out.push_back(*c);
    return out;
}

TEST(Bagre, DeafnessAfterADiveByLeapAndDifficulty) {
    // Each figure is surdez scaled by difficulty plus 32, the length of the dive checked below.
    // For 180 that is 180 + 32 = 212 on Normal, 225 + 32 = 257 on Easy (five quarters) and 153 +
    // 32 = 185 on Hard (85 percent).
    const struct {
        std::uint16_t surdez;
        Difficulty difficulty;
        std::uint16_t deaf;
    } cases[] = {{180, Difficulty::Normal, 212}, {180, Difficulty::Easy, 257}, {180, Difficulty::Hard, 185},
                 {120, Difficulty::Normal, 152}, {120, Difficulty::Easy, 182}, {120, Difficulty::Hard, 134}};
    for (const auto& c : cases) EXPECT_EQ(deaf_time(c.surdez, c.difficulty), c.deaf) << c.surdez << int(c.difficulty);

    Game game = lake();
    const BossSpec& def = scene_spec(game);
    EXPECT_EQ(leap_params(def, 0)->surdez, 180);
    EXPECT_EQ(leap_params(def, 2)->surdez, 120);
    EXPECT_EQ(leap_params(def, 2)->seguidos, 2);
    EXPECT_EQ(leap_params(def, 9)->surdez, 120) << "held to the last stage";
    EXPECT_EQ(wave_params(def, 2)->silencio, 240);
    BossState boss = scene_boss(game);
    // One step is left of the 300 on the beach, so a single act ends the phase and starts the
    // dive. Hard is passed in directly although the scene was built on Normal, hence 185 and not
    // 212.
    boss.phase = phase(BossPhaseKind::Beached, 1, 300);
    catfish().act(game, boss, def, Difficulty::Hard);
    EXPECT_EQ(boss.phase, phase(BossPhaseKind::Dive, 32, 32));
    EXPECT_EQ(boss.counters[kDeaf], 185);
}

TEST(Bagre, HearsOnlyWhileSwimmingOrListeningAndNotDeaf) {
    Game game = lake();
    const BossSpec& def = scene_spec(game);
    // Sixteen combinations, each on a fresh copy so that no noise carries over. The 77 in kQuiet
    // is a mark: a blast that is heard resets it to 0, while one that is ignored must leave both
    // it and the empty noise marker alone.
    for (const BossPhaseKind kind : {BossPhaseKind::Swim, BossPhaseKind::Listen, BossPhaseKind::Surge,
                                     BossPhaseKind::Pounce, BossPhaseKind::Beached, BossPhaseKind::Dive,
                                     BossPhaseKind::Swell, BossPhaseKind::Flood})
        for (const std::uint16_t deaf : {0, 1}) {
            BossState boss = scene_boss(game);
            boss.phase = phase(kind, 10, 20);
            boss.counters[kDeaf] = deaf;
            boss.counters[kQuiet] = 77;
            catfish().hear_blast(boss, def, 3, 10, 0);
            const bool heard = deaf == 0 && (kind == BossPhaseKind::Swim || kind == BossPhaseKind::Listen);
            EXPECT_EQ(boss.markers[kNoise], heard ? (BossMarker{3, 10, 1, 0}) : BossMarker{}) << int(kind) << deaf;
            EXPECT_EQ(boss.counters[kQuiet], heard ? 0 : 77);
        }
    BossState boss = scene_boss(game);
    catfish().hear_blast(boss, def, 3, 10, 0);
    catfish().hear_blast(boss, def, 11, 2, 31);
    EXPECT_EQ(boss.markers[kNoise], (BossMarker{11, 2, 1, 31})) << "the last blast heard is the noise";
}

TEST(Bagre, ANoiseInTheWaterDrawsItThereToRest) {
    Game game = lake();
    BossState& boss = scene_boss(game);
    // Taken before the step, because the cue is expected at the cell the boss occupied when it
    // heard the noise.
    const GridCell start{cell_of(boss.x), cell_of(boss.y)};
    catfish().hear_blast(boss, scene_spec(game), 9, 5, 0);
    auto events = advance(game);
    EXPECT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Listen, 30, 30));
    EXPECT_EQ(cues(events), (std::vector<ev::BossCue>{{BossKind::Bagre, 0, start.col, start.row}}));
    EXPECT_EQ(scene_boss(game).spot, (GridCell{9, 5}));
    EXPECT_EQ(scene_boss(game).counters[kPlan], kSwimTo);
    EXPECT_FALSE(scene_boss(game).hidden);
    // The spot empties on arrival. The bound of 200 steps makes a boss that never gets there fail
    // the checks below instead of hanging the test.
    for (int i = 0; i < 200 && scene_boss(game).spot; ++i) advance(game);
    EXPECT_EQ(scene_boss(game).x, cell_centre(9));
    EXPECT_EQ(scene_boss(game).y, cell_centre(5));
    EXPECT_EQ(scene_boss(game).counters[kRest], 50);
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Swim);
    EXPECT_TRUE(scene_boss(game).hidden);
}

TEST(Bagre, ABlastOnLandBringsALeapThatCrushesAndBeaches) {
    Game game = lake(2);
    BossState& boss = scene_boss(game);
    // The second miner stands one column right of the noise, in the path of the body; the helmet
    // lets the test tell a crush that was absorbed from no crush at all.
    put(game, 1, 12, 2);
    game.players[1].helmet = true;
    catfish().hear_blast(boss, scene_spec(game), 11, 2, 0);
    advance(game);
    ASSERT_EQ(scene_boss(game).counters[kPlan], kJump);
    // The landing is read from the marker the brain set, not written here as a fixed cell, so the
    // checks that follow hold for whichever fair body was chosen, provided it covers the noise.
    const GridCell l{scene_boss(game).markers[kLanding].col, scene_boss(game).markers[kLanding].row};
    const std::vector<GridCell> body = bagre_body_cells_at(l);
    ASSERT_TRUE(std::find(body.begin(), body.end(), GridCell{11, 2}) != body.end());
    EXPECT_TRUE(is_water(game, scene_boss(game).spot->col, scene_boss(game).spot->row));
    // A bomb of the miner lies where it will land.
    lay_scene_bomb(game, body[5].col, body[5].row, 0, 1000);
    // The loop keeps the events of its last step, the one that enters Surge, where the warning is
    // looked for. At most 400 + 64 + 26 = 490 steps pass before the landing, well short of the
    // bomb's 1000, so its own fuse can't explain it being gone afterwards.
    int steps = 0;
    std::vector<GameEvent> events;
    while (scene_boss(game).phase.kind != BossPhaseKind::Surge && steps < 400) events = advance(game), ++steps;
    ASSERT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Surge, 64, 64));
    EXPECT_TRUE(find_event<ev::BossWarning>(events));
    EXPECT_EQ(scene_boss(game).cells, bagre_body_cells_at(l));
    EXPECT_EQ(scene_spec(game).moves.count("bagre_pulo"), 1u);
    for (int i = 0; i < 64; ++i) events = advance(game);
    EXPECT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Pounce, 26, 26));
    EXPECT_FALSE(catfish().covers(scene_boss(game), body[0].col, body[0].row)) << "in the air it blocks nothing";
    for (int i = 0; i < 26; ++i) events = advance(game);
    const BossState& beached = scene_boss(game);
    EXPECT_EQ(beached.phase, phase(BossPhaseKind::Beached, 300, 300));
    EXPECT_TRUE(find_event<ev::BossExposed>(events));
    // A cell is 256 units wide and the body covers four columns by three rows, so 512 and 384 are
    // half its width and height. x and y are therefore the middle of the body, while `l` is its
    // top-left cell.
    EXPECT_EQ(beached.x, l.col * 256 + 512);
    EXPECT_EQ(beached.y, l.row * 256 + 384);
    EXPECT_TRUE(game.players[1].alive && !game.players[1].helmet) << "the helmet took the crush";
    EXPECT_TRUE(std::none_of(game.bombs.begin(), game.bombs.end(), [](const Bomb& b) { return b.owner == 0; }))
        << "the bomb under it went off";
    // The whole map is walked, so a body that blocks or can be hurt one cell too far fails here as
    // surely as one with a gap.
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c) {
            const bool under = std::find(body.begin(), body.end(), GridCell{c, r}) != body.end();
            EXPECT_EQ(catfish().covers(beached, c, r), under) << c << "," << r;
            EXPECT_EQ(catfish().hurt_at(beached, scene_spec(game), c, r, kHitBlast), under);
        }
}

// A leap from the lake's middle onto the top-left shore, position by
// position: these figures are the same in every build and compiler.
TEST(Bagre, TheLeapsSlideIsPinnedStepByStep) {
    // The start is the centre of cell (7, 6), since 7 x 256 + 128 = 1920 and 6 x 256 + 128 = 1664.
    // The target is the middle of a body whose top-left cell is (2, 1).
    const Position start{1920, 1664};
    const Position target{2 * 256 + 512, 1 * 256 + 384};
    // Each position is the start plus the whole distance times the steps done over 26, the
    // fraction dropped toward zero. The distance in x is 1024 - 1920 = -896, so after one step
    // -34.46 becomes -34 and x is 1886; after 13 steps it is exactly 1920 - 448 = 1472.
    const std::int32_t golden_x[] = {1886, 1852, 1817, 1783, 1748, 1714, 1679, 1645, 1610, 1576, 1541, 1507, 1472,
                                     1438, 1404, 1369, 1335, 1300, 1266, 1231, 1197, 1162, 1128, 1093, 1059};
    const std::int32_t golden_y[] = {1625, 1586, 1546, 1507, 1468, 1428, 1389, 1349, 1310, 1271, 1231, 1192, 1152,
                                     1113, 1074, 1034, 995,  956,  916,  877,  837,  798,  759,  719,  680};
    // t counts the steps left, so the tables are read from index 0 at t = 25 to index 24 at t = 1.
    // The landing itself, t = 0, is checked apart.
    for (std::uint16_t t = 25; t >= 1; --t) {
        const Position p = leap_point(start, target, t, 26);
        EXPECT_EQ(p.x, golden_x[25 - t]) << t;
        EXPECT_EQ(p.y, golden_y[25 - t]) << t;
    }
    EXPECT_EQ(leap_point(start, target, 0, 26), target);
    // A leap of zero steps gives the target at once, with no division by its length.
    EXPECT_EQ(leap_point({0, 0}, {2'000'000'000, -2'000'000'000}, 0, 0), (Position{2'000'000'000, -2'000'000'000}));
    // The distance of 4,000,000,000 doesn't fit in 32 bits and is cut to 2,147,483,647, so the
    // slide ends at 147,483,647, short of its target.
    EXPECT_EQ(leap_point({-2'000'000'000, 0}, {2'000'000'000, 0}, 0, 1).x, -2'000'000'000 + 2'147'483'647)
        << "a slide past the 32-bit range is held to it";
}

TEST(Bagre, WarningsAndTheBotsWindows) {
    Game game = lake();
    BossState boss = scene_boss(game);
    boss.cells = bagre_body_cells_at({2, 1});
    boss.phase = phase(BossPhaseKind::Surge, 10, 64);
    auto w = catfish().warning_cells(game, boss);
    ASSERT_TRUE(w);
    // The warning counts down to the landing, not to the end of Surge: 10 steps left plus the 26
    // of Pounce make 36, out of 64 + 26 = 90. The bots' window opens at the same 36 and lasts 10
    // steps more.
    EXPECT_EQ(w->ticks, 36);
    EXPECT_EQ(w->total, 90);
    std::vector<BossHazard> hazards;
    catfish().add_bot_hazards(game, boss, hazards);
    ASSERT_EQ(hazards.size(), 12u);
    EXPECT_EQ(hazards[0], (BossHazard{2, 1, 36, 46}));

    boss.cells = {{3, 2}, {4, 2}, {5, 2}};
    boss.phase = phase(BossPhaseKind::Swell, 80, 99);
    w = catfish().warning_cells(game, boss);
    // The wave strikes 24 steps before Swell ends, so 80 left gives 80 - 24 = 56, out of 99 - 24 =
    // 75. For the bots the danger then runs from 56 to the end of the phase at 80.
    EXPECT_EQ(w, (WarningCells{boss.cells, 56, 75}));
    hazards.clear();
    catfish().add_bot_hazards(game, boss, hazards);
    EXPECT_EQ(hazards[2], (BossHazard{5, 2, 56, 80}));
    boss.phase.ticks = 10;
    EXPECT_EQ(catfish().warning_cells(game, boss)->ticks, 1) << "0 raised to 1";
    hazards.clear();
    catfish().add_bot_hazards(game, boss, hazards);
    // With 10 steps left the wave is already running: the window opens at 0, where the warning's
    // count was held at 1.
    EXPECT_EQ(hazards[0], (BossHazard{3, 2, 0, 10}));

    // boss.cells still holds the wave's three cells, so it is the phase alone that silences
    // warnings and hazards here.
    for (const BossPhaseKind quiet : {BossPhaseKind::Swim, BossPhaseKind::Listen, BossPhaseKind::Beached,
                                      BossPhaseKind::Dive}) {
        boss.phase = phase(quiet, 10, 20);
        EXPECT_FALSE(catfish().warning_cells(game, boss));
        hazards.clear();
        catfish().add_bot_hazards(game, boss, hazards);
        EXPECT_TRUE(hazards.empty());
    }
}

TEST(Bagre, LandingsKeepOffTheBorderAndSkipWhatTheAuditRefuses) {
    Game game = lake();
    const BossState& boss = scene_boss(game);
    EXPECT_EQ(find_landing(game, boss, {0, 5}, 90), std::nullopt) << "every body covering the wall";
    // The body centred nearest the noise comes first.
    EXPECT_EQ(find_landing(game, boss, {11, 2}, 90), (GridCell{9, 1}));
    // In the corner a miner at its far cell could not get out in time: the
    // next body is taken.
    EXPECT_FALSE(landing_is_fair(game, boss, {1, 1}, 90));
    const auto corner = find_landing(game, boss, {2, 2}, 90);
    ASSERT_TRUE(corner);
    EXPECT_NE(*corner, (GridCell{1, 1}));
    EXPECT_TRUE(landing_is_fair(game, boss, *corner, 90));
    // Walls beside the noise shut the way out of the nearest bodies.
    game.tiles[cell_index(game, 8, 1)] = wall_tile();
    game.tiles[cell_index(game, 8, 2)] = wall_tile();
    EXPECT_FALSE(landing_is_fair(game, boss, {9, 1}, 90));
    EXPECT_FALSE(landing_is_fair(game, boss, {10, 1}, 90));
    // With both nearest bodies refused, the search goes on to one whose middle lies a row further
    // down.
    EXPECT_EQ(find_landing(game, boss, {11, 2}, 90), (GridCell{9, 2}));
}

TEST(Bagre, TheWaveRunsFromItsColumnOrRowTowardTheMiner) {
    Game game = lake();
    const BossState& boss = scene_boss(game);
    const auto band = wave_band(game, boss, {7, 6}, {7, 6}, 2, 75);
    ASSERT_TRUE(band);
    EXPECT_EQ(band->dir, Dir::Right) << "a miner on its own cell";
    EXPECT_EQ(band->cells.front(), (GridCell{7, 6}));
    EXPECT_EQ(band->cells.size(), 14u) << "two lanes of seven to the wall";
    // The miner is one column right and four rows down, so the wave takes the longer way, Down. It
    // starts in the boss's row but in the miner's column, and 12 cells are two lanes of six.
    const auto down = wave_band(game, boss, {7, 6}, {8, 10}, 2, 75);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->dir, Dir::Down);
    EXPECT_EQ(down->cells.front(), (GridCell{8, 6}));
    EXPECT_EQ(down->cells.size(), 12u);
}

TEST(Bagre, TheLakeRisesOnceFromTheSecondStage) {
    Game game = lake();
    // These are the cells the flood adds, without the lake as it stands: 21 + 30 = 51 is the count
    // checked after the rise.
    const std::vector<GridCell> rising = rising_water_cells(game);
    EXPECT_EQ(rising.size(), 30u);
    EXPECT_EQ(rising.front(), (GridCell{5, 3}));
    EXPECT_EQ(rising.back(), (GridCell{9, 9}));
    EXPECT_EQ(water_cells(game).size(), 21u);
    BossState& boss = scene_boss(game);
    boss.stage = 1;
    boss.hp = 4;
    // The rise is decided when a dive ends, so one step is left of it and stage 1, the second, is
    // set beforehand.
    boss.phase = phase(BossPhaseKind::Dive, 1, 32);
    auto events = advance(game);
    EXPECT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Flood, 120, 120));
    EXPECT_EQ(scene_boss(game).cells, rising);
    EXPECT_EQ(catfish().warning_cells(game, scene_boss(game))->cells, rising);
    for (int i = 0; i < 120; ++i) events = advance(game);
    EXPECT_EQ(level_of(game).variant, 1);
    EXPECT_EQ(water_cells(game).size(), 51u);
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Swim);
    // The same end of a dive, now a stage later and with the water already up, has to go straight
    // back to swimming.
    scene_boss(game).phase = phase(BossPhaseKind::Dive, 1, 32);
    scene_boss(game).stage = 2;
    advance(game);
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Swim) << "it rises once";
}

TEST(Bagre, OnlyTheLowestBotIsToldWhereToBaitAndBomb) {
    Game game = lake(1, 2);  // a person in slot 0, bots in 1 and 2
    BossState& boss = scene_boss(game);
    const auto bait = bait_spot(game, boss.hits, boss.stage);
    ASSERT_TRUE(bait);
    put(game, 1, bait->col, bait->row);
    // A blast during deafness is lost, so a bomb laid too soon is wasted. With 150 deaf steps left
    // the bot is held on the bait, and with 138 it is told to bomb, before the deafness is over.
    boss.counters[kDeaf] = 150;
    EXPECT_EQ(catfish().bot_hint(game, boss, scene_spec(game), 1), (BotHint{kHintGoTo, 255, *bait})) << "it waits";
    EXPECT_EQ(catfish().bot_hint(game, boss, scene_spec(game), 2), std::nullopt);
    EXPECT_EQ(catfish().bot_hint(game, boss, scene_spec(game), 0), std::nullopt);
    boss.counters[kDeaf] = 138;
    EXPECT_EQ(catfish().bot_hint(game, boss, scene_spec(game), 1), (BotHint{kHintBomb, 255, *bait}));
    EXPECT_NE(bait_spot(game, 1, 0), bait) << "the bait moves on after a hit";

    // Beached with 180 steps left: a dry cell beside the body is worth
    // bombing from, one six cells off is not.
    boss.phase = phase(BossPhaseKind::Beached, 180, 300);
    boss.x = 3 * 256 + 512;
    boss.y = 1 * 256 + 384;  // the body over columns 3 to 6, rows 1 to 3
    // Column 7 touches the body's right edge. With no cells to walk the sum used below is 12 + 166
    // = 178, which just fits into the 180 steps left.
    put(game, 1, 7, 2);
    EXPECT_EQ(catfish().bot_hint(game, boss, scene_spec(game), 1), (BotHint{kHintBomb, 255, {7, 2}}));
    put(game, 1, 13, 2);
    EXPECT_EQ(catfish().bot_hint(game, boss, scene_spec(game), 1), std::nullopt) << "24 x 6 + 12 + 166 > 180";
    // The same walk costs 144 + 12 + 166 = 322 steps, which fits into 400, so the bot is now sent
    // to the cell beside the body.
    boss.phase.ticks = 400;
    EXPECT_EQ(catfish().bot_hint(game, boss, scene_spec(game), 1), (BotHint{kHintGoTo, 255, {7, 2}}));
    // A bomb of its own laid beside it: away, out of its line and clear of
    // the body.
    lay_scene_bomb(game, 7, 2, 1, 150);
    put(game, 1, 8, 2);
    // (9, 1) shares neither row 2 nor column 7 with the bomb, and the body ends at column 6.
    EXPECT_EQ(catfish().bot_hint(game, boss, scene_spec(game), 1), (BotHint{kHintGoTo, 255, {9, 1}}));
}

}  // namespace
}  // namespace kestrova::core::bagre
