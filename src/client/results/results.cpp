/*
 * Registers the screen's two resources and puts its systems into ResultsSet::Update. They run
 * while the app is in InGame and a session::Match exists; outside that nothing here builds,
 * animates or removes the screen.
 */
#include "client/results/results.hpp"

#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/results/match_offers.hpp"
#include "client/results/systems.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"

namespace kestrova::client::results {

void plugin(engine::App& app) {
    app.init_resource<ResultsState>();
    app.init_resource<MatchOffers>();
    app.add_systems(engine::Update, frame_systems()
                                        .in_set(ResultsSet::Update)
                                        .run_if(engine::in_state(AppState::InGame) &&
                                                engine::resource_exists<session::Match>()));
}

}  // namespace kestrova::client::results
