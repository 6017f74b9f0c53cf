#pragma once
// How each bomb of the match is drawn: its placement and squash, its fuse
// frame, its glow colour and its last-moments pulse. Pure functions; the
// system that keeps one sprite per bomb applies them.

#include <cstdint>
#include <optional>

#include "client/render/player_pose.hpp"
#include "core/game/game.hpp"

namespace kestrova::client::session {
struct Interp;
}

namespace kestrova::client::render {

struct BombPose {
    float x = 0;
    float y = 0;
    float z = 0;
    float scale_x = 1;
    float scale_y = 1;
};

BombPose bomb_pose(std::uint32_t t, const session::Interp& interp, const core::Bomb& bomb);

// Whether the bomb is on show: a caged bomb only while its cage carries it,
// a lifted one not while its carrier is shut in a cage.
bool bomb_shown(const core::Game& game, const core::Bomb& bomb);

// The owner's worn dynamite: its index within its kind and its catalogue row.
struct WornDynamite {
    std::uint32_t index = 0;
    std::uint32_t row = 0;
};

std::uint32_t bomb_sprite(std::uint32_t t, const core::Bomb& bomb, bool wet, std::optional<WornDynamite> worn);

struct BombColor {
    std::array<float, 3> rgb{1, 1, 1};
    bool linear = false;  // the over-bright glow
    friend bool operator==(const BombColor&, const BombColor&) = default;
};
BombColor bomb_color(std::uint32_t t, settings::EffectsLevel effects, const core::Bomb& bomb, bool wet);

// The scale factor of the last 24 fuse steps.
float bomb_pulse(std::uint32_t t, settings::EffectsLevel effects, const core::Bomb& bomb);

}  // namespace kestrova::client::render
