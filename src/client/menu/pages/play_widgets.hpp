#pragma once
// The small builders the play tab's two pages share: the panel card that
// frames a group, the option row of one entry with its value, the
// description line of the focused entry, the focused power-up's caption, and
// the tall step arrow beside the map picture.

#include <cstddef>
#include <optional>
#include <string>

#include "client/menu/entries.hpp"
#include "client/menu/pages/play_rules.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::map_thumb {
struct MapThumbs;
}

namespace kestrova::client::play_tab {

struct PlayTabContext;

// Placed on `rect`, or the full width with its content's height.
engine::EntityCommands spawn_panel_card(engine::ChildSpawner& parent, std::optional<Rect> rect, bool focused);

// Draws nothing for an entry the page does not have.
void spawn_option_row(engine::ChildSpawner& card, const PlayTabContext& context, const menu::MenuEntry& entry,
                      float width, float row_height, std::optional<std::string> description = std::nullopt);

// Along the bottom of the content area, from `x`, `width` wide; left out
// when its wrapped text would reach above `clear_of`.
void spawn_entry_hint_line(engine::ChildSpawner& parent, const PlayTabContext& context, float x, float width,
                           float clear_of = -1e9f);

std::optional<ItemCaption> selected_item_caption(const PlayTabContext& context);

// Four built-in arenas' thumbnails, tilted and faded, that stand for "any
// map" behind an emblem; plain boxes without thumbnails.
void spawn_arena_mosaic(engine::ChildSpawner& parent, map_thumb::MapThumbs* thumbs);

// Pressing it focuses the map entry at `index` and steps the map by `step`.
void spawn_step_arrow(engine::ChildSpawner& parent, const assets::GameAssets& assets, bool touch, std::size_t index,
                      int step, float width, bool highlighted);

}  // namespace kestrova::client::play_tab
