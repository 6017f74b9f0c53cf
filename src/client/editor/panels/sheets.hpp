#pragma once
// The bodies of the main panel's sheets: the menu (undo and redo, then a
// row per menu entry, the cursor's row highlighted), the problems of the map
// each leading to its cell, and the map's text to copy by hand. The sheet's
// frame and title row are the main panel's.

#include <cstdint>
#include <string>

#include "client/editor/editor.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::editor::panels {

struct PanelContext;

// The label of a menu entry and the icon it shows beside it.
struct MenuLabel {
    std::uint8_t icon = 32;
    std::string text;
};
MenuLabel menu_label(const EditorAction& entry, Lang lang);

void build_menu_sheet(engine::ChildSpawner& body, const PanelContext& context, float width);
void build_problems_sheet(engine::ChildSpawner& body, const PanelContext& context, float width);
void build_map_text_sheet(engine::ChildSpawner& body, const PanelContext& context, float width);

// The body of whichever sheet the editor's dialog opens.
void build_sheet_body(engine::ChildSpawner& body, const PanelContext& context, float width);

}  // namespace kestrova::client::editor::panels
