// Fingers over the editor's map: a tap paints a cell, a hold picks, a drag
// paints, two fingers pinch the zoom, and with the hand one finger pans.
#include <algorithm>
#include <cmath>

#include "client/editor/tools.hpp"
#include "client/editor/view/pointer.hpp"
#include "client/editor/tool_table.hpp"

namespace kestrova::client::editor::view {

namespace {

constexpr float kHoldSeconds = 0.4f;
constexpr float kTapPixels = 6.0f;

// The finger's entry of this frame, a lift ahead of anything else.
const TouchPoint* find(std::span<const TouchPoint> touches, std::uint64_t id) {
    const TouchPoint* found = nullptr;
    // Without a lift the first entry for the id wins. An id with no entry this frame gives null,
    // and callers treat that as a finger that has gone.
    for (const TouchPoint& t : touches)
        if (t.id == id && (!found || t.phase == 2)) found = &t;
    return found;
}

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
Vec2 middle(Vec2 a, Vec2 b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// One frame's step of a state machine whose memory is in Pointer. Its touch_mode is 0 idle, 1
// undecided, 2 painting, 3 pinching, 4 panning and 5 waiting for the fingers to lift. touch_value
// changes meaning with the mode: the press time in 1, the last finger distance in 3.
struct Gesture {
    Pointer& pt;
    std::span<const TouchPoint> touches;
    float now;
    float slop;
    EditorDoc& doc;
    const LayoutRect& r;
    std::optional<Vec2> magnifier;

    void idle() {
        for (const TouchPoint& t : touches) {
            // Just a fresh press on the map starts a gesture, so a finger already resting there
            // from earlier is ignored.
            if (t.phase != 0 || !over_map(doc, r, t.position)) continue;
            pt.touch_mode = doc.hand ? 4 : 1;
            pt.finger = t.id;
            pt.touch_value = now;
            pt.touch_point = t.position;
            return;
        }
    }

    void undecided() {
        // A second finger is looked for before the lift, drag and hold tests, so a pinch wins over
        // them when they fall in the same frame.
        for (const TouchPoint& t : touches)
            if (t.phase == 0 && t.id != pt.finger && over_map(doc, r, t.position)) {
                const TouchPoint* first = find(touches, pt.finger);
                const Vec2 a = first ? first->position : pt.touch_point;
                pt.touch_mode = 3;
                pt.second_finger = t.id;
                // The floor of one pixel keeps the division in pinching() away from zero when both
                // fingers meet.
                pt.touch_value = std::max(distance(a, t.position), 1.0f);
                pt.midpoint = middle(a, t.position);
                return;
            }
        const TouchPoint* f = find(touches, pt.finger);
        if (!f) {
            pt.touch_mode = 0;
            return;
        }
        // The cell comes from where the finger went down, so a tap that drifts within the slop
        // still acts on the cell first touched.
        const Cell s = cell_under(doc, r, pt.touch_point);
        if (f->phase == 2) {
            if (cell_inside(doc.map, s.col, s.row) || doc.tool.desc().outside_map)
                if (apply_tool_at(doc, s.col, s.row, Button::Primary)) finish_drag(doc);
            pt.touch_mode = 0;
        } else if (distance(f->position, pt.touch_point) > slop) {
            // The stroke starts at the pressed cell and is then dragged to the finger. If the tool
            // does not apply there, mode 5 ignores the rest of the gesture.
            if (apply_tool_at(doc, s.col, s.row, Button::Primary)) {
                const Cell c = cell_under(doc, r, f->position);
                drag_tool_to(doc, c.col, c.row);
                pt.touch_mode = 2;
                magnifier = f->position;
            } else {
                pt.touch_mode = 5;
            }
        } else if (now - pt.touch_value >= kHoldSeconds) {
            pick_glyph_at(doc, s.col, s.row);
            pt.touch_mode = 5;
        }
    }

    void painting() {
        const TouchPoint* f = find(touches, pt.finger);
        if (!f || f->phase == 2) {
            finish_drag(doc);
            pt.touch_mode = 0;
            return;
        }
        const Cell c = cell_under(doc, r, f->position);
        drag_tool_to(doc, c.col, c.row);
        magnifier = f->position;
    }

    void pinching() {
        const TouchPoint* a = find(touches, pt.finger);
        const TouchPoint* b = find(touches, pt.second_finger);
        // Losing either finger ends in waiting, not painting, so the finger left behind draws
        // nothing.
        if (!a || !b || a->phase == 2 || b->phase == 2) {
            pt.touch_mode = 5;
            return;
        }
        const float d = std::max(distance(a->position, b->position), 1.0f);
        const Vec2 m = middle(a->position, b->position);
        const float zoom = doc.zoom;
        // The ratio is to the previous frame's distance: 100 to 150 pixels at zoom 2 asks for zoom
        // 3, before the limits.
        const float new_zoom = std::clamp(d / pt.touch_value * zoom, kMinZoom, kMaxZoom);
        const Vec2 c{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
        // The first term follows the midpoint's movement; the other two keep the map point under
        // the midpoint still. With the midpoint 100 pixels right of centre and zoom going from 1
        // to 2, the centre moves by 100 - 50 = 50.
        doc.view_centre.x += -(m.x - pt.midpoint.x) / zoom + (m.x - c.x) / zoom - (m.x - c.x) / new_zoom;
        doc.view_centre.y += -(m.y - pt.midpoint.y) / zoom + (m.y - c.y) / zoom - (m.y - c.y) / new_zoom;
        doc.zoom = new_zoom;
        clamp_centre(doc);
        pt.touch_value = d;
        pt.midpoint = m;
    }

    void panning() {
        const TouchPoint* f = find(touches, pt.finger);
        if (!f || f->phase == 2) {
            pt.touch_mode = 0;
            return;
        }
        clamp_view(doc);
        doc.view_centre.x -= (f->position.x - pt.touch_point.x) / doc.zoom;
        doc.view_centre.y -= (f->position.y - pt.touch_point.y) / doc.zoom;
        clamp_centre(doc);
        // The anchor moves along with the finger, so the next frame adds just the new movement.
        pt.touch_point = f->position;
    }

    void waiting() {
        // An empty list also passes this test, so a frame without touches returns to idle.
        if (std::all_of(touches.begin(), touches.end(), [](const TouchPoint& t) { return t.phase == 2; }))
            pt.touch_mode = 0;
    }
};

}  // namespace

std::optional<Vec2> touch_input(Pointer& pt, std::span<const TouchPoint> touches, float now, float ui_scale,
                                EditorDoc& doc, const LayoutRect& r) {
    // The slop shrinks as the interface scale grows: at scale 2 it is 3. The lower bound prevents
    // a division by zero.
    Gesture g{pt, touches, now, kTapPixels / std::max(ui_scale, 0.01f), doc, r, std::nullopt};
    switch (pt.touch_mode) {
        case 0: {
            g.idle();
            // A finger that went down and up within one frame is a tap all the same.
            const TouchPoint* f = pt.touch_mode == 1 ? find(touches, pt.finger) : nullptr;
            if (f && f->phase == 2) g.undecided();
            break;
        }
        case 1: g.undecided(); break;
        case 2: g.painting(); break;
        case 3: g.pinching(); break;
        case 4: g.panning(); break;
        default: g.waiting(); break;
    }
    return g.magnifier;
}

}  // namespace kestrova::client::editor::view
