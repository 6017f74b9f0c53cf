// The standings: pages of twenty, the caller's own row, the seasons in
// order, and profiles by nickname in any case with their past seasons.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/api/records_account.hpp"
#include "client/api/records_progress.hpp"
#include "client/api/records_standings.hpp"
#include "service_fixture.hpp"

namespace kestrova::webservice::testing {
namespace {

using nlohmann::json;
namespace api = client::api;

// n development accounts "Jog<i>" with i * 10 points on the board.
std::vector<DevAccount> players(WebService& s, int n, std::string_view board) {
    // The accounts are numbered from 1 and the vector from 0, so out[6] is "Jog7" with 70 points.
    // All points differ, which leaves no ties and makes every place predictable; the even-numbered
    // players are given a win.
    std::vector<DevAccount> out;
    for (int i = 1; i <= n; ++i) {
        out.push_back(*s.add_dev_account("Jog" + std::to_string(i)));
        s.record_ranked_result(out.back().id, board, i * 10, i % 2 == 0);
    }
    return out;
}

protocol::LeaderboardPage page(const ServiceFixture& f, const std::string& query,
                               const std::optional<std::string>& token = std::nullopt) {
    // The checks here are EXPECT because ASSERT cannot be used in a function that returns a value.
    // An unreadable answer becomes an empty page, so callers must check the row count before they
    // index.
    const Answer a = f.call("GET", "/api/leaderboard?" + query, {}, token);
    EXPECT_EQ(a.status, 200) << query << ": " << a.body;
    auto p = api::leaderboard_page_from_json(a.body);
    EXPECT_TRUE(p) << a.body;
    return p ? *p : protocol::LeaderboardPage{};
}

TEST(Standings, PagesOfTwentyInOrderOfPointsWithTheCallersRow) {
    ServiceFixture f;
    const auto jog = players(*f.service, 45, "classic");
    // Jog7 is chosen for standing outside the first page: 38 players have more than 70 points, so
    // the place is 39. The caller's row must therefore be found apart from the rows of the page.
    const std::string jog7 = jog[6].token;

    const auto first = page(f, "board=classic&page=1", jog7);
    EXPECT_EQ(first.board, "classic");
    EXPECT_EQ(first.page, 1u);
    // 45 players in pages of twenty make two full pages and one of five.
    EXPECT_EQ(first.pages, 3u);
    ASSERT_EQ(first.rows.size(), 20u);
    EXPECT_EQ(first.rows[0].nick, "Jog45");
    EXPECT_EQ(first.rows[0].points, 450);
    EXPECT_EQ(first.rows[0].position, 1u);
    EXPECT_EQ(first.rows[19].position, 20u);
    ASSERT_TRUE(first.me);
    EXPECT_EQ(first.me->nick, "Jog7");
    EXPECT_EQ(first.me->position, 39u);
    EXPECT_EQ(first.me->points, 70);

    struct Case {
        const char* query;
        std::uint32_t page;
        std::size_t rows;
        const char* top;
    };
    // With n players numbered by points, place p belongs to Jog(46 - p): page 2 opens at place 21
    // with Jog25, and page 3 at place 41 with Jog5. Page 0 is raised to 1 and a page past the end
    // lowered to the last, while an empty board still answers as page 1 with no rows.
    const Case cases[] = {
        {"board=classic&page=3", 3, 5, "Jog5"},
        {"board=classic&page=9", 3, 5, "Jog5"},  // past the last: the last
        {"board=classic&page=0", 1, 20, "Jog45"},
        {"board=total&page=2", 2, 20, "Jog25"},  // one board's points are the total
        {"board=gold&page=1", 1, 0, nullptr},    // nobody played gold
        {"board=campaign&page=1", 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        const auto p = page(f, c.query);
        EXPECT_EQ(p.page, c.page) << c.query;
        ASSERT_EQ(p.rows.size(), c.rows) << c.query;
        // An empty board has no first row to look at, which the null name marks.
        if (c.top) {
            EXPECT_EQ(p.rows[0].nick, c.top) << c.query;
        }
        EXPECT_FALSE(p.me) << c.query << ": no token, no own row";
    }
    EXPECT_EQ(page(f, "board=classic&page=1&season=1").rows.size(), 20u) << "the running season by number";
    // An unknown board, a page that is no number, a missing board and a negative page are refused
    // outright; of the numbers below 1, zero alone was corrected above.
    for (const char* bad : {"board=gold_rush&page=1", "board=classic&page=x", "page=1", "board=classic&page=-1"})
        EXPECT_EQ(f.call("GET", std::string("/api/leaderboard?") + bad).status, 400) << bad;
    // Season 9 is well formed but does not exist, so the answer is not_found and not a bad
    // request.
    EXPECT_EQ(error_of(f.call("GET", "/api/leaderboard?board=classic&page=1&season=9").body), "not_found");
}

TEST(Standings, ARankedResultCountsPointsGamesAndWinsOnItsBoardAndTheTotal) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    f.service->record_ranked_result(ana.id, "paint", 40, true);
    // The number passed is the player's new standing on the board, not an amount to add: after 40
    // and then 25 the points are 25, while the peak keeps the 40.
    f.service->record_ranked_result(ana.id, "paint", 25, false);
    f.service->record_ranked_result(ana.id, "deathmatch", 30, true);
    auto account = f.call("GET", "/api/me", {}, ana.token);
    auto me = api::account_from_json(account.body);
    ASSERT_TRUE(me) << account.body;
    // The modes come in a fixed order whatever was played, so the place in the list can be relied
    // on; the name is checked first to catch a change of order.
    const auto& paint = me->modes[3];
    EXPECT_EQ(paint.mode, "paint");
    EXPECT_EQ(paint.points, 25);
    EXPECT_EQ(paint.peak_points, 40);
    EXPECT_EQ(paint.games, 2u);
    EXPECT_EQ(paint.wins, 1u);
    EXPECT_EQ(paint.position, 1u);
    EXPECT_FALSE(me->modes[0].position) << "no game, no place";
    // The total adds the present points of the boards, 25 + 30 = 55, not their peaks, which would
    // give 70.
    EXPECT_EQ(me->total, 55);
    EXPECT_EQ(me->total_position, 1u);
    // This is the best reached on a single board. The total of 55 is higher and must not be taken
    // for it.
    EXPECT_EQ(me->all_time_peak, 40);
}

TEST(Standings, SeasonsComeCurrentFirstThenEndedNewestFirst) {
    ServiceFixture f;
    f.service->seed_demo(30);
    const Answer a = f.call("GET", "/api/seasons");
    auto seasons = api::season_list_body_from_json(a.body);
    ASSERT_TRUE(seasons) << a.body;
    ASSERT_EQ(seasons->size(), 3u);
    EXPECT_EQ((*seasons)[0].name, "Temporada 3");
    EXPECT_EQ((*seasons)[1].name, "Temporada 2");
    EXPECT_EQ((*seasons)[2].name, "Temporada 1");
    // The clock stands at kStart, so the first season must end after it and the second must be
    // over by then.
    EXPECT_GT(*(*seasons)[0].ends_at, kStart);
    EXPECT_LE(*(*seasons)[1].ends_at, kStart);

    const auto podium = page(f, "board=total&page=1");
    EXPECT_EQ(podium.season.name, "Temporada 3");
    EXPECT_GE(podium.rows.size(), 3u);
    // The season is asked for by the id from the list, not by its place there, because the list
    // runs from newest to oldest.
    const auto past = page(f, "board=classic&page=1&season=" + std::to_string((*seasons)[2].id));
    EXPECT_EQ(past.season.name, "Temporada 1");
    EXPECT_FALSE(past.rows.empty());
    // Seeding again must find its seasons already there and add none.
    f.service->seed_demo(30);
    EXPECT_EQ(api::season_list_body_from_json(f.call("GET", "/api/seasons").body)->size(), 3u) << "seeded once";
}

TEST(Standings, AProfileIsFoundByNicknameInAnyCaseWithItsPastSeasons) {
    ServiceFixture f;
    f.service->seed_demo(40);
    // A demo player with results in an ended season.
    std::optional<protocol::Profile> found;
    // Which demo players have a past is not assumed: the rows are tried from the top until one has
    // it. Every profile met on the way is also compared with its row, so the board and the profile
    // must agree on points and place.
    for (const auto& row : page(f, "board=total&page=1").rows) {
        std::string lower = row.nick;
        // The cast to unsigned char is needed because std::tolower is undefined for a negative
        // char, which a byte of an accented letter can be.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const Answer a = f.call("GET", "/api/profile/" + lower);
        ASSERT_EQ(a.status, 200) << lower;
        auto p = api::profile_from_json(a.body);
        ASSERT_TRUE(p) << a.body;
        // The profile gives the nickname as its owner wrote it, not as it was typed in the
        // request.
        EXPECT_EQ(p->nick, row.nick);
        EXPECT_EQ(p->total, row.points);
        EXPECT_EQ(p->total_position, row.position);
        if (!p->past.empty()) {
            found = *p;
            break;
        }
    }
    ASSERT_TRUE(found) << "some demo player played an earlier season";
    EXPECT_EQ(found->modes.size(), 5u);
    EXPECT_GT(found->stats.games, 0u);
    // Neighbours are compared from the second entry on, so a single past season passes. The order
    // rests on newer seasons having greater ids.
    for (std::size_t i = 1; i < found->past.size(); ++i)
        EXPECT_GT(found->past[i - 1].season.id, found->past[i].season.id) << "newest first";
    for (const auto& b : found->past[0].boards) EXPECT_GE(b.peak_points, b.points) << b.board;

    // The nickname has an é, sent as its two UTF-8 bytes in percent form, and an unknown player
    // must still get the ordinary not_found.
    EXPECT_EQ(error_of(f.call("GET", "/api/profile/Ningu%C3%A9m").body), "not_found");
}

}  // namespace
}  // namespace kestrova::webservice::testing
