#pragma once
// The current tool's options beside the tools: the eraser's three grounds,
// the rectangle's fill, the operations on a selection, or the turn of a
// turnable brush.

#include "engine/app/commands.hpp"

namespace kestrova::client::editor {
struct EditorDoc;
}

namespace kestrova::client::editor::panels {

struct PanelContext;

// Whether the brush is one of the glyphs that turn.
bool turnable_glyph(char32_t glyph);

// Buttons of the button size; nothing on a Challenge map's actor layer.
void spawn_tool_options(engine::ChildSpawner& parent, const PanelContext& context, const EditorDoc& doc);

}  // namespace kestrova::client::editor::panels
