// A gamepad's cursor over the editor's map: the d-pad steps it with a
// repeat, the left stick glides it, the face buttons paint, erase and pick,
// the shoulders step the brush, North walks the tools and then the mirror
// modes, the triggers zoom and the right stick pans.
#include <algorithm>
#include <array>
#include <cmath>

#include "client/editor/tool_table.hpp"
#include "client/editor/tools.hpp"
#include "client/editor/view/pointer.hpp"

namespace kestrova::client::editor::view {

namespace {

// A held direction steps at once, again after 0.3 s and then about every 0.07 s, at most once a
// frame.
constexpr float kFirstRepeat = 0.3f;
constexpr float kRepeat = 0.07f;
constexpr float kStickDead = 0.2f;
constexpr float kCellsPerSecond = 14.0f;
constexpr float kPanPerSecond = 220.0f;

float length(Vec2 v) { return std::hypot(v.x, v.y); }

// The edit under way is cancelled while the old tool is still set. Choosing the tool already in
// use returns early and disturbs nothing, neither the edit nor paste mode.
void change_tool(EditorDoc& doc, Tool tool) {
    if (doc.tool == tool) return;
    cancel_edit(doc);
    doc.paste_mode = false;
    clear_preview(doc);
    doc.tool = tool;
}

// Past the last offered tool, or when the current one is not offered on this layer, the press
// steps the mirror mode instead. The tool stays put meanwhile, so further presses go on through
// the mirrors until NoMirror comes round, which returns to the pencil.
void next_tool_or_mirror(EditorDoc& doc, const EditorTools* added) {
    std::vector<Tool> cycle = editor_tools(added);
    std::erase_if(cycle, [&](Tool t) { return !offered_on_layer(doc, t); });
    const auto it = std::find(cycle.begin(), cycle.end(), doc.tool);
    if (it != cycle.end() && it + 1 != cycle.end()) return change_tool(doc, *(it + 1));
    doc.mirror = next_mirror(doc);
    if ((doc.mirror == Mirror::Horizontal || doc.mirror == Mirror::Vertical) && doc.map.kind == core::MapKind::Arena)
        doc.events.push_back(EditorEvent::OneAxisMirrorOnArena);
    if (doc.mirror == Mirror::NoMirror) change_tool(doc, Tool::Pencil);
}

// Where the cursor cell's centre shows, in layout units.
Vec2 on_screen(const EditorDoc& doc, const LayoutRect& r) {
    return {(doc.cursor.col + 0.5f - doc.view_centre.x) * doc.zoom + (r.x0 + r.x1) / 2,
            (doc.cursor.row + 0.5f - doc.view_centre.y) * doc.zoom + (r.y0 + r.y1) / 2};
}

// The view follows the cursor once it comes within 1.5 cells of the edge.
void keep_cursor_seen(EditorDoc& doc, const LayoutRect& r) {
    clamp_view(doc);
    const float margin = 1.5f * doc.zoom;
    const LayoutRect inner{r.x0 + margin, r.y0 + margin, r.x1 - margin, r.y1 - margin};
    // With a map area under three cells wide or high the inner rectangle is empty, and std::clamp
    // needs its lower bound not above its upper one. At zoom 40 the margin is 60, so an area 100
    // high stops here.
    if (inner.x0 >= inner.x1 || inner.y0 >= inner.y1) return;
    const Vec2 s = on_screen(doc, r);
    const float x = std::clamp(s.x, inner.x0, inner.x1), y = std::clamp(s.y, inner.y0, inner.y1);
    doc.view_centre.x += (s.x - x) / doc.zoom;
    doc.view_centre.y += (s.y - y) / doc.zoom;
    clamp_centre(doc);
}

}  // namespace

void pad_cursor_input(Pointer& pt, const PadState& pad, float now, float dt, EditorDoc& doc, const LayoutRect& r,
                      const EditorTools* added) {
    std::int32_t step_x = 0, step_y = 0;
    const bool moving = pad.dir_x != 0 || pad.dir_y != 0;
    // A new direction counts as a fresh press and restarts the delay. Letting go stores 0, 0 as
    // the last direction, so pressing the same way again also steps at once.
    if (moving && (pad.dir_x != pt.last_dir_x || pad.dir_y != pt.last_dir_y)) {
        step_x = pad.dir_x;
        step_y = pad.dir_y;
        pt.next_repeat = now + kFirstRepeat;
    } else if (moving && now >= pt.next_repeat) {
        step_x = pad.dir_x;
        step_y = pad.dir_y;
        pt.next_repeat = now + kRepeat;
    }
    pt.last_dir_x = pad.dir_x;
    pt.last_dir_y = pad.dir_y;
    if (length(pad.left_stick) > kStickDead) {
        // Fractions of a cell carry over between frames. At full tilt and 60 frames a second each
        // frame adds 0.233, so the fifth frame moves one cell and leaves 0.167. The y axis is
        // negated because the stick points up and rows count down.
        pt.remainder_x += pad.left_stick.x * kCellsPerSecond * dt;
        pt.remainder_y += -pad.left_stick.y * kCellsPerSecond * dt;
        const float whole_x = std::trunc(pt.remainder_x), whole_y = std::trunc(pt.remainder_y);
        step_x += static_cast<std::int32_t>(whole_x);
        step_y += static_cast<std::int32_t>(whole_y);
        pt.remainder_x -= whole_x;
        pt.remainder_y -= whole_y;
    }
    // Movement comes before the buttons, so a press in the same frame acts on the cell just
    // reached.
    if (step_x != 0 || step_y != 0) {
        doc.cursor = clamp_cell(doc.map.width, doc.map.height, doc.cursor.col + step_x, doc.cursor.row + step_y);
        keep_cursor_seen(doc, r);
        if (pt.pad_painting)
            drag_tool_to(doc, doc.cursor.col, doc.cursor.row);
        else
            set_hover_cell(doc, doc.cursor);
    }
    if (pad.south_pressed || pad.east_pressed) {
        // With both buttons pressed in one frame, South wins and the primary action is used.
        const Button button = pad.east_pressed && !pad.south_pressed ? Button::Secondary : Button::Primary;
        pt.pad_painting = apply_tool_at(doc, doc.cursor.col, doc.cursor.row, button);
    }
    // The stroke ends only when both buttons are up, whichever of them began it.
    if (pt.pad_painting && !pad.south && !pad.east) {
        finish_drag(doc);
        pt.pad_painting = false;
    }
    if (pad.west_pressed) pick_glyph_at(doc, doc.cursor.col, doc.cursor.row);
    if (pad.left_bumper) cycle_brush_all(doc, -1);
    if (pad.right_bumper) cycle_brush_all(doc, +1);
    if (pad.north_pressed) next_tool_or_mirror(doc, added);
    if (pad.left_trigger > 0.1f || pad.right_trigger > 0.1f) {
        // The zoom holds the cursor's cell in place on screen: its position is taken before the
        // change and the view centre solved from it. With the cursor on column 10, shown 30 units
        // right of the middle, a new zoom of 20 puts the centre at 10.5 - 1.5 = 9. The clamp
        // afterwards may still shift it.
        const Vec2 before = on_screen(doc, r);
        const float new_zoom =
            std::clamp(((pad.right_trigger - pad.left_trigger) * 1.6f * dt + 1) * doc.zoom, kMinZoom, kMaxZoom);
        const Vec2 c{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
        doc.zoom = new_zoom;
        doc.view_centre.x = doc.cursor.col + 0.5f - (before.x - c.x) / new_zoom;
        doc.view_centre.y = doc.cursor.row + 0.5f - (before.y - c.y) / new_zoom;
        clamp_centre(doc);
    }
    if (length(pad.right_stick) > kStickDead) {
        clamp_view(doc);
        // The speed is in layout units, so dividing by the zoom gives cells: 13.75 a second at
        // zoom 16.
        doc.view_centre.x += pad.right_stick.x * kPanPerSecond * dt / doc.zoom;
        doc.view_centre.y += -pad.right_stick.y * kPanPerSecond * dt / doc.zoom;
        clamp_centre(doc);
    }
}

}  // namespace kestrova::client::editor::view
