#pragma once
// The sprite table: every picture the program draws is named by a SpriteId,
// and the table says which atlas page and which cell of that page shows it.
// The table is written by the art generator together with the pages.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kestrova::client::sprites {

using SpriteId = uint32_t;

inline constexpr SpriteId LAST_SPRITE_ID = 10617;
inline constexpr size_t SPRITE_COUNT = LAST_SPRITE_ID + 1;

struct SpriteEntry {
    uint8_t page = 0;
    uint16_t index = 0;  // the cell's position in its page's cell list
    friend bool operator==(const SpriteEntry&, const SpriteEntry&) = default;
};

extern const std::array<SpriteEntry, SPRITE_COUNT> SPRITE_TABLE;

// An id beyond the table shows page 0, cell 0.
inline SpriteEntry resolve_sprite(SpriteId id) { return id <= LAST_SPRITE_ID ? SPRITE_TABLE[id] : SpriteEntry{}; }

// World units per texel of the id's page, without the loaded assets.
float sprite_world_scale(SpriteId id);

}  // namespace kestrova::client::sprites
