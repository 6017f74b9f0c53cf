/*
 * Runs a boss rush over the Campaign resource, which holds the selected slot, the rush under way,
 * its summary and the saves. start_boss_rush builds the rush and starts the first fight through
 * play_rush_boss, which turns the boss at the rush's index into a Match. rush_result takes a
 * fight's outcome and, once the rush is finished, files the record and saves; continue_rush fights
 * the boss at the current index again. The functions that take the world need the Campaign
 * resource to exist already.
 */
#include "client/campaign/rush.hpp"

#include <algorithm>

#include "base/check.hpp"
#include "base/log.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/level_start.hpp"
#include "client/env.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::campaign {

namespace {

void check_campaign(const engine::World& world) {
    KESTROVA_CHECK(world.has_resource<Campaign>(), "the campaign resource exists before a boss rush");
}

}  // namespace

bool boss_rush_unlocked(const Campaign& campaign, std::size_t slot) {
    if (slot >= kSlotCount || !campaign.saves.slots[slot]) return false;
    const auto graph = core::campaign_graph(core::campaign_data());
    if (!graph) return false;
    const core::CampaignRun& run = *campaign.saves.slots[slot];
    return !run.endings.empty() && !core::boss_rush_nodes(*graph.value(), run).empty();
}

void start_boss_rush(engine::World& world, std::size_t slot) {
    check_campaign(world);
    const Campaign& campaign = world.resource<Campaign>();
    std::optional<core::BossRush> rush;
    // A locked slot or a missing graph leaves rush empty, and the campaign is not written to until
    // that has been tested below.
    if (boss_rush_unlocked(campaign, slot))
        if (const auto graph = core::campaign_graph(core::campaign_data()))
            rush = core::new_boss_rush(*campaign.saves.slots[slot], *graph.value(), campaign.people, campaign.bots);
    if (!rush) {
        sound(world, kRefuseSound);
        return;
    }
    auto c = world.resource_mut<Campaign>();
    // rush_result files the record under the selected slot, so the choice is stored before the
    // first fight.
    c->selected = static_cast<std::uint8_t>(slot);
    c->rush = std::move(rush);
    c->rush_summary.reset();
    sound(world, kConfirmSound);
    play_rush_boss(world);
}

void play_rush_boss(engine::World& world) {
    check_campaign(world);
    const Campaign& campaign = world.resource<Campaign>();
    if (!campaign.rush || campaign.rush->index >= campaign.rush->nodes.size()) return;
    const core::BossRush& rush = *campaign.rush;
    // boss and humans are copies, so their uses further down do not read through the reference
    // into the campaign once the world has changed.
    const std::string boss = rush.nodes[rush.index];
    const std::uint8_t humans = rush.humans;
    const std::uint64_t seed = level_seed(world, static_cast<std::uint8_t>(rush.humans + rush.bots));
    std::optional<core::Game> game = core::boss_rush_match(rush, seed);
    if (!game) {
        log::warn("chefe {} não existe", boss);
        return;
    }
    if (env::env_lookup("KELMIT_CAMPAIGN_PILOT")) core::enable_pilot(*game);

    // Read before insert_resource, after which a Match always exists and a restart could not be
    // told from a first entry into AppState::InGame.
    const bool restart = world.has_resource<session::Match>();
    world.insert_resource(session::Match{std::move(*game), std::nullopt, humans});
    auto c = world.resource_mut<Campaign>();
    c->level_node = boss;
    c->level_over = false;
    c->depth_reset = false;
    // 2 stands while the fight is on, until rush_result puts 1 for a win or 0 for a loss.
    c->rush_fight = 2;
    if (restart)
        session::announce_match_started(world, true);
    else
        engine::set_next_state(world, AppState::InGame);
}

bool rush_record_update(std::map<std::string, core::Record>& records, const std::string& key, std::uint64_t steps,
                        std::uint32_t continues) {
    const auto it = records.find(key);
    // Continues are not compared, and a tie keeps the older record.
    if (it != records.end() && steps >= it->second.ticks) return false;
    // With 5000 ticks stored, 5000 steps are refused, while 4999 steps get here even with more
    // continues.
    records[key] = core::Record{steps, continues};
    return true;
}

void rush_result(Campaign& campaign, const core::StageResult& result) {
    campaign.rush_fight = result.won ? 1 : 0;
    if (!campaign.rush) return;
    core::BossRush& rush = *campaign.rush;
    const std::string key = rush_key(rush.nodes.size(), rush.humans);
    if (core::rush_stage_done(rush, result) != core::RushStep::Finished) return;

    RushSummary summary;
    if (campaign.selected && *campaign.selected < kSlotCount) {
        auto& records = campaign.saves.rush[*campaign.selected];
        // The old best is copied first, because rush_record_update may overwrite it in this same
        // map.
        if (const auto it = records.find(key); it != records.end()) {
            summary.had_best = true;
            summary.best_steps = it->second.ticks;
            summary.best_continues = it->second.continues;
        }
        summary.new_record = rush_record_update(records, key, rush.ticks, rush.continues);
    }
    // The shorter list sets the count, so neither is read past its end: 6 nodes with 5 times give
    // 5 rows.
    const std::size_t n = std::min(rush.nodes.size(), rush.times.size());
    for (std::size_t i = 0; i < n; ++i) summary.per_boss.emplace_back(rush.nodes[i], rush.times[i]);
    summary.total_steps = rush.ticks;
    summary.continues = rush.continues;
    campaign.rush_summary = std::move(summary);
    save_campaign(campaign.saves);
}

void continue_rush(engine::World& world) {
    check_campaign(world);
    {
        auto c = world.resource_mut<Campaign>();
        if (!c->rush) return;
        ++c->rush->continues;
        c->rush->lives = core::start_lives(c->rush->run.difficulty, c->rush->humans);
    }
    play_rush_boss(world);
}

}  // namespace kestrova::client::campaign
