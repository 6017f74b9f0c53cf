/*
 * Answers questions about a match's bombs and deaths, stores player input, and holds the match's
 * memberwise copy, move and comparison. The lookups scan the lists directly, with no index to keep
 * in step.
 */
#include "core/game/game.hpp"

namespace kestrova::core {

const Bomb* bomb_at(const Game& game, std::int32_t col, std::int32_t row) {
    for (const Bomb& b : game.bombs) {
        // A moving bomb counts for the cell its position falls in: x = 511 is column 1, 512 is
        // column 2.
        if (is_live(b.state) && cell_of(b.x) == col && cell_of(b.y) == row) return &b;
    }
    return nullptr;
}

Bomb* bomb_at(Game& game, std::int32_t col, std::int32_t row) {
    // Casting const away is sound because the match passed in is itself mutable.
    return const_cast<Bomb*>(bomb_at(static_cast<const Game&>(game), col, row));
}

std::uint32_t own_live_bombs(std::span<const Bomb> bombs, const Player& player) {
    std::uint32_t n = 0;
    for (const Bomb& b : bombs) n += (b.owner == player.slot && !b.barrel) ? 1u : 0u;
    return n;
}

bool killed_by_other(const Game& game, std::uint8_t slot) {
    if (slot >= game.players.size()) return false;
    const auto& cause = game.players[slot].death_cause;
    if (!cause) return false;
    return (cause->kind == DeathCauseKind::Flame || cause->kind == DeathCauseKind::Collapse) && cause->owner != slot;
}

void set_input(Game& game, std::uint8_t slot, PlayerInput input) {
    // A frozen player keeps the input it last had.
    if (slot >= game.players.size() || game.players[slot].frozen) return;
    game.players[slot].input = input;
}

Game::Game() = default;
Game::Game(const Game&) = default;
Game::Game(Game&&) noexcept = default;
Game& Game::operator=(const Game&) = default;
Game& Game::operator=(Game&&) noexcept = default;
Game::~Game() = default;
bool operator==(const Game&, const Game&) = default;

}  // namespace kestrova::core
