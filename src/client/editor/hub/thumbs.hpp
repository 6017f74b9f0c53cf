#pragma once
// The hub's map pictures: a map body or a card's preview rows turned into a
// small picture once and kept, and a body turned into a registered playable
// map once and remembered. The hub is rebuilt whole whenever the editor's
// state changes; with these caches a rebuild costs a hash and a look-up per
// card. Both caches keep their most recently asked entries up to a bound, so a
// long browse through the level lists does not grow them for the whole run.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/game/map_id.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::protocol {
struct LevelCard;
}
namespace kestrova::core {
struct MapDef;
}
namespace kestrova::client::arena_picture {
struct ArenaPictures;
}

namespace kestrova::client::editor::hub_art {

inline constexpr std::size_t kMaxPreviews = 512;
inline constexpr std::size_t kMaxBodies = 2048;

struct MapPreview {
    engine::render::ImageId image;
    std::uint32_t width = 0, height = 0;
    std::uint32_t scale = 1;  // pixels per cell: 1 or 3
    std::uint8_t theme = 255;
    friend bool operator==(const MapPreview&, const MapPreview&) = default;
};

struct BodyEntry {
    bool valid = false;
    core::MapId id;
};

// Resource.
struct Thumbs {
    template <typename V>
    struct Kept {
        V value;
        std::uint64_t last_asked = 0;
    };
    std::unordered_map<std::uint64_t, Kept<MapPreview>> previews;
    std::unordered_map<std::uint64_t, Kept<BodyEntry>> bodies;
    std::uint64_t asked = 0;
    engine::render::GpuStores gpu;  // makes the pictures; without a renderer they have no image
    // The Create tab's card maps as text, by the choices that make them, so
    // a rebuild that changes no choice builds no map.
    std::unordered_map<std::uint64_t, std::string> create_maps;
};

// SipHash-1-3 with a zero key over the label, 0xFF, the text, 0xFF.
std::uint64_t thumb_key(std::string_view label, std::string_view text);
// SipHash with `c` compression and `d` finalisation rounds.
std::uint64_t siphash(std::uint64_t k0, std::uint64_t k1, std::span<const std::uint8_t> bytes, int c, int d);

struct LayoutPixels {
    std::vector<std::uint8_t> rgba;  // rows from the top
    std::uint32_t width = 0, height = 0;
};
// A pixel square of `scale` per glyph in its colour; a row shorter than the
// longest is made up with walls.
LayoutPixels render_layout_pixels(std::span<const std::u32string> rows, std::uint8_t theme, std::uint32_t scale);

// The card's picture: from its body when it has one (a broken body gives
// none), else from its preview rows.
std::optional<MapPreview> card_map_preview(Thumbs& thumbs, const protocol::LevelCard& card);
// The picture of a card's preview rows: a pixel a glyph, at most 64 × 64; none
// for an empty text or one of nine walls in ten or more.
std::optional<MapPreview> preview_rows_picture(Thumbs& thumbs, std::string_view preview);
// The picture of a whole map body: three pixels a cell below 22 cells a side,
// else one; none when the body does not read (not kept: read again next time).
std::optional<MapPreview> preview_from_body(Thumbs& thumbs, std::string_view body);
// The registered playable map of a body; a body that does not make one is
// remembered as such.
const core::MapDef* map_from_body(Thumbs& thumbs, std::string_view body);
// The lit picture of a registered map, as a match on it would start.
engine::render::ImageId registered_map_preview(arena_picture::ArenaPictures& pictures, std::uint8_t lighting,
                                               const core::MapDef& map);

}  // namespace kestrova::client::editor::hub_art
