/*
 * Decides which layout and theme a match really uses, and what a stage turns into when its level
 * starts. A registered custom map wins; an unknown id, or a campaign with no content, falls back
 * to the built-in arena of the match's trick. The second half feeds a fake one-stage campaign
 * through level_state_from_stage and checks that switches, keys, targets, miners and boss come
 * from the layout and the arguments. Boss health is tested alone first, as the stage test relies
 * on the same scaling.
 */
#include "core/maps/layout_in_force.hpp"

#include <gtest/gtest.h>

#include "core/campaign/stages/stage.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/campaign_link.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/match_theme.hpp"
#include "core/maps/registry.hpp"
#include "support/empty_campaign.hpp"

namespace kestrova::core {
namespace {

// Battle royale needs its own alternative in mode_state; the other modes keep the default, and the
// campaign test fills in a LevelState afterwards.
Game arena_game(Mode mode, Trick trick, MapChoice choice = map_choice::Fixed{}) {
    Game game;
    game.mode = mode;
    game.trick = trick;
    game.map_choice = choice;
    if (mode == Mode::BattleRoyale) game.mode_state = BrState{};
    return game;
}

// A registered 15 x 13 arena whose only trick cell is a vent at (3, 1).
const MapDef& vent_arena() {
    CustomMap map = classic_layout(MapKind::Arena, 15, 13);
    map.glyphs[3 + 1 * 15] = U'e';
    map.theme = 6;
    MapDef def;
    std::string text;
    // The glyphs are turned back into text and parsed, so the parsed layout and the stored map
    // describe the same cells, including the vent put in above. Both ids are computed after the
    // last change to the map, or they would name a different one.
    for (int r = 0; r < 13; ++r) text += utf8_of(map_row_text(map, r, 0, 15)) + "\n";
    def.layout = parse_layout(text).value();
    def.map = map;
    def.id = custom_map_id(map).value();
    def.layout_id = layout_map_id(map);
    return register_map(std::move(def));
}

TEST(LayoutInForce, RegisteredMapElseBuiltinArena) {
    const MapDef& def = vent_arena();
    const Game custom = arena_game(Mode::Classic, Trick::Alagada, map_choice::Custom{def.id});
    // Compares addresses, not contents: the match must use the registered layout itself. This
    // works because vent_arena returns a reference to the registry's entry and not to its local
    // def.
    EXPECT_EQ(&trick_grid(custom), &def.layout);
    EXPECT_EQ(trick_cell(custom, 3, 1), (TrickCell{TrickTag::Vent, 0, 3}));
    // The map's own theme 6 wins over the trick, which on its own would give 7, as the fallback
    // below shows.
    EXPECT_EQ(arena_theme(custom), 6);

    MapId unknown;
    // An id that no map was registered under. The match then plays the arena of its trick,
    // Alagada, with water at (5, 1) and theme 7.
    unknown.bytes.fill(0x5A);
    const Game fallback = arena_game(Mode::Classic, Trick::Alagada, map_choice::Custom{unknown});
    EXPECT_EQ(&trick_grid(fallback), &builtin_trick_layout(8));
    EXPECT_EQ(trick_cell(fallback, 5, 1).tag, TrickTag::Water);
    EXPECT_EQ(arena_theme(fallback), 7);
    EXPECT_EQ(arena_theme(arena_game(Mode::Classic, Trick::Galeria)), 255);
    EXPECT_EQ(level_theme(fallback), 255);
}

// Valid cells are columns 0 to 14 and rows 0 to 12, so each pair is one step over a different
// edge. Battle royale answers with an empty cell everywhere, even though its trick is set to
// Alagada.
TEST(LayoutInForce, TrickCellIsNoneOutsideAndInBattleRoyale) {
    const Game water = arena_game(Mode::Classic, Trick::Alagada);
    const std::pair<int, int> outside[] = {{-1, 0}, {15, 0}, {0, 13}, {0, -1}};
    for (const auto& [c, r] : outside) EXPECT_EQ(trick_cell(water, c, r), TrickCell{}) << c << "," << r;
    const Game br = arena_game(Mode::BattleRoyale, Trick::Alagada);
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 15; ++c) EXPECT_EQ(trick_cell(br, c, r), TrickCell{});
}

TEST(LayoutInForce, CampaignWithoutContentPlaysTheTrickArena) {
    // Kept as a named object so that it lives until the end of the test; an unnamed temporary
    // would be destroyed on this very line.
    const kestrova::testing::EmptyCampaign no_content;
    Game game = arena_game(Mode::Campaign, Trick::Ramal);
    LevelState level;
    level.stage = 3;
    level.variant = 2;
    game.mode_state = level;
    EXPECT_EQ(&trick_grid(game), &builtin_trick_layout(5));
    EXPECT_EQ(level_theme(game), 255);
    EXPECT_EQ(arena_theme(game), 255);
    EXPECT_EQ(current_level(level), nullptr);
}

// Base 6 on Normal stays 6 for one player and becomes 11 for four. Easy lowers 6 to 5 but lifts 1
// to 2, so a weak boss still takes more than one hit point. The result stops at 255, the most a
// uint8_t can hold, as with 250 on Hard for four.
TEST(BossHealth, ScalesWithDifficultyAndParty) {
    struct Case {
        std::uint8_t base;
        Difficulty difficulty;
        std::uint8_t players;
        std::uint8_t health;
    };
    const Case cases[] = {
        {1, Difficulty::Easy, 1, 2},   {2, Difficulty::Easy, 1, 2},   {3, Difficulty::Easy, 1, 2},
        {6, Difficulty::Easy, 1, 5},   {6, Difficulty::Normal, 1, 6}, {6, Difficulty::Normal, 4, 11},
        {6, Difficulty::Hard, 2, 9},   {2, Difficulty::Normal, 2, 3}, {250, Difficulty::Hard, 4, 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaled_boss_health(c.base, c.difficulty, c.players), c.health)
            << int(c.base) << " " << int(c.players);
}

// A campaign with one stage, read from a layout text.
class OneStage : public CampaignLink {
public:
    // Builds a 21 x 13 arena: three rows of marks, eight plain rows and two closing rows. The
    // marks that the stage test counts are S at (3, 1) and (5, 1), K at (3, 2), T at (13, 2), and
    // R at (6, 2) and (18, 2).
    explicit OneStage(std::optional<StageObjective> objective, std::optional<StageBoss> boss)
        : objective_(std::move(objective)), boss_(boss) {
        std::string text =
            "#####################\n"
            "#1.S.S.............3#\n"
            "#..K..R......T....R.#\n";
        for (int r = 3; r < 11; ++r) text += "#...................#\n";
        text += "#4.................2#\n#####################\n";
        layout_ = parse_layout(text).value();
    }
    std::uint16_t stage_count() const override { return 1; }
    // Hands out the address of a member, so the pointer is valid just as long as this campaign
    // object lives.
    const MapLayout* stage_layout(const Stage&) const override { return &layout_; }
    std::optional<StageObjective> stage_objective(const Stage&) const override { return objective_; }
    std::optional<StageBoss> stage_boss(const Stage&) const override { return boss_; }
    // Leaves the layout's width in a counter as a trace. Finding 21 there later proves that the
    // hook ran and was given this arena.
    void setup_boss(BossState& boss, const MapLayout& layout) const override {
        boss.counters[0] = static_cast<std::uint16_t>(layout.width);
    }

private:
    MapLayout layout_;
    std::optional<StageObjective> objective_;
    std::optional<StageBoss> boss_;
};

const Stage& some_stage() {
    static const Stage stage{};  // never looked into by the fake campaign
    return stage;
}

TEST(LevelStateFromStage, CellsBossAndGivenValues) {
    // The objective lists (5, 1) as springing back, so the switch there is marked and the one at
    // (3, 1) is not. The boss has base health 6 and a 3 x 2 body at cell (9, 4).
    const OneStage campaign(objective::Interruptores{{{5, 1}}, 4}, StageBoss{3, 6, 9, 4, 3, 2});
    std::array<Kit, 4> kits{};
    // One kit differs from the default, so the comparison below would notice kits that were reset
    // or put in another order.
    kits[1].bombs = 4;
    const LevelState level =
        level_state_from_stage(campaign, 7, some_stage(), 4, Difficulty::Normal, true, 9, kits);
    EXPECT_EQ(level.stage, 7);
    EXPECT_EQ(level.player_count, 4);
    EXPECT_TRUE(level.friendly_fire);
    EXPECT_EQ(level.lives, 9);
    EXPECT_EQ(level.kits, kits);
    EXPECT_EQ(level.outcome, kLevelUndecided);
    ASSERT_EQ(level.switches.size(), 2u);
    EXPECT_EQ(level.switches[0].column, 3);
    EXPECT_FALSE(level.switches[0].springs);
    EXPECT_EQ(level.switches[1].column, 5);
    EXPECT_TRUE(level.switches[1].springs);
    EXPECT_EQ(level.keys, 1);
    EXPECT_EQ(level.targets, 1);
    ASSERT_EQ(level.miners.size(), 2u);
    // Positions count 256 units to a cell, and the extra 128 is the middle of it: column 6 gives 6
    // * 256 + 128 = 1664.
    EXPECT_EQ(level.miners[0].x, 6 * 256 + 128);
    EXPECT_EQ(level.miners[0].y, 2 * 256 + 128);
    EXPECT_EQ(level.miners[1].x, 18 * 256 + 128);
    ASSERT_TRUE(level.boss);
    EXPECT_EQ(level.boss->kind, BossKind::Mandibula);
    // Base 6 on Normal with four players gives 11, the same row as in the health table, and
    // current and maximum health start equal.
    EXPECT_EQ(level.boss->hp, 11);
    EXPECT_EQ(level.boss->hp_max, 11);
    EXPECT_EQ(level.boss->x, 9 * 256 + 128);
    EXPECT_EQ(level.boss->y, 4 * 256 + 128);
    EXPECT_EQ(level.boss->w, 3);
    EXPECT_EQ(level.boss->h, 2);
    EXPECT_EQ(level.boss->phase.ticks, 150);
    EXPECT_EQ(level.boss->counters[0], 21);  // the behaviour saw its arena

    // Another objective marks no switch as springing; no boss, no record.
    const OneStage plain(objective::Chaves{}, std::nullopt);
    const LevelState other = level_state_from_stage(plain, 0, some_stage(), 1, Difficulty::Easy, false, 3, {});
    EXPECT_FALSE(other.switches[0].springs || other.switches[1].springs);
    EXPECT_FALSE(other.boss);
}

}  // namespace
}  // namespace kestrova::core
