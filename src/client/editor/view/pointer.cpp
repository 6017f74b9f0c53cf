/*
 * Turns one frame of mouse state into hovering, zooming, painting or panning of the document, and
 * holds the conversions from window to layout to cell. The gesture lives in the pointer's mouse
 * mode: a press over the map starts it, later frames continue it from the held buttons, and their
 * release returns it to idle. One gesture runs at a time, and new presses are looked at only when
 * none does.
 */
#include "client/editor/view/pointer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/editor/tools.hpp"

namespace kestrova::client::editor::view {

namespace {

// NaN becomes 0, and the limits are applied in double, which holds every 32-bit integer exactly;
// casting an out-of-range value would be undefined.
std::int32_t floor_cell(float v) {
    if (std::isnan(v)) return 0;
    const double f = std::floor(static_cast<double>(v));
    return static_cast<std::int32_t>(std::clamp(f, double(std::numeric_limits<std::int32_t>::min()),
                                                double(std::numeric_limits<std::int32_t>::max())));
}

Vec2 centre_of(const LayoutRect& r) { return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}; }

// Moves the centre so that the map point under p stays there. For p 60 units right of the middle,
// going from zoom 12 to 24 moves it by 5 - 2.5 = 2.5 cells.
void zoom_about(EditorDoc& doc, const LayoutRect& r, Vec2 p, float new_zoom) {
    const float old_zoom = doc.zoom;
    const Vec2 c = centre_of(r);
    const Vec2 g{p.x - c.x, p.y - c.y};
    doc.zoom = new_zoom;
    doc.view_centre.x += g.x / old_zoom - g.x / new_zoom;
    doc.view_centre.y += g.y / old_zoom - g.y / new_zoom;
    clamp_centre(doc);
}

}  // namespace

Vec2 layout_point(const Frame& frame, Vec2 window) {
    const float s = std::max(frame.ui_scale, 0.01f);
    return {(window.x - frame.offset.x) / s, (window.y - frame.offset.y) / s};
}

Cell cell_under(const EditorDoc& doc, const LayoutRect& r, Vec2 p) {
    return {floor_cell(doc.view_centre.x + (p.x - (r.x0 + r.x1) / 2) / doc.zoom),
            floor_cell(doc.view_centre.y + (p.y - (r.y0 + r.y1) / 2) / doc.zoom)};
}

bool over_map(const EditorDoc& doc, const LayoutRect& r, Vec2 p) {
    if (p.x < r.x0 || p.x > r.x1 || p.y < r.y0 || p.y > r.y1) return false;
    if (const auto& panel = doc.panel_rect)
        return !(p.x >= panel->x0 && p.x <= panel->x1 && p.y >= panel->y0 && p.y <= panel->y1);
    return true;
}

void drop_fresh_presses(Pointer& pt, MouseState& m) {
    m.left_pressed = m.right_pressed = m.middle_pressed = false;
    pt.mouse_mode = 0;
    pt.touch_mode = 5;
}

void pointer_input(Pointer& pt, const MouseState& m, EditorDoc& doc, const LayoutRect& r) {
    if (!m.cursor) return set_hover_cell(doc, std::nullopt);
    const Vec2 p = *m.cursor;
    const Cell cell = cell_under(doc, r, p);
    const bool over = over_map(doc, r, p);
    // During a stroke or a pan the hover cell is left as it was.
    if (pt.mouse_mode == 0) set_hover_cell(doc, over ? std::optional<Cell>(cell) : std::nullopt);
    if (over && m.wheel != 0)
        zoom_about(doc, r, p, std::clamp(doc.zoom * std::pow(1.12f, m.wheel), kMinZoom, kMaxZoom));
    // A stroke goes on outside the map area too, since `over` is not asked here; only starting one
    // needs it.
    if (pt.mouse_mode == 1) {
        if (m.left || m.right) {
            drag_tool_to(doc, cell.col, cell.row);
        } else {
            finish_drag(doc);
            pt.mouse_mode = 0;
        }
        return;
    }
    if (pt.mouse_mode == 2) {
        if (!m.left && !m.middle) {
            pt.mouse_mode = 0;
            return;
        }
        clamp_view(doc);
        doc.view_centre.x -= (p.x - pt.anchor.x) / doc.zoom;
        doc.view_centre.y -= (p.y - pt.anchor.y) / doc.zoom;
        clamp_centre(doc);
        // The anchor follows the pointer, so each frame pans by that frame's movement alone.
        pt.anchor = p;
        return;
    }
    if (!over) return;
    if (m.middle_pressed) {
        pt.mouse_mode = 2;
        pt.anchor = p;
    } else if (m.left_pressed) {
        // Panning by space or the hand outranks the alt pick, which outranks the tool.
        if (m.space || doc.hand) {
            pt.mouse_mode = 2;
            pt.anchor = p;
        } else if (m.alt) {
            pick_glyph_at(doc, cell.col, cell.row);
        } else if (apply_tool_at(doc, cell.col, cell.row, Button::Primary)) {
            pt.mouse_mode = 1;
        }
    } else if (m.right_pressed) {
        if (apply_tool_at(doc, cell.col, cell.row, Button::Secondary)) pt.mouse_mode = 1;
    }
}

}  // namespace kestrova::client::editor::view
