#pragma once
// A carried boss arena's fight as the campaign tool's `fight` makes it,
// taken up a little past the intro: what the boss benchmarks measure.
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/campaign/run/trial_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/level_state.hpp"
#include "core/modes/match_step.hpp"

namespace kestrova::bench {

// The carried campaign is made current first: other benchmarks of the
// program load campaigns of their own.
inline core::Game carried_boss_fight(std::string_view id, std::uint8_t humans, std::uint8_t bots) {
    (void)core::reload_campaign_data();
    const core::CampaignData& data = core::campaign_data();
    std::optional<std::uint16_t> index;
    for (std::size_t i = 0; i < data.stages.size(); ++i)
        if (data.stages[i].id == id) index = static_cast<std::uint16_t>(i);
    if (!index) std::abort();  // the boss arenas are carried
    std::optional<core::Game> made = core::trial_stage_match(*index, humans, bots, 11);
    if (!made) std::abort();
    core::Game game = std::move(*made);
    while (game.phase.kind == core::PhaseKind::Countdown) core::step(game);
    for (int i = 0; i < 300; ++i) core::step(game);
    game.events.clear();
    return game;
}

}  // namespace kestrova::bench
