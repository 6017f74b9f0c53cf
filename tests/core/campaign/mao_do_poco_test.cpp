// Mão do Poço in its carried arena: the well's geometry, the eye that only
// hurts while open, the hands' grabs, slams and recoils, the sweep, the
// move script's timing and retries, the cage swap, and the plan that sends
// the bots' dynamite up the live cage.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "boss_scene.hpp"
#include "core/campaign/bosses/mao_do_poco.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/gaiolas.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core::mao_do_poco {
namespace {

using namespace testing;

// Hands back the brain so that tests can call its hooks one at a time on a copied BossState; tests
// of timing go through advance instead.
const Brain& mao() { return brain_of(BossKind::MaoDoPoco); }

// Dereferences the trick state without a check, so it suits just a game whose trick is Gaiolas.
// The result is a reference into the game: clearing a cooldown through it changes the live cages.
trick_state::Gaiolas& cages(Game& game) { return *trick_state_as<trick_state::Gaiolas>(game); }

// The fight under way with the miner out of every hand's reach (grace).
Game well(Difficulty difficulty = Difficulty::Normal, std::uint8_t bots = 0) {
    Game game = boss_scene("mao-do-poco", difficulty, 1, bots);
    // 60000 steps outlast the longest loop run on such a game here (400 steps), so the grace
    // cannot run out halfway through a test. A test that needs the miner struck or aimed at clears
    // the timer or builds its scene with boss_scene.
    game.players[0].protect_timer = 60000;
    return game;
}

// Keeps the order in which the cues were raised, since tests compare whole lists as well as front
// and back. The cues are copied out, so the event list may be cleared afterwards.
std::vector<ev::BossCue> cues(const std::vector<GameEvent>& events) {
    std::vector<ev::BossCue> out;
    for (const GameEvent& e : events)
        if (const auto* c = std::get_if<ev::BossCue>(&e)) out.push_back(*c);
    return out;
}

TEST(MaoDoPoco, TheWellsGeometry) {
    Game game = well();
    const BossState& boss = scene_boss(game);
    const MapLayout& layout = trick_grid(game);
    // The split depends on where the boss stands: the cages up by the eye form the niche and the
    // rest the arena. The hands' homes checked below are the two arena cages.
    const CageSplit split = split_niche_cages(layout, boss);
    EXPECT_EQ(split.niche, (std::vector<GridCell>{{4, 3}, {7, 3}}));
    EXPECT_EQ(split.arena, (std::vector<GridCell>{{2, 8}, {12, 8}}));
    EXPECT_EQ(eye_cage_cell(layout, boss), (GridCell{7, 3}));
    EXPECT_EQ(niche_cage_row(layout, boss), 3);
    EXPECT_EQ(eye_cells(boss), (std::array<GridCell, 3>{GridCell{6, 1}, GridCell{7, 1}, GridCell{8, 1}}));
    EXPECT_EQ(eye_cage_partner(game, boss), (GridCell{2, 8})) << "cage A leads to the eye";
    // Markers 0 and 1 are the hands and marker 2 belongs to the sweep. Positions are in 256ths of
    // a cell, so the centre of column 2 is 2 * 256 + 128 = 640.
    ASSERT_EQ(boss.markers.size(), 3u);
    EXPECT_EQ(boss.markers[0], (BossMarker{cell_centre(2), cell_centre(8), kHome, 0}));
    EXPECT_EQ(boss.markers[1], (BossMarker{cell_centre(12), cell_centre(8), kHome, 0}));
    EXPECT_EQ(boss.facing, Dir::Down);
}

// The eye's cage and the hands' homes walk the layout themselves (the
// drawing asks for them every frame); they must agree with the split.
TEST(MaoDoPoco, TheEyesCageAndTheHandsHomesAgreeWithTheSplit) {
    // No game is needed: the functions under test read the layout and the boss's box. With its
    // centre at column 7.5 and a width of 7, the box spans 4.0 to 11.0, which is columns 4 to 10.
    BossState boss;
    boss.w = 7, boss.h = 1;
    boss.x = 7 * 256 + 128, boss.y = 256 + 128;  // row 1, columns 4 .. 10
    // An open hall with its spawns and the cages put in by (column, row, glyph).
    const auto hall = [](std::initializer_list<std::tuple<int, int, char>> cages) {
        // Thirteen rows of fifteen glyphs. The border rows are replaced next, and cages are
        // written last, so a cage given on a spawn cell would overwrite the spawn.
        std::vector<std::string> rows(13, "#_____________#");
        rows.front() = rows.back() = "###############";
        rows[10] = "#_____12______#";
        rows[11] = "#_____34______#";
        for (const auto& [c, r, g] : cages) rows[std::size_t(r)][std::size_t(c)] = g;
        std::string text;
        for (const std::string& row : rows) text += row + "\n";
        return text;
    };
    // The three layouts cover a mixed split, no cages whatever, and a niche without an arena. The
    // last two leave the hands no cage to live at.
    const std::string layouts[] = {
        // Niche cages beside and under the eye, one in the eye's column below the niche, arena cages
        // sharing a column.
        hall({{4, 3, 'B'}, {7, 3, 'A'}, {7, 5, 'C'}, {2, 6, 'A'}, {2, 8, 'B'}, {10, 8, 'C'}}),
        hall({}),
        // Only niche cages, none in the eye's column.
        hall({{8, 2, 'A'}, {8, 3, 'A'}}),
    };
    for (const std::string& text : layouts) {
        const auto layout = parse_layout(text);
        ASSERT_TRUE(layout) << text;
        const CageSplit split = split_niche_cages(*layout, boss);
        // The expected eye cage is worked out from the split: the first niche cage in column 7, or
        // nothing. In the first layout that is (7, 3), though (7, 5) shares the column.
        std::optional<GridCell> eye;
        for (const GridCell c : split.niche)
            if (c.col == 7 && !eye) eye = c;
        EXPECT_EQ(eye_cage_cell(*layout, boss), eye) << text;
        // Without arena cages the homes fall back to (2, 8) and (12, 8). Otherwise they are the
        // first and last arena cage in the split's order, so that order matters to the hands.
        const std::array<GridCell, 2> homes =
            split.arena.empty() ? std::array<GridCell, 2>{GridCell{2, 8}, GridCell{12, 8}}
                                : std::array<GridCell, 2>{split.arena.front(), split.arena.back()};
        EXPECT_EQ(hand_homes(*layout, boss), homes) << text;
    }
}

// Being part of the body and being open to harm are separate questions: hurt_at follows the phase
// and the eye's three cells, while covers answers for the full width of the box.
TEST(MaoDoPoco, OnlyTheOpenEyeHurts) {
    Game game = well();
    BossState boss = scene_boss(game);
    for (const BossPhaseKind kind : {BossPhaseKind::Eye, BossPhaseKind::Stir, BossPhaseKind::Pause, BossPhaseKind::Grab})
        for (const GridCell c : {GridCell{6, 1}, GridCell{7, 1}, GridCell{8, 1}, GridCell{4, 1}, GridCell{9, 1}}) {
            boss.phase = phase(kind, 100, 270);
            // Columns 4 and 9 belong to the body but not to the eye, so they must stay unhurt even
            // in the Eye phase. Of the twenty combinations tried, three hurt.
            const bool eye = kind == BossPhaseKind::Eye && c.col >= 6 && c.col <= 8;
            EXPECT_EQ(mao().hurt_at(boss, scene_spec(game), c.col, c.row, kHitBlast), eye)
                << int(kind) << " (" << c.col << ", " << c.row << ")";
        }
    EXPECT_TRUE(mao().covers(boss, 4, 1) && mao().covers(boss, 10, 1) && !mao().covers(boss, 11, 1));
    EXPECT_TRUE(mao().allows_unreachable_floor());
}

// A hand absorbs a blast according to its tag. Warning lets it through, slammed swallows it and
// starts the recoil, and recoiling swallows it without any further effect.
TEST(MaoDoPoco, AFlameDrivesASlammedHandBackOnce) {
    Game game = well();
    BossState boss = scene_boss(game);
    // The recoil's length is kept in a counter when the grab starts, because the blast that needs
    // it comes later. It is set by hand here as no grab was started.
    boss.counters[kRecoil] = 300;
    // A hand's marker is the corner where its four cells meet, not the centre of one: 5 * 256 is
    // the line between columns 4 and 5, and 7 * 256 the line between rows 6 and 7.
    boss.markers[0] = BossMarker{5 * 256, 7 * 256, kWarning, 120};  // the square (4..5, 6..7)
    boss.counters[kHand0] = 40;
    EXPECT_FALSE(mao().absorbs_blast(game, boss, 4, 6)) << "a warning hand is not there yet";
    EXPECT_EQ(boss.markers[0].tag, kWarning);
    EXPECT_FALSE(mao().covers(boss, 4, 6));

    boss.markers[0].tag = kSlammed;
    EXPECT_TRUE(mao().covers(boss, 5, 7));
    game.events.clear();
    // The same call decides and acts: it returns true, changes the tag, loads the hand's counter
    // from kRecoil and raises the cue.
    EXPECT_TRUE(mao().absorbs_blast(game, boss, 5, 7));
    EXPECT_EQ(boss.markers[0].tag, kRecoiling);
    EXPECT_EQ(boss.counters[kHand0], 300);
    EXPECT_EQ(cues(game.events), (std::vector<ev::BossCue>{{BossKind::MaoDoPoco, 6, 5, 7}}));
    // A recoiling hand no longer covers its cells, yet the next check shows it still swallowing a
    // blast there. The two answers differ on purpose in this state, so one cannot stand in for the
    // other.
    EXPECT_FALSE(mao().covers(boss, 5, 7));

    // An arbitrary value partway through the recoil: were the recoil to start over, the counter
    // would jump back to 300. Several flames can reach the same hand, and they must not lengthen
    // its absence.
    boss.counters[kHand0] = 123;
    game.events.clear();
    EXPECT_TRUE(mao().absorbs_blast(game, boss, 4, 6)) << "swallowed again";
    EXPECT_EQ(boss.counters[kHand0], 123) << "without starting the recoil over";
    EXPECT_TRUE(game.events.empty());
    EXPECT_FALSE(mao().absorbs_blast(game, boss, 6, 6));
}

// Two miners share the square, one bare and one with a helmet, so a single slam shows both
// outcomes. The scene comes from boss_scene because the long grace given by well would get in the
// way.
TEST(MaoDoPoco, ASlamStrikesTheMinersOnItsSquareAndLightsTheBombsThere) {
    Game game = boss_scene("mao-do-poco", Difficulty::Normal, 2);
    put(game, 0, 4, 6);
    put(game, 1, 5, 7);
    game.players[1].helmet = true;
    // The id is copied at once. Laying the second bomb may move the list's storage, so a reference
    // to the first could dangle.
    const std::uint32_t under = lay_scene_bomb(game, 5, 6, 0, 100).id;
    const std::uint32_t beside = lay_scene_bomb(game, 6, 6, 0, 100).id;
    BossState& boss = scene_boss(game);
    boss.markers[0] = BossMarker{5 * 256, 7 * 256, kWarning, 120};
    // One step is left of the warning, so a single call to act counts it out and brings the hand
    // down.
    boss.counters[kHand0] = 1;
    game.events.clear();
    // act changes the BossState it is handed, so the hand's new tag and counter are read from the
    // copy, while miners, bombs and events are read from the game.
    BossState copy = boss;
    mao().act(game, copy, scene_spec(game), Difficulty::Normal);
    EXPECT_FALSE(game.players[0].alive && !game.players[0].downed()) << "struck";
    EXPECT_TRUE(game.players[1].alive);
    EXPECT_FALSE(game.players[1].helmet);
    EXPECT_EQ(game.players[1].protect_timer, 120);
    // The slam sets the fuse to 0 and does not explode the bomb itself. Column 6 is one cell
    // outside the square, so that bomb keeps its 100 steps.
    for (const Bomb& b : game.bombs) EXPECT_EQ(b.fuse, b.id == under ? 0 : 100) << (b.id == beside);
    EXPECT_EQ(copy.markers[0].tag, kSlammed);
    // The rest comes from the marker's timer: 120 was stored there with the warning and moves into
    // the hand's counter at the slam.
    EXPECT_EQ(copy.counters[kHand0], 120) << "it rests down";
    const auto c = cues(game.events);
    // Four cues are expected, and the count is asserted before indexing. The order matters too:
    // cue 4 opens the list and cue 5 closes it.
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0], (ev::BossCue{BossKind::MaoDoPoco, 4, 4, 6}));
    EXPECT_EQ(c[3], (ev::BossCue{BossKind::MaoDoPoco, 5, 5, 7}));
}

