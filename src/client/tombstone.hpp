#pragma once
// Where a player has fallen, the tombstone it wears stands on the floor of
// its cell until it is back: a fixed pool of 32 stones, one per player slot,
// made when the match screen opens and shown or hidden every frame.

#include <cstdint>
#include <optional>

#include "client/sprites/sprite_table.hpp"
#include "engine/app/schedule.hpp"

namespace kestrova::core {
struct Game;
}
namespace kestrova::engine {
class App;
}

namespace kestrova::client::looks {
struct Worn;
}

namespace kestrova::client::tombstone {

inline constexpr std::uint64_t kStones = 32;

// Component: the player slot a stone stands for.
struct TombstoneSprite {
    std::uint64_t slot = 0;
};

// How a slot's stone is drawn this frame; none while it has no stone.
struct StoneLook {
    sprites::SpriteId sprite = 9799;
    float x = 0, y = 0;  // the bottom centre, on the cell's floor line
    float alpha = 1;
    friend bool operator==(const StoneLook&, const StoneLook&) = default;
};
std::optional<StoneLook> stone_look(const core::Game& game, const looks::Worn* worn, std::uint64_t slot);

// The per-frame group alone, without its run conditions, for the benchmarks.
engine::SystemConfigs stone_frame();

void plugin(engine::App& app);

}  // namespace kestrova::client::tombstone
