/*
 * Turns a stranded miner's state and a blend factor into plain drawing numbers, touching no entity
 * or resource. Everything hangs off the anchor, the blended feet position: body, shadow, stars and
 * bubble are placed from it, so they stay together between steps. Poses run on the miner's own
 * step counter, while stars and bubble run on a clock passed in by the caller. A result with shown
 * left false carries nothing else worth drawing.
 */
#include "client/render_campaign/miner_look.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/render_campaign/snap.hpp"
#include "core/game/level_state.hpp"

namespace kestrova::client::render_campaign {

namespace {

using settings::EffectsLevel;

// miners.cpp tests the same values as bare 0 and 1, so a change here has to be made there too.
constexpr std::uint8_t kTrapped = 0, kFollowing = 1, kSaved = 2;

// The second modulo keeps a negative v in range: v = -0.5 with n = 2 floors to -1, which becomes
// 1. n must not be zero.
std::uint32_t frame_of(float v, std::int64_t n) {
    const auto k = static_cast<std::int64_t>(std::floor(v));
    return static_cast<std::uint32_t>(((k % n) + n) % n);
}

struct Pick {
    std::uint32_t sprite = 0;
    bool mirror = false;
};

// State is tested before stun, so a trapped or saved miner keeps its own picture even while stun
// is set.
Pick picture(const core::StrandedMiner& m, bool moved) {
    const std::uint32_t c = m.walked;
    switch (m.state) {
        case kTrapped: return {2761 + (c / 14) % 4};
        case kSaved: return {2759 + (c / 8) % 2};
        default: break;
    }
    if (m.stun > 0) return {2757 + (c / 10) % 2};
    // A follower's first 24 counts play four pictures of six counts each: c = 13 gives 2767.
    if (c < 24) return {2765 + c / 6};
    const std::uint32_t base = m.dir == core::Dir::Down ? 2739 : m.dir == core::Dir::Up ? 2745 : 2751;
    // Walking cycles frames 2 to 5, five counts each; standing alternates 0 and 1 every 24.
    const std::uint32_t frame = moved ? 2 + (c / 5) % 4 : (c / 24) % 2;
    return {base + frame, m.dir == core::Dir::Left};
}

}  // namespace

std::array<float, 2> miner_anchor(const Track& track, float blend, std::uint64_t slot, std::int32_t x, std::int32_t y) {
    float px = static_cast<float>(x) / 16, py = -static_cast<float>(y) / 16;
    // A jump of 256 (one cell) or more on either axis is not blended, so the miner does not slide
    // across the level.
    if (const TrackPos* was = track.miners.find(slot); was && std::max(std::abs(was->x - x), std::abs(was->y - y)) <= 255) {
        px = px * blend + static_cast<float>(was->x) / 16 * (1 - blend);
        // The tracked y is still in level coordinates, growing downwards, hence the minus.
        py = py * blend - static_cast<float>(was->y) / 16 * (1 - blend);
    }
    return {snap_quarter(px), snap_quarter(py - 4)};
}

MinerLook miner_look(const core::StrandedMiner& m, std::uint64_t slot, const Track& track, float blend,
                     EffectsLevel effects) {
    MinerLook out;
    if (m.state == kSaved && m.walked >= 50) return out;
    out.shown = true;
    const TrackPos* was = track.miners.find(slot);
    const bool moved = was && (was->x != m.x || was->y != m.y);
    const Pick pick = picture(m, moved);
    out.sprite = pick.sprite;
    out.mirror = pick.mirror;

    const auto c = static_cast<float>(m.walked);
    const auto i = static_cast<float>(slot);
    float dx = 0, dy = 0;
    // The stun shiver ignores the effects level and moves only the body, since the anchor is left
    // alone.
    if (m.stun > 0 && m.walked % 2 == 0) dx = 1.0f;
    if (effects != EffectsLevel::Minimal) {
        if (m.state == kTrapped) {
            // The slot shifts the phase, so neighbouring miners do not wobble in unison.
            const float s = std::sin(0.22f * c + i);
            out.scale_x = 1 + 0.04f * s, out.scale_y = 1 - 0.04f * s, out.rotation = 0.06f * s;
        } else if (m.state == kSaved) {
            const float s = std::abs(std::sin(0.38f * c));
            dy = 2.5f * s, out.scale_x = 1 - 0.06f * s, out.scale_y = 1 + 0.09f * s;
        } else if (m.stun > 0) {
            out.rotation = 0.09f * std::sin(0.35f * c);
        } else if (moved) {
            const float s = std::sin(0.38f * c);
            const float lean = m.dir == core::Dir::Left ? -0.04f : m.dir == core::Dir::Right ? 0.04f : 0.0f;
            dy = 0.8f * std::abs(s), out.scale_x = 1 + 0.05f * s, out.scale_y = 1 - 0.05f * s;
            out.rotation = 0.05f * s - lean;
        } else {
            const float s = std::sin(0.09f * c + 1.3f * i);
            out.scale_x = 1 - 0.02f * s, out.scale_y = 1 + 0.025f * s;
        }
    }
    out.anchor = miner_anchor(track, blend, slot, m.x, m.y);
    const float ay = out.anchor[1] + dy;
    // A lower point on screen gets a slightly larger z: ay = -80 gives about 10.0098, in front of
    // a miner higher up.
    out.at = {out.anchor[0] + dx, ay, 10 - ay / 8192};
    // Built from the anchor without hop or shiver, so the shadow stays on the ground.
    out.shade_at = {out.anchor[0], out.anchor[1] + 1.0f, 2.5f};
    return out;
}

std::array<float, 3> miner_star_at(std::array<float, 2> anchor, std::uint64_t k, float t) {
    // Stars 0 and 1 are half a turn apart, so they stay on opposite sides of the flat ellipse.
    const float phi = std::numbers::pi_v<float> * static_cast<float>(k) + 7 * t;
    return {snap_quarter(anchor[0] + 6 * std::cos(phi)), snap_quarter(anchor[1] + 24 + 2 * std::sin(phi)), 21.99f};
}

std::uint32_t miner_star_sprite(float t) { return 2655 + frame_of(6 * t, 2); }

// Rounded to quarter units, so adding it to a snapped anchor stays on the grid.
float bubble_bob(float t) { return std::round(4 * 1.5f * std::sin(3 * t)) / 4; }

std::uint32_t bubble_sprite(float t) { return 2772 + frame_of(2.5f * t, 2); }

}  // namespace kestrova::client::render_campaign
