/*
 * Reads the effects level and the real-time clock from the world; settings may be absent and fall
 * back to Low, whereas the clock is required.
 */
#include "client/render/frame_inputs.hpp"

#include "client/settings/settings.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::render {

settings::EffectsLevel effects_level(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->effects : settings::EffectsLevel::Low;
}

float real_now(const engine::World& world) { return world.resource<engine::Time>().raw_elapsed.as_secs_f32(); }

}  // namespace kestrova::client::render
