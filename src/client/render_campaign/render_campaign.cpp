/*
 * Connects the campaign renderer to the app: its resources, its recording of past positions and
 * its drawing order. Before each fixed step of a local match the actors' positions are recorded,
 * and each rendered frame the drawing systems blend from them to the current step. Drawing needs
 * the match screen and a match, and runs after the camera has followed. Leaving the screen resets
 * the shared state.
 */
#include "client/render_campaign/render_campaign.hpp"

#include "client/audio/audio.hpp"
#include "client/camera/camera.hpp"
#include "client/records/app_state.hpp"
#include "client/render/render.hpp"
#include "client/render_campaign/systems.hpp"
#include "client/render_chefes/boss_look.hpp"
#include "client/session/session.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::render_campaign {

namespace {

// The pool system spawns only while built is false, so the flag must be cleared for the next stay
// to get its pools. Replacing the track keeps a new level from blending out of the old one's
// positions.
void reset_scene(engine::World& world) {
    world.resource_mut<Scene>()->built = false;
    world.insert_resource(Track{});
}

void track_positions(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (!match) return;
    capture_track(*world.resource_mut<Track>(), match->game);
}

// Remote matches are excluded because the online client records their positions itself, just
// before it replaces the state.
bool match_is_local(const engine::World& world) {
    const auto* m = world.get_resource<session::Match>();
    return m && session::is_local(*m);
}

std::uint8_t boss_cue_sound(core::BossKind kind, std::uint8_t cue) {
    return render_chefes::boss_look(kind).event_cue(cue).sound;
}

}  // namespace

void plugin(engine::App& app) {
    // An already inserted resource is kept, not overwritten.
    if (!app.world().has_resource<Scene>()) app.insert_resource(Scene{});
    if (!app.world().has_resource<Track>()) app.insert_resource(Track{});
    app.insert_resource(audio::BossCueSounds{boss_cue_sound});
    app.on_exit(AppState::InGame, reset_scene);
    app.add_systems(engine::FixedPreStep, engine::SystemConfigs(track_positions).run_if(engine::Condition(match_is_local)));
    // The pools spawned by the first entry are drawn in the same frame; the
    // entries of the level's other actors take their places as they land.
    app.add_systems(engine::Update,
                    engine::chain(pool_systems(), enemy_systems(), miner_systems(), sos_systems(), wave_mark_systems(),
                                  enemy_star_systems(), charge_trail_systems(), boss_systems(),
                                  warn_tile_systems(), ray_tile_systems(), grease_systems(),
                                  engine::chain(spider_shadow_systems(), foe_mark_systems(), rider_systems(),
                                                termite_crumb_systems()),
                                  falling_rock_systems(), revive_spot_systems(), exit_systems(), door_spark_systems(),
                                  event_effect_systems(), poof_systems(), bit_systems(), level_light_systems())
                        .run_if(engine::in_state(AppState::InGame) && engine::resource_exists<session::Match>())
                        .after(camera::CameraSet::Follow)
                        .in_set(render::RenderSet::Draw));
}

}  // namespace kestrova::client::render_campaign
