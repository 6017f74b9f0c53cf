#pragma once
// The UI toolkit: entities with a Node style form a tree (through ChildOf)
// that is laid out by our flexbox engine every frame, drawn over the UI
// camera's picture, and picked by the mouse and by touches.
//
// Frame order: PreUpdate (after the input pump) picks with the layout of the
// previous frame and sends the pointer events; PostUpdate lays out and then
// builds the UI camera's draw list; the render module draws it in Last.
//
// Coordinates: the UI view is the UI camera's target; UI pixels are physical
// pixels divided by the scale factor (the window's scale factor times
// UiScale). Computed rectangles are in physical pixels, y downwards from the
// view's top-left, with every edge snapped to whole pixels.

#include <cstdint>
#include <optional>

#include "engine/app/app.hpp"
#include "engine/gpu/types.hpp"
#include "engine/render/color.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::engine::ui {

using render::Color;

// Resource: UI pixels per logical window pixel.
struct UiScale {
    float scale = 1.0f;
    friend bool operator==(const UiScale&, const UiScale&) = default;
};

// Component written by the layout: where the node is, in physical pixels.
struct ComputedNode {
    float x = 0, y = 0;           // border box, top-left (scrolling applied, UiTransform not)
    float width = 0, height = 0;  // border box
    float content_width = 0, content_height = 0;  // the children's extent, for scrolling
    float border[4] = {0, 0, 0, 0};   // left, right, top, bottom
    float padding[4] = {0, 0, 0, 0};
    float inverse_scale_factor = 1.0f;  // UI pixels per physical pixel
    uint32_t stack_index = 0;           // drawing order: larger in front
    bool visible = true;                // displayed and not hidden
    bool clipped = false;               // an ancestor clips it to `clip`
    float clip[4] = {0, 0, 0, 0};       // left, top, right, bottom

    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    friend bool operator==(const ComputedNode&, const ComputedNode&) = default;
};

// Component: how far a node with overflow Scroll has scrolled its content,
// UI pixels (clamped to the content when applied).
struct ScrollPosition {
    float x = 0, y = 0;
    friend bool operator==(const ScrollPosition&, const ScrollPosition&) = default;
};

// Component: order among siblings (larger in front; ties keep spawn order).
struct ZIndex {
    int32_t value = 0;
    friend bool operator==(const ZIndex&, const ZIndex&) = default;
};
// Component: lifts the node and its subtree out of its parent into a global
// layer; layers draw by value, the ordinary tree being layer 0.
struct GlobalZIndex {
    int32_t value = 0;
    friend bool operator==(const GlobalZIndex&, const GlobalZIndex&) = default;
};

struct BackgroundColor {
    Color color{0, 0, 0, 0};
    friend bool operator==(const BackgroundColor&, const BackgroundColor&) = default;
};
// Drawn over the node's border widths.
struct BorderColor {
    Color color{0, 0, 0, 0};
    friend bool operator==(const BorderColor&, const BorderColor&) = default;
};
// Corner radius of the background and border; a percentage refers to the
// shorter side, so 50% makes a square a circle.
struct BorderRadius {
    Val radius = px(0);
    static BorderRadius all(Val v) { return {v}; }
    static BorderRadius circle() { return {percent(50)}; }
    friend bool operator==(const BorderRadius&, const BorderRadius&) = default;
};

enum class SliceScaleMode : uint8_t { Stretch };
// Nine-slice drawing: the corners keep their texels (scaled by at most
// `max_corner_scale` UI pixels per texel, less when the node is too small
// for them), the sides and the centre stretch.
struct TextureSlicer {
    float border[4] = {0, 0, 0, 0};  // texels: left, right, top, bottom
    SliceScaleMode center_scale_mode = SliceScaleMode::Stretch;
    SliceScaleMode sides_scale_mode = SliceScaleMode::Stretch;
    float max_corner_scale = 1.0f;
    friend bool operator==(const TextureSlicer&, const TextureSlicer&) = default;
};
struct NodeImageMode {
    std::optional<TextureSlicer> sliced;  // none: the picture fills the node
    static NodeImageMode automatic() { return {}; }
    friend bool operator==(const NodeImageMode&, const NodeImageMode&) = default;
};

// Component: a picture (an image, or a cell of an atlas page) filling the
// node inside its border. A leaf with an image and no size of its own takes
// the picture's size in texels as UI pixels.
struct ImageNode {
    gpu::ImageId image;
    std::optional<render::TextureAtlas> atlas;
    Color color{1, 1, 1, 1};
    bool flip_x = false;
    bool flip_y = false;
    NodeImageMode image_mode;
    friend bool operator==(const ImageNode&, const ImageNode&) = default;
};

