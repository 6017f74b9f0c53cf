#pragma once
// The followed player's breath gauge and power-up row: which icons the row
// shows, the key that says when it must be rebuilt, and the gauge's colour.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/hud/br_status.hpp"
#include "client/sprites/sprite_table.hpp"

namespace kestrova::core {
struct Player;
}

namespace kestrova::client::br_hud {

inline constexpr std::uint16_t kFullBreath = 7200;
inline constexpr sprites::SpriteId kBombsIcon = 142;  // then fire 143, speed 144

// The special power-ups carried, as item kind numbers, in the row's order:
// kick, glove, the one bomb kind (pierce before remote before black powder),
// pickaxe, boots, helmet, canary.
std::vector<std::uint8_t> special_codes(const core::Player& player);

// The icon of an item kind number.
sprites::SpriteId item_sprite(std::uint8_t kind);

// Everything the row shows; the row is rebuilt when it changes.
struct ItemsKey {
    std::size_t slot = 0;
    std::uint8_t bombs = 0;
    std::uint8_t fire = 0;  // as shown: 1 under the short-fire curse
    std::uint8_t speed = 0;
    std::uint32_t mask = 0;  // bit per special code shown
    friend bool operator==(const ItemsKey&, const ItemsKey&) = default;
};
ItemsKey items_key(std::size_t slot, const core::Player& player);

// The gauge's fill, 0..1, and its colour, from empty red to full blue.
float breath_fraction(std::uint16_t breath);
struct Rgba {
    float r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};
Rgba breath_colour(float fraction);

}  // namespace kestrova::client::br_hud
