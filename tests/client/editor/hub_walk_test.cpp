// Home's Maps row into the level hub and back, in the whole program
// headless: the hub opens on Create with an empty data folder, a map created
// there is in editor.json after its frame, Esc leaves for Home; a junk
// drafts file is kept aside byte for byte. Stills of the hub in the three
// languages, wide and tall on touch, under KESTROVA_RENDER_SHOTS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "client/app/app.hpp"
#include "client/editor/drafts.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/tools.hpp"
#include "client/input/input.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/generated.hpp"
#include "engine/app/app.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/net/channel.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"

namespace {

namespace client = kestrova::client;
namespace editor = kestrova::client::editor;
namespace engine = kestrova::engine;
using client::AppState;
using client::Lang;
using client::menu::EntryKind;
using client::menu::MenuPage;
using engine::KeyCode;

// Runs the real program without a window, on a data folder made for the test. Each test calls
// build() itself and then drives the program by injected input or queued actions, one frame at a
// time.
class HubWalk : public kestrova::testing::DataFolderTest {
protected:
    // The base goes first, since the data folder and env_ come from it. Settings left in the shell
    // are then cleared, so that a window size, touch mode or seed of the developer's machine
    // cannot change the result.
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* n : {"KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KESTROVA_SEED"}) env_.unset(n);
        env_.set("KELMIT_WINDOW", "640x360");
        env_.set("KESTROVA_TUTORIAL", "0");
    }
    // Not part of SetUp, because some tests must write a file or set a variable before the program
    // starts and reads it.
    void build() {
        client::app::build(application, {.headless = true, .before_plugin = {}});
        // With a manual clock each update moves time by exactly one fixed step. A count of frames
        // then means the same on a slow machine as on a fast one.
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        // One update is run here so that the start-up work is done and the menu exists when the
        // test first looks.
        application.update();
    }
    engine::World& world() { return application.world(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // Press and release are injected together, then two frames run: one takes the key, and the
    // next lets the page show what the key changed. Tests add frames where a change of state has
    // to settle as well.
    void tap(KeyCode key) {
        engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), key);
        frames(2);
    }
    AppState app_state() { return world().resource<engine::State<AppState>>().get(); }
    const client::menu::MenuState& menu() { return world().resource<client::menu::MenuState>(); }
    // Puts the selection on the Maps row but does not press it; the caller follows with Enter. The
    // menu must be on Home. A failed ASSERT leaves only this helper, not the test, so callers
    // check the app state afterwards.
    void select_maps_on_home() {
        // The row's place is found in the same list the menu would show, instead of being a fixed
        // number, because the entries depend on the page's context.
        const auto list =
            client::menu::page_entries(menu().page, menu().arg, world().resource<client::session::LocalSetup>().mode,
                                       client::menu::page_context(world(), menu()), false);
        const auto at = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.kind == EntryKind::Maps; });
        ASSERT_NE(at, list.end());
        world().resource_mut<client::menu::MenuState>()->selected = std::size_t(at - list.begin());
        frames(1);
    }
    // Compares whole texts, with case, and counts only texts that are interface nodes. So "MAPS"
    // does not match "Maps", and a label with a count, such as "Filters (1)", does not match
    // "Filters".
    bool shows(const std::string& text) {
        bool found = false;
        world().query<const engine::text::Text, engine::With<engine::ui::Node>>().each(
            [&](const engine::text::Text& t) { found = found || t.value == text; });
        return found;
    }
    // One while the hub is open and none after leaving. Two would mean that a page was built again
    // without the old one being removed.
    std::size_t roots() { return world().query<engine::With<editor::panels::UiRoot>>().entities().size(); }
    // Reads the file on disk, not the resource, so it shows what has really been saved by that
    // frame.
    std::string drafts_text() { return read(file("kestrova", "editor.json")); }

    engine::App application;
};