TEST(MaoDoPoco, AGrabFindsASquareWithNobodyInReachAndTwoHandsNeverShareACell) {
    std::set<std::pair<std::int32_t, std::int32_t>> squares;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Game game = well();
        game.rng = seed;
        BossState boss = scene_boss(game);
        game.events.clear();
        // The last argument is the number of hands to send. The miner is under grace and so no
        // target, which makes the square depend on the seed.
        ASSERT_TRUE(start_grab(game, boss, 75, 120, 300, 1));
        // The range stops after two markers because the third is the sweep's and must not be
        // counted as a hand.
        const auto sent = std::count_if(boss.markers.begin(), boss.markers.begin() + 2,
                                        [](const BossMarker& h) { return h.tag == kWarning; });
        EXPECT_EQ(sent, 1);
        const BossMarker& h = boss.markers[0].tag == kWarning ? boss.markers[0] : boss.markers[1];
        squares.insert({h.col, h.row});
        EXPECT_EQ(h.timer, 120);
        EXPECT_EQ(find_event<ev::BossAlert>(game.events).has_value(), true);
        EXPECT_GE(hand_cells(h.col, h.row)[0].row, 5) << "never in the niche";

        // Taken afresh from the scene, so the hand sent by the first grab is home again here and
        // both are free to go.
        BossState both = scene_boss(game);
        // The miner moves over columns 6 to 9 and rows 6 to 10 with the seed, and loses the grace
        // so that the hands can aim. For seed 7 he stands at (9, 8).
        put(game, 0, 6 + int(seed % 4), 6 + int(seed % 5));
        game.players[0].protect_timer = 0;
        ASSERT_TRUE(start_grab(game, both, 75, 120, 300, 2));
        ASSERT_EQ(both.markers[0].tag, kWarning);
        ASSERT_EQ(both.markers[1].tag, kWarning);
        const auto a = hand_cells(both.markers[0].col, both.markers[0].row);
        const auto b = hand_cells(both.markers[1].col, both.markers[1].row);
        // Each hand fills four cells, so different corners are not enough: squares one cell apart
        // would still overlap.
        for (const GridCell c : a) EXPECT_EQ(std::find(b.begin(), b.end(), c), b.end());
        EXPECT_EQ(both.counters[kRecoil], 300);
    }
    EXPECT_GE(squares.size(), 3u) << "with nobody to aim at, the squares are drawn";
}

