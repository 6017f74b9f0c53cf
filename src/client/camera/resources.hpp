#pragma once
// The camera's records: what the rest of the program reads and writes to
// say how the arena is framed, watched, lit and faded. The camera's systems
// act on them; everyone else only sets fields.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/game/mode.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::camera {

// Marker: a picture in the scene that covers the whole view with opaque
// pixels (the menu's stage backdrop). While one is there the rock behind the
// scene never shows, and the software path keeps no image of it.
struct CoversTheView {};

// Resource: the visible window of the arena.
struct View {
    std::optional<std::size_t> follow;       // slot the camera follows over a large arena
    std::array<float, 2> scroll{0, 0};       // world units from the arena's top-left; y downwards
    std::array<float, 2> scroll_raw{0, 0};   // the follower's unsnapped offset
    std::int32_t cols = 15;
    std::int32_t rows = 13;
    bool masked = false;  // a fixed window with letterbox bars (battle royale)
    friend bool operator==(const View&, const View&) = default;
};

// The view a match starts with, by its mode and arena size in cells.
View view_for_match(core::Mode mode, std::int32_t width, std::int32_t height);

// Resource: who is watched once this machine's first player is out.
struct Spectate {
    std::optional<std::size_t> target;
    std::size_t local_slot = 0;
    friend bool operator==(const Spectate&, const Spectate&) = default;
};

// One point light of the frame, in world pixels (y up).
struct Light {
    float x = 0;
    float y = 0;
    float radius = 0;
    float intensity = 0;
    std::array<float, 3> color{1, 1, 1};
    float flatten = 1;  // vertical distance factor; above 1 flattens
    friend bool operator==(const Light&, const Light&) = default;
};

// Resource: the lighting of the frame. The light list is emptied at the start
// of every frame; the other fields keep their values until set back.
struct Lighting {
    std::array<float, 4> flash{0, 0, 0, 0};  // colour and amount
    std::vector<Light> lights;
    std::array<float, 3> ambient{1, 1, 1};
    float outside = 1.0f;
    float vignette = 0.35f;
    float saturation = 1.0f;
    float light_steps = 0.0f;
    float haze = 0.0f;
    friend bool operator==(const Lighting&, const Lighting&) = default;
};

// Resource: scene-image pixels per canvas pixel.
enum class WorldRenderScale : std::uint8_t { Full, Medium, Low };
float render_scale_factor(WorldRenderScale scale);

// Resource: the world camera's zoom punch.
struct CameraPunch {
    float amount = 0;
    friend bool operator==(const CameraPunch&, const CameraPunch&) = default;
};

// Resource: camera shake.
struct Shake {
    float level = 0;     // 0..1
    float strength = 1;  // amplitude multiplier
    friend bool operator==(const Shake&, const Shake&) = default;
};

// Resource: the fade is the time since `started`, both in real seconds since
// start-up, so it keeps running while a match is paused.
struct Fade {
    float started = -10.0f;
    float now = 0.0f;
    friend bool operator==(const Fade&, const Fade&) = default;
};


}  // namespace kestrova::client::camera
