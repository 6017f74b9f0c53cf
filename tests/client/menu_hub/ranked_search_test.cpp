// The ranked search page: the modes searched with the player's league in
// each, the waiting time and the queue, the found match, and its Cancel.
#include "client/menu_hub/ranked_search.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/menu/account_rows.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/layout.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/ui/text.hpp"
#include "client/ui/widget_test_support.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::menu_hub {
namespace {

// Checks the ranked search page at two levels: first the plain functions that give the waiting
// time, queue text, mode names and searched modes, then whole pages built in a widget world and
// read back as texts. The page tests fill the fixture's online and net state, build the page from
// it, and look for exact strings in the tree just built. State carries over between builds within
// one test, so later pages show what earlier steps set.
protocol::ModeRating standing(const char* mode, std::int32_t points, std::uint32_t games = 1) {
    protocol::ModeRating r;
    r.mode = mode;
    r.points = points;
    r.games = games;
    return r;
}

TEST(RankedSearchWords, WaitingTimeAndQueue) {
    online_menu::OnlineUi ui;
    net::Net net;
    EXPECT_EQ(search_wait_secs(ui, net, 100), 0u) << "no queue entry";
    ui.queued_modes = std::vector<std::uint8_t>{0};
    ui.queued_at = 40;
    // The wait is now minus queued_at in whole seconds: 100.9 - 40 = 60.9, cut to 60.
    EXPECT_EQ(search_wait_secs(ui, net, 100.9), 60u);
    EXPECT_EQ(search_wait_secs(ui, net, 30), 0u) << "a start in the future";
    // The local count here would be 100 - 40 = 60, so the status's 75 wins; its third value is the
    // number of people waiting.
    net.queue_status = protocol::QueueStatus{{core::Mode::Classic}, 75, 3};
    EXPECT_EQ(search_wait_secs(ui, net, 100), 75u) << "the server's count when larger";
    for (const auto& [lang, n, want] :
         {std::tuple{Lang::Pt, 1u, "1 pessoa na fila"}, {Lang::En, 1u, "1 person in the queue"},
          {Lang::Es, 1u, "1 persona en la cola"}, {Lang::Pt, 0u, "0 pessoas na fila"}, {Lang::En, 12u, "12 people in the queue"}})
        EXPECT_EQ(queue_count_text(lang, n), want);
    EXPECT_EQ(search_mode_name(Lang::Es, 1), "A muerte");
    EXPECT_EQ(search_mode_name(Lang::En, 9), "Campaign");
    ui.queued_modes.reset();
    ui.ranked_modes = {2, 4};
    EXPECT_EQ(searched_modes(ui), (std::vector<std::uint8_t>{2, 4})) << "the last search's without an entry";
}

// The build gets pointers to these members, so a change to online, net or entries shows only after
// page() runs again. The rows are filled once, in the constructor.
struct SearchPage : widget_test::WidgetWorld {
    online_menu::OnlineUi online;
    net::Net net;
    std::vector<menu::MenuEntry> entries;
    engine::Entity root{};
    SearchPage() { menu::ranked_search_rows(entries, {}); }
    void page(Lang lang = Lang::En) {
        menu::PageBuild b;
        b.page = menu::MenuPage::RankedSearch;
        b.entries = &entries;
        b.lang = lang;
        b.net = &net;
        b.online = &online;
        b.assets = &assets;
        b.width = 480;
        b.height = 270;
        // The layout takes the same 480 by 270 as the build's width and height; change them
        // together.
        b.ranked = menu::ranked_page_layout(480, 270, false);
        root = build([&](engine::ChildSpawner& p) { build_ranked_search_page(p, b); });
    }
    // Compares whole texts, so a longer label that merely contains the words does not count. Only
    // the tree of the latest page() is read.
    bool shows(const std::string& t) const {
        const auto list = texts(root);
        return std::find(list.begin(), list.end(), t) != list.end();
    }
};

TEST_F(SearchPage, SearchingShowsTheModesAndTheirLeagues) {
    online.queued_modes = std::vector<std::uint8_t>{0, 1, 2, 3};
    page();
    for (const char* t : {"Looking for a match…", "Classic", "Deathmatch", "Gold Rush", "Paint", "Waiting time", "0:00",
                          "Cancel"})
        EXPECT_TRUE(shows(t)) << t;
    EXPECT_FALSE(shows("Gravel I")) << "signed out: icon and name only";
    online.account = protocol::Account{};
    // Records exist for two of the four queued modes. The -40 lands in the lowest league, while
    // Deathmatch and Paint have no entry and must stay without one, which is why "Gravel I" is
    // counted exactly once below.
    online.account->modes = {standing("classic", -40), standing("gold", 1850)};
    net.queue_status = protocol::QueueStatus{{}, 65, 1};
    page();
    EXPECT_TRUE(shows("Gravel I")) << "negative points count as none";
    EXPECT_TRUE(shows("Black Diamond")) << "no division from 1800";
    const auto list = texts(root);
    EXPECT_EQ(std::count(list.begin(), list.end(), "Gravel I"), 1)
        << "the modes without a record show no league";
    EXPECT_TRUE(shows("1:05"));
    EXPECT_TRUE(shows("1 person in the queue"));
    page(Lang::Pt);
    EXPECT_TRUE(shows("Procurando partida…"));
    page(Lang::Es);
    EXPECT_TRUE(shows("Buscando partida…"));
}

TEST_F(SearchPage, AFoundMatchAndNoCancelWithoutItsRow) {
    // No mode is queued here, so the name Paint can come only from found_mode, index 3.
    net.found_mode = 3;
    page();
    EXPECT_TRUE(shows("Match found"));
    EXPECT_TRUE(shows("Paint"));
    EXPECT_TRUE(shows("Starting…"));
    EXPECT_FALSE(shows("Looking for a match…"));
    // The Cancel button comes from the entries, so an empty list must build a page without it.
    entries.clear();
    page();
    EXPECT_FALSE(shows("Cancel"));
}

}  // namespace
}  // namespace kestrova::client::menu_hub
