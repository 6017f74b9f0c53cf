// The enemies' and the boss's places in the step. The enemies' run-time and
// the boss framework fill them in; until then a level's enemies stand still
// and blasts pass the boss by.
#include "core/game/campaign_hooks.hpp"

namespace kestrova::core {

void campaign_enemies(Game&) {}
void campaign_boss_hears(Game&, std::int32_t, std::int32_t, std::uint8_t) {}
void campaign_blast_hits(Game&, std::int32_t, std::int32_t, std::uint8_t, std::uint8_t) {}

}  // namespace kestrova::core
