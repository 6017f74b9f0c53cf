/*
 * Builds a world holding just what the menu page needs to be drawn, without the whole program,
 * then redraws that page on demand. The constructor inserts the resources and runs one update;
 * each rebuild() then runs the menu's draw systems, the layout and the UI's draw in that order.
 */
#include "client/support/menu_page_world.hpp"

#include <utility>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/systems.hpp"
#include "client/net/net.hpp"
#include "client/touch/touch.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::bench {

namespace menu = client::menu;

MenuPageWorld::MenuPageWorld(MenuPageSetUp set_up) {
    engine::render::RenderSettings render;
    render.headless_size = {1440, 810};
    app.insert_resource(render);
    app.add_plugin(engine::render::plugin);
    app.add_plugin(engine::ui::plugin);
    engine::World& world = app.world();
    world.spawn(engine::render::Camera{}, engine::render::Transform{});
    world.insert_resource(std::move(set_up.settings));
    world.insert_resource(std::move(set_up.setup));
    world.insert_resource(client::camera::Canvas{});
    // A clock that is already there is kept.
    if (!world.has_resource<engine::Time>()) world.insert_resource(engine::Time{});
    world.insert_resource(client::touch::ScrollDrag{});
    world.insert_resource(client::assets::GameAssets{});
    if (set_up.with_net) world.insert_resource(client::net::Net{});
    world.insert_resource(menu::MenuView{});
    world.insert_resource(menu::HoverGate{});
    if (set_up.online) world.insert_resource(std::move(*set_up.online));
    world.insert_resource(std::move(set_up.menu));
    // This update comes before the menu's draw systems are added to their own schedule, which
    // rebuild() runs by hand.
    app.update();
    draw.add(menu::draw_systems());
}

void MenuPageWorld::rebuild() {
    // The view goes back to its default first, so no rebuild starts from the rows or signature of
    // the last.
    engine::World& world = app.world();
    *world.resource_mut<menu::MenuView>() = menu::MenuView{};
    draw.run(world);
    engine::ui::ui_layout(world);
    engine::ui::ui_draw(world);
}

menu::MenuState page_from_home(menu::MenuPage page, std::size_t selected) {
    menu::MenuState state;
    state.page = page;
    state.selected = selected;
    // Home itself gets no way back, while any other page has Home beneath it.
    if (page != menu::MenuPage::Home) state.back = {{menu::MenuPage::Home, 0, 0}};
    return state;
}

}  // namespace kestrova::bench
