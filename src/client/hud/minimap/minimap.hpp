#pragma once
// The battle-royale minimap: one pixel per cell of the world, filling in as
// the camera sees the cave, with the rooms, the gas outside the safe zone,
// the zone outlines and the view's frame; small in the top-right corner of
// the HUD and large while the map control is held, with rings where
// explosions were heard and marks for enemies, teammates and the followed
// player. The picture is repainted every frame into one image made when
// the world first shows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/game/grid.hpp"
#include "engine/app/entity.hpp"
#include "engine/app/schedule.hpp"
#include "engine/render/color.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::core {
struct Game;
enum class TileKind : std::int8_t;
}  // namespace kestrova::core
namespace kestrova::engine {
class App;
}
namespace kestrova::client::session {
struct Match;
struct FrameEvents;
}  // namespace kestrova::client::session
namespace kestrova::client::camera {
struct View;
struct Spectate;
}  // namespace kestrova::client::camera
namespace kestrova::client::br_scenery {
struct BrRegions;
}

namespace kestrova::client::minimap {

// Cell kinds of the map: what was last seen there.
inline constexpr std::uint8_t kUnseen = 0, kGround = 1, kObstacle = 2, kWall = 3;

// Resource: exists while a minimap is built.
struct MiniMap {
    std::vector<std::uint8_t> cells;  // size x size, row-major
    engine::render::ImageId image;       // size x size RGBA, sRGB
    std::int32_t size = 0;            // the world's width when it was made
    std::uint32_t last_step = 0;      // the match's step count at the latest exploration
};

struct Blip {
    std::int32_t col = 0;
    std::int32_t row = 0;
    float time = 0;  // real seconds when heard
    friend bool operator==(const Blip&, const Blip&) = default;
};
// Resource: explosions heard lately, oldest first.
struct Noise {
    std::vector<Blip> blips;
};

// Markers of the three top-level nodes under the HUD frame (the small
// frame, the hint and the large-map overlay), and of the two map images.
struct MapRoot {};
struct MapPanel {
    std::vector<engine::Entity> markers;
    std::vector<engine::Entity> labels;
    bool large = false;
};

// Resource: while it exists the full map panel shows (a scripted capture
// whose map switch names no map asks for it).
struct MapPanelCapture {};

// ---- rules -----------------------------------------------------------------

std::uint8_t minimap_kind(core::TileKind kind);

// A new minimap is due: none yet, the world's width changed, or the step
// count went back (a new match).
bool wants_new_minimap(const MiniMap* map, const core::Game& game);

// Pixels per cell of the small and the large map.
std::int32_t small_scale(std::int32_t side);
std::int32_t large_scale(const camera::View& view, std::int32_t side);

// Marks the cells the view overlaps with what lies on them now.
void explore(MiniMap& map, const core::Game& game, const camera::View& view);

// Ages out old blips and adds this frame's explosions near the listener.
void hear(Noise& noise, const core::Game& game, const session::FrameEvents& events,
          const camera::Spectate& spectate, float now);

using Rgba = std::array<std::uint8_t, 4>;
// The border of `rect`, one pixel wide, clockwise from the top-left corner;
// a dashed line draws two positions and skips two.
void draw_outline(std::span<std::uint8_t> pixels, std::int32_t size, const core::CellRect& rect, Rgba color,
                  bool dashed);
// The whole picture, size x size x 4 bytes.
void paint_pixels(std::span<std::uint8_t> pixels, const MiniMap& map, const br_scenery::BrRegions& regions,
                  const core::Game& game, const camera::View& view);

struct Marker {
    bool diamond = false;
    std::size_t slot = 0;  // a diamond's teammate
    std::int32_t col = 0, row = 0;
    engine::render::Color fill;
    std::optional<engine::render::Color> border;
    float size = 0;
    engine::render::Color label;  // a diamond's name colour
};
// The marks of one panel at `scale` pixels per cell, in drawing order.
void map_markers(const session::Match& match, const camera::Spectate& spectate, const Noise& noise, float now,
                 std::int32_t scale, std::vector<Marker>& out);

struct LabelSpot {
    float x = 0, y = 0;
    std::size_t slot = 0;
    engine::render::Color color;
};
// Name labels beside the diamonds, pushed down 8 px while they overlap an earlier one.
void label_spots(const std::vector<Marker>& markers, std::int32_t scale, std::vector<LabelSpot>& out);

// The minimap chain alone, without its run conditions, for the benchmarks.
engine::SystemConfigs minimap_frame();

void plugin(engine::App& app);

}  // namespace kestrova::client::minimap
