#include "client/render/worn_looks.hpp"

#include "engine/app/world.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::render {

namespace {

struct Item {
    std::uint32_t index = 0;
    std::uint32_t row = 0;
};

// A row outside the catalogue keeps its number: the sprite rules send it to
// the kind's first picture.
Item item_of(looks::Row row) { return {protocol::cosmetic_kind_index(row), static_cast<std::uint32_t>(row)}; }

}  // namespace

WornLooks worn_looks(const engine::World& world) {
    static const looks::Races kNoRaces;
    static const looks::Outfits kNoOutfits;
    static const looks::Worn kNoWorn;
    const auto* races = world.get_resource<looks::Races>();
    const auto* outfits = world.get_resource<looks::Outfits>();
    const auto* worn = world.get_resource<looks::Worn>();
    return {races ? *races : kNoRaces, outfits ? *outfits : kNoOutfits, worn ? *worn : kNoWorn};
}

Race slot_race(const WornLooks& looks, std::size_t slot) {
    return static_cast<Race>(looks::race_of(looks.races, slot) % 4);
}

std::optional<WornOutfit> slot_outfit(const WornLooks& looks, std::size_t slot) {
    const auto row = looks::outfit_of(looks.outfits, slot);
    if (!row) return std::nullopt;
    const Item it = item_of(*row);
    return WornOutfit{it.index, it.row};
}

std::optional<WornDynamite> slot_dynamite(const WornLooks& looks, std::size_t slot) {
    const auto row = looks::worn_item(looks.worn, looks::kDynamiteKind, slot);
    if (!row) return std::nullopt;
    const Item it = item_of(*row);
    return WornDynamite{it.index, it.row};
}

std::optional<WornCelebration> slot_celebration(const WornLooks& looks, std::size_t slot) {
    const auto row = looks::worn_item(looks.worn, looks::kCelebrationKind, slot);
    if (!row) return std::nullopt;
    const Item it = item_of(*row);
    return WornCelebration{it.index, it.row};
}

}  // namespace kestrova::client::render