TEST_F(HubWalk, MapsOnHomeOpensTheHubOnCreateAndEscGoesBackHome) {
    build();
    ASSERT_EQ(menu().page, MenuPage::Home);
    select_maps_on_home();
    tap(KeyCode::Enter);
    frames(2);
    ASSERT_EQ(app_state(), AppState::Editor);
    // The data folder is empty here, so the hub opens on Create. With drafts present it opens on
    // My maps, as the walk by keys shows.
    EXPECT_EQ(world().resource<editor::Editor>().hub_tab, editor::HubTab::Create);
    EXPECT_EQ(roots(), 1u);
    EXPECT_TRUE(shows("MAPS")) << "the hub's top bar";
    EXPECT_TRUE(shows("Create"));

    tap(KeyCode::Escape);
    frames(2);
    EXPECT_EQ(app_state(), AppState::Menu);
    EXPECT_EQ(menu().page, MenuPage::Home);
    EXPECT_EQ(roots(), 0u) << "the hub went with the editor state";

    // Again, and a map created on Create is in the drafts file after its frame.
    select_maps_on_home();
    tap(KeyCode::Enter);
    frames(2);
    ASSERT_EQ(app_state(), AppState::Editor);
    // A queued command runs inside the next update. The single frame after it therefore has to
    // cover both making the map and writing the file.
    world().commands().queue([](engine::World& w) { editor::run_action(w, editor::action::CreateMap{}); });
    frames(1);
    EXPECT_NE(drafts_text().find("\"list\""), std::string::npos) << drafts_text();
    EXPECT_EQ(world().resource<editor::Drafts>().list.size(), 1u);
}

TEST_F(HubWalk, ThePointerSwitchesTabsAndTheBackButtonLeaves) {
    build();
    select_maps_on_home();
    tap(KeyCode::Enter);
    frames(2);
    ASSERT_EQ(app_state(), AppState::Editor);
    // Finds a tab's button by comparing the complete action, tab included. It is called again
    // before each click, because switching tabs may build the page anew with other entities.
    const auto tab_button = [&](editor::HubTab tab) {
        engine::Entity found{};
        world().query<const editor::hub_nav::Nav>().each([&](engine::Entity e, const editor::hub_nav::Nav& nav) {
            if (nav.action == editor::EditorAction{editor::action::SetHubTab{tab}}) found = e;
        });
        return found;
    };
    // A click takes separate frames: the cursor moves first so that the button is hovered, then
    // the press, then the release. Pressing in the frame of the move would rely on the hover being
    // known at once.
    const auto click = [&](engine::Entity e) {
        ASSERT_NE(e, engine::Entity{});
        const auto& box = *world().get<engine::ui::ComputedNode>(e);
        auto& in = *world().resource_mut<engine::InjectedInput>();
        // Aims at the middle of the laid-out box: with x at 100 and a width of 86 the cursor goes
        // to 143. This needs a frame of layout to have run since the button was spawned.
        engine::inject_cursor(in, {box.x + box.width / 2, box.y + box.height / 2});
        frames(1);
        engine::inject_mouse_button(*world().resource_mut<engine::InjectedInput>(), engine::MouseButton::Left, true);
        frames(1);
        engine::inject_mouse_button(*world().resource_mut<engine::InjectedInput>(), engine::MouseButton::Left, false);
        frames(2);
    };
    click(tab_button(editor::HubTab::Explore));
    EXPECT_EQ(world().resource<editor::Editor>().hub_tab, editor::HubTab::Explore);
    EXPECT_TRUE(shows("Filters")) << "Explore's header row";
    EXPECT_TRUE(shows("Name, @author or code"));
    click(tab_button(editor::HubTab::Create));
    EXPECT_EQ(world().resource<editor::Editor>().hub_tab, editor::HubTab::Create);
    EXPECT_FALSE(shows("Filters"));

    // The top bar's back button: the button around its key hint (the hint
    // bar's "Esc" is in no button).
    engine::Entity back{};
    // From each "Esc" text the walk goes up the parents until it meets a button or runs out. A
    // text outside any button leaves the result empty, so the next "Esc" is still tried; once a
    // button is found the rest are skipped.
    world().query<const engine::text::Text>().each([&](engine::Entity e, const engine::text::Text& t) {
        if (t.value != "Esc" || back != engine::Entity{}) return;
        while (e != engine::Entity{} && !world().has<engine::ui::Button>(e)) {
            const auto* up = world().get<engine::ChildOf>(e);
            e = up ? up->parent : engine::Entity{};
        }
        back = e;
    });
    click(back);
    frames(2);
    EXPECT_EQ(app_state(), AppState::Menu);
    EXPECT_EQ(menu().page, MenuPage::Home);
}

