/*
 * Computes what the editor's map view shows, as plain values taken from the document: the far
 * picture's pixels and key, the size of the near pool, and the bars of the marks. Nothing here
 * touches the world or keeps state. The far pixels are built whole once and can then be patched
 * cell by cell, while the marks are gathered afresh on each call in an order that decides which
 * are lost at the limit.
 */
#include "client/editor/view/scene.hpp"

#include <algorithm>
#include <cmath>

#include "client/editor/doc.hpp"
#include "client/glyph_color.hpp"
#include "core/maps/custom.hpp"

namespace kestrova::client::editor::view {

namespace er = engine::render;

// Two cells are added for those cut by the edges. A canvas of 480 by 270 at the near zoom of 12
// needs 40 + 2 = 42 columns and 23 + 2 = 25 rows.
std::array<std::int32_t, 2> pool_size(const LayoutRect& canvas) {
    const auto cells = [](float extent, std::int32_t most) {
        return std::clamp(static_cast<std::int32_t>(std::ceil(extent / kNearZoom)) + 2, 1, most);
    };
    return {cells(canvas.x1 - canvas.x0, kMaxPoolCols), cells(canvas.y1 - canvas.y0, kMaxPoolRows)};
}

// The revision, edits and preview counters are left out on purpose, as they tell of changed cells
// only. A field added to NearKey that alters how cells are shown has to be compared here as well.
bool same_view(const NearKey& a, const NearKey& b) {
    return a.canvas == b.canvas && a.width == b.width && a.height == b.height && a.far_key == b.far_key &&
           a.centre == b.centre && a.zoom == b.zoom && a.actors_shown == b.actors_shown;
}

std::uint64_t far_key(const EditorDoc& doc) {
    const std::string_view name = core::theme_name(doc.map.theme);
    std::uint64_t key = 0;
    for (const char c : name) key += static_cast<unsigned char>(c);
    key += 31 * static_cast<std::uint64_t>(name.size());
    // The seed is raised by one so that a crate sample with seed 0 still gives another key than no
    // sample.
    if (doc.crate_sample) key += (doc.crate_seed + 1) * 1000003ull;
    return key;
}

namespace {

// Writes the lowest byte first by shifting, so the red, green, blue, alpha order does not depend
// on the machine's byte order.
void put_pixel(std::uint8_t* at, std::uint32_t rgba) {
    at[0] = static_cast<std::uint8_t>(rgba);
    at[1] = static_cast<std::uint8_t>(rgba >> 8);
    at[2] = static_cast<std::uint8_t>(rgba >> 16);
    at[3] = static_cast<std::uint8_t>(rgba >> 24);
}

}  // namespace

std::vector<std::uint8_t> far_pixels(const EditorDoc& doc) {
    // A negative size counts as 0 and gives an empty picture.
    const std::int32_t w = std::max(doc.map.width, 0), h = std::max(doc.map.height, 0);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::int32_t row = 0; row < h; ++row)
        for (std::int32_t column = 0; column < w; ++column)
            put_pixel(&px[4 * (static_cast<std::size_t>(row) * w + column)],
                      glyph_color(doc_tile_at(doc, column, row), doc.map.theme));
    return px;
}

// The buffer is never resized, so it must have been built for a map of the same width; with
// another width the row offsets would land on the wrong cells.
void patch_far_pixels(std::vector<std::uint8_t>& pixels, const EditorDoc& doc, const std::vector<Cell>& cells) {
    const std::int32_t w = doc.map.width, h = doc.map.height;
    for (const Cell& c : cells) {
        if (c.col < 0 || c.row < 0 || c.col >= w || c.row >= h) continue;
        const std::size_t at = 4 * (static_cast<std::size_t>(c.row) * w + c.col);
        if (at + 4 > pixels.size()) continue;
        put_pixel(&pixels[at], glyph_color(doc_tile_at(doc, c.col, c.row), doc.map.theme));
    }
}

void push_outline(const LayoutRect& r, float d, const er::Color& color, std::vector<Bar>& bars) {
    // The thickness is held to half the shorter side but never below 0.5: asking for 2 on a 3 by
    // 10 rectangle gives 1.5.
    const float t = std::max(0.5f, std::min({d, (r.x1 - r.x0) / 2, (r.y1 - r.y0) / 2}));
    const auto bar = [&](float x0, float y0, float x1, float y1) {
        // In a rectangle under one unit high the 0.5 minimum makes the side bars' ends cross, so
        // the corners are sorted to keep lower below upper.
        bars.push_back({color, {std::min(x0, x1), std::min(y0, y1)}, {std::max(x0, x1), std::max(y0, y1)}});
    };
    bar(r.x0, r.y0, r.x1, r.y0 + t);
    bar(r.x0, r.y1 - t, r.x1, r.y1);
    // The side bars stop short of the top and bottom ones; overlapping corners would show darker
    // or brighter with a translucent colour.
    bar(r.x0, r.y0 + t, r.x0 + t, r.y1 - t);
    bar(r.x1 - t, r.y0 + t, r.x1, r.y1 - t);
}

er::Color dim_for_actors(const er::Color& color, bool shown) {
    if (!shown) return color;
    return er::linear(color.r * 0.42f, color.g * 0.42f, color.b * 0.42f, color.a);
}

namespace {

Vec2 mid_of(const LayoutRect& r) { return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}; }

// The layout point of a map point in cells.
Vec2 layout_point(const EditorDoc& doc, Vec2 mid, float column, float row) {
    return {(column - doc.view_centre.x) * doc.zoom + mid.x, (row - doc.view_centre.y) * doc.zoom + mid.y};
}

