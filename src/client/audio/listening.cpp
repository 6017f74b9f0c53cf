/*
 * Picks the player whose surroundings are heard, tests whether a cell shows on screen, and turns a
 * cell distance into gain and pan. The functions keep no state.
 */
#include "client/audio/listening.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/game/game.hpp"

namespace kestrova::client::audio {

std::optional<std::size_t> listening_slot(const core::Game& game, const camera::Spectate& spectate) {
    const std::size_t local = spectate.local_slot;
    const bool local_exists = local < game.players.size();
    if (local_exists) {
        const core::Player& p = game.players[local];
        // A fallen local player stays the listener for dead_steps 0 to 59, so the death itself is
        // heard from its own place.
        if (p.alive || p.dead_steps < 60) return local;
    }
    if (spectate.target && *spectate.target < game.players.size()) return *spectate.target;
    if (local_exists) return local;
    return std::nullopt;
}

bool cell_on_screen(const camera::View& view, std::int32_t column, std::int32_t row) {
    const float x = 16.0f * static_cast<float>(column), y = 16.0f * static_cast<float>(row);
    const float x0 = view.scroll[0], y0 = view.scroll[1];
    return x + 16.0f > x0 && y + 16.0f > y0 && x < x0 + 16.0f * static_cast<float>(view.cols) &&
           y < y0 + 16.0f * static_cast<float>(view.rows);
}

std::optional<Placed> placed_at(std::int32_t dx, std::int32_t dy, std::int32_t range) {
    const std::int32_t d = std::max(std::abs(dx), std::abs(dy));
    if (d > range) return std::nullopt;
    // Dividing by range + 1 leaves some gain at the edge: with range 6, distance 3 gives (4/7)^2,
    // about 0.33, and distance 6 still gives about 0.02.
    const float g = 1.0f - static_cast<float>(d) / static_cast<float>(range + 1);
    return Placed{g * g, std::clamp(static_cast<float>(dx) / 10.0f, -1.0f, 1.0f)};
}

}  // namespace kestrova::client::audio
