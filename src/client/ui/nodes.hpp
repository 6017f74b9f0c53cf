#pragma once
// The node shapes screens are laid out with: rows and columns with a gap,
// fixed boxes, and boxes placed at a point of their parent or over all of it.

#include "engine/ui/node.hpp"

namespace kestrova::client::ui {

// Children side by side, `gap` apart, centred across the row.
engine::ui::Node row(float gap);
// Children one under the other, `gap` apart.
engine::ui::Node column(float gap);
// A node of a fixed size in UI pixels that its row or column does not shrink.
engine::ui::Node fixed_node(float width, float height);
// An absolutely placed node at (left, top).
engine::ui::Node placed(float left, float top, float width, float height);
// An absolutely placed node over its parent's whole box.
engine::ui::Node fill();

}  // namespace kestrova::client::ui
