#pragma once
// The mine map's view: where the eased view goes inside the map's bounds, how
// a drag, a finger or the wheel pushes it, which chunks it covers, and the
// camera scroll that centres the world camera on it.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/campaign/campaign_map/campaign_map.hpp"

namespace kestrova::engine {
struct Touch;
}

namespace kestrova::client::campaign_map {

struct ViewSize {
    float width = 480;
    float height = 270;
};

// The goal the view eases to for a focus and pan, and the pan pulled back so
// that it never builds up past a bound.
struct FollowGoal {
    std::array<float, 2> goal{};
    std::array<float, 2> pan{};
};
FollowGoal follow_goal(std::array<float, 2> focus, std::array<float, 2> pan, const std::array<float, 4>& bounds,
                       ViewSize view);
// One frame of easing towards the goal (at once while dragging).
std::array<float, 2> ease_camera(std::array<float, 2> at, std::array<float, 2> goal, float dt, bool dragging);

// The camera scroll (whole units) that puts the world camera's centre, as the
// camera places it outside a match, on `centre`.
std::array<float, 2> scroll_for_centre(std::array<float, 2> centre, std::int32_t cols, std::int32_t rows);

// The pointer's state between frames, as MapScene keeps it.
struct PanState {
    std::optional<std::uint64_t> touch_id;
    float drag_distance = 0;
    bool mouse_down = false;
    bool dragging = false;
    friend bool operator==(const PanState&, const PanState&) = default;
};
struct PanInput {
    const std::vector<engine::Touch>* pressed = nullptr;       // fingers down now
    const std::vector<engine::Touch>* just_pressed = nullptr;  // fingers down this frame
    bool left_just_pressed = false;
    bool left_held = false;
    std::array<float, 2> mouse_motion{};  // logical window pixels this frame
    float wheel = 0;                      // vertical amount, whatever its unit
    float view_height = 270;
    float window_height = 810;  // logical
};
// One frame of pointer input: the change to add to the pan.
std::array<float, 2> pan_step(PanState& state, const PanInput& in);

// The chunks under a view (its top-left corner at `left`, `top`, y up) and
// one more on every side.
ChunkWindow chunk_window_for(float left, float top, ViewSize view);
bool in_window(const ChunkWindow& w, ChunkKey key);

// Halves away from zero.
float round_half_away(float v);

}  // namespace kestrova::client::campaign_map
