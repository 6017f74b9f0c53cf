/*
 * Derives what the power-up row and breath gauge show from a player's state. items_key builds on
 * special_codes, so the key and the icons drawn from those codes agree; the rest are plain
 * conversions without state.
 */
#include "client/hud/br_items.hpp"

#include <array>

#include "core/game/player.hpp"

namespace kestrova::client::br_hud {

std::vector<std::uint8_t> special_codes(const core::Player& p) {
    using core::Item;
    std::vector<std::uint8_t> codes;
    const auto add = [&](Item item) { codes.push_back(static_cast<std::uint8_t>(item)); };
    if (p.kick) add(Item::Kick);
    if (p.glove) add(Item::Glove);
    // Only the first of these three that is set gets an icon.
    if (p.pierce)
        add(Item::Pierce);
    else if (p.remote)
        add(Item::Remote);
    else if (p.powder)
        add(Item::BlackPowder);
    if (p.pickaxe) add(Item::Pickaxe);
    if (p.boots) add(Item::Boots);
    if (p.helmet) add(Item::Helmet);
    if (p.canary) add(Item::Canary);
    return codes;
}

sprites::SpriteId item_sprite(std::uint8_t kind) {
    static constexpr std::array<sprites::SpriteId, 18> kIcons{41,   42,   43,   44,   45,   46,   47,   48,   49,
                                                              50,   2406, 2407, 2408, 2409, 2410, 2660, 2661, 2662};
    // A kind past the table falls back to the first icon instead of reading out of bounds.
    return kind < kIcons.size() ? kIcons[kind] : kIcons[0];
}

ItemsKey items_key(std::size_t slot, const core::Player& p) {
    ItemsKey key{slot, p.bombs, p.curse == core::Curse::ShortFire ? std::uint8_t{1} : p.fire, p.speed, 0};
    // Each code is a bit position in a 32-bit mask, so codes must stay below 32.
    for (const std::uint8_t code : special_codes(p)) key.mask |= 1u << code;
    return key;
}

float breath_fraction(std::uint16_t breath) {
    return static_cast<float>(breath) / static_cast<float>(kFullBreath);
}

Rgba breath_colour(float t) {
    constexpr Rgba kEmpty{1.0f, 0.25f, 0.2f, 1.0f};
    constexpr Rgba kFull{0.45f, 0.85f, 1.0f, 1.0f};
    // A straight blend of each channel: t = 0.5 gives red 0.725, green 0.55 and blue 0.6.
    return {kEmpty.r + (kFull.r - kEmpty.r) * t, kEmpty.g + (kFull.g - kEmpty.g) * t,
            kEmpty.b + (kFull.b - kEmpty.b) * t, kEmpty.a + (kFull.a - kEmpty.a) * t};
}

}  // namespace kestrova::client::br_hud
