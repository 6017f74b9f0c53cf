// The online menus' road to the web service, in a bare App: the Ranking
// entry opens the leaderboard and asks for the seasons and page 1, the
// answers come back a frame later and land in the board's state, the
// selectors ask again, and a failure becomes the status line.

#include "client/online/online_menu.hpp"

#include <gtest/gtest.h>

#include "client/api/transport/api.hpp"
#include "client/comp/comp.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::online_menu {
namespace {

// Positions count on from twenty rows a page, whatever `rows` is, so the first row tells which
// page landed: page 2 starts at (2 - 1) * 20 + 0 + 1 = 21. Pages count from 1; page 0 would wrap
// in the unsigned subtraction.
protocol::LeaderboardPage board_page(std::uint32_t page, std::uint32_t pages, std::size_t rows) {
    protocol::LeaderboardPage p;
    p.page = page;
    p.pages = pages;
    p.season.name = "Temporada 3";
    for (std::size_t i = 0; i < rows; ++i)
        p.rows.push_back({static_cast<std::uint32_t>((page - 1) * 20 + i + 1), "p" + std::to_string(i), 100, std::nullopt});
    return p;
}

// An App whose web service is answered by a hook in the test. The hook keeps a pointer to this
// object, so a Road has to stay where it was built; copied or moved, its requests would still go
// to the old one's `asked`.
struct Road {
    engine::App app;
    std::vector<api::ApiRequest> asked;
    // Empty, the board's requests get a page; once set, each later one fails with this value. The
    // seasons are answered either way.
    std::optional<api::ApiFailure> fail_board;

