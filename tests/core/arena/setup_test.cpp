/*
 * Checks how new_match turns a requested setup into a playable one. Player and bot counts, team
 * size, time limit and map choice may be corrected on the way, and the corrected values are read
 * back from the returned Game rather than from the setup. Random choices are checked by repeating
 * the same arithmetic on the seed, so a change to the number or order of draws has to be made in
 * both places.
 */
#include "core/arena/setup.hpp"

#include <gtest/gtest.h>

#include "core/game/rng.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/registry.hpp"
#include "support/empty_campaign.hpp"

namespace kestrova::core {
namespace {

MatchSetup setup_of(Mode mode, std::uint8_t players, std::uint8_t bots, MapChoice map = map_choice::Fixed{}) {
    MatchSetup s;
    s.rules = default_rules(mode);
    s.mode = mode;
    s.players = players;
    s.bots = bots;
    s.map = map;
    return s;
}

TEST(NewMatch, PlayerAndBotCounts) {
    struct Case {
        Mode mode;
        std::uint8_t players, bots, team_size;
        std::uint8_t count, bot_count;
    };
    // Classic holds 1 to 4 players and battle royale at most 32, and bots cannot outnumber
    // players: 5 bots among 2 become 2. In the last row, teams of 4 round 10 players up to 12; the
    // 8 humans stay and the added slots go to bots, which makes 4.
    const Case cases[] = {
        {Mode::Classic, 0, 0, 1, 1, 0},       {Mode::Classic, 9, 1, 1, 4, 1},
        {Mode::Classic, 2, 5, 1, 2, 2},       {Mode::BattleRoyale, 40, 30, 1, 32, 30},
        {Mode::BattleRoyale, 10, 2, 3, 10, 2}, {Mode::BattleRoyale, 10, 2, 4, 12, 4},
    };
    for (const auto& c : cases) {
        MatchSetup s = setup_of(c.mode, c.players, c.bots);
        s.rules.team_size = c.team_size;
        const Game g = new_match(s, 1);
        EXPECT_EQ(g.player_count, c.count) << int(c.players);
        EXPECT_EQ(g.players.size(), c.count);
        EXPECT_EQ(g.bot_count, c.bot_count) << int(c.players);
        // Bots fill the last slots: with 12 players and 4 bots, slots 8 to 11 are bots.
        for (std::size_t i = 0; i < g.players.size(); ++i)
            EXPECT_EQ(g.players[i].is_bot(), i >= std::size_t{c.count} - c.bot_count) << i;
    }
    MatchSetup br = setup_of(Mode::BattleRoyale, 10, 2);
    br.rules.team_size = 3;
    const Game g = new_match(br, 1);
    // A team size of 3 is brought down to 2, which is why 10 players stay 10 in the table instead
    // of growing to 12. Slot 3 then falls in team 3 / 2 = 1.
    EXPECT_EQ(g.rules.team_size, 2);
    EXPECT_EQ(g.players[3].team, 1);
}

TEST(NewMatch, MapChoiceAndTrick) {
    const Game britagem_br = new_match(setup_of(Mode::BattleRoyale, 2, 0, map_choice::Fixed{Trick::Britagem}), 1);
    // Battle royale does not take this trick, and the stored choice is rewritten along with it, so
    // both fields agree. Paint keeps the same trick.
    EXPECT_EQ(britagem_br.trick, Trick::Galeria);
    EXPECT_EQ(britagem_br.map_choice, MapChoice{map_choice::Fixed{Trick::Galeria}});
    const Game paint = new_match(setup_of(Mode::Paint, 2, 0, map_choice::Fixed{Trick::Britagem}), 1);
    EXPECT_EQ(paint.trick, Trick::Britagem);

    // No map is registered under this id, so the match falls back to a fixed arena instead of
    // failing.
    MapId unknown;
    unknown.bytes.fill(0x31);
    const Game fallback = new_match(setup_of(Mode::Classic, 2, 0, map_choice::Custom{unknown}), 1);
    EXPECT_EQ(fallback.map_choice, MapChoice{map_choice::Fixed{Trick::Galeria}});
    EXPECT_EQ(fallback.trick, Trick::Galeria);

    // A random arena takes one draw; the match's generator goes on from there.
    const std::uint64_t seed = 12345;
    std::uint64_t state = seed;
    const std::uint64_t z = splitmix64_next(state);
    MatchSetup random = setup_of(Mode::Classic, 2, 0, map_choice::Random{});
    // The draw picks one of nine tricks by remainder. Unlike the fallbacks above, the stored
    // choice stays Random while trick holds the result.
    EXPECT_EQ(new_match(random, seed).trick, static_cast<Trick>(z % 9));
    EXPECT_EQ(new_match(random, seed).map_choice, MapChoice{map_choice::Random{}});
    const Game br_random = new_match(setup_of(Mode::BattleRoyale, 2, 0, map_choice::Random{}), seed);
    EXPECT_EQ(br_random.trick, Trick::Galeria);
}

TEST(NewMatch, RegisteredBattleRoyaleMapSetsTheCount) {
    MapDef def;
    def.map = classic_layout(MapKind::Br, 45, 45);
    def.layout.width = def.layout.height = 45;
    // Each glyph of the map text must have a cell, since the result is dereferenced without a
    // check.
    for (char32_t g : def.map.glyphs) def.layout.cells.push_back(*glyph_cell(g));
    // Sixteen starts in two rows of eight on odd columns: i = 1 gives (3, 1) and i = 9 gives (3,
    // 43).
    for (std::int32_t i = 0; i < 16; ++i)
        def.starts.push_back({1 + 2 * (i % 8), i < 8 ? 1 : 43});
    def.layout.spawns = def.starts;
    def.map.caixotes = 50;
    // The id is worked out from def.map, so the map's fields are filled in before this call.
    def.id = custom_map_id(def.map).value();
    const MapDef& kept = register_map(def);
    const Game g = new_match(setup_of(Mode::BattleRoyale, 3, 1, map_choice::Custom{kept.id}), 5);
    // The count comes from the map's 16 starts, not from the 3 players asked for.
    EXPECT_EQ(g.player_count, 16);
    EXPECT_EQ(g.bot_count, 14);  // 3 players of which 1 a bot: 2 humans
    EXPECT_EQ(g.rules.slots, 16);
    EXPECT_EQ(g.width, 45);
    ASSERT_EQ(g.spawns.size(), 16u);
}

TEST(NewMatch, StartingStatsAndRules) {
    MatchSetup s = setup_of(Mode::Classic, 2, 0);
    s.rules.arsenal = true;
    s.rules.slots = 5;
    s.rules.time_secs = 0;
    const Game g = new_match(s, 3);
    // The arsenal rule replaces the usual start of 1 bomb, fire 2 and speed 0. Battle royale,
    // checked last, starts with fire 6 instead of 8.
    EXPECT_EQ(g.players[0].bombs, 8);
    EXPECT_EQ(g.players[0].fire, 8);
    EXPECT_EQ(g.players[0].speed, 3);
    // A limit of zero is raised to one second.
    EXPECT_EQ(g.rules.time_secs, 1);
    EXPECT_EQ(g.rules.team_size, 1);
    MatchSetup br = setup_of(Mode::BattleRoyale, 2, 0);
    br.rules.arsenal = true;
    EXPECT_EQ(new_match(br, 3).players[0].fire, 6);
}

TEST(NewMatch, CampaignWithoutContentHasAnEmptyLevel) {
    const kestrova::testing::EmptyCampaign no_content;
    const Game g = new_match(setup_of(Mode::Campaign, 3, 1), 9);
    const auto* level = std::get_if<LevelState>(&g.mode_state);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->stage, kStageFromMap);
    EXPECT_EQ(level->player_count, 3);
    EXPECT_EQ(level->lives, 7);
    EXPECT_EQ(level->outcome, kLevelUndecided);
    // Campaign players form one team of 4, so slot 2 is in team 0 with the others.
    EXPECT_EQ(g.rules.team_size, 4);
    EXPECT_EQ(g.players[2].team, 0);
    EXPECT_EQ(g.round, 1);
    EXPECT_EQ(g.phase, Phase::countdown(180));
}

TEST(NewMatch, BattleRoyaleBotLevelsComeFromTheSeed) {
    struct Case {
        BotLevel rules;
        std::uint64_t seed;
        std::uint32_t slot;
    };
    for (const Case c : {Case{BotLevel::Normal, 1, 0}, Case{BotLevel::Hard, 77, 5}, Case{BotLevel::Easy, 3, 31}}) {
        const std::uint64_t mixed = (c.seed * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t{c.slot} * 0xBF58476D1CE4E5B9ull);
        // Rotating by 17 bits (17 + 47 = 64) and taking the remainder gives a roll from 0 to 99. A
        // roll of 60 means Normal under Hard rules, Easy under Normal rules and Easy under Easy
        // rules.
        const std::uint64_t d = ((mixed << 17) | (mixed >> 47)) % 100;
        const BotLevel got = br_bot_level(c.rules, c.seed, c.slot);
        switch (c.rules) {
            case BotLevel::Easy: EXPECT_EQ(got, d < 55 ? BotLevel::Rookie : BotLevel::Easy); break;
            case BotLevel::Normal:
                EXPECT_EQ(got, d < 35 ? BotLevel::Rookie : d < 75 ? BotLevel::Easy : BotLevel::Normal);
                break;
            default: EXPECT_EQ(got, d < 20 ? BotLevel::Easy : d < 65 ? BotLevel::Normal : BotLevel::Hard);
        }
    }
    // Rookie is the lowest level and is returned whatever the roll.
    EXPECT_EQ(br_bot_level(BotLevel::Rookie, 99, 4), BotLevel::Rookie);
    MatchSetup s = setup_of(Mode::BattleRoyale, 8, 7);
    s.rules.bot_level = BotLevel::Hard;
    const Game g = new_match(s, 2024);
    // The loop starts at slot 0, the one human, so a level is stored for humans as well. The
    // expected value uses the seed given to new_match, not the generator's later state.
    for (std::uint32_t i = 0; i < 8; ++i) EXPECT_EQ(g.players[i].bot_level, br_bot_level(BotLevel::Hard, 2024, i));
}

}  // namespace
}  // namespace kestrova::core
