/*
 * Checks that Game behaves as a plain value: a copy equals its source, and changing the copy
 * leaves the source alone. The copy test fills a campaign match, edits the copy list by list and
 * compares the source with a freshly built match. Two further tests pin what other code relies on,
 * the order of the variants' alternatives and the values that new players, bosses and mode states
 * start with.
 */
#include <gtest/gtest.h>

#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "core/game/match_fixtures.hpp"

namespace kestrova::core {
namespace {

// A campaign match with something in every list, so that a shared buffer
// anywhere would show up as a change leaking from the copy.
Game busy_campaign_match() {
    Game g = testing::open_floor(21, 13, 4);
    g.mode = Mode::Campaign;
    g.bombs.push_back(testing::bomb_on(1, 1, 0));
    g.events.push_back(ev::BombPlaced{1, 1});
    g.drops.push_back({2, 2, 180});
    g.players[3].bot = BotMemory{};
    LevelState level;
    level.enemies.push_back(Enemy{});
    level.boss = BossState{};
    level.boss->cells.push_back({4, 4});
    level.histories[0].push_back({cell_centre(1), cell_centre(1)});
    level.pending_waves.push_back({{{{3, 3}, 1}}, 60, 0});
    // The level and, below, the cages are filled as locals and then assigned, so mode and
    // mode_state must be set to match: the tests read them back with std::get, which throws if
    // another alternative is held.
    g.mode_state = level;
    trick_state::Gaiolas cages;
    cages.cages.push_back(CagePair{});
    g.trick = Trick::Gaiolas;
    g.trick_state = cages;
    g.second_trick = Trick::Alagada;
    g.second_trick_state = trick_state::Alagada{{7, 300}};
    return g;
}

TEST(Game, CopyIsIndependent) {
    const Game original = busy_campaign_match();
    Game copy = original;
    ASSERT_EQ(copy, original);

    // One edit goes into each nested container, down to the histories, the boss cells and the
    // spawns inside a wave, because a buffer could be shared at any depth.
    copy.tiles[0] = wall_tile();
    copy.flames[0].timer = 32;
    copy.players[3].bot->goal.kind = BotGoalKind::Flee;
    copy.bombs[0].fuse = 1;
    copy.events.clear();
    copy.drops[0].until = 1;
    auto& level = std::get<LevelState>(copy.mode_state);
    level.enemies[0].lives = 9;
    level.boss->cells[0] = {5, 5};
    level.histories[0][0].x = 0;
    level.pending_waves[0].spawns[0].kind = 2;
    std::get<trick_state::Gaiolas>(copy.trick_state).cages[0].jammed = true;
    std::get<trick_state::Alagada>(copy.second_trick_state).wetted.push_back(1);

    // The builder draws no random numbers, so a second call gives an untouched reference to
    // compare with. The check after it shows that the edits do make two games unequal.
    EXPECT_EQ(original, busy_campaign_match());
    EXPECT_NE(copy, original);
}

TEST(Game, VariantIndicesFollowTheirEnumerations) {
    // The mode state's member and the trick state's variant are found by
    // index from Mode and from the state numbers the wire uses.
    EXPECT_EQ(ModeState{LevelState{}}.index(), static_cast<std::size_t>(Mode::Campaign));
    EXPECT_EQ(ModeState{BrState{}}.index(), static_cast<std::size_t>(Mode::BattleRoyale));
    EXPECT_EQ(ModeState{PaintState{}}.index(), static_cast<std::size_t>(Mode::Paint));
    EXPECT_EQ(ModeState{GoldRushState{}}.index(), static_cast<std::size_t>(Mode::GoldRush));
    EXPECT_EQ(TrickState{trick_state::Alagada{}}.index(), 6u);
    EXPECT_EQ(TrickState{trick_state::Gaiolas{}}.index(), 4u);
    EXPECT_EQ(BombState{bomb_state::Caged{}}.index(), 6u);
    EXPECT_EQ(BombState{bomb_state::Flying{}}.index(), 3u);
    EXPECT_EQ(PlayerBody{body::OnFoot{}}.index(), 2u);
}

TEST(Game, NewPlayerAndBossStartValues) {
    const Player p;
    EXPECT_TRUE(p.alive);
    EXPECT_TRUE(p.on_foot());
    EXPECT_EQ(p.facing, Dir::Down);
    EXPECT_FALSE(p.last_pressed);
    EXPECT_FALSE(p.last_move_dir);
    EXPECT_EQ(p.glove_state, kGloveIdle);
    EXPECT_FALSE(p.curse);
    EXPECT_FALSE(p.downed());
    EXPECT_EQ(p.health, 7200);

    const BossState b;
    EXPECT_EQ(b.phase.kind, BossPhaseKind::Intro);
    EXPECT_EQ(b.phase.ticks, 150);
    EXPECT_EQ(b.facing, Dir::Down);
    EXPECT_EQ(b.heading, Dir::Down);
    // Phases are tallied by the exact set of fields they carry: none, ticks alone, or ticks with a
    // total. A phase with another mix counts in none of the three, so giving a phase a new field
    // changes a tally.
    int units = 0, ticks_only = 0, ticks_total = 0;
    for (int k = 0; k < kBossPhaseCount; ++k) {
        const auto f = boss_phase_fields(static_cast<BossPhaseKind>(k));
        units += f == 0;
        ticks_only += f == kPhaseTicks;
        ticks_total += f == (kPhaseTicks | kPhaseTotal);
    }
    EXPECT_EQ(units, 4);
    EXPECT_EQ(ticks_only, 9);
    EXPECT_EQ(ticks_total, 49);

    const LevelState level;
    EXPECT_EQ(level.outcome, kLevelUndecided);
    const GoldRushState gold;
    EXPECT_EQ(gold.next_cave_in, 1200u);
    const PaintState paint;
    // 195 is 15 times 13, the number of cells in the default open_floor.
    EXPECT_EQ(paint.cells.size(), 195u);
    EXPECT_EQ(paint.pending.size(), 195u);
}

}  // namespace
}  // namespace kestrova::core
