/*
 * Puts the map's two resources into the world and registers its systems: one set runs on Update,
 * the other when the Campaign state is left. A MapScene or Thumbs that is already there is kept.
 */
#include "client/campaign/campaign_map/campaign_map.hpp"

#include "client/campaign/campaign_map/systems.hpp"
#include "client/records/app_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"
#include "engine/render/render.hpp"

namespace kestrova::client::campaign_map {

void plugin(engine::App& app) {
    engine::World& world = app.world();
    if (!world.has_resource<MapScene>()) world.insert_resource(MapScene{});
    if (!world.has_resource<Thumbs>()) world.insert_resource(Thumbs{{}, engine::render::gpu_stores(world)});
    app.add_systems(engine::Update, map_systems());
    app.on_exit(AppState::Campaign, leaving_systems());
}

}  // namespace kestrova::client::campaign_map
