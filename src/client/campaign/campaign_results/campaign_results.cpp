/*
 * Registers campaign levels with the results screen as a match offer. The callbacks tell whether a
 * match is a campaign one, when its results may be shown, how to draw them and what an option or
 * leaving does; the drawing and the options live in level_results.cpp.
 */
#include "client/campaign/campaign_results/campaign_results.hpp"

#include "client/campaign/campaign_run.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/results/match_offers.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"

namespace kestrova::client::campaign_results {

namespace {

bool owns_level(const engine::World&, const session::Match& match) { return session::is_campaign(match); }

// A rush fight's results show the rush as it took the fight's outcome.
bool run_took_outcome(const engine::World& world) {
    // Without a rush the results are ready at once; with one they wait for level_over. Without the
    // Campaign resource they are never ready, which also protects build, since it reads that
    // resource unconditionally.
    const auto* run = world.get_resource<campaign::Campaign>();
    return run && !(run->rush && !run->level_over);
}

void build(engine::Commands& commands, const results::BuildInput& in) {
    build_campaign_results(commands, in, commands.world().resource<campaign::Campaign>());
}

// Changes the state alone and leaves the run as it is.
void back_to_campaign(engine::World& world) { engine::set_next_state(world, AppState::Campaign); }

}  // namespace

void plugin(engine::App& app) {
    results::add_match_offer(app, {.name = "campaign level",
                                   .precedence = 10,
                                   .owns = owns_level,
                                   .results_ready = run_took_outcome,
                                   .build_results = build,
                                   .option = campaign_level_action,
                                   .leave = back_to_campaign});
}

}  // namespace kestrova::client::campaign_results
