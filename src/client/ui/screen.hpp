#pragma once
// The root of a screen: the whole view, its content centred, gone when the
// application leaves the state it was built for, and the holder of the
// screen's focus.

#include "client/app/app_state.hpp"
#include "engine/app/commands.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::client::ui {

engine::EntityCommands spawn_screen(engine::Commands& commands, AppState state,
                                    engine::ui::FlexDirection direction = engine::ui::FlexDirection::Column);

}  // namespace kestrova::client::ui
