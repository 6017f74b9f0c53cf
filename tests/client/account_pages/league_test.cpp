// The ranked ladder's arithmetic and tables.

#include "client/account_pages/league.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "protocol/pass.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::account_pages {
namespace {

// A league spans 300 points in three divisions of 100, up to 1800, where the division becomes 0
// and nothing is missing. So 1250 is league 4, division 1, with 1500 - 1250 = 250 to go. Negative
// points count as zero.
TEST(League, PointsGiveLeagueDivisionAndWhatIsMissing) {
    struct Case {
        std::int32_t points;
        LeaguePlace place;
        std::optional<std::int32_t> missing;
    };
    const Case cases[] = {
        {-5, {0, 1}, 300},   {0, {0, 1}, 300},    {99, {0, 1}, 201},  {100, {0, 2}, 200},
        {299, {0, 3}, 1},    {300, {1, 1}, 300},  {1250, {4, 1}, 250}, {1799, {5, 3}, 1},
        {1800, {6, 0}, std::nullopt},             {5000, {6, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(league_of_points(c.points), c.place) << c.points;
        EXPECT_EQ(points_to_next_league(c.points), c.missing) << c.points;
    }
}

TEST(League, GateOnlyInCopperIronOrSilverAndTheShield) {
    struct Case {
        std::int32_t floor;
        std::optional<std::uint8_t> gate;
    };
    // The floor is mapped to the league it lies in and need not be a league's first point: 899 is
    // still league 2. Only leagues 1 to 3, floors 300 to 1199, give a gate.
    const Case cases[] = {{-300, {}}, {0, {}}, {250, {}}, {300, 1}, {899, 2}, {1199, 3}, {1200, {}}, {4000, {}}};
    for (const Case& c : cases) EXPECT_EQ(gate_league(c.floor), c.gate) << c.floor;
    EXPECT_FALSE(shielded(0));
    EXPECT_TRUE(shielded(255));
}

TEST(League, TablesAndTheColourOfARating) {
    EXPECT_EQ(league_info(0).name.pt, "Cascalho");
    EXPECT_EQ(league_info(6).name.en, "Black Diamond");
    // Index 200 is held to the last league, 6, whose emblem is 2395 + 6.
    EXPECT_EQ(league_info(200).emblem, 2401u) << "past the top is the top";
    for (std::uint8_t l = 0; l < kLeagueCount; ++l) EXPECT_EQ(league_info(l).emblem, 2395u + l);

    protocol::ModeRating r;
    r.points = 1300;
    // The points alone would give a league colour; zero games override them until one has been
    // played.
    EXPECT_EQ(league_colour(&r), kNeutralLeagueColour) << "no games yet";
    r.games = 1;
    EXPECT_EQ(league_colour(&r), (Srgb{1.0f, 0.82f, 0.30f}));
    EXPECT_EQ(league_colour(nullptr), kNeutralLeagueColour);

    EXPECT_EQ(league_mode_of_key("gold"), 2);
    EXPECT_EQ(league_mode_of_key("battle_royale"), 4);
    EXPECT_EQ(league_mode_of_key("Gold"), std::nullopt) << "matched exactly";
    EXPECT_EQ(league_mode_of_key("campaign"), std::nullopt);
    EXPECT_EQ(league_modes()[2].name.es, "Fiebre del oro");
    EXPECT_EQ(league_modes()[4].icon, 2487u);
}

// Ratings without games are passed over, and the highest points win. The key is checked only on
// the winner: an unknown key at the top gives no result rather than the runner-up. "campaign" is
// accepted here although it has no entry among the league modes.
TEST(League, TheBestRating) {
    const auto rating = [](const char* mode, std::int32_t points, std::uint32_t games) {
        protocol::ModeRating r;
        r.mode = mode;
        r.points = points;
        r.games = games;
        return r;
    };
    struct Case {
        std::vector<protocol::ModeRating> list;
        int best;  // index, or -1 for none
    };
    const Case cases[] = {
        {{}, -1},
        {{rating("classic", 900, 0), rating("gold", 100, 0)}, -1},
        {{rating("classic", 400, 3), rating("gold", 700, 0), rating("paint", 200, 1)}, 0},
        {{rating("classic", 400, 3), rating("paint", 400, 1)}, 1},   // a tie goes to the last
        {{rating("campaign", 600, 2), rating("paint", 400, 1)}, 0},
        {{rating("classic", 400, 3), rating("Classic", 900, 1)}, -1},  // unknown best key
        {{rating("ranked_2v2", 900, 1), rating("gold", 100, 1)}, -1},
    };
    for (const Case& c : cases) {
        const protocol::ModeRating* best = best_rating(c.list);
        // The subtraction works because the result points into the given list, not at a copy.
        EXPECT_EQ(best ? best - c.list.data() : -1, c.best) << c.list.size();
    }
    EXPECT_EQ(protocol::mode_from_rating_key("battle_royale"), 4);
    EXPECT_EQ(protocol::mode_from_rating_key("campaign"), 5);
    // 255 is the answer for a key that names no mode, the empty key included.
    EXPECT_EQ(protocol::mode_from_rating_key("total"), 255);
    EXPECT_EQ(protocol::mode_from_rating_key(""), 255);
}

}  // namespace
}  // namespace kestrova::client::account_pages
