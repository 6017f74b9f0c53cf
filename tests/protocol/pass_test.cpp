/*
 * Checks the pass calculations against pinned tables: the pick of three mission kinds from a
 * period name, the match of level tags with kinds, the rewards of season 2, and the split of Unix
 * time into weeks. Fixed values catch a changed result, while loops check rules that must hold
 * over a range of inputs. The tests share no state, so they can run in any order.
 */
#include "protocol/pass.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kestrova::protocol {
namespace {

using Kinds = std::array<std::uint8_t, 3>;

TEST(Pass, DailyMissions) {
    // Pinned against an independent reckoning of the pick.
    EXPECT_EQ(daily_missions("d:2026-12-16"), (Kinds{6, 1, 7}));
    // A period starting with "w:" gets kind 6 in front, and the other two places go to different
    // kinds.
    EXPECT_EQ(daily_missions("w:2026-W51"), (Kinds{6, 7, 9}));
    EXPECT_EQ(daily_missions(""), (Kinds{8, 3, 7}));
    EXPECT_EQ(daily_missions("w"), (Kinds{7, 1, 9}));  // one byte: a daily period
    EXPECT_EQ(daily_missions("w:"), (Kinds{6, 9, 0}));

    for (int i = 0; i < 500; ++i) {
        for (const std::string prefix : {"d:", "w:"}) {
            const std::string period = prefix + std::to_string(i);
            const Kinds kinds = daily_missions(period);
            EXPECT_EQ(kinds, daily_missions(period)) << period;
            EXPECT_TRUE(kinds[0] != kinds[1] && kinds[1] != kinds[2] && kinds[0] != kinds[2]) << period;
            // At most one of the three kinds may lie below 5: {6, 1, 7} has one, {6, 7, 9} has
            // none.
            const auto low = std::count_if(kinds.begin(), kinds.end(), [](std::uint8_t k) { return k < 5; });
            EXPECT_LE(low, 1) << period;
            for (std::uint8_t k : kinds) EXPECT_LE(k, 9) << period;
            if (prefix == "w:") {
                EXPECT_EQ(kinds[0], 6) << period;
                EXPECT_NE(kinds[1], 6);
                EXPECT_NE(kinds[2], 6);
            }
        }
    }
}

TEST(Pass, LevelTagsAndModeKeys) {
    struct Case {
        std::string_view tag, kind;
        bool fits;
    };
    // Matching is exact: an unknown tag or a capital letter gives false, not an error.
    const Case cases[] = {
        {"labirinto", "arena", true},     {"labirinto", "br", true},
        {"criativo", "desafio", true},    {"equilibrado", "desafio", false},
        {"equilibrado", "br", true},      {"desequilibrado", "arena", true},
        {"bom_em_grupo", "arena", false}, {"bom_em_grupo", "desafio", true},
        {"sobrevivencia", "br", false},   {"labirinto", "campanha", false},
        {"Labirinto", "arena", false},    {"nada", "arena", false},
        {"rapido", "Arena", false},
    };
    for (const auto& c : cases) EXPECT_EQ(level_tag_fits(c.tag, c.kind), c.fits) << c.tag << " / " << c.kind;

    struct Key {
        std::string_view key;
        std::uint8_t mode;
    };
    // 254 answers for "campaign" and also for a key that is not recognized, so the result alone
    // cannot tell the two apart.
    const Key keys[] = {{"total", 255}, {"classic", 0},       {"deathmatch", 1}, {"gold", 2},
                        {"paint", 3},   {"battle_royale", 4}, {"campaign", 254}, {"Paint", 254},
                        {"", 254},      {"gold_rush", 254}};
    for (const auto& k : keys) EXPECT_EQ(mode_from_key(k.key), k.mode) << k.key;
}

TEST(Pass, SeasonDefinition) {
    EXPECT_FALSE(season_definition(1));
    EXPECT_FALSE(season_definition(3));
    const auto season = season_definition(2);
    ASSERT_TRUE(season);
    EXPECT_EQ(season->season, 2u);
    // The sizes are asserted, not merely expected, because the fixed indexes 9 and 24 below would
    // run past a shorter track.
    ASSERT_EQ(season->first.size(), 17u);
    ASSERT_EQ(season->second.size(), 25u);
    EXPECT_EQ(season->first.back().level, 50);
    EXPECT_EQ(season->second.back().level, 50);
    for (auto track : {season->first, season->second})
        for (std::size_t i = 1; i < track.size(); ++i) EXPECT_LT(track[i - 1].level, track[i].level);
    EXPECT_EQ(season->first[9].kind, RewardKind::Item);
    EXPECT_EQ(season->first[9].key, "vagalume");
    EXPECT_EQ(season->first[9].level, 30);
    EXPECT_EQ(season->second[0].key, "escafandro");
    EXPECT_EQ(season->second[24].key, "rei_kelmita");
    EXPECT_EQ(season->first[0].amount, 150u);
    EXPECT_EQ(season->second[3].kind, RewardKind::Diamonds);
    EXPECT_EQ(season->second[3].amount, 25u);
}

TEST(Pass, WeekNumbers) {
    struct Case {
        std::int64_t t, week, end;
    };
    // A week lasts 604800 seconds and week 0 starts at 356400, Monday 1970-01-05 03:00 UTC. The
    // end is the first second of the next week. The division must round down: time 0 gives -356400
    // / 604800, about -0.59, so week -1, where truncation would give 0.
    const Case cases[] = {
        {356400, 0, 961200},
        {356399, -1, 356400},
        {961199, 0, 961200},
        {961200, 1, 1566000},
        {0, -1, 356400},
        {-604800, -2, -248400},
        {1797465600, 2971, 1797822000},  // 2026-12-17 00:00 UTC, a Thursday
    };
    for (const auto& c : cases) {
        EXPECT_EQ(week_number(c.t), c.week) << c.t;
        EXPECT_EQ(week_end(c.t), c.end) << c.t;
    }
    // The ends of the range neither wrap nor crash.
    EXPECT_EQ(week_end(INT64_MAX), INT64_MAX);
    // Subtracting the 356400 offset from the smallest value would overflow, so only the sign of
    // the result is pinned here.
    EXPECT_LT(week_number(INT64_MIN), 0);
    EXPECT_LT(week_end(INT64_MIN), 0);
}

}  // namespace
}  // namespace kestrova::protocol
