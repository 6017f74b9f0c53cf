// Drag, fling and wheel scrolling of the lists marked DragScroll. One
// gesture and one offset serve every such list on screen.

#include <algorithm>
#include <cmath>
#include <vector>

#include "client/touch/touch.hpp"
#include "client/touch/systems.hpp"
#include "engine/app/app.hpp"
#include "engine/app/commands.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/input.hpp"
#include "engine/window/touch.hpp"

namespace kestrova::client::touch {

namespace {

namespace eui = engine::ui;

constexpr float kDragStart = 9.0f;   // logical pixels along the list before a touch scrolls
constexpr float kWheelLine = 14.0f;  // UI pixels per wheel line
constexpr float kFlingDecay = 5.0f;  // per second
constexpr float kFlingStop = 1.0f;   // UI pixels per second

bool scrolls_sideways(const eui::Node* node) {
    return node && node->overflow.x == eui::OverflowAxis::Scroll &&
           node->overflow.y != eui::OverflowAxis::Scroll;
}

void drag_scroll(engine::World& world) {
    const auto wheel = world.read_messages<engine::MouseWheel>();
    const auto* touches = world.get_resource<engine::Touches>();
    if (!touches || !world.has_resource<ScrollDrag>()) return;

    bool horizontal = false;
    // One sideways list on screen turns the gesture horizontal for all of them, as the drag and
    // its velocity follow a single axis.
    world.query<const DragScroll, engine::Opt<const eui::Node>>().each(
        [&](const DragScroll&, const eui::Node* node) { horizontal |= scrolls_sideways(node); });

    const auto* ui_scale = world.get_resource<eui::UiScale>();
    const float s = std::max(ui_scale ? ui_scale->scale : 1.0f, 0.01f);
    const auto* time = world.get_resource<engine::Time>();
    // The cap keeps a stalled frame from throwing a fling far down the list.
    const float dt = std::min(time ? time->delta_secs() : 0.0f, 0.1f);
    const auto axis = [&](float x, float y) { return horizontal ? x : y; };

    ScrollDrag drag = world.resource<ScrollDrag>();
    float d = 0;
    // The first new touch takes the gesture and stops any fling; later fingers are ignored until
    // it lifts.
    if (!drag.finger) {
        drag.dragging = false;
        if (!touches->just_pressed.empty()) {
            const engine::Touch& t = touches->just_pressed.front();
            drag.finger = t.id;
            drag.start = drag.last = {t.position.x, t.position.y};
            drag.velocity = 0;
        }
    }
    if (!drag.finger) {
        if (std::fabs(drag.velocity) > kFlingStop) {
            d = drag.velocity * dt;
            // Exponential decay makes the fling slow down alike at any frame rate: a velocity of
            // 600 at 0.016 s moves 9.6 and drops to about 554.
            drag.velocity *= std::exp(-kFlingDecay * dt);
        }
    } else if (const engine::Touch* t = touches->get_pressed(*drag.finger)) {
        const float q = axis(t->position.x, t->position.y);
        if (!drag.dragging && std::fabs(q - axis(drag.start[0], drag.start[1])) > kDragStart) {
            drag.dragging = true;
            // A finger that scrolls never activates the button it began on.
            for (const engine::Entity e : world.query<engine::With<eui::Pressed>>().entities())
                world.commands().entity(e).remove<eui::Pressed>();
        }
        // Movement is taken from last frame, not from the start, so the list does not jump when
        // the threshold is passed: going from 100 to 104 to 110, only the last 6 pixels scroll.
        const float m = q - axis(drag.last[0], drag.last[1]);
        drag.last = {t->position.x, t->position.y};
        if (drag.dragging) {
            // Negative because the content follows the finger: moving up shows what lies below.
            // The smoothed velocity is what the fling starts from.
            d = -m / s;
            if (dt > 0) drag.velocity = 0.6f * drag.velocity + 0.4f * (d / dt);
        }
    } else {
        // dragging stays true through this frame and is cleared on the next, when the fling also
        // begins.
        drag.finger.reset();
    }

    for (const engine::MouseWheel& w : wheel) {
        // On a sideways gesture the stronger wheel axis counts, so a plain vertical wheel still
        // moves the list.
        float v = !horizontal ? w.y : (std::fabs(w.y) < std::fabs(w.x) ? w.x : w.y);
        v = w.unit == engine::MouseScrollUnit::Line ? kWheelLine * v : v / s;
        d -= v;
    }

    // Several lists on screen share the offset: the frame's delta counts
    // once, bounded by the longest of them, and each shows as much of it as
    // it can.
    struct Shown {
        engine::Entity entity;
        float max;
        bool sideways;
    };
    std::vector<Shown> shown;
    // Stays -1 when no list has a size yet, and the offset is then left alone rather than clamped
    // to 0.
    float longest = -1;
    world.query<const DragScroll, const eui::ComputedNode, engine::Opt<const eui::Node>>().each(
        [&](engine::Entity e, const DragScroll&, const eui::ComputedNode& c, const eui::Node* node) {
            const bool sideways = scrolls_sideways(node);
            const float size = sideways ? c.width : c.height;
            if (size <= 0) return;
            const float content = sideways ? c.content_width : c.content_height;
            // Computed sizes times the inverse scale factor give UI pixels: content 900 in a box
            // of 600 at 0.5 can scroll 150.
            const float max = std::max(0.0f, (content - size) * c.inverse_scale_factor);
            shown.push_back({e, max, sideways});
            longest = std::max(longest, max);
        });
    if (longest >= 0) drag.offset = std::min(longest, std::max(0.0f, drag.offset + d));
    world.resource_mut<ScrollDrag>().set_if_neq(drag);

    for (const Shown& n : shown) {
        // With offset 120, a list of range 80 rests at its end while one of 200 shows 120.
        const float at = std::min(drag.offset, n.max);
        if (auto pos = world.get_mut<eui::ScrollPosition>(n.entity)) {
            // Bypassed so that only a real move marks the position changed.
            float& v = n.sideways ? pos.bypass_change_detection().x : pos.bypass_change_detection().y;
            if (v != at) {
                v = at;
                pos.set_changed();
            }
        } else {
            eui::ScrollPosition p;
            (n.sideways ? p.x : p.y) = at;
            world.commands().entity(n.entity).insert(p);
        }
    }
}

}  // namespace

engine::SystemConfigs scroll_systems() { return drag_scroll; }

}  // namespace kestrova::client::touch