TEST(MaoDoPoco, NoHandGoesWhileBothAreOut) {
    Game game = well();
    BossState boss = scene_boss(game);
    boss.markers[0].tag = kRising;
    boss.markers[1].tag = kRecoiling;
    // A refused grab must leave the random state alone. A stray draw would shift each random
    // choice made after it, and the same seed would give another fight.
    const std::uint64_t rng = game.rng;
    EXPECT_FALSE(start_grab(game, boss, 75, 120, 300, 2));
    EXPECT_EQ(game.rng, rng) << "no draw";
}

TEST(MaoDoPoco, SweepsOneOfTheBandsOfRowsFiveToTen) {
    std::set<std::int32_t> tops;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Game game = well();
        game.rng = seed;
        BossState boss = scene_boss(game);
        game.events.clear();
        // The move carries a warning of 90 steps and a speed of 28 units a step.
        ASSERT_TRUE(start_sweep(game, boss, move::Varredura{90, 28}));
        // The phase is timed for the full move: 90 steps of warning and 147 of crossing make 237,
        // so 257 leaves 20 steps after the hand has gone.
        EXPECT_EQ(boss.phase, phase(BossPhaseKind::Sweep, 257, 257));
        EXPECT_EQ(boss.markers[2].tag, kSweepWarning);
        EXPECT_EQ(boss.counters[kSweepTimer], 90);
        // The marker's row is the line between the band's two rows, so the upper one is one less:
        // 8 * 256 gives 8 - 1 = 7 for rows 7 and 8.
        const std::int32_t top = (boss.markers[2].row >> 8) - 1;
        tops.insert(top);
        EXPECT_EQ(boss.cells, band_floor_cells(game, top));
        const auto c = cues(game.events);
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(c[0].cue, 10);
        EXPECT_EQ(c[0].y, top);
        // The marker's timer packs two values: the lowest bit is the side and the rest the speed.
        // 2 * 28 = 56 comes from the left at column 1, and 57 comes from the right at column 13.
        EXPECT_EQ(c[0].x, boss.markers[2].timer & 1 ? 13 : 1);
    }
    // These are upper rows, so the lowest band also takes in row 11. Forty seeds give each of the
    // six bands room to turn up.
    EXPECT_EQ(tops, (std::set<std::int32_t>{5, 6, 7, 8, 9, 10}));

    Game game = well();
    BossState boss = scene_boss(game);
    boss.markers[1].tag = kSlammed;
    EXPECT_FALSE(start_sweep(game, boss, move::Varredura{90, 28})) << "a hand is down";
}

