#pragma once
// A Challenge map's enemies and fixed pick-ups standing on their cells over
// the map view, at every zoom; the layer not being edited is faded.

#include <cstdint>
#include <optional>

#include "client/sprites/sprite_table.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::editor::overlay {

inline constexpr std::uint64_t kActorSprites = 48;
inline constexpr std::uint64_t kItemSprites = 24;

// Markers of the view pool's entities: the place in the actor or item list shown.
struct ActorSprite {
    std::uint64_t index = 0;
};
struct ItemSprite {
    std::uint64_t index = 0;
};

// The picture of a pick-up kind (the order of the items); none past the last.
std::optional<sprites::SpriteId> item_sprite(std::uint8_t kind);

// System.
void draw_editor_overlay(engine::World& world);

}  // namespace kestrova::client::editor::overlay
