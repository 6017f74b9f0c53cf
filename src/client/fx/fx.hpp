#pragma once
// The effects module: the short-lived pictures a running match leaves on
// screen (particles, callouts, scorch marks, stun stars) and the impulses
// that shake and punch the camera and flash the lighting. It only reads the
// match, and its randomness is its own, so a match plays the same at every
// effects level.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrova::engine {
class App;
}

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

// Component: a word picture popping up over a player or an explosion.
struct Callout {
    std::array<float, 2> pos{0, 0};
    float tilt = 0;
    float age = 0;
    float life = 0.68f;
    friend bool operator==(const Callout&, const Callout&) = default;
};

// Component: a scorch mark on the floor; `born` in real-time seconds.
struct Scorch {
    float born = 0;
    friend bool operator==(const Scorch&, const Scorch&) = default;
};

// Component: one of the three stars circling over a stunned player.
struct StunStar {
    std::uint64_t slot = 0;
    std::uint64_t index = 0;
    friend bool operator==(const StunStar&, const StunStar&) = default;
};

// Resource: per map cell (row-major), 1 when it was burning at the last look.
struct LastFlames {
    std::vector<std::uint8_t> cells;
    friend bool operator==(const LastFlames&, const LastFlames&) = default;
};

// Resource: the explosion chain and when the last callout went up (seconds
// of the real-time clock).
struct CalloutTrack {
    std::uint32_t chain = 0;
    float until = 0;
    float last = 0;
    friend bool operator==(const CalloutTrack&, const CalloutTrack&) = default;
};

void plugin(engine::App& app);

}  // namespace kestrova::client::fx
