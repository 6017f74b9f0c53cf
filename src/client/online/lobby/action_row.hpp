#pragma once
// One of the page's rows drawn as a wide row outside the menu list: its
// label, its value (or on/off mark) between the arrows that step it, linked
// to its row so that the pointer, a tap and the keys drive the same action.

#include <cstddef>
#include <optional>
#include <string_view>

#include "client/sprites/sprite_table.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::menu {
struct PageBuild;
struct MenuEntry;
}  // namespace kestrova::client::menu

namespace kestrova::client::lobby {

// Nothing for a row the page does not list.
void draw_lobby_action_row(engine::ChildSpawner& parent, const menu::PageBuild& b, const menu::MenuEntry& entry,
                           float width, float height, std::optional<sprites::SpriteId> icon = std::nullopt);

// The team colour's index for a "Your team" value: n ≥ 1 gives n − 1, any
// other (or unreadable) value 0.
std::size_t team_swatch_index(std::string_view value);

}  // namespace kestrova::client::lobby
