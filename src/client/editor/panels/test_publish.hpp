#pragma once
// The two sheets that lead a map out of the editor: the test sheet (whether
// and how the map can be played here, and the start) and the publish sheet
// (what goes out, a difficulty and up to three tags, what still blocks it).
// Their chips fire the community's actions, which change the open dialog.

#include "engine/app/commands.hpp"

namespace kestrova::client::editor::panels {

struct PanelContext;

void build_test_sheet(engine::ChildSpawner& body, const PanelContext& context, float width);
void build_publish_sheet(engine::ChildSpawner& body, const PanelContext& context, float width);

}  // namespace kestrova::client::editor::panels
