// A page of a leaderboard and a player's profile.
#include "client/api/records_standings.hpp"

#include <gtest/gtest.h>

#include <string>

#include "client/api/read_support.hpp"

namespace kestrova::client::api {
namespace {

using protocol::BoardRow;
using protocol::Race;
using test::expect_refused;
using test::Members;
using test::object;
using test::Refusal;

// The end is an explicit null, which reads as no end. The same text is placed in pages, profiles
// and past seasons, so a change here reaches all of them.
const std::string kSeason = R"({"id": 4, "name": "Cobre", "starts_at": 1700000000, "ends_at": null})";
// Each member is a name with its raw JSON text, which is why the board's name carries its own
// quotes. The tests build variants through object(): its second argument replaces or adds members,
// its third leaves some out. The rows mix both forms, and the array row [22, "Bo", -4] stops
// before its clan.
const Members kPage = {
    {"board", R"("total")"}, {"season", kSeason}, {"page", "2"}, {"pages", "9"},
    {"rows", R"([{"position": 21, "nick": "Ana", "points": 300, "clan": {"icon": 1, "color": 2}}, [22, "Bo", -4]])"},
    {"me", R"({"position": 22, "nick": "Bo", "points": -4})"},
};
// The mode's row is in array form, and the position of 1 that the test expects is its third value.
// The clan is an array here and an object in kPage, so both forms of the emblem are read.
const Members kProfile = {
    {"nick", R"("Ana")"},
    {"season", kSeason},
    {"modes", R"([["paint", 5, 1, 9, 0, 0, 3, 2]])"},
    {"total", "40"},
    {"total_position", "7"},
    {"past", "[{\"season\": " + kSeason +
                 R"(, "boards": [{"board": "gold", "position": 3, "points": 90, "peak_points": 120}]}])"},
    {"stats", R"({"games": 10, "wins": 4, "kills": 30, "deaths": 12})"},
    {"clan", R"([5, 6])"},
    {"race", R"("esqueleto")"},
};

// Only the outcome is recorded: a body either reads or is refused in the given way. Values that
// matter are compared in the tests themselves.
struct RecordCase {
    const char* row;
    std::string body;
    std::optional<Refusal> refused;  // none: reads
};

// The reader is a template parameter, so the page and the profile, with their different result
// types, share one loop. Its checks on a successful read are EXPECTs, and a failing row does not
// hide the rows after it.
template <class Read>
void run_records(Read read, const std::vector<RecordCase>& cases) {
    for (const auto& c : cases) {
        auto r = read(c.body);
        if (c.refused) {
            expect_refused(r, *c.refused, c.row);
        } else {
            EXPECT_TRUE(r) << c.row << "\n  " << describe(r.error());
        }
    }
}

TEST(StandingsJson, ALeaderboardPage) {
    auto page = leaderboard_page_from_json(object(kPage));
    ASSERT_TRUE(page) << describe(page.error());
    EXPECT_EQ(page->board, "total");
    EXPECT_EQ(page->season.ends_at, std::nullopt);
    EXPECT_EQ(page->page, 2u);
    EXPECT_EQ(page->pages, 9u);
    // The row in object form and the row in array form end up as the same type. The clan left off
    // the second one reads as none, and negative points are kept.
    EXPECT_EQ(page->rows, (std::vector{BoardRow{21, "Ana", 300, protocol::ClanEmblem{1, 2}}, BoardRow{22, "Bo", -4, {}}}));
    EXPECT_EQ(page->me, (BoardRow{22, "Bo", -4, {}}));
    // A null and a missing member both mean that the player has no row on this board.
    EXPECT_EQ(leaderboard_page_from_json(object(kPage, {{"me", "null"}}))->me, std::nullopt);
    EXPECT_EQ(leaderboard_page_from_json(object(kPage, {}, {"me"}))->me, std::nullopt);
    // Page 0 is taken as it comes: the reader holds the number to its type and not to a first page
    // of 1.
    EXPECT_EQ(leaderboard_page_from_json(object(kPage, {{"page", "0"}}))->page, 0u);
    EXPECT_TRUE(leaderboard_page_from_json(object(kPage, {{"rows", "[]"}}))->rows.empty());

    // Puts one row in an otherwise good page, so a refusal can only come from that row.
    const auto with_row = [](std::string row) { return object(kPage, {{"rows", "[" + row + "]"}}); };
    // When several members are missing, the first in the record's order is reported: board, not
    // rows. An array may be shorter for one record and not for another. A row of three values
    // reads without its clan, but a page of five is refused with 6, so its last value has to be
    // written as null. A refused length is reported with the record's full count, such as 4 for a
    // row of two values.
    run_records(leaderboard_page_from_json,
        {
            {"no pages", object(kPage, {}, {"pages"}), Refusal{ReadErrorKind::MissingMember, "pages"}},
            {"no board nor rows", object(kPage, {}, {"board", "rows"}), Refusal{ReadErrorKind::MissingMember, "board"}},
            {"season null", object(kPage, {{"season", "null"}}), Refusal{ReadErrorKind::WrongType, "season"}},
            {"a row without clan", with_row(R"({"position": 1, "nick": "A", "points": 0})"), {}},
            {"a row whose clan is null", with_row(R"({"position": 1, "nick": "A", "points": 0, "clan": null})"), {}},
            {"a row of two values", with_row(R"([1, "A"])"), Refusal{ReadErrorKind::ArrayLength, "BoardRow", 4}},
            {"a negative position", with_row(R"({"position": -1, "nick": "A", "points": 0})"),
             Refusal{ReadErrorKind::OutOfRange, "position"}},
            {"an extra member deep down", with_row(R"({"position": 1, "nick": "A", "points": 0, "x": {"y": [1]}})"), {}},
            {"a page as six values", "[\"classic\", " + kSeason + ", 1, 1, [], null]", {}},
            {"a page as five values", "[\"classic\", " + kSeason + ", 1, 1, []]",
             Refusal{ReadErrorKind::ArrayLength, "LeaderboardPage", 6}},
            {"text after the page", object(kPage) + " {}", Refusal{ReadErrorKind::TrailingText}},
        });
}

TEST(StandingsJson, AProfile) {
    auto p = profile_from_json(object(kProfile));
    ASSERT_TRUE(p) << describe(p.error());
    EXPECT_EQ(p->nick, "Ana");
    ASSERT_EQ(p->modes.size(), 1u);
    EXPECT_EQ(p->modes[0].position, 1u);
    EXPECT_EQ(p->total_position, 7u);
    ASSERT_EQ(p->past.size(), 1u);
    // at(0) throws on an empty list, so a past season that lost its boards fails the test instead
    // of reading outside the list.
    EXPECT_EQ(p->past[0].boards.at(0).peak_points, 120);
    EXPECT_EQ(p->stats.kills, 30u);
    EXPECT_EQ(p->clan, (protocol::ClanEmblem{5, 6}));
    EXPECT_EQ(p->race, Race::Esqueleto);

    // The three members left out fall back in two ways: the race becomes Humano, the clan and the
    // position become none. A race given as null is not the same as a missing one and is refused
    // in the table below.
    const auto bare = profile_from_json(object(kProfile, {}, {"race", "clan", "total_position"}));
    ASSERT_TRUE(bare) << describe(bare.error());
    EXPECT_EQ(bare->race, Race::Humano);
    EXPECT_EQ(bare->clan, std::nullopt);
    EXPECT_EQ(bare->total_position, std::nullopt);

    // The array is left open so that the rows can close it after seven, eight or nine values. The
    // fifth value, null, is the total position.
    const std::string seven = "[\"Ana\", " + kSeason + R"(, [], 40, null, [], {"games": 0, "wins": 0, "kills": 0, "deaths": 0})";
    // In array form only the clan and the race, the last two of nine, may be left off. Seven
    // values read, while six stop before stats and are refused, and the refusal gives the full
    // length of 9 and not the least length of 7. Extra members are passed over in the profile and
    // inside stats alike. A null position reads, though a null race does not.
    run_records(profile_from_json,
        {
            {"race null", object(kProfile, {{"race", "null"}}), Refusal{ReadErrorKind::WrongType, "race"}},
            {"race unknown", object(kProfile, {{"race", R"("elfo")"}}), Refusal{ReadErrorKind::UnlistedValue, "race"}},
            {"no stats", object(kProfile, {}, {"stats"}), Refusal{ReadErrorKind::MissingMember, "stats"}},
            {"position null", object(kProfile, {{"total_position", "null"}}), {}},
            {"a past season without standings", object(kProfile, {{"past", "[{\"season\": " + kSeason + ", \"boards\": []}]"}}), {}},
            {"a past board of three values", object(kProfile, {{"past", "[[" + kSeason + R"(, [["gold", 3, 90]]]])"}}),
             Refusal{ReadErrorKind::ArrayLength, "PastBoard", 4}},
            {"extra members at every level",
             object(kProfile, {{"x", "[]"}, {"stats", R"({"games": 1, "wins": 0, "kills": 0, "deaths": 0, "y": {}})"}}), {}},
            {"seven values", seven + "]", {}},
            {"eight values", seven + ", null]", {}},
            {"nine values", seven + ", null, \"anao\"]", {}},
            {"six values", "[\"Ana\", " + kSeason + ", [], 40, null, []]", Refusal{ReadErrorKind::ArrayLength, "Profile", 9}},
            {"ending before the position", "[\"Ana\", " + kSeason + ", [], 40]", Refusal{ReadErrorKind::ArrayLength, "Profile", 9}},
        });
    // The table only shows that nine values read; this shows that the ninth really lands in race.
    EXPECT_EQ(profile_from_json(seven + ", null, \"anao\"]")->race, Race::Anao);
}

// These readers take a JsonRead by reference and not a body, so each text needs a named JsonRead
// of its own. The lists, the optional row and the single row are read here at the root, outside
// the records that normally hold them.
TEST(StandingsJson, ThePositionedReaders) {
    JsonRead rows(R"([[1, "A", 0], {"position": 2, "nick": "B", "points": 1, "clan": [1, 1]}])");
    EXPECT_EQ(board_row_list_from_json(rows)->size(), 2u);
    JsonRead no_row("null");
    EXPECT_EQ(*option_board_row_from_json(no_row), std::nullopt);
    JsonRead row(R"([3, "C", 5])");
    EXPECT_EQ(*board_row_from_json(row), (BoardRow{3, "C", 5, {}}));
    JsonRead boards(R"([["gold", 3, 90, 120]])");
    EXPECT_EQ(past_board_list_from_json(boards)->at(0).board, "gold");
    const std::string past_body = "[{\"season\": " + kSeason + ", \"boards\": []}]";
    JsonRead past(past_body);
    EXPECT_EQ(past_season_list_from_json(past)->at(0).season.id, 4);
    JsonRead not_a_list(R"({"position": 1})");
    expect_refused(board_row_list_from_json(not_a_list), {ReadErrorKind::WrongType}, "an object for the rows");
}

}  // namespace
}  // namespace kestrova::client::api
