#pragma once
// A text that grows to stay readable while the touch layout is in use, with
// the deeper shadow: the trophy road's and the crate screen's texts.

#include <string>

#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::ui {

// `size`, or its large form (large_text) in the touch layout.
float scaled_text_size(float size, bool touch);

// The text as a child of `parent`, at the scaled size of the layout in use
// as it is built; an empty text still makes its node.
engine::EntityCommands spawn_scaled_text(engine::ChildSpawner& parent, std::string text, float size,
                                         engine::render::Color colour);

}  // namespace kestrova::client::ui
