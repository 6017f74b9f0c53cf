/*
 * Works out how strongly a cell is marked as dangerous near the players who get warnings.
 * warned_cells lists where those players stand, and warn_tile_alpha looks up a nearby cell in the
 * danger map and turns its value into an opacity through warn_alpha.
 */
#include "client/render/danger_tiles.hpp"

#include <algorithm>
#include <cstdlib>

#include "client/records/match.hpp"

namespace kestrova::client::render {

namespace {

constexpr std::uint16_t kNone = 0xFFFF;
// Both markers lie above the cap of 150, so warn_alpha must test them before it clamps.
constexpr std::uint16_t kRemoteOnly = 0xFFFE;

std::int32_t floor_cell(std::int32_t sub) {
    // Rounds down at 256 units a cell, also below zero: -1 and -256 are cell -1, -257 is cell -2.
    // The wider type keeps the negation from overflowing.
    return sub >= 0 ? sub / 256 : -((-static_cast<std::int64_t>(sub) + 255) / 256);
}

void consider(const core::Game& game, std::size_t slot, std::vector<core::GridCell>& out) {
    if (slot >= game.players.size()) return;
    const core::Player& p = game.players[slot];
    if (p.alive && p.canary) out.push_back({floor_cell(p.x), floor_cell(p.y)});
}

}  // namespace

std::vector<core::GridCell> warned_cells(const session::Match& match) {
    std::vector<core::GridCell> out;
    if (match.online) {
        // Online, only the player's own seat is warned; offline, every local player is.
        consider(match.game, match.online->seat, out);
    } else {
        const std::size_t n = std::min<std::uint64_t>(match.local_players, match.game.players.size());
        for (std::size_t s = 0; s < n; ++s) consider(match.game, s, out);
    }
    return out;
}

std::optional<float> warn_alpha(std::uint16_t danger) {
    if (danger == kNone) return std::nullopt;
    if (danger == kRemoteOnly) return 0.65f;
    const float v = static_cast<float>(std::min<std::uint16_t>(danger, 150));
    // Nearer danger is stronger: 0 gives 0.95, 75 gives 0.65, and 150 or more gives 0.35.
    return 0.35f + 0.6f * (1.0f - v / 150.0f);
}

std::optional<float> warn_tile_alpha(std::span<const core::GridCell> warned, std::span<const std::uint16_t> map,
                                     std::int32_t width, std::int32_t height, std::int32_t col, std::int32_t row) {
    if (map.empty() || col < 0 || row < 0 || col >= width || row >= height) return std::nullopt;
    const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col);
    if (i >= map.size()) return std::nullopt;
    // Distance is the larger of the column and row gaps, so the reach is a square. With nobody to
    // warn, no cell qualifies.
    const bool near = std::any_of(warned.begin(), warned.end(), [&](const core::GridCell& p) {
        return std::max(std::abs(static_cast<std::int64_t>(p.col) - col), std::abs(static_cast<std::int64_t>(p.row) - row)) <
               kWarnReach;
    });
    if (!near) return std::nullopt;
    return warn_alpha(map[i]);
}

}  // namespace kestrova::client::render
