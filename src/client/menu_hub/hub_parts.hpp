#pragma once
// What the play hub's builders share: texts with the menus' two shadows,
// framed pictures, the focus ring and the binding of a node to its entry.
// Private to the hub.

#include <cstddef>
#include <string>

#include "client/menu/entries.hpp"
#include "client/sprites/sprite_table.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::menu_hub::parts {

using engine::ChildSpawner;
using engine::render::Color;

inline constexpr std::uint32_t kFrame = 10607;
inline constexpr std::uint32_t kFrameLit = 10608;

Color hex(std::uint32_t rgb, float alpha = 1);

// Strong: the titles' deeper shadow; else the standard one.
engine::EntityCommands text(ChildSpawner& parent, std::string value, float size, Color color, bool strong = false);
// The touch layout's larger text.
float sized(float size);
// A nine-slice picture filling its parent.
void frame(ChildSpawner& parent, const assets::GameAssets& assets, sprites::SpriteId id, float slice,
           Color tint = {1, 1, 1, 1}, bool pulse = false);
// A sprite in a fixed box.
engine::EntityCommands picture(ChildSpawner& parent, const assets::GameAssets& assets, sprites::SpriteId id,
                               float width, float height, Color tint = {1, 1, 1, 1});
// The ring over a focused button, outside the touch layout.
void focus_ring(ChildSpawner& parent);
// The arrow sprite turned a quarter clockwise.
void chevron(ChildSpawner& parent, const assets::GameAssets& assets, float side, Color tint = {1, 1, 1, 1});
// Hovering selects the entry; pressing selects and runs it. The node is
// marked with its entry's index, as the list's rows are.
void bind_entry(engine::EntityCommands& node, const menu::MenuEntry& entry, std::size_t index);

engine::ui::Node row(float gap);
engine::ui::Node column(float gap);

}  // namespace kestrova::client::menu_hub::parts
