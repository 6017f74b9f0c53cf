#pragma once
// The section heading of the settings, account and set-up pages: an
// optional icon, the name in gold and a thin gold rule to the line's end.

#include <string_view>

#include "client/sprites/sprite_table.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::ui {

// Without assets the icon is left out.
void spawn_labeled_row(engine::ChildSpawner& parent, const assets::GameAssets* assets,
                       sprites::SpriteId sprite, std::string_view label, float width);

}  // namespace kestrova::client::ui
