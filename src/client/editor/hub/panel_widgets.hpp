#pragma once
// The framed panels of the hub's tabs: the dark backdrop behind a list or a
// pane, the pane shown while nothing is selected, and a pane's title block.

#include <optional>
#include <string>

#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::editor::hub {

struct PanelRect {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Opaque; with an accent, a 1 px frame in it. Never takes the pointer.
engine::EntityCommands spawn_hub_panel_backdrop(engine::ChildSpawner& parent, PanelRect rect,
                                                std::optional<engine::render::Color> accent = {});
void spawn_pick_map_panel(engine::ChildSpawner& parent, Lang lang, PanelRect rect);
void spawn_title_block(engine::ChildSpawner& parent, std::string title, std::optional<std::string> subtitle,
                       float width);

}  // namespace kestrova::client::editor::hub