// Rectangles that merely share an edge do not meet.
bool meets(const LayoutRect& a, const LayoutRect& b) {
    return std::max(a.x0, b.x0) < std::min(a.x1, b.x1) && std::max(a.y0, b.y0) < std::min(a.y1, b.y1);
}

LayoutRect cell_rect(const EditorDoc& doc, Vec2 mid, Cell c) {
    const Vec2 q = layout_point(doc, mid, static_cast<float>(c.col), static_cast<float>(c.row));
    return {q.x, q.y, q.x + doc.zoom, q.y + doc.zoom};
}

// Mirror::Horizontal swaps left and right, so its axis is the upright line; both turns show the
// two lines crossing at the centre.
bool vertical_axis(Mirror m) {
    return m == Mirror::Horizontal || m == Mirror::BothAxes || m == Mirror::HalfTurn || m == Mirror::QuarterTurn;
}
bool horizontal_axis(Mirror m) {
    return m == Mirror::Vertical || m == Mirror::BothAxes || m == Mirror::HalfTurn || m == Mirror::QuarterTurn;
}

}  // namespace

std::vector<Bar> mark_bars(const EditorDoc& doc, const Frame& frame, bool keys_cursor) {
    std::vector<Bar> bars;
    const LayoutRect& canvas = frame.canvas_rect;
    const Vec2 mid = mid_of(canvas);
    const Vec2 m0 = layout_point(doc, mid, 0, 0);
    const Vec2 m1 = layout_point(doc, mid, static_cast<float>(doc.map.width), static_cast<float>(doc.map.height));
    // The part of the map inside the canvas. The mirror lines are cut to it, and none is drawn
    // when it is empty.
    const Vec2 s0{std::max(m0.x, canvas.x0), std::max(m0.y, canvas.y0)};
    const Vec2 s1{std::min(m1.x, canvas.x1), std::min(m1.y, canvas.y1)};
    // An eighth of a cell, from 1 unit at zoom 8 and below to 2 at zoom 16 and above.
    const float t = std::clamp(doc.zoom * 0.125f, 1.0f, 2.0f);

    if (s0.x < s1.x && s0.y < s1.y) {
        const er::Color axis = er::srgb(1.0f, 0.4f, 0.9f, 0.8f);
        const float x = (m0.x + m1.x) / 2, y = (m0.y + m1.y) / 2;
        if (vertical_axis(doc.mirror) && canvas.x0 <= x && x < canvas.x1)
            bars.push_back({axis, {x - 0.5f, s0.y}, {x + 0.5f, s1.y}});
        if (horizontal_axis(doc.mirror) && canvas.y0 <= y && y < canvas.y1)
            bars.push_back({axis, {s0.x, y - 0.5f}, {s1.x, y + 0.5f}});
    }
    std::size_t taken = 0;
    for (const core::MapProblem& p : doc.findings) {
        if (!p.cell) continue;
        // Problems off the canvas use up the limit too, so panning does not change which ones are
        // eligible for an outline.
        if (taken++ == kMaxProblemOutlines) break;
        const LayoutRect r = cell_rect(doc, mid, *p.cell);
        if (!meets(r, canvas)) continue;
        push_outline(r, t, p.warning ? er::srgb(1.0f, 0.8f, 0.2f) : er::srgb(1.0f, 0.25f, 0.25f), bars);
    }
    const er::Color picked = er::srgb(0.4f, 0.9f, 1.0f);
    const bool actors_shown = doc.actor_layer && doc.map.kind == core::MapKind::Desafio;
    if (actors_shown && doc.selected_actor) {
        const LayoutRect r = cell_rect(doc, mid, *doc.selected_actor);
        if (meets(r, canvas)) push_outline(r, std::max(t, 1.5f), picked, bars);
    }
    if (doc.selection) {
        const auto [a, b] = *doc.selection;
        // The two corners may come in any order, and both cells belong to the selection, hence the
        // + 1: columns 5 and 2 give edges 2 and 6, four columns wide.
        const Vec2 lo = layout_point(doc, mid, static_cast<float>(std::min(a.col, b.col)),
                                     static_cast<float>(std::min(a.row, b.row)));
        const Vec2 hi = layout_point(doc, mid, static_cast<float>(std::max(a.col, b.col) + 1),
                                     static_cast<float>(std::max(a.row, b.row) + 1));
        const LayoutRect r{lo.x, lo.y, hi.x, hi.y};
        if (meets(r, canvas)) push_outline(r, std::max(t, 1.5f), picked, bars);
    }
    const std::optional<Cell> cursor = keys_cursor ? std::optional<Cell>(doc.cursor) : doc.hover;
    // Below zoom 6 the cursor outline is left out.
    if (cursor && cell_inside(doc.map, cursor->col, cursor->row) && doc.zoom >= 6) {
        const LayoutRect r = cell_rect(doc, mid, *cursor);
        if (meets(r, canvas)) {
            // Past the limit the cursor goes first: the earlier marks keep their places.
            std::vector<Bar> outline;
            push_outline(r, 1, er::srgb(1.0f, 1.0f, 1.0f, 0.85f), outline);
            bars.insert(bars.end(), outline.begin(), outline.end());
        }
    }
    // The marks can exceed the limit: 48 problems alone make 192 bars. Cutting from the end drops
    // the latest added first.
    if (bars.size() > kMarkBars) bars.resize(kMarkBars);
    return bars;
}

}  // namespace kestrova::client::editor::view