TEST_F(HubWalk, JunkDraftsAreKeptAsideAndHomeStillQuits) {
    std::string junk(4096, '\0');
    // A fixed pattern, so a failure can be repeated: the bytes start 7, 138, 18 and run through
    // all values from 0 to 250 before repeating. Zero bytes and bytes above 127 are among them,
    // which a copy made as text could spoil.
    for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 131 + 7) % 251);
    // Written before build(), because the drafts are loaded as the program starts.
    write(file("kestrova", "editor.json"), junk);
    build();
    EXPECT_EQ(menu().page, MenuPage::Home);
    EXPECT_EQ(read(file("kestrova", "editor.json.bad")), junk);
}

// A draft's Play on My maps: New match names the draft as its map, not the
// first official arena it fell back to while the draft was played anyway.
TEST_F(HubWalk, ADraftPlayedFromMyMapsIsTheMapNewMatchShows) {
    build();
    select_maps_on_home();
    tap(KeyCode::Enter);
    ASSERT_EQ(app_state(), AppState::Editor);
    world().commands().queue([](engine::World& w) {
        // The draft is stored directly under id 7, with a valid arena of 15 by 13 as its map text,
        // so the test need not go through the editor to make one.
        editor::store_draft(*w.resource_mut<editor::Drafts>(),
                            editor::Draft{7, "Encruzilhada", "",
                                          kestrova::core::write_custom_map(
                                              kestrova::core::classic_layout(kestrova::core::MapKind::Arena, 15, 13))
                                              .value(),
                                          1, "", "", ""});
        // The last number of the command is the id of the draft to play and must match the 7
        // stored just above. Both happen in one queued command, so the draft exists when the
        // action looks for it.
        w.resource<editor::Hooks>().run_community_action(w, editor::CommunityCommand{23, 0, 0, 7});
    });
    frames(4);
    ASSERT_EQ(app_state(), AppState::Menu);
    ASSERT_EQ(menu().page, MenuPage::NewMatch);
    EXPECT_TRUE(shows("Encruzilhada")) << "the map row names the draft";
    // The first check alone would pass if the draft's name stood somewhere else on the page while
    // the row still named another map.
    EXPECT_FALSE(shows("Gallery"));
}

