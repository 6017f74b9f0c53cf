/*
 * Carries what happens in a local campaign match into the saves, and decides what a retry starts.
 * While a level runs, keep_attempt stores its progress; once the match is over,
 * record_level_outcome credits the run one time, guarded by `level_over`. A retry then reads the
 * same match to choose between the rush, a player-made level, the mine map and the same node
 * again.
 */
#include "client/campaign/level_outcome.hpp"

#include "base/check.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/level_start.hpp"
#include "client/campaign/rush.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::campaign {

namespace {

// Null for a match that isn't local, for another game mode and for a player-made level, which
// keeps those three out of the saves.
const core::LevelState* campaign_level(const session::Match& match) {
    if (!session::is_local(match)) return nullptr;
    const auto* level = core::mode_as<core::LevelState>(match.game);
    return level && level->stage != core::kStageFromMap ? level : nullptr;
}

}  // namespace

bool is_campaign_level(const session::Match& match) { return campaign_level(match) != nullptr; }

// True only when the stored attempt changed and was saved. An unset `level_node` compares unequal
// to the attempt's node, so it also ends here.
bool keep_attempt(Campaign& campaign, const session::Match& match) {
    if (!is_campaign_level(match) || match.game.phase.kind == core::PhaseKind::MatchOver) return false;
    if (campaign.level_over || campaign.rush || !campaign.selected) return false;
    auto& attempt = campaign.saves.attempts[*campaign.selected];
    if (!attempt || campaign.level_node != attempt->node) return false;
    if (!core::update_attempt(*attempt, match.game)) return false;
    save_campaign(campaign.saves);
    return true;
}

// Returns the race tied to a boss beaten just now, otherwise kNone. Later calls for the same
// ending return kNone because `level_over` is already set.
std::uint8_t record_level_outcome(Campaign& campaign, const session::Match& match) {
    const core::LevelState* level = campaign_level(match);
    if (!level || match.game.phase.kind != core::PhaseKind::MatchOver) return kNone;
    const std::optional<core::StageResult> result = core::end_kits(match.game);
    if (!result) return kNone;
    const core::Stage* stage = core::current_level(*level);
    if (campaign.level_over) return kNone;
    campaign.level_over = true;
    // The boss rush keeps its own record.
    if (campaign.rush) {
        rush_result(campaign, *result);
        return kNone;
    }
    if (!campaign.level_node) return kNone;
    const std::string node = *campaign.level_node;

    if (campaign.selected)
        if (auto& run = campaign.saves.slots[*campaign.selected]; run && stage) {
            core::complete_stage(*run, node, *stage, *result);
            if (result->alt_revealed) core::unlock_alt_exits(*run, node);
            run->node = node;
        }
    // A win removes the stored attempt; a loss keeps it, marked as failed, until
    // continue_after_defeat clears it.
    if (campaign.selected) {
        auto& attempt = campaign.saves.attempts[*campaign.selected];
        if (result->won)
            attempt.reset();
        else if (attempt)
            attempt->failed = true;
    }
    std::uint8_t race = kNone;
    if (stage && result->won && stage->boss) {
        campaign.beaten_boss = node;
        race = boss_race(node).value_or(kNone);
    }
    // One write, after the run and the attempt are both updated, so the two are saved together.
    save_campaign(campaign.saves);
    return race;
}

// True when use_continue reports that the run was sent back. The attempt is dropped in either
// case, so the next start doesn't find the lost one.
bool continue_after_defeat(engine::World& world) {
    KESTROVA_CHECK(world.has_resource<Campaign>(), "the campaign resource exists before a continue");
    auto c = world.resource_mut<Campaign>();
    bool sent_back = false;
    if (c->selected) {
        if (auto& run = c->saves.slots[*c->selected]) sent_back = core::use_continue(*run, c->people);
        c->saves.attempts[*c->selected].reset();
    }
    c->depth_reset = sent_back;
    save_campaign(c->saves);
    return sent_back;
}

void retry_campaign_level(engine::World& world) {
    KESTROVA_CHECK(world.has_resource<Campaign>(), "the campaign resource exists before a retry");
    // In the rush a retry after a won fight is the next boss; after a lost
    // one it spends a continue on the same boss.
    if (const Campaign& c = world.resource<Campaign>(); c.rush) {
        if (c.rush_fight == 0)
            continue_rush(world);
        else
            play_rush_boss(world);
        return;
    }
    if (const auto* match = world.get_resource<session::Match>()) {
        // A player-made level is played again as it was set up: no run of
        // the saves is touched, and no continue is spent.
        if (const auto* level = core::mode_as<core::LevelState>(match->game); level && level->from_map) {
            const std::uint8_t people = level->player_count;
            const std::uint8_t bots = match->game.bot_count;
            const core::CampaignRun party = core::new_campaign_run(level->difficulty, level->friendly_fire, people);
            std::optional<core::Game> again = core::map_stage_match(
                party, level->map_id, people, bots, level_seed(world, static_cast<std::uint8_t>(people + bots)));
            // No match could be built from the map: the finished one stays in place.
            if (!again) return;
            // Read before insert_resource, which replaces the match that `match` points to.
            const std::uint64_t local = match->local_players;
            world.insert_resource(session::Match{std::move(*again), std::nullopt, local});
            session::announce_match_started(world, true);
            return;
        }
        const auto result = core::end_kits(match->game);
        // The order of the tests matters: continue_after_defeat spends a continue, so it must run
        // only after a loss. If it sends the run back, the player goes to the campaign screen;
        // otherwise the same node starts again below.
        if (result && !result->won && continue_after_defeat(world)) {
            engine::set_next_state(world, AppState::Campaign);
            return;
        }
    }
    if (const auto node = world.resource<Campaign>().level_node) (void)start_campaign_level(world, *node);
}

}  // namespace kestrova::client::campaign
