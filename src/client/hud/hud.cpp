/*
 * Wires the HUD's systems to the match screen: the tree is spawned on entry, then refreshed by two
 * update groups that run just while that screen is current and a Match resource exists.
 */
#include "client/hud/hud.hpp"

#include "client/hud/systems.hpp"
#include "client/records/app_state.hpp"
#include "client/results/results.hpp"
#include "client/session/session.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::hud {

void plugin(engine::App& app) {
    app.on_enter(AppState::InGame, spawn_systems());
    app.add_systems(engine::Update, frame_systems()
                                        .in_set(HudSet::Update)
                                        .run_if(engine::in_state(AppState::InGame) &&
                                                engine::resource_exists<session::Match>()));
    // Not part of HudSet::Update, so ordering against that set does not order against this group.
    app.add_systems(engine::Update, results_systems()
                                        .after(results::ResultsSet::Update)
                                        .run_if(engine::in_state(AppState::InGame) &&
                                                engine::resource_exists<session::Match>()));
}

}  // namespace kestrova::client::hud
