#include "client/pause/pause.hpp"

#include "client/pause/systems.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"

namespace kestrova::client::pause {

void plugin(engine::App& app) {
    app.init_resource<PauseState>();
    app.add_systems(engine::Update, frame_systems()
                                        .in_set(PauseSet::Update)
                                        .after(session::SessionSet::PauseKeys)
                                        .run_if(engine::in_state(AppState::InGame) &&
                                                engine::resource_exists<session::Match>()));
}

}  // namespace kestrova::client::pause