TEST(MaoDoPoco, TheSweepingHandCrossesTheArenaStrikingWhatItPasses) {
    Game game = boss_scene("mao-do-poco");
    BossState& boss = scene_boss(game);
    boss.markers[2] = BossMarker{0, 8 * 256, kSweeping, 2 * 28};  // rows 7 and 8, from the left
    boss.cells = band_floor_cells(game, 7);
    put(game, 0, 9, 7);
    // Longer than the crossing, so the sweep ends because the hand has left and not because the
    // phase ran out.
    boss.phase = phase(BossPhaseKind::Sweep, 400, 400);
    std::vector<BossHazard> hazards;
    // Asked before the first step, so from and until count steps from now and can be compared
    // directly with the loop's counter.
    mao().add_bot_hazards(game, boss, hazards);
    const auto at = std::find_if(hazards.begin(), hazards.end(), [](const BossHazard& h) { return h.col == 9; });
    ASSERT_NE(at, hazards.end());
    bool struck = false;
    int steps = 0;
    // The boss is fetched anew for each test of the loop, and the limit of 200 keeps a hand that
    // never leaves from hanging the test.
    while (scene_boss(game).markers[2].tag == kSweeping && steps < 200) {
        advance(game);
        ++steps;
        if (!struck && (!game.players[0].alive || game.players[0].downed())) {
            struck = true;
            EXPECT_GE(steps, at->from) << "within the hazard window the bots were told";
            EXPECT_LE(steps, at->until);
        }
    }
    EXPECT_TRUE(struck);
    // The hand travels from 0 to 16 * 256 = 4096 units. At 28 a step this rounds up to 147 steps,
    // one column past the fifteen of the arena.
    EXPECT_EQ(steps, (16 * 256 + 27) / 28) << "off the far side";
    EXPECT_TRUE(scene_boss(game).cells.empty());
}

