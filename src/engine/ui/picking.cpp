/*
 * Turns mouse and touch input into pointer events and button states, testing against the
 * rectangles stored by the last layout. ui_pointers first copies the input into one list of
 * samples, then runs each sample through pick and compares the answer with what that pointer
 * hovered and pressed before. That memory lives in a system-local list, matched by pointer id, so
 * hover and press survive between frames. Triggered events run other code that may despawn nodes,
 * so entities are checked for being alive again before they are used. Interaction is written last,
 * once hover and Pressed have settled.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/query.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_internal.hpp"
#include "engine/window/input.hpp"
#include "engine/window/touch.hpp"
#include "engine/window/window.hpp"

namespace kestrova::engine::ui {

namespace {

// Inverts a 2x3 affine matrix in the {a, b, c, d, e, f} layout. A node scaled to zero has no
// inverse and gives false. For {2, 0, 0, 2, 10, 0} the result is {0.5, 0, 0, 0.5, -5, 0}, which
// takes screen x 30 back to 10. `out` must not be `m`, since entries are written while others are
// still read.
bool invert(const float m[6], float out[6]) {
    const float det = m[0] * m[3] - m[2] * m[1];
    if (std::abs(det) < 1e-12f) return false;
    const float id = 1.0f / det;
    out[0] = m[3] * id;
    out[1] = -m[1] * id;
    out[2] = -m[2] * id;
    out[3] = m[0] * id;
    // The inverse translation uses the inverted linear part, so out[0] to out[3] must be written
    // first.
    out[4] = -(out[0] * m[4] + out[2] * m[5]);
    out[5] = -(out[1] * m[4] + out[3] * m[5]);
    return true;
}

// The node's rectangle and clip are kept in layout space, before UiTransform, so the point is
// taken back there instead of transforming the box.
bool hit(const ComputedNode& c, const UiGlobalTransform& t, float x, float y) {
    float lx = x, ly = y;
    if (!t.is_identity()) {
        float inv[6];
        if (!invert(t.m, inv)) return false;
        detail::apply(inv, x, y, lx, ly);
    }
    // Half-open like ComputedNode::contains: a point on the right or bottom edge is already
    // outside.
    if (c.clipped && (lx < c.clip[0] || ly < c.clip[1] || lx >= c.clip[2] || ly >= c.clip[3])) return false;
    return c.contains(lx, ly);
}

// The pointers' state between frames.
struct PointerTrack {
    PointerId id;
    Entity hovered = Entity::null();
    Entity pressed = Entity::null();  // the button it pressed
    // Cleared at the start of a run and set again by a sample; tracks still false at the end are
    // dropped.
    bool alive = true;
};
struct Pointers {
    std::vector<PointerTrack> list;
    // Finds or adds the track. The reference holds only until the next call that adds one, as the
    // vector may then move.
    PointerTrack& get(PointerId id) {
        for (auto& p : list)
            if (p.id == id) return p;
        list.push_back({id});
        return list.back();
    }
};

// Starts at the node itself, so a press on a label finds the nearest button around it.
Entity button_at_or_above(World& world, Entity e) {
    for (Entity at = e; !at.is_null(); at = world.parent_of(at))
        if (world.has<Button>(at)) return at;
    return Entity::null();
}

bool is_within(World& world, Entity e, Entity ancestor) {
    for (Entity at = e; !at.is_null(); at = world.parent_of(at))
        if (at == ancestor) return true;
    return false;
}

}  // namespace

Entity pick(World& world, float x, float y) {
    const auto* frame = world.get_resource<detail::UiFrame>();
    if (!frame) return Entity::null();
    // The stack is drawn front to back of the vector, so walking it in reverse meets the topmost
    // node first.
    for (auto it = frame->stack.rbegin(); it != frame->stack.rend(); ++it) {
        const Entity e = *it;
        const ComputedNode* c = world.get<ComputedNode>(e);
        const UiGlobalTransform* t = world.get<UiGlobalTransform>(e);
        if (!c || !t || !c->visible) continue;
        const Pickable* p = world.get<Pickable>(e);
        const bool hoverable = !p || p->is_hoverable;
        const bool blocks = !p || p->should_block_lower;
        if (!hoverable && !blocks) continue;
        if (!hit(*c, *t, x, y)) continue;
        if (hoverable) return e;
        // A node that blocks without being hoverable ends the search with null, hiding the nodes
        // beneath it.
        if (blocks) return Entity::null();
    }
    return Entity::null();
}

bool press_held_under(World& world, TypeId root) {
    const Storage* roots = world.find_storage(root);
    const Storage* pressed = world.find_storage(type_id<Pressed>());
    // Without a root or a press there is nothing to find, and the walk up the tree is spared.
    if (!roots || !pressed || roots->size() == 0 || pressed->size() == 0) return false;
    for (const Entity e : world.query<With<Pressed>, Without<ActivateOnPress>>().entities())
        for (Entity at = e; !at.is_null(); at = world.parent_of(at))
            if (roots->contains(at)) return true;
    return false;
}

void ui_pointers(World& world) {
    auto& pointers = world.local<Pointers>();
    const auto* frame = world.get_resource<detail::UiFrame>();
    const float window_scale = [&] {
        const Window* w = world.get_resource<Window>();
        return w && w->scale_factor > 0 ? w->scale_factor : 1.0f;
    }();
    // Events carry UI pixels while pick wants physical ones. With a window scale of 2 and UiScale
    // 1.25, a cursor at 100 is physical 200 and is reported as 200 / 2.5 = 80.
    const float ui_per_physical = frame && frame->scale_factor > 0 ? 1.0f / frame->scale_factor : 1.0f;
    for (auto& p : pointers.list) p.alive = false;

    struct Sample {
        PointerId id;
        float x, y;  // physical pixels
        bool present, pressed_now, released_now, canceled;
    };
    std::vector<Sample> samples;
    if (const Window* w = world.get_resource<Window>()) {
        const MouseButtons* mb = world.get_resource<MouseButtons>();
        const bool down = mb && mb->just_pressed(MouseButton::Left);
        const bool up = mb && mb->just_released(MouseButton::Left);
        // Outside the window the mouse hovers nothing and cannot press, but its release is still
        // passed on so that a held button is let go.
        if (w->cursor_position)
            samples.push_back({PointerId::mouse(), w->cursor_position->x * window_scale,
                               w->cursor_position->y * window_scale, true, down, up, false});
        else
            samples.push_back({PointerId::mouse(), 0, 0, false, false, up, false});
    }
    if (const Touches* touches = world.get_resource<Touches>()) {
        auto find = [&](const std::vector<Touch>& list, uint64_t id) {
            return std::any_of(list.begin(), list.end(), [&](const Touch& t) { return t.id == id; });
        };
        for (const Touch& t : touches->pressed)
            samples.push_back({PointerId::touch(t.id), t.position.x * window_scale, t.position.y * window_scale, true,
                               find(touches->just_pressed, t.id), false, false});
        // A tap within one frame: pressed and released at once.
        for (const Touch& t : touches->just_released) {
            const bool began = find(touches->just_pressed, t.id);
            samples.push_back({PointerId::touch(t.id), t.position.x * window_scale, t.position.y * window_scale, true,
                               began, true, false});
        }
        // Not present, so the hover ends with PointerOut, and the press is dropped without an
        // Activate.
        for (const Touch& t : touches->just_canceled)
            samples.push_back({PointerId::touch(t.id), t.position.x * window_scale, t.position.y * window_scale, false,
                               false, false, true});
    }

    for (const Sample& s : samples) {
        PointerTrack& track = pointers.get(s.id);
        track.alive = true;
        const float ux = s.x * ui_per_physical, uy = s.y * ui_per_physical;
        const Entity now = s.present ? pick(world, s.x, s.y) : Entity::null();
        if (!track.hovered.is_null() && !world.alive(track.hovered)) track.hovered = Entity::null();
        if (!(now == track.hovered)) {
            // PointerOut goes to the old node before PointerOver goes to the new one.
            if (!track.hovered.is_null()) world.trigger(track.hovered, PointerOut{s.id, {ux, uy}});
            track.hovered = now;
            if (!now.is_null() && world.alive(now)) world.trigger(now, PointerOver{s.id, {ux, uy}});
        }
        if (s.pressed_now && !now.is_null()) {
            world.trigger(now, PointerPress{s.id, {ux, uy}});
            // PointerPress handlers have just run and may have removed the node.
            const Entity button = world.alive(now) ? button_at_or_above(world, now) : Entity::null();
            if (!button.is_null()) {
                track.pressed = button;
                world.insert(button, Pressed{});
                if (world.has<ActivateOnPress>(button)) world.trigger(button, Activate{s.id});
            }
        }
        if (s.released_now || s.canceled) {
            const Entity button = track.pressed;
            track.pressed = Entity::null();
            // Sent before Pressed is looked at below, so a PointerRelease handler can still cancel
            // the click by removing Pressed.
            if (s.released_now && !now.is_null() && world.alive(now)) world.trigger(now, PointerRelease{s.id, {ux, uy}});
            if (!button.is_null() && world.alive(button)) {
                // Still pressed (no one cancelled it), released over it, and
                // not already activated by the press.
                const bool activate = s.released_now && world.has<Pressed>(button) && !now.is_null() &&
                                      is_within(world, now, button) && !world.has<ActivateOnPress>(button);
                // Removed before Activate, so its handlers see the button already released.
                world.remove<Pressed>(button);
                if (activate) world.trigger(button, Activate{s.id});
            }
        }
        // Touches end with their finger: the node they were over is left.
        if (s.id.kind == PointerId::Kind::Touch && (s.released_now || s.canceled)) {
            if (!track.hovered.is_null() && world.alive(track.hovered))
                world.trigger(track.hovered, PointerOut{s.id, {ux, uy}});
            track.hovered = Entity::null();
            track.alive = false;
        }
    }
    // A pointer that vanished without a release sample lets go of its button here, with no
    // Activate.
    std::erase_if(pointers.list, [&](const PointerTrack& p) {
        if (p.alive) return false;
        if (!p.pressed.is_null() && world.alive(p.pressed)) world.remove<Pressed>(p.pressed);
        return true;
    });

    // Buttons show whether a pointer is over them or pressing them.
    std::vector<Entity> buttons;
    // Gathered first, so no component is written while the query is running.
    world.query<With<Button>>().each([&](Entity e) { buttons.push_back(e); });
    for (Entity b : buttons) {
        Interaction state = Interaction::None;
        // Pressed wins over hovering, even when the pointer has since slid off the button.
        if (world.has<Pressed>(b)) {
            state = Interaction::Pressed;
        } else {
            for (const auto& p : pointers.list)
                if (!p.hovered.is_null() && is_within(world, p.hovered, b)) state = Interaction::Hovered;
        }
        world.set_if_neq(b, state);
    }
}

}  // namespace kestrova::engine::ui
