#pragma once
// The effects' particle: a component the effects module moves, fades and
// despawns, and that the menu scene and the arena renderer's footfall dust
// spawn too, so it sits below all three.

#include <array>
#include <cstdint>
#include <optional>

namespace kestrova::client::fx {

// Component: one particle. World units (16 to a cell, y up), seconds,
// linear RGBA colours that may exceed 1 to glow.
struct Particle {
    struct Frames {
        std::uint32_t first = 0;  // sprite id of frame 0
        std::uint32_t count = 0;
        friend bool operator==(const Frames&, const Frames&) = default;
    };
    std::optional<Frames> frames;
    std::optional<float> floor;  // the line it bounces on
    std::array<float, 2> pos{0, 0};
    std::array<float, 2> vel{0, 0};
    std::array<float, 2> acc{0, 0};
    std::array<float, 4> color_from{1, 1, 1, 1};
    std::array<float, 4> color_to{1, 1, 1, 0};
    float size_from = 1;
    float size_to = 1;
    float drag = 0;
    float age = 0;
    float life = 1;
    float fade_in = 0;
    friend bool operator==(const Particle&, const Particle&) = default;
};

}  // namespace kestrova::client::fx