// Keys alone: My maps with two drafts, Right onto the second card selects
// it, Enter opens it; E switches to Create, Right chooses Challenge, the
// keys reach the create button and Enter makes the map; Q goes a tab back;
// Esc on the hub returns to Home.
TEST_F(HubWalk, KeysAloneWalkTheHub) {
    build();
    select_maps_on_home();
    tap(KeyCode::Enter);
    ASSERT_EQ(app_state(), AppState::Editor);
    // Creating a map opens its page, so each is closed before the next is made. Two are needed to
    // have a second card to move to.
    world().commands().queue([](engine::World& w) {
        editor::run_action(w, editor::action::CreateMap{});
        editor::run_action(w, editor::action::CloseDocument{});
        editor::run_action(w, editor::action::CreateMap{});
        editor::run_action(w, editor::action::CloseDocument{});
    });
    frames(2);
    // The hub is left and entered again because the tab it opens on is chosen on the way in: now
    // that there are drafts it must be My maps.
    tap(KeyCode::Escape);
    ASSERT_EQ(app_state(), AppState::Menu);
    select_maps_on_home();
    tap(KeyCode::Enter);
    frames(3);
    // These lambdas read the resource at each call, so the checks see the state after the latest
    // frame and not a copy from before the key.
    const auto& ed = [&]() -> const editor::Editor& { return world().resource<editor::Editor>(); };
    const auto focus = [&] { return world().resource<editor::hub_nav::HubFocus>().focus; };
    const auto& list = world().resource<editor::Drafts>().list;
    ASSERT_EQ(list.size(), 2u);
    ASSERT_EQ(ed().hub_tab, editor::HubTab::MyMaps);
    // The cards are built from the ids now and keep them by value. They still name the same drafts
    // after a third map has been added to the list.
    const editor::HubCard first{editor::HubCard::Draft, list[0].id}, second{editor::HubCard::Draft, list[1].id};
    EXPECT_EQ(focus(), editor::EditorAction{editor::action::SelectCard{first}}) << "the selected card first";
    tap(KeyCode::ArrowRight);
    frames(2);
    EXPECT_EQ(focus(), editor::EditorAction{editor::action::SelectCard{second}});
    EXPECT_EQ(ed().hub_selection, second) << "the pane follows the focus";
    // The same key selects nothing new here: the focus had already selected the card on the way,
    // so Enter goes straight to opening it.
    tap(KeyCode::Enter);
    EXPECT_TRUE(ed().doc_page) << "Enter on the selected card opens it";
    world().commands().queue([](engine::World& w) { editor::run_action(w, editor::action::CloseDocument{}); });
    frames(3);

    tap(KeyCode::KeyE);
    frames(2);
    EXPECT_EQ(ed().hub_tab, editor::HubTab::Create);
    tap(KeyCode::ArrowRight);
    frames(2);
    EXPECT_EQ(ed().new_type, kestrova::core::MapKind::Desafio) << "moving onto a type chooses it";
    // The number of presses depends on how many rows lie above the button, so the loop goes down
    // until the focus reaches it. Twelve is a limit that keeps a lost focus from looping forever;
    // the ASSERT below tells whether it arrived.
    for (int i = 0; i < 12 && focus() != editor::EditorAction{editor::action::CreateMap{}}; ++i) {
        tap(KeyCode::ArrowDown);
        frames(1);
    }
    ASSERT_EQ(focus(), editor::EditorAction{editor::action::CreateMap{}});
    // The ring is drawn around the button.
    bool ring = false;
    world().query<const editor::hub_nav::Ring>().each([&](engine::Entity, const editor::hub_nav::Ring&) { ring = true; });
    EXPECT_TRUE(ring);
    // Enter acts on the focused button, so this is the only step that makes the third map. The
    // other two came from queued actions.
    tap(KeyCode::Enter);
    EXPECT_EQ(world().resource<editor::Drafts>().list.size(), 3u);
    EXPECT_TRUE(ed().doc_page);
    world().commands().queue([](engine::World& w) { editor::run_action(w, editor::action::CloseDocument{}); });
    frames(3);
    ASSERT_EQ(ed().hub_tab, editor::HubTab::MyMaps) << "a closed map shows among the drafts";
    // From My maps Q goes to Explore, while E went to Create, so the order of the tabs is Explore,
    // My maps, Create.
    tap(KeyCode::KeyQ);
    frames(2);
    EXPECT_EQ(ed().hub_tab, editor::HubTab::Explore);
    tap(KeyCode::Escape);
    frames(2);
    EXPECT_EQ(app_state(), AppState::Menu);
    EXPECT_EQ(menu().page, MenuPage::Home);
}

