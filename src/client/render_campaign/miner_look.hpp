#pragma once
// How a stranded miner stands on screen in this frame, as plain numbers:
// its feet between the last step and this one, its picture by state and
// facing, the wobble, hop and lean of its pose, and where the help bubble
// and the dizzy stars go. The drawing system copies them onto its pools.

#include <array>
#include <cstdint>

#include "client/render_campaign/render_campaign.hpp"
#include "client/settings/enums.hpp"

namespace kestrova::core {
struct StrandedMiner;
}

namespace kestrova::client::render_campaign {

inline constexpr std::uint64_t kMinerSlots = 8;

// The miner's feet this frame, on the quarter-unit grid: blended from its
// tracked position when it moved less than a cell, else where it is now.
std::array<float, 2> miner_anchor(const Track& track, float blend, std::uint64_t slot, std::int32_t x, std::int32_t y);

struct MinerLook {
    bool shown = false;  // body and shadow
    std::uint32_t sprite = 0;
    bool mirror = false;
    std::array<float, 3> at{};  // the body's translation
    float rotation = 0;         // radians, counter-clockwise
    float scale_x = 1, scale_y = 1;
    std::array<float, 3> shade_at{};
    std::array<float, 2> anchor{};
};

MinerLook miner_look(const core::StrandedMiner& miner, std::uint64_t slot, const Track& track, float blend,
                     settings::EffectsLevel effects);

// Star k (0 or 1) over a stunned follower at real time t, and the frame
// every star of the frame shows.
std::array<float, 3> miner_star_at(std::array<float, 2> anchor, std::uint64_t k, float t);
std::uint32_t miner_star_sprite(float t);

// The help bubble over a trapped miner: its bob (once a frame) and frame.
float bubble_bob(float t);
std::uint32_t bubble_sprite(float t);

}  // namespace kestrova::client::render_campaign
