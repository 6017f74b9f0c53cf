/*
 * Does the mine map view's arithmetic without touching the world; the one state it changes is the
 * PanState its caller passes in. pan_step turns a frame's pointer input into a change of pan,
 * follow_goal holds focus plus pan inside the bounds and returns a corrected pan, and ease_camera
 * moves the view towards that goal. scroll_for_centre and chunk_window_for turn a view position
 * into a camera scroll and a range of chunks.
 */
#include "client/campaign/campaign_map/view_rules.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/window/touch.hpp"

namespace kestrova::client::campaign_map {

namespace {

constexpr float kDragThreshold = 5.0f;  // logical pixels along the press's path
constexpr float kWheelStep = 28.0f;     // world pixels a wheel unit
constexpr float kTopBand = 28.0f, kBottomBand = 76.0f;

// Converting NaN or an out-of-range double to an integer is undefined in C++, so NaN becomes 0 and
// the rest stops at the type's limits.
std::int32_t saturate(double v) {
    if (std::isnan(v)) return 0;
    if (v >= double(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (v <= double(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// Integer division rounds towards zero, which would put cells -3 to 3 all in chunk 0. Rounding
// down gives -1 for -1 / 4, so cells -4 to -1 share chunk -1.
std::int32_t floor_div(std::int32_t a, std::int32_t b) {
    const std::int32_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

float round_half_away(float v) { return std::round(v); }

FollowGoal follow_goal(std::array<float, 2> focus, std::array<float, 2> pan, const std::array<float, 4>& bounds,
                       ViewSize view) {
    const std::array<float, 2> target{focus[0] + pan[0], focus[1] + pan[1]};
    FollowGoal out{{}, pan};
    const float w = view.width;
    // A view wider than the bounds is centred; std::clamp would otherwise get a lower limit above
    // its upper one, which is undefined.
    if (w >= bounds[2] - bounds[0]) out.goal[0] = (bounds[0] + bounds[2]) / 2;
    else out.goal[0] = std::clamp(target[0], bounds[0] + w / 2, bounds[2] - w / 2);
    // The bands are taken off the height that must stay inside the bounds: 270 leaves 166. The
    // floor of 40 keeps it positive in a very short view.
    const float h = std::max(view.height - kTopBand - kBottomBand, 40.0f);
    if (h >= bounds[3] - bounds[1]) out.goal[1] = (bounds[1] + bounds[3]) / 2;
    else out.goal[1] = std::clamp(target[1], bounds[1] + h / 2, bounds[3] - h / 2);
    // With focus 100, pan 50 and an upper limit of 120, the goal is 120 and the pan becomes 20, so
    // a drag back moves the view at once. Differences up to half a pixel leave the pan alone.
    for (int a = 0; a < 2; ++a)
        if (std::fabs(target[a] - out.goal[a]) > 0.5f) out.pan[a] = out.goal[a] - focus[a];
    return out;
}

std::array<float, 2> ease_camera(std::array<float, 2> at, std::array<float, 2> goal, float dt, bool dragging) {
    // Exponential easing covers the same share of the gap per second at any frame rate. The cap on
    // dt limits one long frame to about half the gap (1 - e^-0.7).
    const float k = dragging ? 1.0f : 1.0f - std::exp(-7.0f * std::min(dt, 0.1f));
    at[0] += (goal[0] - at[0]) * k;
    at[1] += (goal[1] - at[1]) * k;
    // Easing alone would close in without arriving, so the last quarter pixel is snapped.
    if (std::hypot(goal[0] - at[0], goal[1] - at[1]) < 0.25f) at = goal;
    return at;
}

std::array<float, 2> scroll_for_centre(std::array<float, 2> centre, std::int32_t cols, std::int32_t rows) {
    // Outside a match the camera's centre is (8 cols + sx, 12 - 8 rows - sy).
    return {round_half_away(centre[0] - 8.0f * float(cols)), round_half_away(12.0f - 8.0f * float(rows) - centre[1])};
}

std::array<float, 2> pan_step(PanState& s, const PanInput& in) {
    const float wheel = -kWheelStep * in.wheel;
    // Window pixels to world pixels: 270 / 810 makes a 30-pixel drag move the pan by 10.
    const float scale = in.view_height / std::max(in.window_height, 1.0f);
    const auto drag = [&](std::array<float, 2> d) -> std::array<float, 2> {
        // The path's length is summed, not the distance from the press, so small moves back and
        // forth also add up to a drag. Movement before the threshold is not made up later.
        s.drag_distance += std::hypot(d[0], d[1]);
        if (s.drag_distance > kDragThreshold) s.dragging = true;
        // x is negated so the map follows the pointer; y keeps its sign because window y runs down
        // and the map's y runs up.
        if (s.dragging) return {-d[0] * scale, d[1] * scale + wheel};
        return {0, wheel};
    };
    const engine::Touch* candidate = nullptr;
    if (in.pressed) {
        if (s.touch_id)
            for (const engine::Touch& t : *in.pressed)
                if (t.id == *s.touch_id) candidate = &t;
        if (!candidate && !in.pressed->empty()) candidate = &in.pressed->front();
    }
    if (s.touch_id) {
        if (candidate && candidate->id == *s.touch_id)
            return drag({candidate->position.x - candidate->previous_position.x,
                         candidate->position.y - candidate->previous_position.y});
        // The tracked finger has lifted. Another finger still down does not take over; a new one
        // is tracked from a later frame's just_pressed.
        s.touch_id.reset();
    } else if (in.just_pressed && !in.just_pressed->empty()) {
        s.touch_id = in.just_pressed->front().id;
        s.drag_distance = 0;
        s.dragging = false;
        return drag({0, 0});
    }
    if (in.left_just_pressed) {
        s.mouse_down = true;
        s.dragging = false;
        s.drag_distance = 0;
    }
    // The mouse is reached when no finger claimed the frame. mouse_down demands a press seen here,
    // so a button already held from elsewhere does not drag.
    if (s.mouse_down && in.left_held) return drag(in.mouse_motion);
    s.mouse_down = false;
    s.dragging = false;
    s.drag_distance = 0;
    return {0, wheel};
}

ChunkWindow chunk_window_for(float left, float top, ViewSize view) {
    const std::int32_t min_col = saturate(std::floor(double(left) / 16.0));
    const std::int32_t max_col = saturate(std::floor((double(left) + view.width) / 16.0));
    // Rows count downwards while y runs up, hence the negation: the view's top edge gives the
    // lowest row.
    const std::int32_t min_row = saturate(std::floor(-double(top) / 16.0));
    const std::int32_t max_row = saturate(std::floor(-(double(top) - view.height) / 16.0));
    // Chunks are 4 cells of 16 pixels. A 480-wide view at left 0 covers columns 0 to 30, so chunks
    // 0 to 7, widened to -1 to 8.
    const auto lo = [](std::int32_t c) { return floor_div(c, 4) - 1; };
    const auto hi = [](std::int32_t c) { return floor_div(c, 4) + 1; };
    return {lo(min_col), lo(min_row), hi(max_col), hi(max_row)};
}

bool in_window(const ChunkWindow& w, ChunkKey key) {
    return key[0] >= w[0] && key[0] <= w[2] && key[1] >= w[1] && key[1] <= w[3];
}

}  // namespace kestrova::client::campaign_map
