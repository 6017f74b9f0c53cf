// The stranded miners of a rescue level on screen: each pooled body and
// shadow shows the miner at its slot of the level's list, a bubble bobs
// over every trapped one and two stars circle a stunned follower.

#include "client/render/frame_inputs.hpp"
#include "client/render/writes.hpp"
#include "client/render_campaign/miner_look.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/render_campaign/systems.hpp"
#include "client/session/session.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render_campaign {

namespace {

namespace er = engine::render;
using render::set_shown;

// Makes one pass per pool: bodies, shadows, stars, bubbles. Each entity finds its miner through
// its slot and either hides itself or sets its place before it is shown, so a reused entity never
// appears with the values of an earlier miner.
void draw_miners(engine::World& world) {
    const auto* level = core::mode_as<core::LevelState>(world.resource<session::Match>().game);
    if (!level) return;
    const Track& track = world.resource<Track>();
    const auto* interp = world.get_resource<session::Interp>();
    // Without interpolation data the blend is 1, which draws the current step's position exactly.
    const float blend = interp ? interp->alpha : 1.0f;
    const settings::EffectsLevel effects = render::effects_level(world);
    const float t = render::real_now(world);
    const auto& miners = level->miners;
    // Bodies and shadows each compute the look again from the same inputs, so they agree on
    // position and on when to vanish. The slot must be checked against the list first, as the
    // lambda indexes it directly.
    const auto look = [&](std::uint64_t slot) { return miner_look(miners[slot], slot, track, blend, effects); };

    world.query<const MinerBody, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const MinerBody& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (m.slot >= miners.size()) return set_shown(vis, false);
            const MinerLook l = look(m.slot);
            // A saved miner stays in the list after its farewell; from a count of 50 its look is
            // not shown, and body and shadow go together.
            if (!l.shown) return set_shown(vis, false);
            render::set_sprite(sprite, l.sprite);
            render::set_flip(sprite, l.mirror);
            render::set_placement(tf, {l.at[0], l.at[1], l.at[2], l.rotation, l.scale_x, l.scale_y});
            set_shown(vis, true);
        });
    world.query<const MinerShade, er::Transform, er::Visibility>().each(
        [&](const MinerShade& m, const engine::Mut<er::Transform>& tf, const engine::Mut<er::Visibility>& vis) {
            if (m.slot >= miners.size()) return set_shown(vis, false);
            const MinerLook l = look(m.slot);
            if (!l.shown) return set_shown(vis, false);
            // Only the position is written, so the shadow does not take on the body's rotation or
            // stretch.
            render::move_to(tf, l.shade_at[0], l.shade_at[1], l.shade_at[2]);
            set_shown(vis, true);
        });
    // Picked once outside the loop, so the stars of all stunned miners change picture together.
    const std::uint32_t star = miner_star_sprite(t);
    world.query<const MinerStar, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const MinerStar& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (m.slot >= miners.size()) return set_shown(vis, false);
            const core::StrandedMiner& s = miners[m.slot];
            // State 1 is a follower. A trapped or saved miner gets no stars even if its stun is
            // above zero.
            if (s.state != 1 || s.stun == 0) return set_shown(vis, false);
            // Circles the plain anchor rather than the body's position, so the stars do not shake
            // with the stun shiver.
            const auto at = miner_star_at(miner_anchor(track, blend, m.slot, s.x, s.y), m.star, t);
            render::set_sprite(sprite, star);
            render::move_to(tf, at[0], at[1], at[2]);
            set_shown(vis, true);
        });
    const float bob = bubble_bob(t);
    const std::uint32_t bubble = bubble_sprite(t);
    world.query<const MinerBubble, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const MinerBubble& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            // The size test must come first, because the state is read from the same slot. State 0
            // is trapped, so the bubble disappears as soon as the miner starts to follow.
            if (m.slot >= miners.size() || miners[m.slot].state != 0) return set_shown(vis, false);
            const core::StrandedMiner& s = miners[m.slot];
            const auto a = miner_anchor(track, blend, m.slot, s.x, s.y);
            render::set_sprite(sprite, bubble);
            // Sits 28 units above the anchor, at a depth just over the stars' 21.99.
            render::move_to(tf, a[0], a[1] + 28 + bob, 22.0f);
            set_shown(vis, true);
        });
}

}  // namespace

engine::SystemConfigs miner_systems() { return draw_miners; }

}  // namespace kestrova::client::render_campaign
