#pragma once
// How a campaign enemy stands on screen in this frame, as plain numbers:
// where its body and shadow go between the last step and this one, how it
// hovers, leaps, shudders, squashes and leans, its tint and hit flash, when
// it is hidden, and where the stars of a dazed enemy circle. The drawing
// systems only copy these onto their pooled sprites.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "client/render_campaign/render_campaign.hpp"
#include "client/settings/enums.hpp"

namespace kestrova::core {
struct Enemy;
struct EnemyDef;
}  // namespace kestrova::core

namespace kestrova::client::render_campaign {

struct Point {
    float x = 0, y = 0;
};

// The enemy's world point blended from its position one step back (when
// the track holds it and it moved less than a cell) to its current one.
Point smoothed_point(const core::Enemy& enemy, const TrackPos* before, float blend);

// Body and shadow visibility by the enemy's state.
bool body_shown(const core::Enemy& enemy, const core::EnemyDef* def);
bool shade_shown(const core::Enemy& enemy, const core::EnemyDef* def);

// The crate a lying fake crate shows: the level's crate of its cell.
std::uint32_t disguise_crate(std::uint8_t theme, std::int32_t x, std::int32_t y);

struct LookInput {
    std::string_view key;  // "" without a definition
    const core::EnemyDef* def = nullptr;
    const TrackPos* before = nullptr;
    float blend = 1;
    settings::EffectsLevel effects = settings::EffectsLevel::Low;
    std::uint8_t theme = 255;
    bool on_floor = true;  // the live tile under the enemy is floor, a lying item or gold
};

struct EnemyLook {
    std::uint32_t sprite = 0;
    bool mirror = false;
    std::array<float, 3> at{};  // translation
    float scale_x = 1, scale_y = 1;
    float rotation = 0;             // radians, counter-clockwise
    std::array<float, 4> color{1, 1, 1, 1};  // linear
    std::array<float, 3> shade_at{};
    float shade_size = 1;
};

EnemyLook enemy_look(const core::Enemy& enemy, const LookInput& in);

// Star k (0 or 1) of a dazed enemy at real time t: its translation.
std::array<float, 3> star_at(Point p, std::uint64_t k, float t);
std::uint32_t star_sprite(float t);

}  // namespace kestrova::client::render_campaign
