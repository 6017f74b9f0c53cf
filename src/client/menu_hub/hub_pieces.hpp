#pragma once
// What the play hub's builders share: its framed pictures, the focus ring
// and the binding of a node to its entry. Private to the hub.

#include <cstddef>

#include "client/menu/entries.hpp"
#include "client/sprites/sprite_table.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::menu_hub {

using engine::ChildSpawner;
using engine::render::Color;

inline constexpr sprites::SpriteId kFrame = 10607;
inline constexpr sprites::SpriteId kFrameLit = 10608;

// The ring over a focused button, outside the touch layout.
void focus_ring(ChildSpawner& parent);
// The arrow sprite turned a quarter clockwise.
void chevron(ChildSpawner& parent, const assets::GameAssets& assets, float side, Color tint = {1, 1, 1, 1});
// Row `index` of the hub for the entry, marked with its index as the list's
// rows are: hovering selects it, pressing selects and runs it.
void bind_entry(engine::EntityCommands& node, const menu::MenuEntry& entry, std::size_t index);

}  // namespace kestrova::client::menu_hub