TEST(MaoDoPoco, TheFirstPauseByDifficultyAndAnEyeOf75And270Steps) {
    // The pause scales with difficulty: 180 * 1.25 = 225 on Easy and 180 * 0.85 = 153 on Hard.
    for (const auto& [difficulty, pause] : {std::pair{Difficulty::Normal, 180}, std::pair{Difficulty::Easy, 225},
                                            std::pair{Difficulty::Hard, 153}}) {
        Game game = well(difficulty);
        BossState boss = scene_boss(game);
        EXPECT_EQ(mao().begin_fight(game, boss, scene_spec(game), difficulty), phase(BossPhaseKind::Pause, pause));
    }
    Game game = well();
    BossState& boss = scene_boss(game);
    boss.cycle = 3;  // "poco_respiro" ends: "poco_olho" comes next
    // One step left: the next advance ends the pause, moves the cycle on and starts the move it
    // finds there.
    boss.phase = phase(BossPhaseKind::Pause, 1);
    auto events = advance(game);
    EXPECT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Stir, 75, 75));
    EXPECT_TRUE(find_event<ev::BossWarning>(events));
    EXPECT_EQ(cues(events).back(), (ev::BossCue{BossKind::MaoDoPoco, 0, 7, 1}));
    // The step that sets a phase does not count it down. After 74 more steps one tick is left, and
    // the 75th opens the eye. The 269 and one further down work the same way.
    for (int i = 0; i < 74; ++i) advance(game);
    events = advance(game);
    EXPECT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Eye, 270, 270));
    EXPECT_TRUE(find_event<ev::BossExposed>(events));
    for (int i = 0; i < 269; ++i) advance(game);
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Eye);
    events = advance(game);
    EXPECT_EQ(scene_boss(game).phase.kind, BossPhaseKind::Pause);
    EXPECT_EQ(cues(events).back(), (ev::BossCue{BossKind::MaoDoPoco, 2, 7, 1}));
}

