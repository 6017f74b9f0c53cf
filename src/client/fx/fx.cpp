#include "client/fx/fx.hpp"

#include "client/fx/systems.hpp"
#include "client/records/app_state.hpp"
#include "client/render/render.hpp"
#include "client/session/session.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::fx {

void plugin(engine::App& app) {
    app.init_resource<LastFlames>();
    app.init_resource<CalloutTrack>();
    app.on_enter(AppState::InGame, star_pool());
    app.on_exit(AppState::InGame, effects_reset());
    // Each system sees what the one before spawned: the gimmick bursts count
    // the event bursts against the cap, the scorch fade sees new marks.
    app.add_systems(engine::Update,
                    effect_chain()
                        .run_if(engine::in_state(AppState::InGame) && engine::resource_exists<session::Match>())
                        .after(render::RenderSet::Draw));
    app.add_systems(engine::Update, particle_systems().after(render::RenderSet::Draw));
    app.add_systems(engine::Update, shake_systems().after(render::RenderSet::Draw));
}

}  // namespace kestrova::client::fx
