// Stowaways riding the trolleys: an enemy that climbed into one is drawn
// here, seated in it, rather than as an enemy body.

#include <cmath>
#include <vector>

#include "client/render/writes.hpp"
#include "client/render_campaign/enemy_look.hpp"
#include "client/render_campaign/exit_look.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/render_campaign/snap.hpp"
#include "client/render_campaign/systems.hpp"
#include "client/session/session.hpp"
#include "core/game/enemy_state.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render_campaign {

namespace {

namespace er = engine::render;
using render::set_shown;

// Enemies hold their state as a raw byte, so the enum values are converted once here for the
// comparisons below.
constexpr std::uint8_t kRiding = static_cast<std::uint8_t>(core::EnemyState::Riding);
constexpr std::uint8_t kAboutToJump = static_cast<std::uint8_t>(core::EnemyState::JumpWarning);

// Gathers the riding enemies first, then lets slot k draw the k-th of them. The list holds indices
// into this frame's enemies, so it is rebuilt on every call; it is passed in only to reuse its
// storage.
void draw_riders(engine::World& world, std::vector<std::uint16_t>& riders) {
    const auto* level = core::mode_as<core::LevelState>(world.resource<session::Match>().game);
    if (!level) return;
    riders.clear();
    // Enemies are taken in level order, so with more riders than pool entities (four are spawned)
    // the later ones are not drawn.
    for (std::size_t i = 0; i < level->enemies.size(); ++i)
        if (level->enemies[i].state == kRiding || level->enemies[i].state == kAboutToJump)
            riders.push_back(static_cast<std::uint16_t>(i));
    const Track& track = world.resource<Track>();
    const auto* interp = world.get_resource<session::Interp>();
    const float blend = interp ? interp->alpha : 1.0f;
    world.query<const Rider, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const Rider& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (m.slot >= riders.size()) return set_shown(vis, false);
            const core::Enemy& e = level->enemies[riders[m.slot]];
            // The earlier position is looked up by enemy id, not index, so it still belongs to the
            // same enemy when the list shifts.
            const RiderLook look = rider_look(e, track.enemies.find(e.id), blend);
            render::set_sprite(sprite, look.sprite);
            render::move_to(tf, look.at[0], look.at[1], look.at[2]);
            set_shown(vis, true);
        });
}

}  // namespace

RiderLook rider_look(const core::Enemy& e, const TrackPos* before, float blend) {
    const Point p = smoothed_point(e, before, blend);
    const float ax = snap_quarter(p.x), ay = snap_quarter(p.y - 4);
    // Shakes by one unit on even ages as a warning before the jump.
    const float dx = e.state == kAboutToJump && e.age % 2 == 0 ? 1.0f : 0.0f;
    // Six pictures of five counts each: age 32 gives 6 % 6 = 0, the first again. Depth uses ay
    // without the 6-unit seat height, so sitting higher does not push the rider back.
    return {3217 + (e.age / 5) % 6, {ax + dx, ay + 6.0f, 10.002f - ay / 8192}};
}

// The vector lives in the lambda and so keeps its capacity from frame to frame.
engine::SystemConfigs rider_systems() {
    return [riders = std::vector<std::uint16_t>{}](engine::World& w) mutable { draw_riders(w, riders); };
}

}  // namespace kestrova::client::render_campaign