// A card pressed as the page changes under it (an answer from the service,
// a draft stored, in any frame) is selected at its release: the page keeps
// its buttons while one is held and shows what changed once it is let go.
TEST_F(HubWalk, ACardPressedAsThePageChangesIsSelectedAtItsRelease) {
    build();
    select_maps_on_home();
    tap(KeyCode::Enter);
    ASSERT_EQ(app_state(), AppState::Editor);
    // Closing a map already leads to My maps, but the tab is set outright, so that the test does
    // not depend on that.
    world().commands().queue([](engine::World& w) {
        for (int i = 0; i < 2; ++i) {
            editor::run_action(w, editor::action::CreateMap{});
            editor::run_action(w, editor::action::CloseDocument{});
        }
        editor::run_action(w, editor::action::SetHubTab{editor::HubTab::MyMaps});
    });
    frames(3);
    const auto& list = world().resource<editor::Drafts>().list;
    ASSERT_EQ(list.size(), 2u);
    const editor::HubCard second{editor::HubCard::Draft, list[1].id};
    // Counts the draft cards on the page, not the drafts in the list. The difference between the
    // two is what shows that the page waited.
    const auto cards = [&] {
        std::vector<engine::Entity> found;
        world().query<const editor::hub_nav::Nav>().each([&](engine::Entity e, const editor::hub_nav::Nav& nav) {
            if (std::holds_alternative<editor::action::SelectCard>(nav.action)) found.push_back(e);
        });
        return found;
    };
    engine::Entity card{};
    world().query<const editor::hub_nav::Nav>().each([&](engine::Entity e, const editor::hub_nav::Nav& nav) {
        if (nav.action == editor::EditorAction{editor::action::SelectCard{second}}) card = e;
    });
    ASSERT_NE(card, engine::Entity{});
    // The card must not be selected yet, or the check after the release would pass without any
    // click.
    ASSERT_NE(world().resource<editor::Editor>().hub_selection, second);
    const auto& box = *world().get<engine::ui::ComputedNode>(card);
    engine::inject_cursor(*world().resource_mut<engine::InjectedInput>(),
                          {box.x + box.width / 2, box.y + box.height / 2});
    frames(1);
    // The button goes down here and stays down through the four frames that follow, until the
    // release further below.
    engine::inject_mouse_button(*world().resource_mut<engine::InjectedInput>(), engine::MouseButton::Left, true);
    frames(1);
    // Two changes from different sides arrive while the button is held: the level browser is
    // refreshed and a third draft is stored. Either could make the page build itself again.
    world().commands().queue([](engine::World& w) {
        w.resource<editor::Hooks>().refresh_level_browser(w);
        editor::store_draft(*w.resource_mut<editor::Drafts>(),
                            editor::Draft{7, "Encruzilhada", "",
                                          kestrova::core::write_custom_map(
                                              kestrova::core::classic_layout(kestrova::core::MapKind::Arena, 15, 13))
                                              .value(),
                                          1, "", "", ""});
    });
    frames(3);
    // The entity itself must survive. If the page were built again, the release would fall on a
    // new card that was never pressed, and no click would come of it. The list already holds three
    // drafts here while the page still shows two cards.
    EXPECT_TRUE(world().alive(card)) << "the held card is kept";
    EXPECT_EQ(cards().size(), 2u);
    engine::inject_mouse_button(*world().resource_mut<engine::InjectedInput>(), engine::MouseButton::Left, false);
    frames(2);
    EXPECT_EQ(world().resource<editor::Editor>().hub_selection, second) << "the click was taken";
    EXPECT_EQ(cards().size(), 3u) << "the draft stored meanwhile shows";
}

