#include "client/menu_scene/menu_scene.hpp"

#include "client/menu/menu.hpp"
#include "client/menu_scene/systems.hpp"
#include "client/records/app_state.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::menu_scene {

void plugin(engine::App& app) {
    app.init_resource<HeroCheer>();
    StageSystems systems = stage_systems();
    app.on_enter(AppState::Menu, std::move(systems.spawn));
    // The three write disjoint things but the light list, and run in any
    // order; after the menu's input, so a page change shows in its frame.
    app.add_systems(engine::Update, std::move(systems.frame.in_set(MenuSceneSet::Stage))
                                        .after(menu::MenuSet::Input)
                                        .run_if(engine::in_state(AppState::Menu)));
}

}  // namespace kestrova::client::menu_scene
