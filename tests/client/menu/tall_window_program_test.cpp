// The menus of a window taller than wide, driven by keys or a mouse, in the
// whole program: they take the touch layout (its canvas, its sizes, its tall
// forms) with the focus shown, where the wide layout shrank to the window's
// width with its smallest texts about 9 pixels high; so do the campaign's
// screens and the level editor with its hub. A match keeps the keys'
// layout, and the menus take the tall one again after it and as the window
// turns.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>

#include "client/autoshot/fake.hpp"
#include "client/camera/camera.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_map/campaign_map.hpp"
#include "client/campaign/campaign_story/stories.hpp"
#include "client/campaign/level_start.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/start_env.hpp"
#include "client/editor/view/frame.hpp"
#include "client/headless_program.hpp"
#include "client/crate_open/crate_open.hpp"
#include "client/invite_toast/invite_toast.hpp"
#include "client/rate/rate.hpp"
#include "client/records/online_ui.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/records/app_state.hpp"
#include "client/records/campaign_menu_view.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/sizes.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace tx = kestrova::engine::text;
namespace core = kestrova::core;
namespace cm = kestrova::client::campaign_menu;
using client::AppState;
using client::menu::MenuPage;

// Runs the whole program in a window of 810 by 1440 and reads back what it laid out. The helpers
// advance frames, put a menu page in place directly, and measure the shown texts in window pixels,
// so the tests can set a screen up, let it settle and then check its smallest text and its sides.
class TallWindow : public kestrova::testing::HeadlessProgramTest {
protected:
    // Sizes, places and states: no check reads a picture.
    TallWindow() {
        // Set in the constructor because gtest runs it before SetUp, so the values are in place
        // when the fixture is set up. At 810 pixels across, a canvas of 270 units gives 3 pixels a
        // unit.
        small_window = "810x1440";
        no_pictures = true;
    }
    void TearDown() override {
        // These flags are set without reference to a world, so they would carry over into the next
        // test in the process if they were left on.
        client::ui::set_touch_layout(false);
        client::ui::set_tall_menus(false);
        HeadlessProgramTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    void open(MenuPage page) {
        auto state = world().resource_mut<client::menu::MenuState>();
        // The history is replaced and not extended, so a page opened after another still has just
        // Home behind it.
        state->back = {{MenuPage::Home, 0, 0}};
        state->page = page;
        state->selected = 0;
        // The page is changed by writing the state, so the program needs some updates to build and
        // lay it out before anything is read.
        frames(6);
    }
    // Compares the whole string, so a part of a longer text does not match, and looks just at
    // texts that belong to interface nodes.
    bool shows(const std::string& wanted) {
        bool found = false;
        world().query<const tx::Text, engine::With<eui::Node>>().each(
            [&](const tx::Text& t) { found = found || t.value == wanted; });
        return found;
    }
    // The width is in canvas units and not in window pixels, which is what tells the layouts apart
    // in the checks.
    std::uint32_t canvas_width() { return world().resource<client::camera::Canvas>().size[0]; }
    // Counts the nodes that have both a border radius and a border colour. The tests ask for more
    // than zero, not for a given number.
    std::size_t focus_rims() { return world().query<const eui::BorderRadius, const eui::BorderColor>().count(); }

    // The smallest text shown, in window pixels, and what is out of the
    // window's sides ("" when nothing).
    struct Reading {
        // Starts far above a real text size, so the first text measured replaces it.
        float smallest = 1e9f;
        std::string smallest_text;
        std::string outside;
    };
    // The mine map's plates and signs: the map pans past the window's sides.
    bool on_the_mine_map(engine::Entity e) {
        // Climbs from the text itself through its parents: a map piece found on the way answers
        // true, and reaching an entity without a parent answers false.
        for (;;) {
            if (world().get<client::campaign_map::ChunkPiece>(e)) return true;
            const auto* up = world().get<engine::ChildOf>(e);
            if (!up) return false;
            e = up->parent;
        }
    }
    Reading read_page() {
        Reading r;
        // Font sizes are in interface units, and this scale turns them into window pixels; at 3
        // pixels a unit, a size of 7 counts as 21.
        const float scale = world().resource<eui::UiScale>().scale;
        const float width = static_cast<float>(world().resource<engine::Window>().physical_width);
        world().query<const tx::Text, const tx::TextFont, const eui::ComputedNode>().each(
            [&](engine::Entity e, const tx::Text& t, const tx::TextFont& font, const eui::ComputedNode& n) {
                // A text that is hidden, clipped, empty or without width is not there for the
                // player to read, so it must not lower the smallest size or count as outside.
                if (!n.visible || n.clipped || t.value.empty() || n.width <= 0) return;
                if (font.size * scale < r.smallest) {
                    r.smallest = font.size * scale;
                    r.smallest_text = t.value;
                }
                // Half a pixel of slack on both sides allows for rounding: in a window 810 wide a
                // text may span from -0.5 to 810.5. The first text found outside is kept for the
                // message. Map texts are excused from this check alone, and their size has already
                // been measured above.
                if (r.outside.empty() && !on_the_mine_map(e) && (n.x < -0.5f || n.x + n.width > width + 0.5f))
                    r.outside = fmt::format("\"{}\" at {} .. {}", t.value, n.x, n.x + n.width);
            });
        return r;
    }
};

// Every page a player meets first, signed out and signed in: nothing smaller
// than 14 pixels (the touch layout's smallest, 7 units at 3 pixels a unit,
// gives 21) and nothing past the window's sides.
TEST_F(TallWindow, ThePagesAPlayerMeetsFirstReadWithKeys) {
    frames(2);
    EXPECT_EQ(world().resource<client::input::InputKind>(), client::input::InputKind::Keyboard);
    // Input and layout are separate flags: the keys are in use and touch input is off, yet the
    // touch layout is on because of the window's shape.
    EXPECT_FALSE(client::ui::touch_input());
    EXPECT_TRUE(client::ui::touch_layout());
    EXPECT_EQ(canvas_width(), 270u) << "the touch layout's canvas";
    EXPECT_GT(focus_rims(), 0u) << "Home shows its focus to the keys";

    struct Case {
        MenuPage page;
        bool signed_in;
        const char* screen;  // the invented data the page shows
    };
    // The signed out pages must come first. The cases share one world, and the invented account
    // installed for the later ones is not taken away between them.
    const Case cases[] = {
        {MenuPage::Home, false, "home"},     {MenuPage::NewMatch, false, "newmatch"},
        {MenuPage::Players, false, "online"}, {MenuPage::SignIn, false, "login"},
        {MenuPage::Home, true, "home"},      {MenuPage::Account, true, "account"},
        {MenuPage::Shop, true, "shop"},      {MenuPage::Clan, true, "clan"},
        {MenuPage::Friends, true, "friends"}, {MenuPage::Ranked, true, "ranked"},
    };
    for (const Case& c : cases) {
        if (c.signed_in) {
            // The handle on the settings ends with this block, before open runs the frames.
            auto settings = world().resource_mut<client::settings::Settings>();
            client::autoshot::install_fake_online(world(), *settings, c.screen, true);
        }
        open(c.page);
        const Reading r = read_page();
        EXPECT_GE(r.smallest, 14.0f) << c.screen << ": \"" << r.smallest_text << "\"";
        EXPECT_EQ(r.outside, "") << c.screen;
    }
}

// The campaign's pages, its level with the boss card and the results, and
// the level editor with its hub and sheets: as readable as the menus, the
// people row and the focus still there for the keys, the whole map in the
// editor's portrait map area.
TEST_F(TallWindow, TheCampaignAndTheEditorReadWithKeys) {
    frames(2);
    // The check on the people row looks for an English word, so the language is fixed before a
    // screen is built.
    world().resource_mut<client::settings::Settings>()->lang = client::Lang::En;
    // These helpers fetch the resource anew on each call, so no handle is held while the frames
    // run.
    const auto campaign = [&] { return world().resource_mut<client::campaign::Campaign>(); };
    const auto view = [&](cm::MenuView v) { *world().resource_mut<cm::MenuView>() = v; };
    const auto editor = [&] { return world().resource_mut<client::editor::Editor>(); };
    // Starts a level from a fresh run in slot 0, replacing the run prepared below, so the cases
    // that need that run's progress must come before those that start a level. The assertion
    // leaves just this lambda when it fails, and the loop over the cases goes on.
    const auto level = [&](const char* node) {
        campaign()->saves.slots[0] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
        campaign()->selected = 0;
        ASSERT_TRUE(client::campaign::start_campaign_level(world(), node));
    };
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    // The cleared nodes are entered both in the medals and in the cleared list, and the run then
    // stands on 1-4, the node that the map case puts in view.
    for (const char* id : {"1-1", "1-2", "1-3"}) run.medals[id] = {.cleared = true};
    run.cleared = {"1-1", "1-2", "1-3"};
    run.node = "1-4";
    campaign()->saves.slots[0] = run;
    campaign()->selected = 0;
    enter(AppState::Campaign);

    struct Case {
        const char* screen;
        std::function<void()> open;
        // Updates between opening the screen and reading it; a case that needs longer sets its own
        // number.
        int frames = 6;
        std::function<void()> check = [] {};
    };
    const auto people_row = [&] {
        EXPECT_TRUE(shows("People")) << "the keys have people to give";
        EXPECT_EQ(canvas_width(), 270u);
    };
    // The zoom times the map's width and height gives its drawn size, and both must fit in the
    // canvas rectangle for the whole map to show. This reads the open document, so it can run only
    // once the editor has one.
    const auto whole_map = [&] {
        const auto& doc = *world().resource<client::editor::Editor>().doc;
        const auto& frame = world().resource<client::editor::view::Frame>();
        EXPECT_TRUE(frame.narrow && frame.touch) << "the portrait bars at the touch sizes";
        EXPECT_LE(doc.zoom * float(doc.map.width), frame.canvas_rect.x1 - frame.canvas_rect.x0) << "the whole map";
        EXPECT_LE(doc.zoom * float(doc.map.height), frame.canvas_rect.y1 - frame.canvas_rect.y0) << "the whole map";
    };
    // The order matters, because the cases run in one world and build on each other. The hub's
    // tabs need the hub opened by the case before them, the editor's dialogs need the editor
    // opened with a document, and the results need the level started just before.
    const Case cases[] = {
        {"saved games", [&] { view({.page = cm::CampaignPage::Slots}); }},
        {"new game", [&] { view({.page = cm::CampaignPage::NewGame, .new_game_slot = 1}); }},
        {"mine map", [&] { view({.page = cm::CampaignPage::Map, .node = "1-4", .focus = cm::MapItem::GoDown}); }, 6,
         people_row},
        {"told scene",
         [&] {
             // If the story does not start, the assertion leaves the lambda before the next line
             // reaches into it.
             ASSERT_TRUE(client::campaign_story::start_story(world(), "prologo", {}, false));
             world().resource_mut<cm::MenuView>()->story->revealed = true;
         }},
        {"journal", [&] { view({.page = cm::CampaignPage::Journal}); }},
        {"credits",
         [&] {
             // The start is set six seconds before the present time, so the credits are read part
             // way through without running the frames in between.
             const float now = world().resource<engine::Time>().elapsed_secs();
             view({.page = cm::CampaignPage::Credits, .credits_started = now - 6});
         }},
        {"Maps hub, my maps", [&] { client::editor::editor_start_from_env(world(), false); }, 10},
        {"Maps hub, create", [&] { editor()->hub_tab = client::editor::HubTab::Create; }},
        {"Maps hub, explore", [&] { editor()->hub_tab = client::editor::HubTab::Explore; }},
        {"editor", [&] { client::editor::editor_start_from_env(world(), true); }, 10, whole_map},
        {"editor menu", [&] { editor()->dialog = client::editor::dialog::Menu{}; }},
        {"editor properties", [&] { editor()->dialog = client::editor::dialog::Properties{}; }},
        {"editor test", [&] { editor()->dialog = client::editor::dialog::Test{}; }},
        {"boss card", [&] { level("perfuratriz"); }, 12},
        {"level under way", [&] { level("1-1"); }, 30},
        {"level results",
         [&] {
             // The level is ended by writing its outcome and its phase, with no play needed. The
             // phase names no winner here, unlike the rated match in the next test, which passes
             // 0.
             auto match = world().resource_mut<client::session::Match>();
             core::mode_as<core::LevelState>(match->game)->outcome = core::kLevelCleared;
             match->game.phase = core::Phase::match_over(std::nullopt);
         }},
    };
    for (const Case& c : cases) {
        c.open();
        frames(c.frames);
        const Reading r = read_page();
        EXPECT_GE(r.smallest, 14.0f) << c.screen << ": \"" << r.smallest_text << "\"";
        EXPECT_EQ(r.outside, "") << c.screen;
        // Runs after the frames and the reading, so it sees the same settled screen that was
        // measured.
        c.check();
    }
}

// What opens over the pages outside a match: the toasts over Home, the
// shop's dialogs, a crate, the phone pads' modal; and the rating question
// over a community level's results, which keeps the match's keys layout.
TEST_F(TallWindow, TheOverlaysReadWithKeys) {
    namespace sn = kestrova::protocol::social_notice;
    namespace co = client::crate_open;
    namespace pr = kestrova::protocol;
    frames(2);
    {
        auto settings = world().resource_mut<client::settings::Settings>();
        settings->lang = client::Lang::En;
        client::autoshot::install_fake_online(world(), *settings, "shop", true);
    }
    // The queue is emptied first, so the toast under test is the one waiting and a leftover cannot
    // take its place.
    const auto toast = [&](client::invite_toast::Toast t) {
        auto toasts = world().resource_mut<client::invite_toast::Toasts>();
        toasts->queue.clear();
        toasts->push(std::move(t));
    };
    const auto no_toast = [&] { world().resource_mut<client::invite_toast::Toasts>()->queue.clear(); };
    // The return type is written out because the lambda would otherwise return a copy, and the
    // dialogs set through it would never reach the shop.
    const auto shop_ui = [&]() -> client::shop::ShopUi& {
        return world().resource_mut<client::online_menu::OnlineUi>()->shop_ui;
    };
    // Builds a whole new state each time, so going back to Idle also drops the crate's result. The
    // result is filled in just for the opened phase.
    const auto crate = [&](co::CratePhase phase) {
        co::CrateOpenState s;
        s.phase = phase;
        s.crate.id = 1;
        s.crate.tier = pr::CrateTier::Gold;
        s.crate.source = "trophy_road";
        if (phase == co::CratePhase::Opened) {
            pr::OpenCrateResult result;
            result.id = 1;
            result.tier = pr::CrateTier::Gold;
            result.coins = result.total_coins = 400;
            result.balance = 1300;
            result.item_key = "capivara";
            s.result = result;
        }
        // The phase is timed from the present moment, and the dirty flag goes with it because the
        // state is replaced from outside its usual flow.
        s.since = world().resource<engine::Time>().elapsed_secs();
        s.dirty = true;
        *world().resource_mut<co::CrateOpenState>() = s;
    };
    // The flag and its dirty mark are set together, on closing as well as on opening.
    const auto pad_modal = [&](bool open) {
        auto pads = world().resource_mut<client::remote_pad::RemotePads>();
        pads->modal_open = open;
        pads->modal_dirty = true;
    };
    const auto rated_results = [&] {
        // The setup is inserted before the state changes, so the match is entered with one person,
        // one bot and the community flag.
        client::session::LocalSetup setup;
        setup.humans = 1;
        setup.bots = 1;
        setup.community = true;
        world().insert_resource(setup);
        enter(AppState::InGame);
        frames(2);
        world().resource_mut<client::session::Match>().bypass_change_detection().game.phase =
            core::Phase::match_over(0);
        // The match is over for three frames before the question is put, so the question opens on
        // top of the results.
        frames(3);
        client::rate::Question q;
        q.code = "PAXAL2";
        q.name = "Paiol do Zé";
        q.kind = "arena";
        q.is_auto = true;
        // This time comes from the rating's own clock, real_seconds, and not from the engine time
        // that the crate uses.
        q.opened_at = client::rate::real_seconds(world());
        world().resource_mut<client::rate::Rate>()->question = q;
    };

    // The invitation's chips: those of the layout its screen is built in.
    const auto chip_heights = [&] {
        // Visits the buttons and climbs from each one towards the root; those under a toast give a
        // height, and the others add nothing.
        std::vector<float> out;
        world().query<const eui::Button, const eui::Node>().each([&](engine::Entity e, const eui::Button&, const eui::Node& n) {
            for (engine::Entity up = e;;) {
                if (world().get<client::invite_toast::ToastRoot>(up)) {
                    // 24 is the touch layout's height and 15 the keys' one. Another height becomes
                    // -1, so it fails the comparison instead of passing unseen.
                    out.push_back(n.height == eui::px(24) ? 24.0f : n.height == eui::px(15) ? 15.0f : -1.0f);
                    return;
                }
                const auto* parent = world().get<engine::ChildOf>(up);
                if (!parent) return;
                up = parent->parent;
            }
        });
        return out;
    };
    struct Case {
        const char* screen;
        const char* shown;  // a text of the overlay
        std::function<void()> open;
        std::function<void()> close = [] {};
        // Left empty, it demands that no toast button is on screen, which is also what the plain
        // notice over Home must show.
        std::vector<float> chips = {};  // the invitation's chips' heights
    };
    // Some cases rely on the place the one before them left: the notice needs Home, the gift
    // dialog needs the shop, and the last invitation needs the match entered for the rating. The
    // two match cases stay at the end, since nothing here returns to the menus.
    const Case cases[] = {
        {"invitation over Home", "Join [F2]",
         [&] {
             open(MenuPage::Home);
             toast(sn::Invite{1, "Bia", "ABCD", core::Mode::Classic});
         },
         no_toast, {24, 24}},
        {"notice over Home", "Bia accepted your friend request", [&] { toast(sn::Accepted{"Bia"}); }, no_toast},
        {"balance dialog", "Not enough balance",
         [&] {
             // The page is opened first, and the dialog is then set on the shop already in view.
             open(MenuPage::Shop);
             shop_ui().exchange_dialog = pr::purchase_target::Item{12, pr::Currency::Coins, 90000};
         },
         [&] { shop_ui().exchange_dialog.reset(); }},
        {"gift dialog", "Give as a gift", [&] { shop_ui().gift = {0, 0, 3, 120}; }, [&] { shop_ui().gift = {}; }},
        {"crate opened", "CONTINUE",
         [&] {
             open(MenuPage::TrophyRoad);
             crate(co::CratePhase::Opened);
         },
         [&] { crate(co::CratePhase::Idle); }},
        {"phone pads", "Opening session…",
         [&] {
             open(MenuPage::Home);
             pad_modal(true);
         },
         [&] { pad_modal(false); }},
        {"rating over a community level's results", "Tags (up to 3)", rated_results,
         [&] { world().resource_mut<client::rate::Rate>()->question.reset(); }},
        {"invitation over a match", "Finish the match to join",
         [&] { toast(sn::Invite{1, "Bia", "ABCD", core::Mode::Classic}); }, no_toast, {15}},
    };
    for (const Case& c : cases) {
        c.open();
        frames(6);
        EXPECT_TRUE(shows(c.shown)) << c.screen;
        const Reading r = read_page();
        EXPECT_GE(r.smallest, 14.0f) << c.screen << ": \"" << r.smallest_text << "\"";
        EXPECT_EQ(r.outside, "") << c.screen;
        // The whole list is compared, so both the number of chips and their heights must agree.
        EXPECT_EQ(chip_heights(), c.chips) << c.screen;
        c.close();
        // Gives the closed overlay time to go before the next case opens, so its texts and chips
        // are not counted there.
        frames(3);
    }
}

TEST_F(TallWindow, AMatchKeepsTheKeysLayoutAndTheMenusFollowTheWindow) {
    frames(2);
    ASSERT_TRUE(client::ui::touch_layout());
    client::session::LocalSetup setup;
    setup.humans = 1;
    setup.bots = 3;
    // The setup must be in the world before the state changes to the match.
    world().insert_resource(setup);
    enter(AppState::InGame);
    // The match's screens are built in the frame it starts, from the flag.
    EXPECT_FALSE(client::ui::touch_layout()) << "in the match's first frame";
    frames(2);
    EXPECT_FALSE(client::ui::touch_layout());
    // 264 against 270 in the menus: the two widths are close but distinct, so this tells the
    // match's canvas from the tall menus' one.
    EXPECT_EQ(canvas_width(), 264u) << "the keys' match canvas, the arena and its margin";

    enter(AppState::Menu);
    EXPECT_TRUE(client::ui::touch_layout()) << "in the menu's first frame";
    // The layout flag is right at once, but the canvas is read after a few more frames.
    frames(4);
    EXPECT_EQ(canvas_width(), 270u);

    // Turned wide, the menus take the wide layout and its canvas; turned
    // tall again, the touch layout with the focus shown.
    const auto turn = [&](std::uint32_t w, std::uint32_t h) {
        // Both sides change before a frame runs, so the program never sees a window with one new
        // side and one old.
        auto window = world().resource_mut<engine::Window>();
        window->physical_width = w;
        window->physical_height = h;
        frames(4);
    };
    turn(1440, 810);
    EXPECT_FALSE(client::ui::touch_layout());
    // 1440 pixels over 480 units is again 3 pixels a unit, so turning the window changes the
    // layout and not the scale.
    EXPECT_EQ(canvas_width(), 480u);
    turn(810, 1440);
    EXPECT_TRUE(client::ui::touch_layout());
    EXPECT_EQ(canvas_width(), 270u);
    EXPECT_GT(focus_rims(), 0u);
    // Measured again after the turns, to show that the tall layout comes back with its readable
    // sizes and not just with its flag.
    EXPECT_GE(read_page().smallest, 14.0f);
}

}  // namespace
