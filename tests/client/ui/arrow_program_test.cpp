// The row arrows in the running program: a pointer press on an arrow selects
// its row and steps it, unless a text field is open or a binding is being
// listened for.
#include <gtest/gtest.h>

#include "client/assets/assets.hpp"
#include "client/headless_program.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/pointer.hpp"
#include "client/records/match.hpp"
#include "client/ui/arrow_button.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace ui = kestrova::client::ui;
using namespace kestrova::client::menu;

class ArrowProgram : public kestrova::testing::HeadlessProgramTest {
  protected:
    // No check reads a picture.
    ArrowProgram() { no_pictures = true; }
    MenuState& state() { return *world().resource_mut<MenuState>(); }
    const client::session::LocalSetup& setup() { return world().resource<client::session::LocalSetup>(); }

    // The left and right arrows of row `row` of the page, drawn over it.
    std::vector<engine::Entity> arrows(std::size_t row) {
        const MenuState& s = world().resource<MenuState>();
        const auto entries = page_entries(s.page, s.arg, setup().mode, page_context(world(), s), false);
        eui::Node strip;
        strip.position_type = eui::PositionType::Absolute;
        strip.left = eui::px(100);
        strip.top = eui::px(100);
        const auto& assets = world().resource<client::assets::GameAssets>();
        const engine::Entity holder =
            world()
                .commands()
                .spawn(strip, eui::GlobalZIndex{100})
                .with_children([&](engine::ChildSpawner& p) {
                    ui::spawn_arrow_button(p, assets, row, -1, false, arrow_press(entries.at(row)));
                    ui::spawn_arrow_button(p, assets, row, +1, false, arrow_press(entries.at(row)));
                })
                .id();
        world().apply_commands();
        application.update();  // laid out, so the pointer can find it
        return world().get<engine::Children>(holder)->list;
    }
    void press(engine::Entity button) {
        const auto& box = *world().get<eui::ComputedNode>(button);
        auto& in = *world().resource_mut<engine::InjectedInput>();
        engine::inject_cursor(in, {box.x + box.width / 2, box.y + box.height / 2});
        application.update();
        engine::inject_mouse_button(in, engine::MouseButton::Left, true);
        application.update();
        engine::inject_mouse_button(in, engine::MouseButton::Left, false);
        application.update();
    }
};

TEST_F(ArrowProgram, LeftArrowOfTheThirdRowSelectsItAndStepsItDownOnce) {
    push_menu_page(state(), MenuPage::NewMatch, 0);
    application.update();
    state().selected = 0;
    world().resource_mut<client::session::LocalSetup>()->humans = 2;
    const auto pair = arrows(2);
    ASSERT_EQ(pair.size(), 2u);
    press(pair[0]);
    EXPECT_EQ(world().resource<MenuState>().selected, 2u);
    EXPECT_EQ(setup().humans, 1);

    // Typing into a field, or listening for a binding, the arrows do nothing.
    state().selected = 0;
    state().edit.emplace();
    press(pair[1]);
    EXPECT_EQ(setup().humans, 1);
    state().edit.reset();
    state().capture.emplace();
    press(pair[1]);
    EXPECT_EQ(setup().humans, 1);
    EXPECT_EQ(world().resource<MenuState>().selected, 0u);
}

}  // namespace
