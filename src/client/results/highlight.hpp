#pragma once
// The selection frames of a list of options: the frame whose index is the
// selected one shows the selected picture, the others the plain one. Shared
// by the results options and the pause overlay, each with its own state and
// frame marker.

#include <cstddef>

#include "client/sprites/sprites.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::results {

inline constexpr sprites::SpriteId kFramePlain = 138;
inline constexpr sprites::SpriteId kFrameSelected = 139;

// State: a resource with `selected`; Frame: a component with `index`.
template <typename State, typename Frame>
void highlight_option_frames(engine::World& world) {
    const State* state = world.get_resource<State>();
    if (!state) return;
    const std::size_t selected = state->selected;
    world.query<const Frame, engine::ui::ImageNode>().each(
        [&](const Frame& frame, const engine::Mut<engine::ui::ImageNode>& image) {
            const sprites::SpriteId wanted = frame.index == selected ? kFrameSelected : kFramePlain;
            // Writing only a real change keeps a still screen free of change notifications.
            if (sprites::node_sprite_differs(image.get(), wanted)) sprites::set_node_sprite(*image, wanted);
        });
}

}  // namespace kestrova::client::results
