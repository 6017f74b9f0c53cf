/*
 * Works out where the arena's cell markers stand and which sprite or colour they take, from the
 * game state alone. The functions ending in _cell return a cell or nothing, cell_base turns a cell
 * into a drawing position, and the _sprite functions pick the frame from a countdown, a dig
 * progress or the step counter.
 */
#include "client/render/cell_markers.hpp"

#include <algorithm>
#include <variant>

#include "core/game/game.hpp"

namespace kestrova::client::render {

namespace {

const core::GoldRushState* gold_rush(const core::Game& game) {
    return game.mode == core::Mode::GoldRush ? std::get_if<core::GoldRushState>(&game.mode_state) : nullptr;
}

}  // namespace

// Rows grow downward while y grows upward, so the lower edge is at row + 1: column 2, row 3 gives
// (40, -64).
std::array<float, 2> cell_base(core::GridCell cell) {
    return {16.0f * static_cast<float>(cell.col) + 8, -16.0f * (static_cast<float>(cell.row) + 1)};
}

sprites::SpriteId dust_sprite(const core::Game& game) {
    const auto* gr = gold_rush(game);
    if (gr == nullptr || gr->spots.empty()) return 96;
    // The comparison guards the unsigned subtraction, which would wrap once the cave-in is due.
    const std::uint32_t remaining = gr->next_cave_in > game.round_steps ? gr->next_cave_in - game.round_steps : 0;
    // Dividing by 61 keeps the offset at 2 or less: 40 or more steps left give 94, 39 to 20 give
    // 95, and fewer give 96.
    return 94 + (60 - std::min<std::uint32_t>(60, remaining)) * 3 / 61;
}

std::optional<core::GridCell> dust_cell(const core::Game& game, std::uint32_t k) {
    const auto* gr = gold_rush(game);
    if (gr == nullptr || k >= gr->spots.size()) return std::nullopt;
    return gr->spots[k];
}

std::optional<core::GridCell> crack_cell(const core::Game& game, std::uint32_t slot) {
    if (slot >= game.players.size()) return std::nullopt;
    const core::Player& p = game.players[slot];
    // The game keeps the last dug cell after a dig stops; `digging` says
    // whether it is still the target.
    if (!p.alive || p.dig_progress == 0 || !p.digging) return std::nullopt;
    const core::GridCell cell = p.dig_cell;
    // The grid check must precede tile_at, as the stored cell is used as an index there. The crate
    // check then removes the crack once the crate is gone.
    if (!core::in_grid(game, cell.col, cell.row)) return std::nullopt;
    if (core::tile_at(game, cell.col, cell.row).kind != core::TileKind::Crate) return std::nullopt;
    return cell;
}

// Progress 0 to 14 gives 2414, 15 to 29 gives 2415, and anything higher stays at 2416.
sprites::SpriteId crack_sprite(std::uint16_t progress) { return 2414 + std::min(progress / 15, 2); }

std::optional<core::GridCell> respawn_cell(const core::Game& game, std::uint32_t slot) {
    if (slot >= game.players.size()) return std::nullopt;
    const core::Player& p = game.players[slot];
    if (p.alive || !p.respawn_found) return std::nullopt;
    return p.respawn_cell;
}

sprites::SpriteId respawn_sprite(std::uint32_t step_counter, std::uint16_t countdown) {
    // At step 7 a countdown of 30 shows 98 (7 / 6 = 1), and one of 10 shows 97 (7 / 3 = 2).
    const std::uint32_t period = countdown < 20 ? 3 : 6;
    return 97 + (step_counter / period) % 2;
}

engine::render::Color respawn_colour(const std::array<float, 3>& c) {
    // Each channel lands between 0.8 and 1, so (1, 0, 0.5) becomes (1, 0.8, 0.9).
    return engine::render::srgb(0.2f * c[0] + 0.8f, 0.2f * c[1] + 0.8f, 0.2f * c[2] + 0.8f, 1.0f);
}

}  // namespace kestrova::client::render
