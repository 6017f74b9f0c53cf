#pragma once
// The pane beside a hub list that shows its selected map: the themed
// backdrop, a padded row with the map's tile in the narrow layout, and the
// column the list fills with its title, picture, facts and buttons. The
// drafts, the published maps and the Explore grid show theirs alike.

#include <cstdint>
#include <optional>

#include "client/editor/hub/panel_widgets.hpp"
#include "client/editor/hub/preview_box.hpp"
#include "client/editor/hub/thumbs.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::core {
struct MapDef;
}
namespace kestrova::client::editor::panels {
struct PanelContext;
}

namespace kestrova::client::editor::hub {

struct HubLayout;

struct MapPane {
    PanelRect rect;
    std::uint8_t tint_theme = 255;            // the backdrop's theme
    std::optional<hub_art::MapPreview> tile;  // the narrow layout's picture tile
    float row_gap = 3;                        // between the column's pieces
};

// The picture a pane prefers: the lit picture of `map` where the map and the
// pictures are there (`overview`: the thumbnail in its corner), else the
// thumbnail, else none.
PreviewPicture pane_picture(const panels::PanelContext& context,
                            const std::optional<hub_art::MapPreview>& thumb, const core::MapDef* map,
                            bool overview);

// The backdrop and the row in the pane's rect.
engine::EntityCommands spawn_map_pane_row(engine::ChildSpawner& root, const MapPane& pane);
// In the row: the tile (narrow layout) and the column, whose width is
// written to `width`.
engine::EntityCommands spawn_map_pane_column(engine::ChildSpawner& row, const HubLayout& layout,
                                             const MapPane& pane, float& width);

// The whole pane; `fill(column, width)` builds the column's contents.
template <typename Fill>
void spawn_map_pane(engine::ChildSpawner& root, const HubLayout& layout, const MapPane& pane, Fill&& fill) {
    spawn_map_pane_row(root, pane).with_children([&](engine::ChildSpawner& row) {
        float width = 0;
        spawn_map_pane_column(row, layout, pane, width).with_children([&](engine::ChildSpawner& column) {
            fill(column, width);
        });
    });
}

}  // namespace kestrova::client::editor::hub
