// The boss's pool is drawn by the boss's look; this module keeps where the
// boss stood one step back, so the drawing blends from the track.

#include <array>
#include <cstdint>
#include <optional>

#include "client/render_campaign/render_campaign.hpp"
#include "client/render_campaign/systems.hpp"
#include "client/render_chefes/render_chefes.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::render_campaign {

namespace {

void draw_boss(engine::World& world) {
    const auto& track = world.resource<Track>();
    std::optional<std::array<std::int32_t, 2>> before;
    if (track.boss) before = std::array<std::int32_t, 2>{track.boss->x, track.boss->y};
    render_chefes::draw_boss_slots(world, before);
}

}  // namespace

engine::SystemConfigs boss_systems() { return draw_boss; }

}  // namespace kestrova::client::render_campaign
