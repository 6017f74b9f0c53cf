#pragma once
// The Create tab: the three map types as cards, how the chosen one starts,
// its size, and the button that makes the map and opens it.

#include "engine/app/commands.hpp"

namespace kestrova::client::editor::panels {
struct PanelContext;
}

namespace kestrova::client::editor::hub {

struct HubLayout;

void build_create_tab(engine::ChildSpawner& root, const panels::PanelContext& context, const HubLayout& layout);

}  // namespace kestrova::client::editor::hub
