// The level hub against our web service holding thirty community levels, in
// the real program with its keyboard and mouse: Home's Maps row to the hub,
// Explore's first page and its count, the selection moved by the arrows with
// the pane following and the resting card's detail fetched once, Show more,
// the most played of the month, the filter sheet narrowed to Challenges, a
// level's page opened by Enter and copied as a draft, a code typed in the
// search field opening that level, its Play on New match, the map row's
// community item opening Explore for the mode and Back restoring the saved
// filters, and the match started on the level's map.
#include <SDL2/SDL.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "client/community/community.hpp"
#include "client/editor/drafts.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/walk/hub_buttons.hpp"
#include "client/walk/service_walk.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window_plugin.hpp"
#include "support/x_input.hpp"

namespace {

namespace client = kestrova::client;
namespace community = kestrova::client::community;
namespace editor = kestrova::client::editor;
using client::AppState;
using client::menu::MenuPage;
using kestrova::engine::KeyCode;
using Code = community::Code;

class LevelHubWalk : public kestrova::testing::ServiceWalk {
protected:
    void SetUp() override {
        demo_players = 0;
        log_requests = true;
        ServiceWalk::SetUp();
        if (HasFatalFailure()) return;
        service().seed_levels(30);
        kestrova::log::begin_capture();
    }
    void TearDown() override {
        (void)kestrova::log::end_capture();
        ServiceWalk::TearDown();
    }
    const community::LevelBrowser& browser() { return world().resource<community::LevelBrowser>(); }
    const editor::Editor& ed() { return world().resource<editor::Editor>(); }
    std::optional<editor::EditorAction> focus() { return world().resource<editor::hub_nav::HubFocus>().focus; }
    bool focus_is(Code code) { return focus() && kestrova::testing::community_code(std::uint8_t(code))(*focus()); }
    bool loaded() { return std::holds_alternative<community::load::Loaded>(browser().page_state); }
    bool page_loaded() {
        return browser().view && std::holds_alternative<community::load::Loaded>(browser().view->state);
    }
    std::vector<std::string> codes() {
        std::vector<std::string> out;
        for (const auto& c : browser().cards) out.push_back(c.codigo);
        return out;
    }
    // The service's lines of the requests the program made so far.
    std::size_t requests(const std::string& line) {
        log_lines += kestrova::log::end_capture();
        kestrova::log::begin_capture();
        std::size_t n = 0;
        for (std::size_t at = log_lines.find(line); at != std::string::npos; at = log_lines.find(line, at + 1)) ++n;
        return n;
    }
    // A left click on the middle of the first shown button of the level
    // browser's `code` (whose texts include `label` when one is given).
    void click(Code code, std::string_view label = {}) {
        click(kestrova::testing::community_code(std::uint8_t(code)), label);
    }
    void click(const std::function<bool(const editor::EditorAction&)>& wanted, std::string_view label = {}) {
        const auto at = kestrova::testing::hub_button(world(), wanted, label);
        if (!at) {
            std::string seen;
            world().query<const editor::hub_nav::Nav, const kestrova::engine::ui::ComputedNode>().each(
                [&](const editor::hub_nav::Nav& nav, const kestrova::engine::ui::ComputedNode& n) {
                    seen += std::to_string(nav.action.index()) + "(" + std::to_string(int(n.width)) + ") ";
                });
            FAIL() << "no button " << label << "; buttons: " << seen;
        }
        int x = 0, y = 0;
        SDL_GetWindowPosition(kestrova::engine::primary_native_window(world()), &x, &y);
        ASSERT_TRUE(kestrova::testing::x_move_pointer(x + at->x, y + at->y));
        frames(2);
        ASSERT_TRUE(kestrova::testing::x_button(1, true));
        frames(2);
        ASSERT_TRUE(kestrova::testing::x_button(1, false));
        frames(2);
        // Rest the pointer in the window's corner again, over no button.
        ASSERT_TRUE(kestrova::testing::x_move_pointer(x + 798, y + 598));
        frames(1);
    }
    std::string log_lines;
};

TEST_F(LevelHubWalk, BrowsesFiltersOpensCopiesAndPlaysALevel) {
    // Home's Maps row by the keys: the hub on Create (no drafts yet), E to
    // Explore round the tabs.
    ASSERT_TRUE(select_row("Clan"));  // the shortcuts' row
    ASSERT_TRUE(select_row("Maps", KeyCode::ArrowRight));
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Editor; }, 30));
    ASSERT_EQ(ed().hub_tab, editor::HubTab::Create);
    press(KeyCode::KeyE);
    ASSERT_EQ(ed().hub_tab, editor::HubTab::Explore);
    ASSERT_TRUE(live_until([&] { return loaded(); })) << "the first page never came";
    // The service sends twenty a page.
    ASSERT_EQ(browser().cards.size(), 20u);
    EXPECT_EQ(browser().total, 30u);
    frames(3);
    EXPECT_TRUE(shows("Showing 20 of 30 maps"));
    shot("explore-first-page");

    // The arrows move the ring over the cards and the pane follows; the
    // card the selection rests on has its detail fetched, once.
    // The focus stayed on the tab while the page came; Down reaches the cards.
    for (int i = 0; i < 6 && !focus_is(Code::PressCard); ++i) press(KeyCode::ArrowDown);
    ASSERT_TRUE(focus_is(Code::PressCard));
    const std::size_t first = browser().selected;
    press(KeyCode::ArrowRight);
    press(KeyCode::ArrowRight);
    ASSERT_EQ(browser().selected, first + 2);
    const std::string resting = browser().cards[first + 2].codigo;
    frames(2);
    EXPECT_TRUE(shows(browser().cards[first + 2].nome)) << "the pane shows the selected level";
    ASSERT_TRUE(live_until([&] { return browser().details.count(resting) > 0; })) << "no detail for " << resting;
    frames(40);
    EXPECT_EQ(requests("GET /api/levels/" + resting + " "), 1u);
    EXPECT_EQ(requests("GET /api/levels/" + browser().cards[first + 1].codigo + " "), 0u) << "a card passed over";

    // Down to Show more, Enter: the last ten.
    for (int i = 0; i < 12 && !focus_is(Code::NextPage); ++i) press(KeyCode::ArrowDown);
    ASSERT_TRUE(focus_is(Code::NextPage));
    shot("explore-show-more");
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return loaded() && browser().cards.size() == 30u; })) << browser().cards.size();
    frames(3);
    EXPECT_TRUE(shows("Showing 30 of 30 maps"));
    EXPECT_FALSE(shows("Show more")) << "the last page";

    // The pointer: the most played, then of the month; each order its own list.
    click(Code::SetOrder, "Most played");
    ASSERT_TRUE(live_until([&] { return loaded() && browser().filters.order == "mais_jogados"; }));
    const std::vector<std::string> week = codes();
    frames(2);
    click(Code::SetPeriod, "Month");
    ASSERT_TRUE(live_until([&] { return loaded() && browser().filters.period == "mes"; }));
    EXPECT_NE(codes(), week);
    frames(3);
    shot("explore-most-played-month");

    // The filter sheet: Challenge; the list refills behind it at once.
    click(Code::ToggleFilters);
    ASSERT_TRUE(browser().filters_open);
    click(Code::SetKind, "Challenge");
    ASSERT_TRUE(live_until([&] { return loaded() && browser().filters.kind == std::optional<std::string>("desafio"); }));
    ASSERT_EQ(browser().cards.size(), 3u);
    for (const auto& card : browser().cards) EXPECT_EQ(card.tipo, "desafio") << card.codigo;
    frames(3);
    EXPECT_TRUE(shows("3 maps")) << "the sheet's count";
    shot("filter-sheet-challenge");
    press(KeyCode::Escape);
    EXPECT_FALSE(browser().filters_open);
    frames(3);
    EXPECT_TRUE(shows("Filters (1)"));

    // Enter on a card (twice at most: the first selects) opens its page.
    for (int i = 0; i < 8 && !focus_is(Code::PressCard); ++i) press(KeyCode::ArrowDown);
    ASSERT_TRUE(focus_is(Code::PressCard));
    for (int i = 0; i < 2 && !browser().view; ++i) press(KeyCode::Enter);
    ASSERT_TRUE(browser().view);
    ASSERT_TRUE(live_until([&] { return page_loaded(); }));
    frames(3);
    EXPECT_TRUE(shows("Remix"));
    EXPECT_TRUE(shows(browser().view->level->card.nome));
    shot("level-page-challenge");

    // Remix: a draft of the level, opened, then on My maps once left.
    const std::string copied = browser().view->code;
    const std::size_t drafts = world().resource<editor::Drafts>().list.size();
    click(Code::CopyAsDraft);
    ASSERT_TRUE(frames_until([&] { return ed().doc_page; }, 20));
    EXPECT_EQ(ed().doc->base, copied);
    press(KeyCode::Escape);
    ASSERT_EQ(ed().dialog.index(), 1u) << "the editor's menu";
    press(KeyCode::ArrowUp);  // the menu's last row: Leave
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return !ed().doc_page; }, 20));
    const auto& list = world().resource<editor::Drafts>().list;
    ASSERT_EQ(list.size(), drafts + 1);
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const editor::Draft& d) { return d.base == copied; }));
    // Back on the level's page it was copied from; Esc to the tabs, on My maps.
    ASSERT_TRUE(browser().view);
    EXPECT_EQ(browser().view->code, copied);
    frames(3);
    ASSERT_EQ(ed().dialog.index(), 0u);
    press(KeyCode::Escape);
    ASSERT_FALSE(browser().view) << "dialog " << ed().dialog.index() << " doc " << ed().doc.has_value();
    EXPECT_EQ(ed().hub_tab, editor::HubTab::MyMaps);
    frames(3);
    EXPECT_TRUE(shows(list.front().name));
    shot("my-maps-remix");

    // A code typed in Explore's search field opens that level's page.
    click([](const editor::EditorAction& a) { return a == editor::EditorAction{editor::action::SetHubTab{editor::HubTab::Explore}}; });
    ASSERT_EQ(ed().hub_tab, editor::HubTab::Explore);
    frames(3);
    click(Code::EditSearch);
    ASSERT_TRUE(type("paxal2"));
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return page_loaded() && browser().view->code == "PAXAL2"; }));
    frames(3);
    EXPECT_TRUE(shows("Paiol do Zé"));
    shot("level-page-by-code");

    // Play: New match with the level's map on the map row.
    click(Code::PlayOpenLevel);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Menu; }, 20));
    ASSERT_EQ(menu().page, MenuPage::NewMatch);
    const client::session::LocalSetup chosen = setup();
    const auto* custom = std::get_if<kestrova::core::map_choice::Custom>(&chosen.maps.at(chosen.mode));
    ASSERT_NE(custom, nullptr) << "the level's map chosen";

    // Left along the map row to the community item; Enter opens Explore
    // for the mode with filters of its own, Back brings the saved ones.
    const kestrova::client::settings::MapsView saved = settings().maps_view;
    EXPECT_EQ(selected_row().rfind("Map", 0), 0u) << "the level's map is the row selected";
    for (int i = 0; i < 40 && !setup().community; ++i) press(KeyCode::ArrowLeft);
    ASSERT_TRUE(setup().community) << "row " << selected_row();
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Editor; }, 20));
    EXPECT_EQ(ed().hub_tab, editor::HubTab::Explore);
    EXPECT_TRUE(browser().temporary_filters);
    EXPECT_EQ(browser().filters.kind, std::optional<std::string>("arena"));
    EXPECT_EQ(browser().filters.mode, std::optional<std::string>("classic"));
    ASSERT_TRUE(live_until([&] { return loaded(); }));
    EXPECT_EQ(browser().search, "paxal2") << "the search stays";
    ASSERT_EQ(browser().cards.size(), 1u) << "the list behind the page: the level of the code";
    EXPECT_EQ(browser().cards.front().codigo, "PAXAL2");
    // The search rubbed out: the classic arenas.
    click(Code::EditSearch);
    ASSERT_TRUE(frames_until([&] { return menu().edit.has_value(); }, 10));
    frame();
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(kestrova::testing::x_key("BKSP", true));
        ASSERT_TRUE(kestrova::testing::x_key("BKSP", false));
        SDL_Delay(2);
        frames(2);
    }
    ASSERT_TRUE(live_until([&] { return menu().edit && menu().edit->buffer.empty(); }, std::chrono::seconds(5)));
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return loaded() && browser().search.empty(); }));
    ASSERT_FALSE(browser().cards.empty());
    for (const auto& card : browser().cards) {
        EXPECT_EQ(card.tipo, "arena") << card.codigo;
        EXPECT_NE(std::find(card.modos.begin(), card.modos.end(), "classic"), card.modos.end()) << card.codigo;
    }
    frames(3);
    shot("explore-for-the-mode");
    press(KeyCode::Escape);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Menu; }, 20));
    EXPECT_EQ(menu().page, MenuPage::NewMatch);
    EXPECT_EQ(browser().filters, saved) << "the saved filters back";
    EXPECT_EQ(browser().filters.kind, std::optional<std::string>("desafio"));

    // Back to the level's map and Start: the match on it.
    for (int i = 0; i < 40 && setup().maps.at(setup().mode) != chosen.maps.at(chosen.mode); ++i)
        press(KeyCode::ArrowRight);
    ASSERT_EQ(setup().maps.at(setup().mode), chosen.maps.at(chosen.mode));
    ASSERT_TRUE(select_row("Start"));
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::InGame; }, 60));
    const auto* played = std::get_if<kestrova::core::map_choice::Custom>(&setup().maps.at(setup().mode));
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->id, custom->id);
    shot("match-on-the-level");
}

}  // namespace
