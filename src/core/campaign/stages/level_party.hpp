#pragma once
// Who counts on a campaign level: the party (people among the first
// player_count slots, bots too when they play in the party) and who is
// standing (alive and not downed). Shared by the level's step rules.

#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core {

struct Stage;

inline bool standing(const Player& p) { return p.alive && !p.downed(); }

inline bool in_party(const LevelState& level, const Player& p, std::size_t slot) {
    return slot < level.player_count && (level.bots_in_party || !p.is_bot());
}

// The stage a campaign match plays; none outside the campaign and for a
// stage that is missing or failed to build.
const Stage* level_stage(const Game& game);

}  // namespace kestrova::core
