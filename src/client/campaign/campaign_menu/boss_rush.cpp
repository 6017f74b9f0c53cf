/*
 * Decides whether a slot's run may enter the Boss Rush and answers a request to start one with the
 * refusal sound.
 */
#include "client/campaign/campaign_menu/boss_rush.hpp"

#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/actions.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::campaign_menu {

bool boss_rush_unlocked(const campaign::Campaign& campaign, std::size_t slot) {
    // The range is checked before the slot is indexed, and the empty test is what allows the
    // dereference below.
    if (slot >= campaign::kSlotCount || !campaign.saves.slots[slot]) return false;
    const auto graph = core::campaign_graph(core::campaign_data());
    if (!graph) return false;
    const core::CampaignRun& run = *campaign.saves.slots[slot];
    // A run needs at least one ending reached and at least one boss node to fight; either list
    // being empty keeps the rush locked.
    return !run.endings.empty() && !core::boss_rush_nodes(*graph.value(), run).empty();
}

void start_boss_rush(engine::World& world, std::size_t /*slot*/) {
    // The rush's fights come with its own module.
    world.write_message(audio::PlaySfx{kRefuseSound});
}

}  // namespace kestrova::client::campaign_menu
