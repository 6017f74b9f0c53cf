#include "client/camera/systems.hpp"

#include "client/app/app_state.hpp"
#include "client/camera/background.hpp"
#include "client/camera/fades.hpp"
#include "client/camera/lighting.hpp"
#include "client/camera/follow.hpp"
#include "client/camera/view.hpp"
#include "client/session/match.hpp"
#include "engine/app/app.hpp"
#include "engine/render/render.hpp"

namespace kestrova::client::camera {

void add_frame_systems(engine::App& app) {
    app.add_systems(engine::First, engine::group(tick_fade_clock, clear_lights));
    app.on_enter(AppState::Menu, reset_view);
    app.on_enter(AppState::Campaign, reset_view);
    app.on_exit(AppState::InGame, reset_camera_effects);
    app.add_systems(engine::Update,
                    engine::chain(choose_spectate_target, fit_view_cells, follow_player)
                        .run_if(engine::in_state(AppState::InGame) && engine::resource_exists<session::Match>()));
    app.add_systems(engine::PostUpdate,
                    engine::chain(fit_canvas, place_world_camera, place_letterbox, apply_lighting)
                        .before(engine::render::TransformSystems::Propagate));
}

}  // namespace kestrova::client::camera