TEST(MaoDoPoco, AGrabThatCannotBePlacedIsTriedTenTimesThenSkipped) {
    Game game = well();
    BossState& boss = scene_boss(game);
    boss.markers[0].tag = boss.markers[1].tag = kRising;
    // The hands must stay out for the length of the test, or a retry would find one free and the
    // grab would succeed.
    boss.counters[kHand0] = boss.counters[kHand1] = 60000;
    boss.cycle = 0;  // "poco_espera" ends: "poco_agarra" twice comes next
    boss.phase = phase(BossPhaseKind::Pause, 1);
    std::vector<std::uint32_t> failures;
    // Ten tries 30 steps apart take about 300 steps, so 400 leaves room to see the cycle move on
    // without looping for ever.
    for (int i = 0; i < 400 && scene_boss(game).cycle <= 1; ++i) {
        advance(game);
        // The phase holds a full 30 ticks just on the step that sets it, so each failed try is
        // recorded once. The cycle staying at 1 shows that the same move is tried again.
        if (scene_boss(game).phase == phase(BossPhaseKind::Pause, 30) && scene_boss(game).cycle == 1)
            failures.push_back(game.round_steps);
    }
    ASSERT_EQ(failures.size(), 10u);
    for (std::size_t i = 1; i < failures.size(); ++i) EXPECT_EQ(failures[i] - failures[i - 1], 30u);
    EXPECT_EQ(scene_boss(game).cycle, 2) << "the cycle moved on";
}

