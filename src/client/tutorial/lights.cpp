/*
 * Works out which step of a scene is lit by folding the time into the scene's loop and taking the
 * last step start already passed; also gives the light colours and the icons' hop.
 */
#include "client/tutorial/lights.hpp"

#include <cmath>
#include <span>

namespace kestrova::client::tutorial {

engine::render::Color step_lit_color() { return engine::render::linear(1, 1, 1, 1); }
engine::render::Color step_unlit_color() { return engine::render::srgb(0.6f, 0.57f, 0.68f, 1.0f); }

namespace {

// When each step of a scene starts, seconds into its loop.
struct Loop {
    // In ascending order from 0, so some step is lit from the loop's first moment. Only the first
    // `count` are read.
    float starts[4];
    std::size_t count;
};

constexpr Loop kModeLoops[] = {
    {{0, 1.35f, 3.6f, 5.5f}, 4}, {{0, 4.2f, 7.6f}, 3}, {{0, 3.5f, 5.0f}, 3},
    {{0, 3.4f, 6.6f}, 3},        {{0, 2.2f, 3.9f, 7.0f}, 4}, {{0, 3.0f, 6.1f}, 3},
};
constexpr Loop kTeam{{0, 2.4f, 6.0f}, 3};
constexpr Loop kGoalLoops[] = {
    {{0, 1.3f, 4.6f}, 3}, {{0, 1.2f, 4.8f}, 3}, {{0, 3.6f, 5.0f}, 3}, {{0, 2.2f, 5.6f}, 3}, {{0, 5.6f, 7.0f}, 3},
    {{0, 1.2f, 4.4f}, 3}, {{0, 4.0f, 6.4f}, 3}, {{0, 2.0f, 3.9f}, 3}, {{0, 1.0f, 3.8f}, 3},
};

const Loop& loop_of(std::uint8_t kind, std::uint8_t arg) {
    if (kind < 6) return kModeLoops[kind];
    if (kind == 6) return kGoalLoops[arg < 9 ? arg : 0];
    return kTeam;
}

}  // namespace

bool step_lit(std::uint8_t kind, std::uint8_t arg, std::size_t index, float t) {
    const Loop& loop = loop_of(kind, arg);
    const float length = scene_length(kind, arg);
    float local = std::fmod(t, length);
    // fmod keeps the sign of `t`: in a loop of 8 seconds, -1 becomes 7.
    if (local < 0) local += length;
    std::size_t current = 0;
    // With starts 0, 2.4 and 6, a local time of 3 lights step 1, and exactly 6 lights step 2.
    for (std::size_t i = 0; i < loop.count; ++i)
        if (loop.starts[i] <= local) current = i;
    return current == index;
}

float bob_offset(float elapsed, float phase) { return -std::round(2 * std::abs(std::sin(3 * elapsed + phase))); }

}  // namespace kestrova::client::tutorial
