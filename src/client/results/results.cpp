#include "client/results/results.hpp"

#include "client/online/online.hpp"
#include "client/rank_panel/rank_panel.hpp"
#include "client/records/app_state.hpp"
#include "client/results/build.hpp"
#include "client/results/systems.hpp"
#include "client/session/session.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"

namespace kestrova::client::results {

void plugin(engine::App& app) {
    app.init_resource<ResultsState>();
    app.world().init_resource<online::Hooks>().post_match_action = post_match_action;
    app.add_plugin(rank_panel::plugin);
    app.add_systems(engine::Update, frame_systems()
                                        .in_set(ResultsSet::Update)
                                        .run_if(engine::in_state(AppState::InGame) &&
                                                engine::resource_exists<session::Match>()));
}

}  // namespace kestrova::client::results
