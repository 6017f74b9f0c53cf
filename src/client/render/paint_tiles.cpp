/*
 * Looks up who owns a cell of the paint grid and turns changes of that owner into the colour,
 * visibility and scale of its tile. The caller keeps the tile's state between calls: the team last
 * shown and the time of the last change, both updated by the step function.
 */
#include "client/render/paint_tiles.hpp"

#include <algorithm>
#include <variant>

#include "core/game/game.hpp"

namespace kestrova::client::render {

std::optional<std::uint8_t> paint_team_at(const core::Game& game, std::int32_t col, std::int32_t row) {
    const auto* paint = std::get_if<core::PaintState>(&game.mode_state);
    if (game.mode != core::Mode::Paint || paint == nullptr) return std::nullopt;
    if (col < 0 || col > 14 || row < 0 || row > 12) return std::nullopt;
    // Row-major index: column 14 of row 12 gives 12 * 15 + 14 = 194, the last of 195 cells.
    const std::size_t i = static_cast<std::size_t>(row) * 15 + static_cast<std::size_t>(col);
    if (i >= paint->cells.size() || !paint->cells[i].painted) return std::nullopt;
    return paint->cells[i].colour;
}

engine::render::Color paint_team_colour(std::uint8_t team) {
    switch (team) {
        case 0: return engine::render::srgb(0.95f, 0.08f, 0.14f, kPaintAlpha);
        case 1: return engine::render::srgb(0.02f, 0.56f, 1.0f, kPaintAlpha);
        case 2: return engine::render::srgb(0.04f, 0.8f, 0.32f, kPaintAlpha);
        default: return engine::render::srgb(0.76f, 0.12f, 0.96f, kPaintAlpha);
    }
}

// Eases out quadratically from 1.28 to 1. Halfway, at 0.07 s, u is 0.5 and the scale is 1.28 -
// 0.28 * 0.75 = 1.07. A change time still ahead of t holds the scale at 1.28.
float paint_pop_scale(float t, float changed_at) {
    float u = (t - changed_at) / kPaintPopSeconds;
    if (!(u > 0)) u = u != u ? 1 : 0;  // not-a-number: settled
    u = std::min(u, 1.0f);
    return 1.28f - 0.28f * (1 - (1 - u) * (1 - u));
}

PaintStep paint_tile_step(std::optional<std::uint8_t>& shown, float& changed_at, std::optional<std::uint8_t> team,
                          float t) {
    PaintStep step;
    if (team) {
        if (shown != team) {
            shown = team;
            changed_at = t;
            step.recolour = true;
        }
        step.visible = true;
    } else if (shown) {
        // Forgetting the team makes a later repaint in the same colour count as a change and pop
        // again.
        shown.reset();
        changed_at = t;
    }
    step.scale = paint_pop_scale(t, changed_at);
    return step;
}

}  // namespace kestrova::client::render
