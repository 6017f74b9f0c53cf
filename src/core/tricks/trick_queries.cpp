/*
 * Reads trick state without changing it, to tell what a cage end shows and whether a bomb is
 * wetted.
 */
#include "core/tricks/trick_queries.hpp"

#include <algorithm>

namespace kestrova::core {

CageState cage_state_at(std::span<const CagePair> cages, std::int32_t column, std::int32_t row) {
    const GridCell cell{column, row};
    for (const CagePair& pair : cages) {
        if (pair.end_a != cell && pair.end_b != cell) continue;
        if (pair.jammed) return {CageCode::Jammed, 0};
        if (std::holds_alternative<cage_rider::Empty>(pair.rider))
            return pair.cooldown != 0 ? CageState{CageCode::Resting, pair.cooldown} : CageState{CageCode::Ready, 0};
        // Only the end the ride leaves from shows the closing count: with closing at 12, that cell
        // gives {Closing, 12} and the other end {Away, 0}. At 0 both ends give Away.
        if (pair.from == cell && pair.closing != 0) return {CageCode::Closing, pair.closing};
        return {CageCode::Away, 0};
    }
    return {};
}

bool bomb_wetted(const Game& game, std::uint32_t bomb_id) {
    const auto* flood = std::get_if<trick_state::Alagada>(&game.trick_state);
    if (!flood) flood = std::get_if<trick_state::Alagada>(&game.second_trick_state);
    return flood && std::find(flood->wetted.begin(), flood->wetted.end(), bomb_id) != flood->wetted.end();
}

}  // namespace kestrova::core
