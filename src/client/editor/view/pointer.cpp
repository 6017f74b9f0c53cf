#include "client/editor/view/pointer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/editor/editor.hpp"
#include "client/editor/tools.hpp"
#include "engine/app/messages.hpp"
#include "engine/app/world.hpp"
#include "engine/window/input.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::editor::view {

namespace {

std::int32_t floor_cell(float v) {
    if (std::isnan(v)) return 0;
    const double f = std::floor(static_cast<double>(v));
    return static_cast<std::int32_t>(std::clamp(f, double(std::numeric_limits<std::int32_t>::min()),
                                                double(std::numeric_limits<std::int32_t>::max())));
}

bool over_map(const EditorDoc& doc, const LayoutRect& r, Vec2 p) {
    if (p.x < r.x0 || p.x > r.x1 || p.y < r.y0 || p.y > r.y1) return false;
    if (const auto& panel = doc.panel_rect)
        return !(p.x >= panel->x0 && p.x <= panel->x1 && p.y >= panel->y0 && p.y <= panel->y1);
    return true;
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

void pointer_input(EditorDoc& doc, const LayoutRect& r, std::optional<Vec2> cursor, float wheel) {
    if (!cursor) return set_hover_cell(doc, std::nullopt);
    const bool over = over_map(doc, r, *cursor);
    set_hover_cell(doc, over ? std::optional<Cell>(cell_under(doc, r, *cursor)) : std::nullopt);
    if (!over || wheel == 0) return;
    const float old_zoom = doc.zoom;
    const float new_zoom = std::clamp(old_zoom * std::pow(1.12f, wheel), kMinZoom, kMaxZoom);
    const Vec2 g{cursor->x - (r.x0 + r.x1) / 2, cursor->y - (r.y0 + r.y1) / 2};
    doc.zoom = new_zoom;
    doc.view_centre.x = std::clamp(doc.view_centre.x + g.x / old_zoom - g.x / new_zoom, 0.0f,
                                   static_cast<float>(doc.map.width));
    doc.view_centre.y = std::clamp(doc.view_centre.y + g.y / old_zoom - g.y / new_zoom, 0.0f,
                                   static_cast<float>(doc.map.height));
}

void editor_pointer(engine::World& world) {
    float wheel = 0;
    // A program built without a window has no wheel queue.
    if (world.has_resource<engine::Messages<engine::MouseWheel>>())
        for (const engine::MouseWheel& m : world.read_messages<engine::MouseWheel>())
            wheel += m.unit == engine::MouseScrollUnit::Pixel ? m.y / 40 : m.y;
    const Editor& seen = world.resource<Editor>();
    if (!seen.doc_page || !seen.doc || !std::holds_alternative<dialog::None>(seen.dialog)) return;
    const Frame& frame = world.resource<Frame>();
    std::optional<Vec2> cursor;
    if (const auto* window = world.get_resource<engine::Window>(); window && window->cursor_position)
        cursor = layout_point(frame, {window->cursor_position->x, window->cursor_position->y});
    // Only a real change of hover or view marks the editor changed.
    auto editor = world.resource_mut<Editor>();
    EditorDoc& doc = *editor.bypass_change_detection().doc;
    const auto hover = doc.hover;
    const float zoom = doc.zoom;
    const ViewPoint centre = doc.view_centre;
    const std::uint64_t preview = doc.preview_revision;
    pointer_input(doc, frame.canvas_rect, cursor, wheel);
    if (doc.hover != hover || doc.zoom != zoom || !(doc.view_centre == centre) || doc.preview_revision != preview)
        editor->doc_page = true;  // marks it changed
}

}  // namespace kestrova::client::editor::view
