/*
 * Registers the HUD's chain of systems to run in Update, after the camera's Follow set because
 * arrows and tags are placed from the camera's view, and only in game with a Match present.
 */
#include "client/hud/br_hud.hpp"

#include "client/camera/camera.hpp"
#include "client/hud/br_systems.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::br_hud {

void plugin(engine::App& app) {
    app.add_systems(engine::Update, br_hud_chain()
                                        .after(camera::CameraSet::Follow)
                                        .run_if(engine::in_state(AppState::InGame) &&
                                                engine::resource_exists<session::Match>()));
}

}  // namespace kestrova::client::br_hud
