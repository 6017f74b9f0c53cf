#pragma once
// Flat thumbnails of maps, three pixels a cell coloured by cell kind and
// theme, and the legend of the trick pieces a map holds. The nine built-in
// arenas and the random map are drawn when the application is built; a
// player-made map's thumbnail the first time it is asked for.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "client/sprites/sprite_table.hpp"
#include "client/texts.hpp"
#include "core/game/map_choice.hpp"
#include "core/maps/layout.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::map_thumb {

// Thumbnails of player-made maps kept at once; past this many the least
// recently asked for goes, and is drawn again if asked for later.
inline constexpr std::size_t kMaxCustomThumbs = 512;

struct CustomThumb {
    engine::render::ImageId image;
    std::uint64_t last_asked = 0;
};

// Resource.
struct MapThumbs {
    engine::render::ImageId placeholder;             // the random map
    std::array<engine::render::ImageId, 9> fixed{};  // by trick
    std::map<core::MapId, CustomThumb> custom;
    std::uint64_t asked = 0;
    engine::render::GpuStores gpu;  // makes the player-made maps' thumbnails
};

// Rows top first, RGBA, opaque; a theme byte above 8 draws the plain colours.
std::vector<std::uint8_t> map_thumbnail_pixels(const core::MapLayout& layout, std::uint8_t theme);
// The 45 x 39 picture of the random map: a frame and a question mark.
std::vector<std::uint8_t> random_map_pixels();

// A Fixed choice outside the nine tricks, or an unregistered map, shows the
// random map's picture.
engine::render::ImageId map_thumbnail(MapThumbs& thumbs, const core::MapChoice& choice);

enum class LegendKind : std::uint8_t { Glyph, StationCart, RandomCrates };
struct LegendLabel {
    LegendKind kind = LegendKind::Glyph;
    char glyph = 0;  // the layout glyph, for Glyph only
    friend bool operator==(const LegendLabel&, const LegendLabel&) = default;
};
struct LegendEntry {
    sprites::SpriteId sprite = 0;
    LegendLabel label;
    friend bool operator==(const LegendEntry&, const LegendEntry&) = default;
};

// The trick pieces of the map in a fixed order; empty for the random map
// and for a map that is not registered.
std::vector<LegendEntry> map_legend(const core::MapChoice& choice);
// The menus' text of the two fixed labels; empty for a glyph, which the
// menus name themselves.
std::string_view legend_label_text(Lang lang, const LegendLabel& label);

void plugin(engine::App& app);

}  // namespace kestrova::client::map_thumb
