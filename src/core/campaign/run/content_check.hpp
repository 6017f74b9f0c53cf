#pragma once
// What the campaign's own documents are held to beyond the level checker's
// two passes, findings a level or arena could pass both with and still play
// wrong: a music track nothing plays, a floor above what pick-ups ever reach,
// a door that no switch opens, a boss whose brain does not play the moves
// its arena names (it would only stand and pause). The linter runs it after
// the two passes; a player-made challenge gets the first two from its own
// validation, which shares them.

#include <vector>

#include "core/campaign/levels/level_check.hpp"

namespace kestrova::core {

struct Stage;

// "musica_desconhecida" and "piso_fora_dos_limites", in this order.
void check_music_and_floor(const Stage& stage, std::vector<CheckFinding>& findings);

// The two above, then "porta_sem_interruptor" (at the first door) and, for an
// arena whose boss has the default brain, "golpe_sem_cerebro".
void check_level_content(const Stage& stage, std::vector<CheckFinding>& findings);

}  // namespace kestrova::core
