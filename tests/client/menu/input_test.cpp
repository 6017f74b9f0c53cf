// The menu answering the keyboard in the headless program: selection moves,
// value steps, page entry and back, and a local match started from New match.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/headless_program.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/records/match.hpp"
#include "core/game/map_choice.hpp"
#include "engine/render/render.hpp"
#include "engine/window/inject.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
using namespace kestrova::client::menu;
using engine::KeyCode;

class MenuInput : public kestrova::testing::HeadlessProgramTest {
  protected:
    // No check reads a picture.
    MenuInput() {
        no_pictures = true;
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
    }
    void SetUp() override {
        HeadlessProgramTest::SetUp();
        if (IsSkipped()) return;
        sfx();  // what entering the menu played
    }
    MenuState& state() { return *world().resource_mut<MenuState>(); }
    const client::session::LocalSetup& setup() { return world().resource<client::session::LocalSetup>(); }
    // Taps each key in its own frame and returns the effects played.
    std::vector<int> keys(std::initializer_list<KeyCode> list) {
        std::vector<int> out;
        for (KeyCode k : list) {
            engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), k);
            application.update();
            for (int id : sfx()) out.push_back(id);
        }
        return out;
    }
    std::vector<int> sfx() {
        std::vector<int> out;
        for (const auto& m : world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    void open_new_match() {
        push_menu_page(state(), MenuPage::NewMatch, 0);
        application.update();
        sfx();
    }
};

TEST_F(MenuInput, PaintForTwoPeopleAndOneBotFromTheKeys) {
    open_new_match();
    EXPECT_EQ(keys({KeyCode::ArrowRight}), std::vector<int>{17});
    EXPECT_EQ(setup().mode, core::Mode::Deathmatch);
    EXPECT_EQ(keys({KeyCode::KeyQ}), std::vector<int>{17}) << "Q steps the mode back";
    EXPECT_EQ(setup().mode, core::Mode::Classic);
    EXPECT_EQ(keys({KeyCode::KeyE, KeyCode::KeyE, KeyCode::KeyE}), (std::vector<int>{17, 17, 17}));
    EXPECT_EQ(setup().mode, core::Mode::Paint);

    EXPECT_EQ(keys({KeyCode::ArrowDown}), std::vector<int>{17});
    EXPECT_EQ(world().resource<MenuState>().selected, 1u);
    keys({KeyCode::ArrowRight});
    EXPECT_EQ(setup().maps.at(core::Mode::Paint),
              core::MapChoice(core::map_choice::Fixed{core::Trick::Paiol}));

    keys({KeyCode::KeyS});
    keys({KeyCode::KeyD});
    EXPECT_EQ(setup().humans, 2);
    EXPECT_EQ(setup().bots, 2);
    keys({KeyCode::ArrowDown, KeyCode::KeyA});
    EXPECT_EQ(setup().bots, 1);

    EXPECT_EQ(keys({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::Enter}), (std::vector<int>{17, 17, 18}));
    application.update();  // the state changes at the next frame's transition
    EXPECT_EQ(world().resource<engine::State<client::AppState>>().get(), client::AppState::InGame);
    const auto& match = world().resource<client::session::Match>();
    EXPECT_EQ(match.game.mode, core::Mode::Paint);
    EXPECT_EQ(match.game.players.size(), 3u);
    EXPECT_EQ(match.local_players, 2u);
}

TEST_F(MenuInput, PagesOpenAndGoBack) {
    EXPECT_TRUE(keys({KeyCode::Escape}).empty()) << "back on Home does nothing";
    EXPECT_EQ(world().resource<MenuState>().page, MenuPage::Home);
    state().selected = 3;  // Play, after the campaign's card, Ranked and With friends
    EXPECT_EQ(keys({KeyCode::Space}), std::vector<int>{18});
    EXPECT_EQ(world().resource<MenuState>().page, MenuPage::NewMatch);
    EXPECT_EQ(keys({KeyCode::Escape}), std::vector<int>{19});
    EXPECT_EQ(world().resource<MenuState>().page, MenuPage::Home);

    // Ranked while signed out signs in first; back returns Home.
    state().selected = 1;
    EXPECT_EQ(keys({KeyCode::Enter}), std::vector<int>{18});
    EXPECT_EQ(world().resource<MenuState>().page, MenuPage::SignIn);
    EXPECT_EQ(keys({KeyCode::Escape}), std::vector<int>{19});
    EXPECT_EQ(world().resource<MenuState>().page, MenuPage::Home);

    // The campaign's card, Home's first row, leaves for the campaign.
    state().selected = 0;
    EXPECT_EQ(keys({KeyCode::Enter}), std::vector<int>{18});
    application.update();
    EXPECT_EQ(world().resource<engine::State<client::AppState>>().get(), client::AppState::Campaign);
}

TEST_F(MenuInput, OneFrameHandlesItsActionsInOrder) {
    open_new_match();
    // Down then Enter in one frame: the confirm acts on the Rules row reached.
    state().selected = 3;
    auto& in = *world().resource_mut<engine::InjectedInput>();
    engine::inject_key_tap(in, KeyCode::ArrowDown);
    engine::inject_key_tap(in, KeyCode::Enter);
    application.update();
    EXPECT_EQ(world().resource<MenuState>().page, MenuPage::Rules);
    EXPECT_EQ(sfx(), (std::vector<int>{17, 18}));

    // Q and E together queue no tab step.
    state().page = MenuPage::NewMatch;
    engine::inject_key_tap(in, KeyCode::KeyQ);
    engine::inject_key_tap(in, KeyCode::KeyE);
    application.update();
    EXPECT_EQ(setup().mode, core::Mode::Classic);
    EXPECT_TRUE(sfx().empty());
}

TEST_F(MenuInput, AnOpenTextFieldHoldsTheSelection) {
    open_new_match();
    state().edit.emplace();
    EXPECT_TRUE(keys({KeyCode::ArrowDown, KeyCode::ArrowRight}).empty());
    EXPECT_EQ(world().resource<MenuState>().selected, 0u);
    EXPECT_EQ(setup().mode, core::Mode::Classic);
}

// The whole path from the keys: Home, Play, New match set to Paint for two
// people and a bot, Start, and the match that runs.
TEST_F(MenuInput, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    keys({KeyCode::Enter, KeyCode::KeyE, KeyCode::KeyE, KeyCode::KeyE, KeyCode::ArrowDown, KeyCode::ArrowDown,
          KeyCode::ArrowRight, KeyCode::ArrowDown, KeyCode::ArrowLeft});
    engine::render::screenshot(world(), (dir / "menu-new-match-by-keys.png").string());
    keys({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::Enter});
    for (int f = 0; f < 240; ++f) application.update();
    engine::render::screenshot(world(), (dir / "menu-started-paint.png").string());
    application.update();
    const auto& match = world().resource<client::session::Match>();
    EXPECT_EQ(match.game.mode, core::Mode::Paint);
    EXPECT_EQ(match.local_players, 2u);
}

}  // namespace
