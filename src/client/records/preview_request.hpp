#pragma once
// What a menu asks an arena picture of: the menus ask the pictures' module
// with it, and the arena renderer's painter paints from it.

#include <cstdint>
#include <optional>

#include "core/game/map_choice.hpp"
#include "core/game/mode.hpp"

namespace kestrova::client::arena_picture {

// The size of a picture, the store's image and the painter's output alike.
inline constexpr std::uint32_t kPictureWidth = 136;
inline constexpr std::uint32_t kPictureHeight = 120;

// The options of one picture; compared and hashed whole, it is the cache key.
struct PreviewRequest {
    std::optional<std::uint32_t> skin;  // catalogue index of the skin slot 0 wears
    core::MapChoice map;
    std::uint8_t lighting = 0;  // 0 flat, 1 light, 2 full; others light as 0
    core::Mode mode = core::Mode::Classic;
    std::uint8_t humans = 0;
    std::uint8_t bots = 0;
    std::uint8_t team_size = 1;  // battle royale only
    friend bool operator==(const PreviewRequest&, const PreviewRequest&) = default;
};

}  // namespace kestrova::client::arena_picture