// Tabs by a pad's bumpers and a phone pad's codes, Q and E together doing
// nothing; a pad's input names its buttons in the hint bar; on the touch
// scheme keys still move the focus but no ring is drawn.
TEST_F(HubWalk, PadsPhonesAndTouch) {
    build();
    select_maps_on_home();
    tap(KeyCode::Enter);
    ASSERT_EQ(app_state(), AppState::Editor);
    const auto tab = [&] { return world().resource<editor::Editor>().hub_tab; };
    ASSERT_EQ(tab(), editor::HubTab::Create);
    {
        // Both keys go down in the same frame, so one asks for the previous tab and the other for
        // the next. The braces end the hold on the input resource before the frame runs.
        auto in = world().resource_mut<engine::InjectedInput>();
        engine::inject_key(*in, KeyCode::KeyQ, true);
        engine::inject_key(*in, KeyCode::KeyE, true);
    }
    frames(1);
    {
        auto in = world().resource_mut<engine::InjectedInput>();
        engine::inject_key(*in, KeyCode::KeyQ, false);
        engine::inject_key(*in, KeyCode::KeyE, false);
    }
    frames(2);
    EXPECT_EQ(tab(), editor::HubTab::Create) << "Q and E at once";

    // The pad is connected a frame before its button is pressed, with the same number, 7, in each
    // call.
    engine::inject_gamepad_connected(*world().resource_mut<engine::InjectedInput>(), 7);
    frames(1);
    engine::inject_gamepad_button(*world().resource_mut<engine::InjectedInput>(), 7,
                                  engine::GamepadButton::RightTrigger, true);
    frames(1);
    engine::inject_gamepad_button(*world().resource_mut<engine::InjectedInput>(), 7,
                                  engine::GamepadButton::RightTrigger, false);
    frames(3);
    // Create is the last tab, so the next one wraps round to Explore. The press also makes the pad
    // the active input, so the hints name LB and RB and no longer Enter.
    EXPECT_EQ(tab(), editor::HubTab::Explore) << "RB: the next tab, round from Create";
    EXPECT_TRUE(shows("LB"));
    EXPECT_TRUE(shows("RB"));
    EXPECT_FALSE(shows("Enter"));

    // A phone pad's previous-tab event, as the relay hands it to the host.
    {
        // Two channels stand in for the relay: one carries what the host sends to the pads, the
        // other what comes from them. The program gets the receiving end of the second, and the
        // test keeps its sender to play the phone.
        auto [out_tx, out_rx] = engine::net::channel<std::string>();
        auto [ev_tx, ev_rx] = engine::net::channel<client::remote_pad::PadLinkEvent>();
        world().resource_mut<client::remote_pad::RemotePads>()->link =
            client::remote_pad::PadLink{out_tx, std::move(ev_rx), false};
        ev_tx.send(engine::net::WsMessage{R"({"arg":0,"ev":"tab_prev","slot":0,"t":"ev"})"});
        frames(1);
        // The link is removed before the block ends, so the program does not go on polling a
        // channel whose sender is gone.
        world().resource_mut<client::remote_pad::RemotePads>()->link.reset();
    }
    frames(2);
    // The previous tab from Explore, the first, wraps round to Create, the last. This is the way
    // back of the bumper's step above.
    EXPECT_EQ(tab(), editor::HubTab::Create);

    const auto rings = [&] {
        std::size_t n = 0;
        world().query<const editor::hub_nav::Ring>().each([&](engine::Entity, const editor::hub_nav::Ring&) { ++n; });
        return n;
    };
    tap(KeyCode::ArrowDown);
    frames(2);
    EXPECT_EQ(rings(), 1u) << "a chip under the focus";
    // Only the input kind is changed, without moving the focus, so the ring can have gone for no
    // other reason.
    world().resource_mut<client::input::InputKind>().set_if_neq(client::input::InputKind::Touch);
    frames(2);
    EXPECT_EQ(rings(), 0u);
    // A key makes the scheme a keyboard's again; put back to touch, the
    // focus the key moved is kept and still draws no ring.
    const auto before = world().resource<editor::hub_nav::HubFocus>().focus;
    tap(KeyCode::ArrowRight);
    world().resource_mut<client::input::InputKind>().set_if_neq(client::input::InputKind::Touch);
    frames(2);
    EXPECT_NE(world().resource<editor::hub_nav::HubFocus>().focus, before);
    EXPECT_EQ(rings(), 0u);
}

