#include "client/render/render_maps.hpp"

#include "client/camera/camera.hpp"
#include "client/records/app_state.hpp"
#include "client/render/render.hpp"
#include "client/render/render_maps_systems.hpp"
#include "client/session/session.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::render_maps {

void plugin(engine::App& app) {
    app.init_resource<MapScene>();
    app.init_resource<TrolleyTrack>();
    app.on_exit(AppState::InGame, scene_reset());
    app.add_systems(engine::FixedPreStep, track_systems().run_if(engine::resource_exists<session::Match>()));
    // Each piece's system sees the pieces the first one spawned this frame;
    // the lights come last so they read the carts' facing of this frame.
    app.add_systems(engine::Update,
                    scenery_chain()
                        .run_if(engine::in_state(AppState::InGame) && engine::resource_exists<session::Match>())
                        .after(camera::CameraSet::Follow)
                        .in_set(render::RenderSet::Draw));
}

}  // namespace kestrova::client::render_maps
