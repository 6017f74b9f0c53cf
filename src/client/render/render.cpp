#include "client/render/render.hpp"

#include "client/camera/camera.hpp"
#include "client/looks.hpp"
#include "client/records/app_state.hpp"
#include "client/render/player_moods.hpp"
#include "client/render/render_maps.hpp"
#include "client/render/systems.hpp"
#include "client/session/session.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::render {

namespace {

// The scenery regions follow the match before anything is drawn from them.
void refresh_br_regions(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    auto regions = world.resource_mut<br_scenery::BrRegions>();
    br_scenery::BrRegions& r = regions.bypass_change_detection();
    const std::uint32_t width = r.width;
    const std::uint8_t theme = r.theme;
    const std::vector<core::CellRect> rooms = r.rooms;
    const std::vector<core::CellRect> zones = r.zones;
    build_br_regions(r, game);
    // Readers react to a rebuild only, not to every frame's cache hit.
    if (r.width != width || r.theme != theme || r.rooms != rooms || r.zones != zones) (void)*regions;
}

// Puts the per-match resources back to their starting values.
void reset_render_state(engine::World& world) {
    world.insert_resource(BombSprites{});
    world.insert_resource(CellAnims{});
    world.insert_resource(PlayerMoods{});
}

}  // namespace

void plugin(engine::App& app) {
    app.add_plugin(render_maps::plugin);
    if (!app.world().has_resource<BombSprites>()) app.insert_resource(BombSprites{});
    if (!app.world().has_resource<CellAnims>()) app.insert_resource(CellAnims{});
    if (!app.world().has_resource<br_scenery::BrRegions>()) app.insert_resource(br_scenery::BrRegions{});
    if (!app.world().has_resource<PlayerMoods>()) app.insert_resource(PlayerMoods{});

    pool_plugin(app);
    // A new match shows its looks from its first frame: everything drawn,
    // by this module or another, waits for the frame's looks.
    app.configure_set(engine::Update, engine::SetConfig(RenderSet::Draw).after(looks::LooksSet::Update));
    app.on_exit(AppState::InGame, reset_render_state);
    // Each system may read what the earlier ones placed this frame: the cell
    // pass sees the drops just launched, the lights the figures and bombs.
    app.add_systems(
        engine::Update,
        engine::chain(refresh_br_regions, mood_systems(), drop_systems(), cell_systems(),
                      ground_overlay_systems(), bomb_systems(), figure_systems(), mark_systems(),
                      dust_systems(), light_systems())
            .run_if(engine::in_state(AppState::InGame) && engine::resource_exists<session::Match>())
            .after(camera::CameraSet::Follow)
            .in_set(RenderSet::Draw));
}

}  // namespace kestrova::client::render
