/*
 * Fills save slot 0 with a fixed four-level run and asks for the campaign state, so that the menu
 * has a known game to show. The run is built from scratch on each call, then stored, then slot 0
 * is made active or left unchosen. The system form wraps the same function behind a flag that lets
 * it act once.
 */
#include "client/campaign/campaign_menu/capture_save.hpp"

#include "client/campaign/campaign.hpp"
#include "client/env.hpp"
#include "client/records/app_state.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::campaign_menu {

namespace {

core::CampaignRun capture_run() {
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    for (const char* id : {"1-1", "1-2", "1-3", "1-5"}) run.cleared.insert(id);
    for (const char* id : {"1-1", "1-3", "1-5"}) run.medals[id] = {.cleared = true, .target = false, .sample = true};
    // The one cleared level without a sample: four levels are cleared and three of them carry one.
    run.medals["1-2"] = {.cleared = true};
    run.node = "1-5";
    run.ticks_played = 75600;
    return run;
}

}  // namespace

void prepare_capture_save(engine::World& world, bool activate) {
    auto c = world.resource_mut<campaign::Campaign>();
    // Both halves must hold: with the variable set but slot 0 empty, the fixed run is still put
    // in. The variable's value does not matter, only that it exists.
    const bool keep = env::env_lookup("KELMIT_AUTOSHOT_KEEP_SAVE").has_value() && c->saves.slots[0].has_value();
    if (!keep) c->saves.slots[0] = capture_run();
    if (activate) c->selected = 0;
    else c->selected.reset();
    engine::set_next_state(world, AppState::Campaign);
}

engine::SystemConfigs prepare_capture_save_system(bool activate) {
    // The flag lives in the lambda's own state, hence `mutable`. Each call of this function makes
    // a system with its own flag, so two registrations would each run once.
    return engine::SystemConfigs([activate, done = false](engine::World& world) mutable {
        if (done) return;
        done = true;
        prepare_capture_save(world, activate);
    });
}

}  // namespace kestrova::client::campaign_menu
