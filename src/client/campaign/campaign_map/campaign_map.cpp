#include "client/campaign/campaign_map/campaign_map.hpp"

#include "engine/app/app.hpp"
#include "engine/app/world.hpp"
#include "engine/render/render.hpp"

namespace kestrova::client::campaign_map {

void plugin(engine::App& app) {
    engine::World& world = app.world();
    if (!world.has_resource<Thumbs>()) world.insert_resource(Thumbs{{}, engine::render::gpu_stores(world)});
}

}  // namespace kestrova::client::campaign_map
