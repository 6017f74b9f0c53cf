#pragma once
// The room page's match card: the mode, the map's picture between its step
// arrows, the settings that matter for the mode and the rules in one line.
// The host's rows are live page rows; a guest reads the same as plain rows.

#include <cstddef>
#include <optional>
#include <string>

#include "client/sprites/sprite_table.hpp"
#include "client/ui/boxes.hpp"
#include "engine/app/commands.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::client::menu {
struct PageBuild;
struct MenuEntry;
}  // namespace kestrova::client::menu

namespace kestrova::client::lobby {

// A player-made challenge map: the card shows only the mode and the map
// (and a battle royale's slots and teams).
bool room_on_challenge(const protocol::RoomSettings& settings);

// The picture's height in a card of rectangle height `h` (none: 100).
float card_preview_height(std::optional<float> h, bool touch, bool challenge, bool battle_royale, float row_height);

// How many characters of the rules line a card of inner width `w` keeps.
std::size_t rules_summary_limit(float w, bool touch_input);

void build_match_card(engine::ChildSpawner& parent, const menu::PageBuild& b, const protocol::RoomView* room,
                      float content_width, float row_height, std::optional<ui::BoxRect> rect);

void spawn_info_row(engine::ChildSpawner& parent, const menu::PageBuild& b, std::string label, std::string value,
                    float width, float height, std::optional<sprites::SpriteId> icon);

// One step arrow of the map row; `direction` −1 is left, 1 right.
void spawn_lobby_arrow(engine::ChildSpawner& parent, const menu::PageBuild& b, std::size_t index, int direction,
                       float width, float height, bool selected);

}  // namespace kestrova::client::lobby
