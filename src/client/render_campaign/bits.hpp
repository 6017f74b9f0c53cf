#pragma once
// The renderer's short-lived effects: how a bit and a puff look at a point
// of their life, and the one way each is spawned. Private to the module.

#include <array>
#include <cstdint>

#include "client/render_campaign/render_campaign.hpp"

namespace kestrova::engine {
class Commands;
}
namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::render_campaign {

// p: the fraction of its life the effect has lived (from 0).
std::uint64_t bit_frame(std::uint64_t count, float p);
float bit_opacity(float alpha, float p);
std::uint32_t poof_sprite(float p);

inline constexpr float kPoofLife = 0.3f;

struct BitSpawn {
    std::uint32_t sprite = 0;
    bool bottom = false;  // anchored at its bottom centre, else its centre
    std::array<float, 3> at{};
    std::array<float, 3> rgb{1, 1, 1};  // linear; the opacity is the bit's alpha
    bool mirror = false;
    Bit bit;
};

void spawn_bit(engine::Commands& commands, const assets::GameAssets& assets, const BitSpawn& spawn);
// A puff standing on (x, y), just in front of an actor at that height.
void spawn_poof(engine::Commands& commands, const assets::GameAssets& assets, float now, float x, float y);

}  // namespace kestrova::client::render_campaign
