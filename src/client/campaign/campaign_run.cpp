/*
 * Picks the run that the campaign screens read and derives from it which races, names and stories
 * are open. Questions about races and the false heart go through active_run, so a co-op game
 * answers from the shared view and local play from the selected slot. The pointers handed out lead
 * into the Campaign itself and hold only while that run stays in place. Settling attempts is the
 * one part that changes the saves and writes them.
 */
#include "client/campaign/campaign_run.hpp"

#include <algorithm>
#include <charconv>

#include "client/env.hpp"

namespace kestrova::client::campaign {

const core::CampaignRun* slot_run(const Campaign& campaign) {
    // The range test comes before the slot is indexed, so a selection past the last slot yields no
    // run.
    if (campaign.coop || !campaign.selected || *campaign.selected >= kSlotCount) return nullptr;
    const auto& run = campaign.saves.slots[*campaign.selected];
    return run ? &*run : nullptr;
}

const core::CampaignRun* active_run(const Campaign& campaign) {
    if (campaign.coop) return campaign.coop->view ? &campaign.coop->view->run : nullptr;
    return slot_run(campaign);
}

std::optional<std::uint8_t> boss_race(std::string_view node_id) {
    if (node_id == "perfuratriz") return 1;
    if (node_id == "drusa" || node_id == "estopim") return 2;
    if (node_id == "mandibula" || node_id == "cupim-rei") return 3;
    return std::nullopt;
}

std::vector<std::uint8_t> unlocked_races(const Campaign& campaign) {
    // Race 0 is there even when no run is in use.
    std::vector<std::uint8_t> races{0};
    if (const core::CampaignRun* run = active_run(campaign))
        for (const std::string& node : run->cleared)
            if (const auto race = boss_race(node)) races.push_back(*race);
    // std::unique drops only neighbouring duplicates, so the sort must come first: drusa and
    // estopim both cleared give {0, 2, 2}, then {0, 2}.
    std::sort(races.begin(), races.end());
    races.erase(std::unique(races.begin(), races.end()), races.end());
    return races;
}

bool false_heart_known(const Campaign& campaign) {
    using Phase = campaign_online::CoopPhase::Kind;
    const campaign_online::CoopView* view = campaign.coop && campaign.coop->view ? &*campaign.coop->view : nullptr;
    const bool shared_beaten =
        view && view->phase.kind == Phase::Finished && view->phase.won && view->phase.id == "falso-coracao";
    // In a co-op game the win is read from the shared phase; either source keeps the gold ending
    // from giving the name away yet.
    const bool just_beaten = shared_beaten || campaign.beaten_boss == "falso-coracao";
    const core::CampaignRun* run = active_run(campaign);
    if (!run) return false;
    if (run->story_seen.contains("final-ouro")) return true;
    return run->endings.contains(core::Ending::FoolsGold) && !just_beaten;
}

bool story_unlocked(const std::set<std::string>& seen, std::string_view story_id) {
    if (seen.contains(std::string(story_id))) return true;
    const auto all = env::env_lookup("KELMIT_STORY_ALL");
    return all && *all != "0";
}

std::optional<std::uint64_t> parse_seed(std::string_view text) {
    // from_chars accepts no plus sign, so one is removed here; "++5" still fails on the second.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: ec catches overflow and text without digits, while "12a" parses as 12
    // and is refused because the end pointer stops at the "a".
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void settle_pending_attempts(Campaign& campaign) {
    // Leaving early keeps the saves from being written when there is nothing to settle.
    if (std::none_of(campaign.saves.attempts.begin(), campaign.saves.attempts.end(),
                     [](const auto& a) { return a.has_value(); }))
        return;
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        const core::SettleOutcome outcome = settle_slot(campaign.saves, slot);
        // Only the selected slot raises the flag; with no selection the comparison is false for
        // every slot.
        if (campaign.selected == slot && outcome == core::SettleOutcome::SentBack) campaign.depth_reset = true;
    }
    save_campaign(campaign.saves);
}

}  // namespace kestrova::client::campaign
