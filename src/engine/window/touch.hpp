#pragma once
// Touches: fingers on the screen, by the platform's 64-bit id, in the order
// they went down. Positions are logical window pixels.

#include <cstdint>
#include <vector>

#include "engine/window/input.hpp"

namespace kestrova::engine {

enum class TouchPhase : uint8_t { Started, Moved, Ended, Canceled };

// Message.
struct TouchInput {
    TouchPhase phase = TouchPhase::Started;
    WindowPoint position;
    uint64_t id = 0;
};

struct Touch {
    uint64_t id = 0;
    WindowPoint start_position;
    // Where the finger was before its latest move.
    WindowPoint previous_position;
    WindowPoint position;
    friend bool operator==(const Touch&, const Touch&) = default;
};

// Resource.
struct Touches {
    // Fingers down now.
    std::vector<Touch> pressed;
    // Touches that began, ended or were cancelled this frame. A tap that began
    // and ended within the frame is in both just_pressed and just_released.
    std::vector<Touch> just_pressed;
    std::vector<Touch> just_released;
    std::vector<Touch> just_canceled;

    const Touch* get_pressed(uint64_t id) const;
    bool any_just_pressed() const { return !just_pressed.empty(); }
    void clear_frame();
    void apply(const TouchInput& event);
    friend bool operator==(const Touches&, const Touches&) = default;
};

}  // namespace kestrova::engine
