#pragma once
// What a player card shows: the face by race, mood and outfit (greyed once
// the player is dead), the score, the carried gold, the stat counters, the
// held items and the online league badge.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "client/sprites/sprite_table.hpp"
#include "core/game/item.hpp"

namespace kestrova::core {
struct Game;
struct Player;
}  // namespace kestrova::core

namespace kestrova::client::hud {

using sprites::SpriteId;

inline constexpr std::size_t kOutfitRows = 106;
inline constexpr std::size_t kOutfitFaceCount = 68;
inline constexpr std::size_t kCardIcons = 7;

// The face index of a worn outfit's catalogue row: the row's place among the
// items of its kind, capped at the last face; 0 for a row past the catalogue.
std::size_t outfit_face(std::size_t row);

// The face sprite of a card: an outfit's portrait, else the race's face in
// the mood; the dead forms when the player is dead.
SpriteId card_face_sprite(std::optional<std::size_t> outfit_row, std::uint8_t race, std::uint8_t mood,
                          bool alive);

// The icon sprite of an item kind; the items without a card icon give Kick's.
SpriteId item_icon(core::Item item);

// The item a card's icon position shows, if the player holds it: 0 kick,
// 1 glove, 2 the bomb kind (pierce before remote before black powder),
// 3 pickaxe, 4 boots, 5 helmet, 6 canary.
std::optional<core::Item> held_item(const core::Player& player, std::size_t index);

// The badge sprite of a league tier 0..6.
inline constexpr SpriteId badge_sprite(std::uint8_t tier) { return 2395 + tier; }

// Seconds of play left, rounded up; 0 once the time is up.
std::uint32_t seconds_left(const core::Game& game);

// The score text of a present slot; `open_cells` is the paintable cell count
// of the layout in force (read only in paint).
std::string score_text(const core::Game& game, std::size_t slot, std::size_t open_cells);

// The carried gold a card shows; 0 hides the bag.
std::uint32_t carried_gold(const core::Game& game, std::size_t slot);

// The counter of a stat kind: 0 bombs, 1 blast range, 2 speed.
std::uint32_t stat_count(const core::Player& player, std::uint8_t kind);

}  // namespace kestrova::client::hud
