#include "core/game/trick_hooks.hpp"

#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {

// The trick rules are built apart from the step; these entry points keep
// their place in the step's order meanwhile.
void player_trick_effects(Game&, std::uint8_t) {}
void settle_bomb(Game&, std::size_t) {}
void trick_first_pass(Game&) {}
void trick_second_pass(Game&) {}
bool cage_open_at(const Game&, std::int32_t, std::int32_t) { return false; }
bool is_not_cage_cell(const Game&, std::int32_t, std::int32_t) { return true; }
void break_tile(Game&, std::int32_t, std::int32_t, std::uint8_t) {}

}  // namespace kestrova::core

namespace kestrova::core {
bool trick_cell_free(const Game& game, std::int32_t col, std::int32_t row) {
    const TrickTag tag = trick_cell(game, col, row).tag;
    return tag == TrickTag::None || tag == TrickTag::Water;
}

bool water_at(const Game& game, std::int32_t col, std::int32_t row) {
    const bool flood = game.trick == Trick::Alagada || game.second_trick == Trick::Alagada;
    return flood && trick_cell(game, col, row).tag == TrickTag::Water;
}
}  // namespace kestrova::core
