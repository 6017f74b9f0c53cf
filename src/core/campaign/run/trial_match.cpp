/*
 * Fetches a built stage by index, fills a fresh level state with empty kits for it, and moves that
 * state into a new seeded match.
 */
#include "core/campaign/run/trial_match.hpp"

#include <algorithm>

#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {

std::optional<Game> trial_stage_match(std::uint16_t stage_index, std::uint8_t humans, std::uint8_t bots,
                                      std::uint64_t seed, Difficulty difficulty,
                                      const std::map<std::string, std::string>& last_branch) {
    const Stage* stage = stage_at(campaign_data(), stage_index);
    if (!stage) return std::nullopt;
    // The level state, the start lives and the match set-up all take this one adjusted count, so
    // they cannot disagree about the number of players.
    const std::uint8_t people = campaign_humans(humans);
    LevelState level = level_state_from_stage(stage_index, *stage, people, difficulty, false,
                                              start_lives(Difficulty::Normal, people),
                                              {kEmptyKit, kEmptyKit, kEmptyKit, kEmptyKit});
    // A bare run that only carries the branches to give_route_modules, which must work on the
    // level before it is moved into the match.
    CampaignRun route;
    route.last_branch = last_branch;
    give_route_modules(level, *stage, route);
    return new_match(campaign_match_setup(*stage, difficulty, people, bots), seed, std::move(level));
}

}  // namespace kestrova::core