// Component: moves, scales and turns the node as drawn and picked, about
// its centre, after layout and without relayout. Children go with it.
struct UiTransform {
    float translation[2] = {0, 0};  // UI pixels
    float scale[2] = {1, 1};
    float rotation = 0;  // radians, clockwise on screen
    friend bool operator==(const UiTransform&, const UiTransform&) = default;
};

// Component written by the layout: physical screen point = m * layout point,
// m = [a c e; b d f] as {a, b, c, d, e, f}.
struct UiGlobalTransform {
    float m[6] = {1, 0, 0, 1, 0, 0};
    bool is_identity() const { return m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1 && m[4] == 0 && m[5] == 0; }
    friend bool operator==(const UiGlobalTransform&, const UiGlobalTransform&) = default;
};

// Component: whether the node takes part in picking. Without it a node is
// hit and hides what lies under it.
struct Pickable {
    bool should_block_lower = true;
    bool is_hoverable = true;
    // Neither hit nor hiding: pointers reach what lies below.
    static Pickable ignore() { return {false, false}; }
    friend bool operator==(const Pickable&, const Pickable&) = default;
};

// Marker: a node that is pressed and activated (its Interaction is kept).
struct Button {};
enum class Interaction : uint8_t { None, Hovered, Pressed };
// Marker: the pressed state. Added when a pointer presses the button and
// removed when it lifts; removing it earlier (a drag starting on the
// button) cancels the press, so release activates nothing.
struct Pressed {};
// Marker: the button activates when pressed, not when released.
struct ActivateOnPress {};

struct PointerId {
    enum class Kind : uint8_t { Mouse, Touch };
    Kind kind = Kind::Mouse;
    uint64_t id = 0;
    static PointerId mouse() { return {}; }
    static PointerId touch(uint64_t id) { return {Kind::Touch, id}; }
    friend bool operator==(const PointerId&, const PointerId&) = default;
};

// Pointer events, triggered on the node under the pointer and bubbling to
// its ancestors. Positions are UI pixels in the view.
struct PointerOver {
    static constexpr bool bubbles = true;
    PointerId pointer;
    float position[2] = {0, 0};
};
struct PointerOut {
    static constexpr bool bubbles = true;
    PointerId pointer;
    float position[2] = {0, 0};
};
struct PointerPress {
    static constexpr bool bubbles = true;
    PointerId pointer;
    float position[2] = {0, 0};
};
struct PointerRelease {
    static constexpr bool bubbles = true;
    PointerId pointer;
    float position[2] = {0, 0};
};
// A button was activated (on release over it, or on press with ActivateOnPress).
struct Activate {
    static constexpr bool bubbles = true;
    PointerId pointer;
};

// Marker on the camera the UI draws over. Without one, the active camera
// drawing to the window with the highest order.
struct UiCamera {};

// The node under a physical point (UiTransform and clipping considered),
// from the last layout; null when none.
Entity pick(World& world, float x, float y);

// Whether a pointer holds down a button that acts at its release inside the
// tree of a node carrying component `root` (the root itself included). A
// screen built afresh from state takes its buttons away: a press held on one
// would stay with the button gone and its release would activate nothing. So
// a screen's rebuild waits while this holds, and what changed meanwhile is
// built in the frame after the release. The release, a drag or a cancelled
// touch taking `Pressed` away, and the window's focus loss (which lets go of
// the mouse) end the hold; a button acting on its press has had its click and
// holds nothing.
bool press_held_under(World& world, TypeId root);
template <typename Root>
bool press_held_under(World& world) {
    return press_held_under(world, type_id<Root>());
}
// The run condition of a rebuild system of the screen whose root carries
// `Root`. A system it skips has not run: its change detection still sees,
// after the release, what changed during the hold.
template <typename Root>
Condition no_press_held_under() {
    return Condition([](World& w) { return !press_held_under(w, type_id<Root>()); });
}

// The systems of the plugin, public for tests and benchmarks.
void ui_layout(World& world);
void ui_pointers(World& world);
void ui_draw(World& world);

// Adds UiScale and text::Fonts (if absent), pointer picking in PreUpdate,
// layout and drawing in PostUpdate. Drawing needs the render plugin, added
// before; without it the UI is laid out and picked but not drawn.
void plugin(App& app);

}  // namespace kestrova::engine::ui
