// The menus of a window taller than wide, driven by keys or a mouse, in the
// whole program: they take the touch layout (its canvas, its sizes, its tall
// forms) with the focus shown, where the wide layout shrank to the window's
// width with its smallest texts about 9 pixels high. A match keeps the keys'
// layout, and the menus take the tall one again after it and as the window
// turns.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "client/autoshot/fake.hpp"
#include "client/camera/camera.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/state.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace tx = kestrova::engine::text;
using client::AppState;
using client::menu::MenuPage;

class TallWindow : public kestrova::testing::HeadlessProgramTest {
protected:
    // Sizes, places and states: no check reads a picture.
    TallWindow() {
        small_window = "810x1440";
        no_pictures = true;
    }
    void TearDown() override {
        client::ui::set_touch_layout(false);
        client::ui::set_tall_menus(false);
        HeadlessProgramTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    void open(MenuPage page) {
        auto state = world().resource_mut<client::menu::MenuState>();
        state->back = {{MenuPage::Home, 0, 0}};
        state->page = page;
        state->selected = 0;
        frames(6);
    }
    std::uint32_t canvas_width() { return world().resource<client::camera::Canvas>().size[0]; }
    std::size_t focus_rims() { return world().query<const eui::BorderRadius, const eui::BorderColor>().count(); }

    // The smallest text shown, in window pixels, and what is out of the
    // window's sides ("" when nothing).
    struct Reading {
        float smallest = 1e9f;
        std::string smallest_text;
        std::string outside;
    };
    Reading read_page() {
        Reading r;
        const float scale = world().resource<eui::UiScale>().scale;
        const float width = static_cast<float>(world().resource<engine::Window>().physical_width);
        world().query<const tx::Text, const tx::TextFont, const eui::ComputedNode>().each(
            [&](const tx::Text& t, const tx::TextFont& font, const eui::ComputedNode& n) {
                if (!n.visible || n.clipped || t.value.empty() || n.width <= 0) return;
                if (font.size * scale < r.smallest) {
                    r.smallest = font.size * scale;
                    r.smallest_text = t.value;
                }
                if (r.outside.empty() && (n.x < -0.5f || n.x + n.width > width + 0.5f))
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
    EXPECT_FALSE(client::ui::touch_input());
    EXPECT_TRUE(client::ui::touch_layout());
    EXPECT_EQ(canvas_width(), 270u) << "the touch layout's canvas";
    EXPECT_GT(focus_rims(), 0u) << "Home shows its focus to the keys";

    struct Case {
        MenuPage page;
        bool signed_in;
        const char* screen;  // the invented data the page shows
    };
    const Case cases[] = {
        {MenuPage::Home, false, "home"},     {MenuPage::NewMatch, false, "newmatch"},
        {MenuPage::Players, false, "online"}, {MenuPage::SignIn, false, "login"},
        {MenuPage::Home, true, "home"},      {MenuPage::Account, true, "account"},
        {MenuPage::Shop, true, "shop"},      {MenuPage::Clan, true, "clan"},
        {MenuPage::Friends, true, "friends"}, {MenuPage::Ranked, true, "ranked"},
    };
    for (const Case& c : cases) {
        if (c.signed_in) {
            auto settings = world().resource_mut<client::settings::Settings>();
            client::autoshot::install_fake_online(world(), *settings, c.screen, true);
        }
        open(c.page);
        const Reading r = read_page();
        EXPECT_GE(r.smallest, 14.0f) << c.screen << ": \"" << r.smallest_text << "\"";
        EXPECT_EQ(r.outside, "") << c.screen;
    }
}

TEST_F(TallWindow, AMatchKeepsTheKeysLayoutAndTheMenusFollowTheWindow) {
    frames(2);
    ASSERT_TRUE(client::ui::touch_layout());
    client::session::LocalSetup setup;
    setup.humans = 1;
    setup.bots = 3;
    world().insert_resource(setup);
    enter(AppState::InGame);
    // The match's screens are built in the frame it starts, from the flag.
    EXPECT_FALSE(client::ui::touch_layout()) << "in the match's first frame";
    frames(2);
    EXPECT_FALSE(client::ui::touch_layout());
    EXPECT_EQ(canvas_width(), 264u) << "the keys' match canvas, the arena and its margin";

    enter(AppState::Menu);
    EXPECT_TRUE(client::ui::touch_layout()) << "in the menu's first frame";
    frames(4);
    EXPECT_EQ(canvas_width(), 270u);

    // Turned wide, the menus take the wide layout and its canvas; turned
    // tall again, the touch layout with the focus shown.
    const auto turn = [&](std::uint32_t w, std::uint32_t h) {
        auto window = world().resource_mut<engine::Window>();
        window->physical_width = w;
        window->physical_height = h;
        frames(4);
    };
    turn(1440, 810);
    EXPECT_FALSE(client::ui::touch_layout());
    EXPECT_EQ(canvas_width(), 480u);
    turn(810, 1440);
    EXPECT_TRUE(client::ui::touch_layout());
    EXPECT_EQ(canvas_width(), 270u);
    EXPECT_GT(focus_rims(), 0u);
    EXPECT_GE(read_page().smallest, 14.0f);
}

}  // namespace
