// The leaderboard's rules: the page asked for, answers landing (stale ones
// dropped, the page clamped, page 1's top kept), and the three selectors.

#include "client/comp/board.hpp"

#include <gtest/gtest.h>

namespace kestrova::client::comp {
namespace {

protocol::BoardRow row(std::uint32_t position, const char* nick) {
    protocol::BoardRow r;
    r.position = position;
    r.nick = nick;
    // Points fall as the position grows: first place has 1999, second 1998.
    r.points = static_cast<std::int32_t>(2000 - position);
    return r;
}

protocol::LeaderboardPage page(std::uint32_t number, std::uint32_t pages, std::size_t rows) {
    protocol::LeaderboardPage p;
    p.page = number;
    p.pages = pages;
    // Positions run on across pages of 20, so page 2 starts at (2 - 1) * 20 + 1 = 21. The number
    // must be at least 1, since 0 would wrap around in unsigned arithmetic.
    for (std::size_t i = 0; i < rows; ++i) p.rows.push_back(row(static_cast<std::uint32_t>((number - 1) * 20 + i + 1), "p"));
    return p;
}

api::ApiResult answer(protocol::LeaderboardPage p) { return api::ApiResult{api::ApiReply{api::reply::Leaderboard{std::move(p)}}}; }

std::vector<protocol::SeasonInfo> seasons(int n) {
    std::vector<protocol::SeasonInfo> out;
    // Ids count down from 30 with the newest first, so seasons(3) holds 30, 29 and 28. Index and
    // id differ on purpose: sending the index by mistake would show.
    for (int i = 0; i < n; ++i) out.push_back({30 - i, "Temporada " + std::to_string(3 - i), 0, std::nullopt});
    return out;
}

TEST(BoardRequest, TheBoardPageAndAPastSeasonById) {
    struct Case {
        std::uint8_t board;
        // An index into the held list, not an id: index 2 of three seasons is id 28.
        std::uint32_t season;
        int seasons_held;
        std::optional<core::Mode> mode;
        std::optional<std::int32_t> season_id;
    };
    const Case cases[] = {
        {kOverallBoard, 0, 3, std::nullopt, std::nullopt},
        {0, 0, 3, core::Mode::Classic, std::nullopt},         // the current season goes as none
        {4, 2, 3, core::Mode::BattleRoyale, 28},
        {2, 1, 3, core::Mode::GoldRush, 29},
        {kOverallBoard, 3, 3, std::nullopt, std::nullopt},    // past the list: the current one
        {kOverallBoard, 1, 0, std::nullopt, std::nullopt},    // no list yet
    };
    for (const Case& c : cases) {
        BoardUi b;
        b.board = c.board;
        b.season = c.season;
        b.page = 7;
        b.seasons = seasons(c.seasons_held);
        const api::GetLeaderboard r = board_page_request(b);
        EXPECT_EQ(r.board, c.mode) << int(c.board);
        EXPECT_EQ(r.season, c.season_id) << c.season;
        // The page goes out as it is held; clamping waits for the answer, which tells how many
        // pages there are.
        EXPECT_EQ(r.page, 7u);
    }
}

TEST(BoardAnswer, ThePageIsClampedAndPageOnesTopIsKept) {
    struct Case {
        std::uint32_t page, pages;
        std::uint32_t kept_page;
    };
    // Page 9 of 4 becomes 4 and page 0 becomes 1. With 0 pages the board still counts as having
    // one, so page 3 of 0 also ends at 1.
    const Case cases[] = {{0, 4, 1}, {9, 4, 4}, {3, 0, 1}, {0, 0, 1}, {2, 3, 2}};
    for (const Case& c : cases) {
        BoardUi b;
        board_page_sent(b, 5);
        // False here means there is no failure to report, not that the answer was dropped.
        EXPECT_FALSE(apply_board_answer(b, 5, answer(page(c.page == 0 ? 1 : c.page, c.pages, 2))));
        b.data.reset();
        board_page_sent(b, 6);
        auto p = page(1, c.pages, 2);
        // Set afterwards because the helper can't build rows for page 0.
        p.page = c.page;
        EXPECT_FALSE(apply_board_answer(b, 6, answer(p)));
        EXPECT_EQ(b.page, c.kept_page) << c.page << " of " << c.pages;
        EXPECT_FALSE(b.loading);
        // The data keeps the page number the service sent, even 0 or 9; the clamped one lives in
        // the board's own page.
        EXPECT_EQ(b.data, p);
    }

    BoardUi b;
    board_page_sent(b, 1);
    apply_board_answer(b, 1, answer(page(1, 3, 20)));
    // The podium is the first three of the twenty rows.
    ASSERT_EQ(b.top.size(), 3u);
    EXPECT_EQ(b.top[2].position, 3u);
    board_page_sent(b, 2);
    apply_board_answer(b, 2, answer(page(2, 3, 20)));
    EXPECT_EQ(b.top.size(), 3u) << "page 2 keeps page 1's top";
    EXPECT_EQ(b.top[0].position, 1u);
    EXPECT_EQ(b.data->rows[0].position, 21u);

    BoardUi two;
    board_page_sent(two, 1);
    apply_board_answer(two, 1, answer(page(1, 1, 2)));
    EXPECT_EQ(two.top.size(), 2u) << "fewer than three rows: all of them";
}

TEST(BoardAnswer, AStaleAnswerChangesNothingAndAFailureEndsTheLoading) {
    BoardUi b;
    board_page_sent(b, 8);
    // Copied after the request was noted, so it includes the loading state that a stale answer
    // must leave alone.
    const BoardUi before = b;
    EXPECT_FALSE(apply_board_answer(b, 7, answer(page(1, 3, 20))));
    // The id is checked before the result is looked at: a failure of request 7 is not reported
    // while 8 is awaited.
    EXPECT_FALSE(apply_board_answer(b, 7, api::ApiResult{Err(api::ApiFailure{api::failure::Network{}})}));
    EXPECT_EQ(b, before);

    b.top = {row(1, "a")};
    // A failure of the awaited request is handed back, so the caller can show it.
    const auto failure = apply_board_answer(b, 8, api::ApiResult{Err(api::ApiFailure{api::failure::Http{503}})});
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, api::ApiFailure{api::failure::Http{503}});
    EXPECT_FALSE(b.loading);
    EXPECT_TRUE(b.failed);
    EXPECT_EQ(b.top.size(), 1u) << "the podium keeps its rows";
    board_page_sent(b, 9);
    EXPECT_FALSE(b.failed) << "asking again is loading, not failed";
    apply_board_answer(b, 9, answer(page(1, 3, 20)));
    EXPECT_FALSE(b.failed);
}

TEST(BoardSteps, BoardsCycleSeasonsWrapAndPagesStopAtTheirEnds) {
    BoardUi b;
    b.page = 3;
    b.top = {row(1, "a")};
    // The page and the podium belong to the board being left, so both are dropped with it.
    EXPECT_TRUE(step_board(b, +1));
    EXPECT_EQ(b.board, 0) << "right of Total: Classic";
    EXPECT_EQ(b.page, 1u);
    EXPECT_TRUE(b.top.empty());
    b.board = kOverallBoard;
    step_board(b, -1);
    EXPECT_EQ(b.board, 4) << "left of Total: Battle Royale";
    step_board(b, +1);
    EXPECT_EQ(b.board, kOverallBoard);
    // From Total the steps go to 0, 1, 2, so three to the right ends on board 2.
    step_board(b, 3);
    EXPECT_EQ(b.board, 2) << "a chip three to the right";

    BoardUi s;
    s.seasons = seasons(1);
    EXPECT_FALSE(step_season(s, -1)) << "one season: nothing";
    s.seasons = seasons(3);
    s.page = 2;
    // Left of the current season wraps to the oldest one held: index 0 becomes 2, which is id 28.
    // One step right then wraps back to 0.
    EXPECT_TRUE(step_season(s, -1));
    EXPECT_EQ(s.season, 2u);
    EXPECT_EQ(s.page, 1u);
    EXPECT_EQ(board_page_request(s).season, 28);
    step_season(s, +1);
    EXPECT_EQ(s.season, 0u);
    EXPECT_EQ(board_page_request(s).season, std::nullopt);

    BoardUi p;
    // Without data the last page is taken as 1, so there is nowhere to step.
    EXPECT_FALSE(step_page(p, +1)) << "nothing held: one page";
    p.data = page(1, 3, 20);
    EXPECT_TRUE(step_page(p, +1));
    EXPECT_EQ(p.page, 2u);
    p.page = 3;
    EXPECT_FALSE(step_page(p, +1)) << "right on the last page";
    EXPECT_EQ(p.page, 3u);
    p.page = 1;
    EXPECT_FALSE(step_page(p, -1));
    // An empty board reports 0 pages, yet its last page stays 1, which keeps page 1 a valid place
    // to be.
    p.data->pages = 0;
    EXPECT_EQ(board_last_page(p), 1u);
}

TEST(BoardReset, OpeningThePageGoesBackToPageOneOfTheCurrentSeasonAndKeepsTheBoardAndSeasons) {
    BoardUi b;
    // The values set here differ from a fresh board's, so what the reset clears and what it keeps
    // can both be seen.
    b.board = 3;
    b.season = 2;
    b.page = 4;
    b.seasons = seasons(3);
    b.data = page(4, 5, 20);
    b.top = {row(1, "a")};
    reset_board(b);
    EXPECT_EQ(b.board, 3);
    EXPECT_EQ(b.season, 0u);
    EXPECT_EQ(b.page, 1u);
    EXPECT_FALSE(b.data);
    EXPECT_TRUE(b.top.empty());
    EXPECT_EQ(b.seasons.size(), 3u);
}

}  // namespace
}  // namespace kestrova::client::comp