    Road() {
        app.insert_resource(settings::default_settings());
        app.init_resource<menu::MenuState>();
        app.add_plugin(api::plugin);
        app.add_plugin(plugin);
        app.world().resource_mut<api::Api>()->answer_hook = [this](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
            asked.push_back(r);
            // The seasons are told apart first because the `std::get` below throws on any other
            // kind: a request that is neither seasons nor leaderboard ends the test there.
            if (api::api_kind(r) == api::GetSeasons::kind) {
                std::vector<protocol::SeasonInfo> s{{3, "Temporada 3", 0, std::nullopt}, {2, "Temporada 2", 0, 5},
                                                    {1, "Temporada 1", 0, 4}};
                return api::ApiResult{api::ApiReply{api::reply::Seasons{s}}};
            }
            if (fail_board) return api::ApiResult{Err(*fail_board)};
            const auto& q = std::get<api::GetLeaderboard>(r);
            // The page asked for is echoed back out of a fixed three, so page 3 is the last one
            // for the selectors.
            return api::ApiResult{api::ApiReply{api::reply::Leaderboard{board_page(q.page, 3, 20)}}};
        };
    }
    engine::World& world() { return app.world(); }
    const comp::BoardUi& board() { return world().resource<OnlineUi>().board; }
    // Calls the action registered for the kind straight from the hooks, so the result is the
    // action's own answer. For an AccountRow the tag picks the selector: here 13 steps the mode
    // chips, 14 the season and 18 the page.
    bool run(menu::EntryKind kind, int step, bool confirm, std::uint64_t tag = 0) {
        const auto action = world().resource<menu::Hooks>().actions[static_cast<std::size_t>(kind)];
        EXPECT_TRUE(action);
        menu::MenuEntry entry;
        entry.kind = kind;
        entry.row.tag = tag;
        return action(world(), entry, step, confirm);
    }
    void frames(int n = 2) {
        for (int i = 0; i < n; ++i) app.update();
    }
    // Searched from the newest back, since seasons requests share the list. With none found the
    // failure is only recorded and a default request returned, so the caller's comparison still
    // runs.
    api::GetLeaderboard last_board_request() {
        for (auto it = asked.rbegin(); it != asked.rend(); ++it)
            if (const auto* g = std::get_if<api::GetLeaderboard>(&*it)) return *g;
        ADD_FAILURE() << "no leaderboard request";
        return {};
    }
};

TEST(OnlineRoad, TheRankingEntryOpensTheBoardAndItsAnswersLandAFrameLater) {
    Road r;
    EXPECT_FALSE(r.run(menu::EntryKind::Leaderboard, 0, false)) << "only a confirm opens it";
    ASSERT_TRUE(r.run(menu::EntryKind::Leaderboard, 0, true));
    EXPECT_EQ(r.world().resource<menu::MenuState>().page, menu::MenuPage::Leaderboard);
    // Both requests are recorded before any frame has run: the hook is called while the request is
    // submitted, and only its answer waits.
    ASSERT_EQ(r.asked.size(), 2u);
    EXPECT_EQ(api::api_kind(r.asked[0]), api::GetSeasons::kind);
    EXPECT_EQ(r.last_board_request(), (api::GetLeaderboard{std::nullopt, 1, std::nullopt}));
    EXPECT_TRUE(r.board().loading) << "nothing is applied during the submission";
    r.frames();
    EXPECT_FALSE(r.board().loading);
    ASSERT_TRUE(r.board().data);
    EXPECT_EQ(r.board().data->rows.size(), 20u);
    EXPECT_EQ(r.board().top.size(), 3u);
    EXPECT_EQ(r.board().seasons.size(), 3u);

    // Right on the chips: Classic, page 1 again.
    EXPECT_TRUE(r.run(menu::EntryKind::AccountRow, +1, false, 13));
    EXPECT_EQ(r.last_board_request(), (api::GetLeaderboard{core::Mode::Classic, 1, std::nullopt}));
    r.frames();
    // A season step left from the current one: the oldest, by its id.
    EXPECT_TRUE(r.run(menu::EntryKind::AccountRow, -1, false, 14));
    EXPECT_EQ(r.last_board_request(), (api::GetLeaderboard{core::Mode::Classic, 1, 1}));
    r.frames();
    // Page right twice, then nothing past the last.
    EXPECT_TRUE(r.run(menu::EntryKind::AccountRow, +1, false, 18));
    r.frames();
    EXPECT_EQ(r.board().data->rows.front().position, 21u);
    EXPECT_EQ(r.board().top.front().position, 1u) << "the podium keeps page 1's three";
    EXPECT_TRUE(r.run(menu::EntryKind::AccountRow, +1, false, 18));
    r.frames();
    // Counted once page 3 of 3 has landed, so the next step right is the one past the end.
    const std::size_t sent = r.asked.size();
    EXPECT_FALSE(r.run(menu::EntryKind::AccountRow, +1, false, 18));
    EXPECT_EQ(r.asked.size(), sent) << "right on the last page sends nothing";

    // Opened again: page 1 of the current season, the seasons not asked again.
    r.run(menu::EntryKind::Leaderboard, 0, true);
    // One more request and not two: the board's page alone.
    EXPECT_EQ(r.asked.size(), sent + 1);
    EXPECT_EQ(r.last_board_request(), (api::GetLeaderboard{core::Mode::Classic, 1, std::nullopt}));
    // Two openings leave two entries, as opening the board from the board also adds one.
    EXPECT_EQ(r.world().resource<menu::MenuState>().back.size(), 2u);
}

TEST(OnlineRoad, AFailedPageBecomesTheStatusLineInTheSettingsLanguage) {
    struct Case {
        api::ApiFailure failure;
        Lang lang;
        const char* text;
    };
    // Each case pairs another failure with another language, so the text has to follow both. An
    // Http failure carries its code into the line, even 200.
    const Case cases[] = {
        {api::failure::Http{503}, Lang::Pt, "Resposta inesperada do servidor (503)"},
        {api::failure::Http{200}, Lang::En, "Unexpected server response (200)"},
        {api::failure::Network{}, Lang::Es, "Sin conexión con el servidor"},
    };
    for (const Case& c : cases) {
        Road r;
        r.world().resource_mut<settings::Settings>()->lang = c.lang;
        r.run(menu::EntryKind::Leaderboard, 0, true);
        r.frames();
        // Set only after a good first load has landed, so that there is a podium and a page 1 for
        // the failed request to leave alone.
        r.fail_board = c.failure;
        r.run(menu::EntryKind::AccountRow, +1, false, 18);
        r.frames();
        const auto& status = r.world().resource<OnlineUi>().status;
        ASSERT_TRUE(status);
        EXPECT_EQ(status->text, c.text);
        EXPECT_TRUE(status->error);
        EXPECT_FALSE(r.board().loading);
        EXPECT_EQ(r.board().top.size(), 3u) << "the podium keeps its rows";
        EXPECT_EQ(r.board().data->page, 1u) << "the page held stays";
    }
}

}  // namespace
}  // namespace kestrova::client::online_menu
