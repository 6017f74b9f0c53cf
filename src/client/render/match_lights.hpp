#pragma once
// The lights of a running match: the four corner lanterns in the arena's
// theme colour, then the lamps of the players, the flames, the bombs, the
// glowing floor and the respawn points, pushed in that order of priority.

#include <cstddef>
#include <cstdint>

#include "client/camera/resources.hpp"
#include "client/settings/enums.hpp"
#include "core/game/game.hpp"

namespace kestrova::client::session {
struct Interp;
}

namespace kestrova::client::render {

// The intensity scale of the effects level (0 at Minimal: no lights).
float light_scale(settings::EffectsLevel effects);

// The lantern colour of an arena theme (255: none).
std::array<float, 3> theme_lantern(std::uint8_t theme);

// The glow of a floor item by its code.
std::array<float, 3> item_light(std::uint8_t item);

void push_corner_lights(camera::Lighting& lighting, const core::Game& game, std::uint8_t theme,
                        settings::EffectsLevel effects, float now);

// The cells examined: the whole grid, or the view's window plus a border.
struct CellRange {
    std::int32_t col0 = 0, col1 = 0, row0 = 0, row1 = 0;
};
CellRange light_cells(const core::Game& game, const camera::View& view);
bool in_view(const camera::View& view, std::int32_t col, std::int32_t row);

void light_match_frame(camera::Lighting& lighting, const core::Game& game, const session::Interp& interp,
                       const camera::View& view, settings::EffectsLevel effects, float now);

}  // namespace kestrova::client::render
