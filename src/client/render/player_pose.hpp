#pragma once
// Where and how a player's figure is drawn this frame: one placement shared
// by the body and its layers, and one frame rule for the character sheets.
// Pure functions of the match, the drawing-between-steps state, the moods and
// the clock.

#include <array>
#include <cstdint>
#include <optional>

#include "client/render/player_moods.hpp"
#include "client/settings/enums.hpp"
#include "core/game/game.hpp"

namespace kestrova::client::session {
struct Interp;
}

namespace kestrova::client::render {

// Rounded to the nearest quarter pixel.
float snap(float v);

struct Tint {
    std::array<float, 3> rgb{1, 1, 1};
    bool linear = false;  // the over-bright death flash
    friend bool operator==(const Tint&, const Tint&) = default;
};

struct PlayerPose {
    Tint tint;
    float alpha = 1;
    float x = 0;  // world pixels, bottom centre of the figure
    float y = 0;
    float z = 0;
    float scale_x = 1;
    float scale_y = 1;
    float rotation = 0;
    bool visible = false;
    float lift = 0;  // 0..1 off the ground in a walking hop
};

// The previous step's position of a slot when it lies within a cell of the
// present one (no teleport); otherwise none.
std::optional<core::Position> previous_near(const session::Interp& interp, std::size_t slot, core::Position now);

// The interpolated figure point in world pixels (x right, y up), unsnapped.
std::array<float, 2> figure_point(const session::Interp& interp, std::size_t slot, const core::Player& p);

// The height of a launched player's arc in pixels; 0 on the ground.
float flight_height(const session::Interp& interp, std::size_t slot, const core::Player& p);

// Frames of the 68-frame character sheet.
inline constexpr std::uint32_t kIdleDown = 0, kWalkDown = 8, kIdleUp = 16, kWalkUp = 24, kIdleSide = 32,
                               kWalkSide = 40, kDazed = 48, kDance = 54, kDeath = 60;
std::uint32_t player_frame(const core::Game& game, const PlayerMoods& moods, std::size_t slot, const core::Player& p);

PlayerPose player_pose(const core::Game& game, settings::EffectsLevel effects, const session::Interp& interp,
                       const PlayerMoods& moods, float now, std::size_t slot, const core::Player& p);

// The slot that wins the round or match on show, if any.
std::optional<std::uint8_t> shown_winner(const core::Game& game);
// The campaign level's result: kLevelUndecided outside a campaign.
std::uint8_t level_outcome(const core::Game& game);

}  // namespace kestrova::client::render
