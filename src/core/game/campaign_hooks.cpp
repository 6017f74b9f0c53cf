#include "core/game/campaign_hooks.hpp"

namespace kestrova::core {

// The campaign rules read the stage in play from the campaign content, which
// is built apart; until it is, these keep their place in the step.
void campaign_enemies(Game&) {}
void campaign_hooks_before_bombs(Game&) {}
void campaign_hooks_after_blasts(Game&) {}
void campaign_revive(Game&) {}
void campaign_objective_effects(Game&) {}
void campaign_level(Game&) {}
bool campaign_gold_objective(const Game&) { return false; }
void campaign_target_broken(Game&, std::int32_t, std::int32_t) {}

}  // namespace kestrova::core

namespace kestrova::core {
void campaign_boss_hears(Game&, std::int32_t, std::int32_t, std::uint8_t) {}
void campaign_blast_hits(Game&, std::int32_t, std::int32_t, std::uint8_t, std::uint8_t) {}
}  // namespace kestrova::core

namespace kestrova::core {
bool campaign_escape_objective(const Game&) { return false; }
}  // namespace kestrova::core

namespace kestrova::core {
void campaign_sudden_death_setup(Game&) {}
void apply_stage_floor(Game&, std::uint8_t) {}
}  // namespace kestrova::core