TEST(MaoDoPoco, ASwapChangesTheCagesPartnersAndASecondGivesThemBack) {
    Game game = well();
    // Reads the live cages at each call and returns copies, so the pair saved in start keeps the
    // original ends after a swap.
    const auto ends = [&] { return std::pair{cages(game).cages[0].end_a, cages(game).cages[1].end_a}; };
    const auto start = ends();
    for (int swap = 1; swap <= 2; ++swap) {
        SCOPED_TRACE(swap);
        BossState& boss = scene_boss(game);
        boss.cycle = 4;  // "poco_olho" ends: the next is the first of the cycle
        boss.hp = 3;     // stage 2: "poco_troca" first
        boss.phase = phase(BossPhaseKind::Pause, 1);
        auto events = advance(game);
        ASSERT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Swap, 90, 90));
        EXPECT_EQ(cues(events).back().cue, 8);
        // The cooldown was set to cover the 90 steps of the swap, and one of them may already be
        // counted off.
        EXPECT_GE(cages(game).cages[0].cooldown, 89) << "the cages stop carrying";
        // events is overwritten at each step, so after the loop it holds those of the step that
        // ended the swap, where cue 9 is looked for.
        for (int i = 0; i < 90 && scene_boss(game).phase.kind == BossPhaseKind::Swap; ++i) events = advance(game);
        EXPECT_NE(scene_boss(game).phase.kind, BossPhaseKind::Swap);
        EXPECT_EQ(cues(events).front(), (ev::BossCue{BossKind::MaoDoPoco, 9, 7, 3}));
        // The partners alternate between two arrangements: the first swap must differ from the
        // start, and the second must restore it exactly.
        EXPECT_EQ(ends() == start, swap == 2);
        EXPECT_EQ(eye_cage_partner(game, scene_boss(game)), (swap == 1 ? GridCell{12, 8} : GridCell{2, 8}));
    }

    BossState& boss = scene_boss(game);
    // The swaps leave the cages cooling down, which would keep them from taking the bomb laid
    // next.
    for (CagePair& p : cages(game).cages) p.cooldown = 0;
    lay_scene_bomb(game, 2, 8, 0, 150);
    cage_take_bomb(game, game.bombs.size() - 1);
    ASSERT_TRUE(std::holds_alternative<cage_rider::Bomb>(cages(game).cages[0].rider));
    boss.phase = phase(BossPhaseKind::Pause, 1);
    boss.cycle = 4;
    // Cleared so that the 1 expected below belongs to this attempt alone.
    boss.counters[kRetries] = 0;
    advance(game);
    EXPECT_EQ(scene_boss(game).phase, phase(BossPhaseKind::Pause, 30)) << "a cage carrying dynamite holds the swap";
    EXPECT_EQ(scene_boss(game).counters[kRetries], 1);
}