// Adds parameters to the same walk: a window size and whether it is a touch screen. Each pair runs
// as a test of its own, with its own program and data folder.
class HubStills : public HubWalk, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(HubStills, InThreeLanguages) {
    // The stills are made to be looked at and nothing here compares them, so without a folder to
    // write to the test is skipped.
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const auto [window, touch] = GetParam();
    const std::filesystem::path dir = std::filesystem::path(folder) / "hub";
    std::filesystem::create_directories(dir);
    // Replaces the size from SetUp. Like the touch switch, it has to be set before build() to have
    // an effect.
    env_.set("KELMIT_WINDOW", window);
    if (touch) env_.set("KELMIT_TOUCH", "1");
    build();
    const std::string size = window;
    const std::pair<Lang, const char*> langs[] = {{Lang::Pt, "pt"}, {Lang::En, "en"}, {Lang::Es, "es"}};
    // A key turns a touch screen into a keyboard one; here the keys stand in
    // for the fingers, so the touch layout stays.
    const auto shot = [&](const std::string& stop, const char* lang) {
        // The kind is set again before each still, since any tap since the last one has made it a
        // keyboard's. The eight frames after it let the page settle, and one more follows the
        // request so that the picture is drawn. A file is named like
        // hub-create-arena-1440x810-pt.png.
        if (touch) world().resource_mut<client::input::InputKind>().set_if_neq(client::input::InputKind::Touch);
        frames(8);
        engine::render::screenshot(world(), (dir / (stop + "-" + size + "-" + lang + ".png")).string());
        frames(1);
    };
    // All languages run in the same program and data folder, so what one pass leaves stays for the
    // next. Each pass creates five maps and deletes none, so the later languages start with drafts
    // in the list.
    for (const auto& [lang, name] : langs) {
        world().resource_mut<client::settings::Settings>()->lang = lang;
        frames(2);
        select_maps_on_home();
        tap(KeyCode::Enter);
        shot("hub-create", name);
        for (const auto& [type, stop] : {std::pair{kestrova::core::MapKind::Arena, "hub-create-arena"},
                                         std::pair{kestrova::core::MapKind::Desafio, "hub-create-challenge"},
                                         std::pair{kestrova::core::MapKind::Br, "hub-create-br"}}) {
            // The type is captured by value because the command runs later, in an update, and not
            // at the point where it is queued.
            world().commands().queue([type](engine::World& w) {
                editor::run_action(w, editor::action::SetHubTab{editor::HubTab::Create});
                editor::run_action(w, editor::action::SetNewType{type});
            });
            shot(stop, name);
        }
        // Skipped on touch, where no ring is drawn and each arrow key would turn the scheme into a
        // keyboard's.
        if (!touch) {
            // The ring on a chip, then on the create button; the bar with a
            // pad's names.
            tap(KeyCode::ArrowDown);
            shot("hub-ring-chip", name);
            for (int i = 0; i < 12 && world().resource<editor::hub_nav::HubFocus>().focus !=
                                          editor::EditorAction{editor::action::CreateMap{}};
                 ++i)
                tap(KeyCode::ArrowDown);
            shot("hub-ring-button", name);
            // No pad is connected; setting the kind is enough to change the names in the bar. It
            // is put back to the keyboard afterwards so that the stills that follow do not show
            // pad names.
            world().resource_mut<client::input::InputKind>().set_if_neq(client::input::InputKind::Gamepad);
            shot("hub-hints-pad", name);
            world().resource_mut<client::input::InputKind>().set_if_neq(client::input::InputKind::Keyboard);
        }
        // The loop above ended on the battle royale type, and the choice stays in the editor.
        // Arena is put back so that each language goes on from the same state.
        world().commands().queue([](engine::World& w) {
            editor::run_action(w, editor::action::SetNewType{kestrova::core::MapKind::Arena});
            editor::run_action(w, editor::action::SetHubTab{editor::HubTab::MyMaps});
        });
        shot("hub-mymaps", name);
        // Three drafts of this run (a Challenge, a 45-wide battle royale and
        // an arena), one asked to be deleted.
        world().commands().queue([](engine::World& w) {
            // The type is chosen before the size, because the size index is meant for the chosen
            // type. Each map is closed before the next one is set up.
            editor::run_action(w, editor::action::SetHubTab{editor::HubTab::Create});
            editor::run_action(w, editor::action::SetNewType{kestrova::core::MapKind::Br});
            editor::run_action(w, editor::action::SetSizeIndex{1});
            editor::run_action(w, editor::action::CreateMap{});
            editor::run_action(w, editor::action::CloseDocument{});
            editor::run_action(w, editor::action::SetNewType{kestrova::core::MapKind::Desafio});
            editor::run_action(w, editor::action::CreateMap{});
            editor::run_action(w, editor::action::CloseDocument{});
            editor::run_action(w, editor::action::SetNewType{kestrova::core::MapKind::Arena});
            editor::run_action(w, editor::action::CreateMap{});
            editor::run_action(w, editor::action::CloseDocument{});
            editor::run_action(w, editor::action::SetHubTab{editor::HubTab::MyMaps});
        });
        shot("hub-mymaps-drafts", name);
        world().commands().queue([](engine::World& w) {
            // This only brings up the question and removes nothing. It is cancelled after the
            // still, so the draft stays and the question does not cover the pages that come next.
            editor::run_action(w, editor::action::AskDeleteDraft{w.resource<editor::Drafts>().list.front().id});
        });
        shot("hub-delete", name);
        world().commands().queue([](engine::World& w) { editor::run_action(w, editor::action::CancelDelete{}); });
        // The map's own page and its sheets: an arena with a broken border,
        // then a Challenge with its level panel and the publish sheet.
        const auto doc_shot = [&](const std::string& stop, editor::EditorDialog dialog) {
            world().commands().queue([dialog](engine::World& w) { w.resource_mut<editor::Editor>()->dialog = dialog; });
            shot(stop, name);
        };
        world().commands().queue([](engine::World& w) {
            editor::run_action(w, editor::action::SetHubTab{editor::HubTab::Create});
            editor::run_action(w, editor::action::SetNewType{kestrova::core::MapKind::Arena});
            editor::run_action(w, editor::action::CreateMap{});
            auto ed = w.resource_mut<editor::Editor>();
            ed->doc->name = "Ponte Velha do Paiol Norte";
        });
        shot("doc-arena", name);
        doc_shot("doc-menu", editor::dialog::Menu{});
        doc_shot("doc-properties", editor::dialog::Properties{});
        doc_shot("doc-test", editor::dialog::Test{{0, 1, 1}});
        world().commands().queue([](engine::World& w) {
            editor::run_action(w, editor::action::CloseDialog{});
            editor::run_action(w, editor::action::SetTool{editor::Tool::Eraser});
            // One erased tile in the first column breaks the border. The stroke is ended as a
            // released button would do it, and only then is the map checked again, so that the
            // problems dialog has something to list.
            editor::EditorDoc& doc = *w.resource_mut<editor::Editor>()->doc;
            editor::apply_tool_at(doc, 0, 3, editor::Button::Primary);
            editor::finish_drag(doc);
            editor::recheck_doc(doc);
        });
        doc_shot("doc-problems", editor::dialog::Problems{});
        // The dialog and the broken arena are closed before the Challenge is made, so its page
        // starts without either.
        world().commands().queue([](engine::World& w) {
            editor::run_action(w, editor::action::CloseDialog{});
            editor::run_action(w, editor::action::CloseDocument{});
            editor::run_action(w, editor::action::SetNewType{kestrova::core::MapKind::Desafio});
            editor::run_action(w, editor::action::CreateMap{});
        });
        shot("doc-challenge", name);
        doc_shot("doc-challenge-properties", editor::dialog::Properties{});
        doc_shot("doc-challenge-test", editor::dialog::Test{{0, 1, 1}});
        doc_shot("doc-challenge-publish", editor::dialog::Publish{});
        // Closing both leads back to the hub. The pass must end there, since the Escape after the
        // Explore still is meant to leave the hub for Home, where the next language begins.
        world().commands().queue([](engine::World& w) {
            editor::run_action(w, editor::action::CloseDialog{});
            editor::run_action(w, editor::action::CloseDocument{});
        });
        world().commands().queue([](engine::World& w) {
            editor::run_action(w, editor::action::SetHubTab{editor::HubTab::Explore});
        });
        shot("hub-explore", name);
        tap(KeyCode::Escape);
        shot("home-after", name);
    }
}

// A wide window, a smaller one closer to square, and a tall touch screen. The text of the size is
// used twice, as the window setting and in the file names, so the pairs do not overwrite each
// other's stills.
INSTANTIATE_TEST_SUITE_P(Screens, HubStills,
                         ::testing::Values(std::pair<const char*, bool>{"1440x810", false},
                                           std::pair<const char*, bool>{"800x600", false},
                                           std::pair<const char*, bool>{"810x1440", true}));

}  // namespace
