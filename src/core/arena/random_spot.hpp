#pragma once
// Where a player comes back into a running match: in the arena modes as far
// as possible from the other living players, preferring spawn cells; in a
// campaign level near a living teammate, on a cell it can escape its own bomb
// from, away from enemies and the boss.

#include <cstdint>
#include <optional>

#include "core/game/game.hpp"

namespace kestrova::core {

// The two questions the search asks of the rest of the step: whether the
// slot may be put on a cell now, and (campaign) whether a bomb laid there
// could be escaped; the second is always true when not strict.
struct SpotChecks {
    bool (*spot_free)(const Game& game, std::uint8_t slot, std::int32_t column, std::int32_t row) = nullptr;
    bool (*can_escape_own_blast)(bool strict, const Game& game, std::int32_t column, std::int32_t row) = nullptr;
};

// Draws from the match's generator only in the arena modes, and only when
// two or more cells are equally good.
std::optional<GridCell> random_spot(Game& game, std::uint8_t slot, const SpotChecks& checks);

// Sizes the lists this thread searches with for a match of this size.
void size_spot_storage(const Game& game);

// The campaign search around a target cell.
std::optional<GridCell> spot_near(const Game& game, std::uint8_t slot, GridCell target, bool strict,
                                  const SpotChecks& checks);

}  // namespace kestrova::core
