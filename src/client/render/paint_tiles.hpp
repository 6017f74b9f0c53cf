#pragma once
// Paint ownership on screen: a painted cell shows a translucent tile in its
// team's colour that pops in enlarged on every change and settles within a
// fraction of a second.

#include <cstdint>
#include <optional>

#include "engine/render/color.hpp"

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::render {

inline constexpr float kPaintAlpha = 0.82f;
inline constexpr float kPaintPopSeconds = 0.14f;

// The team owning a cell of the paint grid, none outside paint matches, off
// the 15 x 13 grid or when unpainted.
std::optional<std::uint8_t> paint_team_at(const core::Game& game, std::int32_t col, std::int32_t row);

// sRGB team colour; teams past 3 share the colour of team 3.
engine::render::Color paint_team_colour(std::uint8_t team);

// Scale of a tile whose painted state last changed at `changed_at`.
float paint_pop_scale(float t, float changed_at);

struct PaintStep {
    bool visible = false;
    bool recolour = false;  // the team changed: write its colour
    float scale = 1;
};
// Advances a tile's state (team now drawn, time of its last change) to the
// cell's owner at time t.
PaintStep paint_tile_step(std::optional<std::uint8_t>& shown, float& changed_at, std::optional<std::uint8_t> team, float t);


}  // namespace kestrova::client::render
