#pragma once
// The document page's interface: the header with the way back and the
// Problems, Test and menu buttons, the tool bar with the current tool's
// options, the brush palette, the status line at the foot of the map, a
// Challenge map's banners, the frame of the open sheet and the notice.
// Rebuilt whole from the editor's state; every control carries one action.

#include <string>

#include "client/editor/doc.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::editor::panels {

struct PanelContext;

// The pieces under the map, joined by "  /  ".
std::string status_line(const EditorDoc& doc, Lang lang);
// Red with an error, amber with only warnings, green with none.
engine::render::Color findings_color(const EditorDoc& doc);

void build_editor_main_panel(engine::ChildSpawner& root, const PanelContext& context, float scroll);

}  // namespace kestrova::client::editor::panels
