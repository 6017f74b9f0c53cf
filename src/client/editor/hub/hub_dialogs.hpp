#pragma once
// The hub's modal layers over a level's page and My maps: one dialog frame
// (a darkened window, the framed panel in its middle, navigation kept
// inside) for the draft's delete confirmation, the unpublish confirmation
// and the report reasons, and the backdrop the rating question stands on.

#include <functional>
#include <optional>

#include "engine/app/commands.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::editor::panels {
struct PanelContext;
}

namespace kestrova::client::editor::hub {

struct HubLayout;

// The framed panel's picture under `parent`'s children, the same for the
// hub's dialogs and the open map's sheets.
void spawn_hub_panel_frame(engine::ChildSpawner& parent, const assets::GameAssets& assets);

// A panel at most `most` wide (less on a small window), its children in a
// column; `fill` gets the panel and its inner width. Centred, or with its
// top at `top`: a panel whose height follows the choices made in it stays
// where it is, so they do not move under the pointer.
void spawn_hub_dialog(engine::ChildSpawner& root, const panels::PanelContext& context, const HubLayout& layout,
                      float most, const std::function<void(engine::ChildSpawner&, float inner)>& fill,
                      std::optional<float> top = std::nullopt);

// Each builds only while its layer is open on the level's page.
void build_unpublish_confirmation(engine::ChildSpawner& root, const panels::PanelContext& context,
                                  const HubLayout& layout);
void build_report_dialog(engine::ChildSpawner& root, const panels::PanelContext& context, const HubLayout& layout);
void build_rating_layer(engine::ChildSpawner& root, const panels::PanelContext& context, const HubLayout& layout);

}  // namespace kestrova::client::editor::hub