TEST(MaoDoPoco, TheBotsPushTheirDynamiteUpTheLiveCageWhileTheEyeIsOpen) {
    Game game = well(Difficulty::Normal, 1);
    const std::array<Dir, 3> dirs{Dir::Left, Dir::Down, Dir::Up};
    // A lane holds the bomb's cell beside the cage, the direction of the push, and the cell behind
    // the bomb to push from. Going left into (2, 8), the bomb lies at (3, 8) and the bot stands at
    // (4, 8). Lanes come in the order of the directions given.
    const std::vector<PointCandidate> lanes = cage_push_lanes(game, {2, 8}, 5, dirs);
    EXPECT_EQ(lanes, (std::vector<PointCandidate>{
                         {{3, 8}, Dir::Left, {4, 8}}, {{2, 7}, Dir::Down, {2, 6}}, {{2, 9}, Dir::Up, {2, 10}}}));
    const std::array<Dir, 3> right{Dir::Right, Dir::Down, Dir::Up};
    EXPECT_EQ(cage_push_lanes(game, {12, 8}, 5, right).front(), (PointCandidate{{11, 8}, Dir::Right, {10, 8}}));

    BossState& boss = scene_boss(game);
    // With the eye already open the limit is a lower one: 226 steps left are enough for a bomb to
    // arrive and go off, and 225 are not.
    boss.phase = phase(BossPhaseKind::Eye, 226, 270);
    EXPECT_TRUE(eye_send_window(game, boss, scene_spec(game), {2, 8}));
    boss.phase.ticks = 225;
    EXPECT_FALSE(eye_send_window(game, boss, scene_spec(game), {2, 8}));
    boss.cycle = 3;  // a pause before "poco_olho" (75 + 270)
    // Before the eye opens the limit turns round, and too long a wait fails: 119 + 75 = 194 steps
    // to the opening still fit, but 195 would have the bomb go off too early.
    boss.phase = phase(BossPhaseKind::Pause, 119);
    EXPECT_TRUE(eye_send_window(game, boss, scene_spec(game), {2, 8}));
    boss.phase.ticks = 120;
    EXPECT_FALSE(eye_send_window(game, boss, scene_spec(game), {2, 8}));

    // The bot on the bomb cell of the nearest lane lays while the window holds.
    boss.phase = phase(BossPhaseKind::Eye, 250, 270);
    put(game, 1, 3, 8);
    EXPECT_EQ(mao().bot_hint(game, boss, scene_spec(game), 1), (BotHint{kHintBomb, 255, {3, 8}}));
    EXPECT_EQ(mao().bot_hint(game, boss, scene_spec(game), 0), std::nullopt) << "a person gets no plan";
    // Below the 226 steps, so the bot keeps its place by the cage but is no longer told to lay.
    boss.phase.ticks = 200;
    EXPECT_EQ(mao().bot_hint(game, boss, scene_spec(game), 1), (BotHint{kHintGoTo, 255, {3, 8}})) << "too late";
    // Its bomb lies there: it walks behind it and pushes it in.
    lay_scene_bomb(game, 3, 8, 1, 140);
    put(game, 1, 5, 8);
    // The eye still has just 200 steps left, which ruled out laying a new bomb. One already on the
    // lane is judged by its own fuse and is still sent.
    EXPECT_EQ(mao().bot_hint(game, boss, scene_spec(game), 1), (BotHint{kHintGoTo, 255, {4, 8}}));
    put(game, 1, 4, 8);
    // For a step the hint's second field carries the direction to push; the other hints have 255
    // there.
    EXPECT_EQ(mao().bot_hint(game, boss, scene_spec(game), 1),
              (BotHint{kHintStep, static_cast<std::uint8_t>(Dir::Left), {4, 8}}));
    game.bombs.back().fuse = 59;
    EXPECT_EQ(mao().bot_hint(game, boss, scene_spec(game), 1), std::nullopt) << "too short a fuse to send";
    // While a hand warns the bots gather by the cage and lay nothing.
    game.bombs.clear();
    put(game, 1, 3, 8);
    // The same cell and time left that gave the order to lay above, so the warning hand alone
    // accounts for the different answer.
    boss.phase.ticks = 250;
    boss.markers[1].tag = kWarning;
    EXPECT_EQ(mao().bot_hint(game, boss, scene_spec(game), 1), (BotHint{kHintGoTo, 255, {3, 8}}));
}

TEST(MaoDoPoco, AHurtEndsTheMoveAndTheStagesBringTheSwap) {
    Game game = well();
    BossState& boss = scene_boss(game);
    boss.phase = phase(BossPhaseKind::Eye, 200, 270);
    boss.hp = 3;
    // Half the health is gone, which brings stage 1. Stages count from zero, so this is the second
    // one, whose cycle opens with the swap.
    boss.hp_max = 6;
    game.events.clear();
    BossState copy = boss;
    mao().on_hurt(game, copy, scene_spec(game), Difficulty::Normal);
    // A pause of one step hands over to the next move at once, and with the cycle at 255 the
    // choice starts again from the beginning of the new stage.
    EXPECT_EQ(copy.phase, phase(BossPhaseKind::Pause, 1));
    EXPECT_EQ(copy.stage, 1);
    EXPECT_EQ(copy.cycle, 255);
    EXPECT_EQ(cues(game.events), (std::vector<ev::BossCue>{{BossKind::MaoDoPoco, 15, 7, 1},
                                                            {BossKind::MaoDoPoco, 12, 7, 1}}))
        << "the window shuts without cue 2";
    EXPECT_TRUE(find_event<ev::BossStage>(game.events));
}

}  // namespace
}  // namespace kestrova::core::mao_do_poco
