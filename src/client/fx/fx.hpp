#pragma once
// The effects module: the short-lived pictures a running match leaves on
// screen (particles, callouts, scorch marks, stun stars) and the impulses
// that shake and punch the camera and flash the lighting. It only reads the
// match, and its randomness is its own, so a match plays the same at every
// effects level.

#include <array>
#include <cstdint>
#include <vector>

#include "client/records/particle.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::fx {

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
