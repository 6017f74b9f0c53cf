#include "client/pause/pause.hpp"

#include "client/pause/systems.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"

namespace kestrova::client::pause {

namespace {

// A pause press while the options page is open is the overlay's own: it
// closes that page, and the match stays paused.
bool options_page_closed(const engine::World& world) {
    const auto* state = world.get_resource<PauseState>();
    return !state || !state->settings_open;
}

}  // namespace

void plugin(engine::App& app) {
    app.init_resource<PauseState>();
    app.configure_set(engine::Update, engine::SetConfig(session::SessionSet::PauseKeys)
                                          .run_if(engine::Condition(options_page_closed)));
    app.add_systems(engine::Update, frame_systems()
                                        .in_set(PauseSet::Update)
                                        .after(session::SessionSet::PauseKeys)
                                        .run_if(engine::in_state(AppState::InGame) &&
                                                engine::resource_exists<session::Match>()));
}

}  // namespace kestrova::client::pause
