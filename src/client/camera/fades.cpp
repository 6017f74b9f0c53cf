/*
 * Keeps Fade's clock at the engine's real time, which fade_amount compares with the fade's start,
 * and puts the lighting, the shake level and the punch back to rest.
 */
#include "client/camera/fades.hpp"

#include "client/camera/resources.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::camera {

void tick_fade_clock(engine::World& world) {
    // Real time: a fade keeps running while the match is paused.
    const float now = world.resource<engine::Time>().raw_elapsed.as_secs_f32();
    world.init_resource<Fade>();
    if (world.resource<Fade>().now != now) world.resource_mut<Fade>()->now = now;
}

void reset_camera_effects(engine::World& world) {
    world.set_resource_if_neq<Lighting>(Lighting{});
    // Without a Shake there is nothing to clear; otherwise only its level is touched.
    if (const auto* shake = world.get_resource<Shake>(); shake && shake->level != 0)
        world.resource_mut<Shake>()->level = 0;
    world.set_resource_if_neq<CameraPunch>(CameraPunch{});
}

}  // namespace kestrova::client::camera
