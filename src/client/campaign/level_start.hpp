#pragma once
// Starting a campaign level: its attempt saved before its first step, its
// seeded match put in place, and the development start from the environment.

#include <cstdint>
#include <optional>
#include <string_view>

#include "client/session/neighbours.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::campaign {

// Starts the node as the selected slot's next level: pending attempts are
// settled, the new attempt is saved, the match goes in place and the game
// enters the match screen (or, when a match is already there, the new one is
// announced as a restart). False, with nothing started, when there is no run
// or the node has no match.
bool start_campaign_level(engine::World& world, std::string_view node_id);

// SEED when it is a number, else the clock mixed with the player count.
std::uint64_t level_seed(const engine::World& world, std::uint8_t players);

// CAMPAIGN names a stage to play at once with a fresh run.
std::optional<CampaignStart> start_campaign_from_env(engine::World& world);

// The campaign content read again from its folder; a level in play is
// started afresh from the environment's stage on the new content, announced
// as a restart. The campaign's runs and saves stay as they are.
void reload_campaign(engine::World& world);

}  // namespace kestrova::client::campaign
