#pragma once
// The selection frames of a list of options: the frame whose index is the
// selected one shows the selected picture, the others the plain one.

#include <cstddef>

#include "client/sprites/sprites.hpp"
#include "client/ui/style.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

// State: a resource with `selected`; Frame: a component with `index`.
template <typename State, typename Frame>
void highlight_option_frames(engine::World& world) {
    const State* state = world.get_resource<State>();
    if (!state) return;
    const std::size_t selected = state->selected;
    world.query<const Frame, engine::ui::ImageNode>().each(
        [&](const Frame& frame, const engine::Mut<engine::ui::ImageNode>& image) {
            const sprites::SpriteId wanted = frame.index == selected ? pictures::kRowFocused : pictures::kRow;
            // Writing only a real change keeps a still screen free of change notifications.
            if (sprites::node_sprite_differs(image.get(), wanted)) sprites::set_node_sprite(*image, wanted);
        });
}

}  // namespace kestrova::client::ui
