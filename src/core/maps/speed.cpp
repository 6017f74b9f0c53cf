/*
 * Works out how fast a miner moves on a given cell. player_speed derives the speed from the
 * player's own state and returns it at once when neither water nor a level can apply; otherwise
 * slowed_speed reduces it. player_speed_here is the same question asked for the cell the miner
 * stands on.
 */
#include "core/game/speed.hpp"

#include <algorithm>

#include "base/check.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {

namespace {

// Water and grease: out of line, as most matches have neither and the
// speed is asked for every miner that moves and every bot that plans.
[[gnu::noinline]] std::uint32_t slowed_speed(const Game& game, std::uint8_t slot, std::int32_t column,
                                             std::int32_t row, std::uint32_t speed) {
    if (game.mode != Mode::BattleRoyale) {
        const bool first = game.trick == Trick::Alagada;
        const bool second = game.second_trick == Trick::Alagada;
        if ((first || second) && trick_cell(game, column, row).tag == TrickTag::Water) {
            // Runs once for each of the two tricks that is Alagada. The factor is two thirds
            // rounded slightly up, so multiples of three lose nothing: 15 becomes 10, and a second
            // pass gives 6. The result never drops below 5.
            for (int k = 0; k < int(first) + int(second); ++k) speed = std::max<std::uint32_t>((speed * 43692) >> 16, 5);
        }
    }

    if (const auto* level = std::get_if<LevelState>(&game.mode_state)) {
        const bool greased_slot = slot < 4 && level->greased[slot] > 0;
        const bool greased_cell = std::any_of(level->grease.begin(), level->grease.end(), [&](const GreaseCell& g) {
            return g.cell.col == column && g.cell.row == row;
        });
        // A greased miner on a greased cell is slowed once, not twice.
        if (greased_slot || greased_cell) speed = std::max<std::uint32_t>(speed * 2 / 3, 5);
    }
    return speed;
}

}  // namespace

std::uint32_t player_speed(const Game& game, std::uint8_t slot, std::int32_t column, std::int32_t row) {
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    const Player& p = game.players[slot];
    std::uint32_t speed = 11 + 2u * p.speed;
    // Being downed is tested before the fast curse, so it wins over it. Either branch replaces the
    // base speed entirely.
    if (p.downed() || p.curse == Curse::Slow) speed = 5;
    else if (p.curse == Curse::Fast) speed = 32;
    const bool wet = game.trick == Trick::Alagada || game.second_trick == Trick::Alagada;
    if (!wet && !std::holds_alternative<LevelState>(game.mode_state)) return speed;
    return slowed_speed(game, slot, column, row, speed);
}

std::uint32_t player_speed_here(const Game& game, std::uint8_t slot) {
    // Checked here too, since the player is indexed before player_speed runs its own check.
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    const Player& p = game.players[slot];
    return player_speed(game, slot, cell_of(p.x), cell_of(p.y));
}

}  // namespace kestrova::core
