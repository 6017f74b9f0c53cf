// The call for help over a downed partner: a bubble that bobs over the
// player's feet on the real-time clock, and now and then a rising bit, until
// the player is revived, dies or leaves the level.

#include <algorithm>
#include <cmath>

#include "client/assets/assets.hpp"
#include "client/render/frame_inputs.hpp"
#include "client/render/writes.hpp"
#include "client/render_campaign/bits.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/render_campaign/snap.hpp"
#include "client/render_campaign/sos_look.hpp"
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

// Slot k follows player k. last_step outlives the call and remembers the step that last sent up
// bits.
void draw_downed_sos(engine::World& world, engine::Commands& commands, std::uint32_t& last_step) {
    const core::Game& game = world.resource<session::Match>().game;
    if (!core::mode_as<core::LevelState>(game)) return;
    const float t = render::real_now(world);
    const float bob = sos_bob(t);
    const std::uint32_t frame = sos_sprite(t);
    // Decided once before the loop, so every downed player sends a bit in the same frame. The step
    // is marked as used even if nobody is down.
    const bool emit = sos_emits(render::effects_level(world), game.total_steps, last_step);
    if (emit) last_step = game.total_steps;
    const auto* interp = world.get_resource<session::Interp>();
    const auto& assets = world.resource<assets::GameAssets>();

    world.query<const DownedSos, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const DownedSos& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (m.slot >= game.players.size()) return set_shown(vis, false);
            const core::Player& p = game.players[m.slot];
            if (!p.alive || !p.downed()) return set_shown(vis, false);
            // Stays null without interpolation data or when the earlier list is shorter, as for a
            // player who has just joined; sos_foot then uses the current position.
            const session::Pos* before =
                interp && m.slot < interp->players_before.size() ? &interp->players_before[m.slot] : nullptr;
            const auto f = sos_foot(p.x, p.y, before, interp ? interp->alpha : 1.0f);
            render::move_to(tf, f[0], f[1] + bob, 22.0f);
            render::set_sprite(sprite, frame);
            set_shown(vis, true);
            // The bubble is already placed by now; only the bit depends on the emission test.
            if (!emit) return;
            const float d = sos_drift(m.slot, game.total_steps);
            BitSpawn b;
            b.sprite = 2652;
            // The bit starts off-centre on the side it will drift to, so d = -1 begins 4 units
            // left and moves left at 10 a second.
            b.at = {f[0] + 4 * d, f[1] + 22, 21.99f};
            b.bit.frames = Bit::Frames{2652, 3};
            b.bit.vel[0] = 10 * d, b.bit.vel[1] = 26;
            // Gravity is subtracted from the upward speed, so -12 makes the bit rise faster: from
            // 26 to about 32.6 units a second over its 0.55 seconds.
            b.bit.gravity = -12, b.bit.life = 0.55f, b.bit.alpha = 0.78f, b.bit.born = t;
            spawn_bit(commands, assets, b);
        });
}

}  // namespace

// Swings 2.5 units either way around 34, giving 31.5 to 36.5 in quarter-unit steps.
float sos_bob(float t) { return std::round(std::sin(4.5f * t) * 2.5f * 4) / 4 + 34; }

std::uint32_t sos_sprite(float t) {
    // Masking the low bit also works for a negative floor: -1 gives 1.
    return 2772 + static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(3 * t)) & 1);
}

// Several frames can draw the same step, and the comparison with last_step stops them from
// repeating the emission. With last_step starting at 0, step 0 sends nothing.
bool sos_emits(settings::EffectsLevel effects, std::uint32_t step, std::uint32_t last_step) {
    return effects != settings::EffectsLevel::Minimal && step != last_step && step % 18 == 0;
}

std::array<float, 2> sos_foot(std::int32_t x, std::int32_t y, const core::Position* before, float alpha) {
    float X = static_cast<float>(x) / 16, Y = -static_cast<float>(y) / 16;
    // Offsets up to 255 on both axes are blended; a whole cell or more counts as a jump and lands
    // at once. With alpha 0.25, x going from 160 to 176 gives 164 / 16 = 10.25.
    if (before && std::max(std::abs(x - before->x), std::abs(y - before->y)) <= 255) {
        X = (alpha * static_cast<float>(x) + (1 - alpha) * static_cast<float>(before->x)) / 16;
        Y = -(alpha * static_cast<float>(y) + (1 - alpha) * static_cast<float>(before->y)) / 16;
    }
    return {snap_quarter(X), snap_quarter(Y - 4)};
}

float sos_drift(std::uint64_t slot, std::uint32_t step) {
    // Cast to signed before subtracting, or a remainder of 0 would wrap instead of giving -1. Slot
    // 1 at step 36 gives (1 + 2) % 3 = 0, so -1; eighteen steps later it gives 0.
    return static_cast<float>(static_cast<std::int64_t>((slot + step / 18) % 3) - 1);
}

engine::SystemConfigs sos_systems() {
    return [last_step = std::uint32_t{0}](engine::World& w, engine::Commands& c) mutable {
        draw_downed_sos(w, c, last_step);
    };
}

}  // namespace kestrova::client::render_campaign
