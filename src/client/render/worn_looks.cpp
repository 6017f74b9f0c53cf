#include "client/render/worn_looks.hpp"

#include "engine/app/world.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::render {

namespace {

// Index within its kind and catalogue row, the pair every sprite rule takes.
// A row outside the catalogue keeps its number: the rules send it to the
// kind's first picture.
template <typename T>
std::optional<T> item_as(std::optional<looks::Row> row) {
    if (!row) return std::nullopt;
    return T{protocol::cosmetic_kind_index(*row), static_cast<std::uint32_t>(*row)};
}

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
    return item_as<WornOutfit>(looks::outfit_of(looks.outfits, slot));
}

std::optional<WornDynamite> slot_dynamite(const WornLooks& looks, std::size_t slot) {
    return item_as<WornDynamite>(looks::worn_item(looks.worn, looks::kDynamiteKind, slot));
}

std::optional<WornCelebration> slot_celebration(const WornLooks& looks, std::size_t slot) {
    return item_as<WornCelebration>(looks::worn_item(looks.worn, looks::kCelebrationKind, slot));
}

}  // namespace kestrova::client::render
