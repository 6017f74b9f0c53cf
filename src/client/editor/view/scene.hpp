#pragma once
// The map drawn in the editor's map area: one picture with a pixel a cell
// when far, a pooled floor and standing sprite a cell when near, and the
// plain bars of the marks (mirror axes, problems, selection, cursor) over
// either. The pool is spawned once per layout size while the editor is
// entered, kept from map to map, and re-pointed after.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/editor/view/cell_look.hpp"
#include "client/editor/view/frame.hpp"
#include "engine/render/color.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::editor::view {

// Markers of the pool's entities.
struct SceneEntity {};
struct Far {};
struct NearFloor {
    std::int32_t dx = 0, dy = 0;
};
struct NearOver {
    std::int32_t dx = 0, dy = 0;
};
struct MarkRect {
    std::uint64_t index = 0;
};

inline constexpr std::int32_t kMaxPoolCols = 48;
inline constexpr std::int32_t kMaxPoolRows = 32;
inline constexpr std::size_t kMarkBars = 160;
inline constexpr std::size_t kMaxProblemOutlines = 48;
inline constexpr float kNearZoom = 12.0f;

// What the near sprites were last drawn from. A change of the cells alone
// redraws the cells changed and their neighbours; any other change, them all.
struct NearKey {
    std::uint64_t revision = 0, edits = 0, preview_revision = 0;
    LayoutRect canvas;
    std::int32_t width = 0, height = 0;
    std::uint64_t far_key = 0;
    ViewPoint centre;
    float zoom = 0;
    bool actors_shown = false;
    friend bool operator==(const NearKey&, const NearKey&) = default;
};

// Whether two keys show the same cells the same way, whatever the cells hold.
bool same_view(const NearKey& a, const NearKey& b);

// Resource.
struct SceneState {
    engine::render::ImageId far_image;
    std::vector<std::uint8_t> far_pixels;  // what the far picture holds, so a patch rewrites it
    std::optional<NearKey> near_key;
    std::int32_t pool_cols = 0, pool_rows = 0;
    // The pool is spawned ahead, a few rows a frame while the hub shows, so
    // that a map opens without a frame spent spawning it.
    bool waited = false;         // the first frame on the hub spawns nothing
    bool marks_spawned = false;  // the far picture, the marks, actors and items
    std::int32_t rows_spawned = 0;
    bool shown = false;  // something of a map may be showing
    // The cells this frame's far picture patched, for the near sprites: none
    // when the picture was made anew.
    std::vector<Cell> touched;
    std::array<std::int32_t, 2> far_size{0, 0};
    std::uint64_t far_key = 0;
};

// Rows of near sprites spawned a frame ahead of need.
inline constexpr std::int32_t kPoolRowsAFrame = 4;

struct Bar {
    engine::render::Color color;
    Vec2 lower, upper;
    friend bool operator==(const Bar&, const Bar&) = default;
};

// The pool that covers a map area at the smallest near zoom, with a margin.
std::array<std::int32_t, 2> pool_size(const LayoutRect& canvas);

// The far picture's key: the theme's name and the crate sample.
std::uint64_t far_key(const EditorDoc& doc);

// The far picture: 8-bit sRGB RGBA, rows top first, a pixel a cell.
std::vector<std::uint8_t> far_pixels(const EditorDoc& doc);
// Recolours the listed cells; cells outside the map or the pixels are skipped.
void patch_far_pixels(std::vector<std::uint8_t>& pixels, const EditorDoc& doc, const std::vector<Cell>& cells);

// Four bars around the rectangle, thinner where the rectangle is small.
void push_outline(const LayoutRect& rect, float thickness, const engine::render::Color& color,
                  std::vector<Bar>& bars);

// Scenery under the actor layer is dimmed to 42 % of its linear colour.
engine::render::Color dim_for_actors(const engine::render::Color& color, bool shown);

// The marks of this frame, in drawing order, at most 160.
std::vector<Bar> mark_bars(const EditorDoc& doc, const Frame& frame, bool keys_cursor);

// System.
void draw_editor_view(engine::World& world);

}  // namespace kestrova::client::editor::view
