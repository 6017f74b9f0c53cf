/*
 * Spawns a full-view flex root that centres its content and is tied to one application state.
 */
#include "client/ui/screen.hpp"

#include "client/ui/ui.hpp"
#include "engine/app/state.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;

engine::EntityCommands spawn_screen(engine::Commands& commands, AppState state, eui::FlexDirection direction) {
    eui::Node node;
    node.width = node.height = eui::percent(100);
    node.flex_direction = direction;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    // The root covers the whole view, so it ignores pointers rather than catching those aimed at
    // what lies beneath.
    return commands.spawn(node, Focus{}, eui::Pickable::ignore(), engine::StateScoped<AppState>{state});
}

}  // namespace kestrova::client::ui
