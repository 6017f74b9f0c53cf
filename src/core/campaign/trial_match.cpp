/*
 * Sets up a match of one campaign stage with empty kits: the stage is looked up, the party fitted
 * to four places, and the level state handed to new_match with the rules.
 */
#include "core/campaign/trial_match.hpp"

#include <algorithm>

#include "core/arena/setup.hpp"
#include "core/campaign/campaign_data.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {

std::optional<Game> trial_stage_match(std::uint16_t stage_index, std::uint8_t humans, std::uint8_t bots,
                                      std::uint64_t seed, Difficulty difficulty) {
    const Stage* stage = stage_at(campaign_data(), stage_index);
    if (!stage) return std::nullopt;
    // Humans are clamped first, so the places left for bots cannot go negative: 3 humans and 4
    // bots give 1 helper.
    const auto people = static_cast<std::uint8_t>(std::clamp<int>(humans, 1, 4));
    const auto helpers = static_cast<std::uint8_t>(std::min<int>(bots, 4 - people));
    // One human gets 3 lives, four get 9.
    const auto lives = static_cast<std::uint8_t>(3 + 2 * (people - 1));
    const Kit empty{0, 0, 0};
    LevelState level = level_state_from_stage(stage_index, *stage, people, difficulty, false, lives,
                                              {empty, empty, empty, empty});

    MatchSetup setup;
    setup.mode = Mode::Campaign;
    setup.players = static_cast<std::uint8_t>(people + helpers);
    setup.bots = helpers;
    // The stage's first trick picks the map, Galeria when it lists none.
    setup.map = map_choice::Fixed{stage->truques.empty() ? Trick::Galeria
                                                         : static_cast<Trick>(stage->truques.front())};
    Rules& r = setup.rules;
    r.items_off = {};
    r.time_secs = stage->tempo;
    r.wins_to_match = 3;
    r.respawn_secs = 3;
    r.slots = 32;
    r.team_size = 4;
    r.items = ItemAmount::Normal;
    r.bot_level = BotLevel::Normal;
    const bool survive_or_escape = std::holds_alternative<stage_objective::Sobreviver>(stage->objective) ||
                                   std::holds_alternative<stage_objective::Fuga>(stage->objective);
    // Off with a boss, and where the objective is Sobreviver or Fuga.
    r.sudden_death = !stage->boss && !survive_or_escape;
    r.curses = true;
    r.arsenal = false;
    r.hide_score_at_end = false;
    return new_match(setup, seed, std::move(level));
}

}  // namespace kestrova::core
