#pragma once
// The current tool's options beside the tools, as its row of the tool table
// gives them: the eraser's three grounds, the rectangle's fill, the
// operations on a selection, or the turn of a turnable brush.

#include "engine/app/commands.hpp"

namespace kestrova::client::editor {
struct EditorDoc;
}

namespace kestrova::client::editor::panels {

struct PanelContext;

// The buttons of the tool's row of the tool table, of the button size;
// nothing on a Challenge map's actor layer.
void spawn_tool_options(engine::ChildSpawner& parent, const PanelContext& context, const EditorDoc& doc);

}  // namespace kestrova::client::editor::panels
