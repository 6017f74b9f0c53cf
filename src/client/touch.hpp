#pragma once
// Drag scrolling of UI lists: the one gesture and scroll offset that every
// drag-scrollable list shows. The gesture itself is driven by the touch
// module; the menus read and reset the offset and ask for the selected row
// to be kept in view.

#include <array>
#include <cstdint>
#include <optional>

namespace kestrova::client::touch {

// Marker component on a list container that scrolls by drag and wheel.
struct DragScroll {};

// Resource.
struct ScrollDrag {
    std::optional<std::uint64_t> finger;  // the touch driving the gesture
    std::array<float, 2> start{0, 0};     // where it began, logical window pixels
    std::array<float, 2> last{0, 0};      // its position last frame
    float offset = 0;                     // UI pixels, 0 = top
    float velocity = 0;                   // fling, UI pixels per second
    bool dragging = false;
    // Raised when the menu selection moves by input; cleared by the page code
    // that brings the selected row into view.
    bool follow_selection = false;
    friend bool operator==(const ScrollDrag&, const ScrollDrag&) = default;
};

}  // namespace kestrova::client::touch
