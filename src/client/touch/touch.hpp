#pragma once
// The touch screen: the on-screen controls of a match (a floating stick, the
// bomb, detonate and battle-royale buttons, pause and the emote wheel), drag
// and fling scrolling of UI lists, and the small behaviours that fit the
// whole program to a touch device (pressed buttons shrink and activate on
// release, quality drops when frames stay slow, one human per local match
// without paired phones).

#include <array>
#include <cstdint>
#include <optional>

namespace kestrova::engine {
class App;
}

namespace kestrova::client::camera {
struct View;
}

namespace kestrova::client::touch {

// Resource, present while the effects and the resolution are held fixed
// from outside (the benchmark mode): slow frames lower neither.
struct QualityHeld {};

// Marker component on a list container that scrolls by drag and wheel.
struct DragScroll {};

// Resource.
struct ScrollDrag {
    std::optional<std::uint64_t> finger;  // the touch driving the gesture
    std::array<float, 2> start{0, 0};     // where it began, logical window pixels
    std::array<float, 2> last{0, 0};      // its position last frame
    float offset = 0;                     // UI pixels, 0 = top
    float velocity = 0;                   // fling, UI pixels per second, positive towards the end
    bool dragging = false;                // moved more than 9 logical pixels along the list
    // Raised when the menu selection moves by input; cleared by the page code
    // that brings the selected row into view.
    bool follow_selection = false;
    friend bool operator==(const ScrollDrag&, const ScrollDrag&) = default;
};

using Point = std::array<float, 2>;

// The finger on the stick; positions in logical window pixels.
struct StickFinger {
    std::uint64_t id = 0;
    Point origin{0, 0};   // the stick's centre, dragged along past 40 px
    Point current{0, 0};  // where the finger was last seen
    std::uint8_t dirs = 0;
    friend bool operator==(const StickFinger&, const StickFinger&) = default;
};

// Resource: which touch holds which control.
struct Fingers {
    std::optional<StickFinger> stick;
    std::optional<std::uint64_t> bomb;
    std::optional<std::uint64_t> action;
    std::optional<std::uint64_t> extra;
    std::optional<std::uint64_t> pause;
    bool emote_open = false;
    friend bool operator==(const Fingers&, const Fingers&) = default;
};

// The arena's rectangle on the canvas, UI pixels.
struct ArenaRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const ArenaRect&, const ArenaRect&) = default;
};

// Where the controls are: centres and radii in UI pixels, y downwards. Sizes
// are fixed on the glass, so they are logical pixels over the UI scale.
struct TouchLayout {
    float small_radius = 0;  // pause, emote wheel and its slots
    float spacing = 0;
    Point pause{0, 0};
    Point emote_wheel{0, 0};
    std::array<Point, 4> emote_slots{};
    Point stick_home{0, 0};
    float stick_radius = 0;
    float knob_radius = 0;
    Point bomb{0, 0};
    float bomb_radius = 0;
    Point detonate{0, 0};
    float detonate_radius = 0;
    Point royale{0, 0};
    float royale_radius = 0;
    float floor = 0;  // touches above it (portrait) reach only the small buttons
    float split = 0;  // the stick takes the half left of it
    friend bool operator==(const TouchLayout&, const TouchLayout&) = default;
};

// The arena on a W x H canvas as the view frames it.
ArenaRect arena_rect(float width, float height, const camera::View& view);

TouchLayout touch_layout(float width, float height, ArenaRect arena, float ui_scale, bool masked);

// Component, marker: the root node of the on-screen controls.
struct ControlsRoot {};

enum class Control : std::uint8_t {
    StickBase,
    StickKnob,
    BombButton,
    ActionButton,
    PauseButton,
    ExtraButton,
    EmoteToggle,
    EmoteSlot,
};

// Component: one control node.
struct Part {
    Control control = Control::StickBase;
    std::uint8_t slot = 0;  // the emote slot 0..3
    friend bool operator==(const Part&, const Part&) = default;
};

// The points others order against: Read, where the on-screen controls
// publish the touch pad (before the input latch takes it).
enum class TouchSet : std::uint8_t { Read };

void plugin(engine::App& app);

}  // namespace kestrova::client::touch
