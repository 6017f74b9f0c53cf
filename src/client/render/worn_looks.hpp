#pragma once
// The players' looks as the drawing reads them: the race, outfit and worn
// items of a slot, turned into what the sprite rules take. Before the looks
// module has run (or where it does not run) every slot is in its race's
// plain look with the default items.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "client/looks.hpp"
#include "client/render/bombs.hpp"
#include "client/render/player_figures.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::render {

struct WornLooks {
    const looks::Races& races;
    const looks::Outfits& outfits;
    const looks::Worn& worn;
};
WornLooks worn_looks(const engine::World& world);

Race slot_race(const WornLooks& looks, std::size_t slot);
std::optional<WornOutfit> slot_outfit(const WornLooks& looks, std::size_t slot);
std::optional<WornDynamite> slot_dynamite(const WornLooks& looks, std::size_t slot);
// The celebration a slot wears: its index within its kind and its row.
struct WornCelebration {
    std::uint32_t index = 0;
    std::uint32_t row = 0;
};
std::optional<WornCelebration> slot_celebration(const WornLooks& looks, std::size_t slot);

}  // namespace kestrova::client::render
