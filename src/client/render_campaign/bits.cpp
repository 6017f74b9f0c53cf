// Bits and puffs: spawned where something happens, moved, animated and
// faded on the real-time clock (so they play on while the match is
// paused), and despawned by themselves. The two enemy emitters leave an
// afterimage and dust behind a charging enemy and throw crumbs from the
// cell a termite eats; each tests only the step counter a frame finds.

#include "client/render_campaign/bits.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "client/assets/assets.hpp"
#include "client/records/app_state.hpp"
#include "client/render/frame_inputs.hpp"
#include "client/render/writes.hpp"
#include "client/render_campaign/enemy_sprite.hpp"
#include "client/render_campaign/snap.hpp"
#include "client/render_campaign/systems.hpp"
#include "client/session/session.hpp"
#include "client/sprites/sprites.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/enemy_state.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render_campaign {

namespace {

namespace er = engine::render;
using Scope = engine::StateScoped<AppState>;

void update_bits(engine::World& world, engine::Commands& commands) {
    const auto& time = world.resource<engine::Time>();
    const float t = time.raw_elapsed.as_secs_f32();
    // A long frame moves a bit by at most 50 ms of travel, so a hitch does not fling it away. Its
    // age below still uses the full clock, so it ends on time.
    const float dt = std::min(time.raw_delta.as_secs_f32(), 0.05f);
    world.query<Bit, sprites::Sprite, er::Transform>().each(
        [&](engine::Entity e, const engine::Mut<Bit>& bit, const engine::Mut<sprites::Sprite>& sprite,
            const engine::Mut<er::Transform>& tf) {
            const Bit& b = bit.get();
            const float p = (t - b.born) / b.life;
            // Written as a negation so that a NaN ends the bit too: a life of 0 on the frame of
            // birth gives 0 / 0.
            if (!(p < 1)) return void(commands.entity(e).despawn());
            if (dt > 0) {
                // World y grows upward, so positive gravity pulls down. A termite crumb starts at
                // 12 units a second with gravity 40 and stops rising after about 0.3 s of its 0.45
                // s.
                bit->vel[1] -= b.gravity * dt;
                tf->translation[0] += b.vel[0] * dt;
                tf->translation[1] += b.vel[1] * dt;
            }
            if (b.frames)
                render::set_sprite(sprite, static_cast<sprites::SpriteId>(b.frames->first + bit_frame(b.frames->count, p)));
            const float a = bit_opacity(b.alpha, p);
            // Only the alpha changes over the life; the rgb given at spawn stays.
            if (sprite.get().color.a != a) sprite->color.a = a;
        });
}

void update_poofs(engine::World& world, engine::Commands& commands) {
    const float t = render::real_now(world);
    world.query<const Poof, sprites::Sprite>().each(
        [&](engine::Entity e, const Poof& poof, const engine::Mut<sprites::Sprite>& sprite) {
            const float p = (t - poof.born) / kPoofLife;
            if (!(p < 1)) return void(commands.entity(e).despawn());
            render::set_sprite(sprite, poof_sprite(p));
        });
}

// The shared gate of the emitters: the step counter this frame finds, once,
// when the level has stepped since and effects are on.
struct StepGate {
    // Step counter at the last opening. It starts at 0, so nothing is emitted while the counter is
    // still 0.
    std::uint32_t last_step = 0;
    const core::LevelState* open(const core::Game& game, settings::EffectsLevel effects) {
        const auto* level = core::mode_as<core::LevelState>(game);
        // Several frames within one step, or a paused match, find the counter unchanged and emit
        // nothing more. A frame that covers several steps sees only the last one: going from 14 to
        // 16 skips the dust due at 15.
        if (!level || game.total_steps == last_step || effects == settings::EffectsLevel::Minimal) return nullptr;
        last_step = game.total_steps;
        return level;
    }
};

constexpr std::uint8_t kCharging = static_cast<std::uint8_t>(core::EnemyState::Charging);
constexpr std::uint8_t kEating = static_cast<std::uint8_t>(core::EnemyState::Eating);

void emit_charge_trails(engine::World& world, engine::Commands& commands, StepGate& gate) {
    const core::Game& game = world.resource<session::Match>().game;
    const auto* level = gate.open(game, render::effects_level(world));
    if (!level) return;
    const std::uint32_t s = game.total_steps;
    const auto& assets = world.resource<assets::GameAssets>();
    const float t = render::real_now(world);
    const std::span<const core::EnemyDef> defs = core::loaded_enemies(core::campaign_data());
    for (const core::Enemy& e : level->enemies) {
        if (e.state != kCharging) continue;
        // Enemy positions count 256 to a cell and a cell is 16 world units, hence the division by
        // 16; y flips because rows grow downward. The extra 4 matches the foot line enemy_look
        // draws the body on.
        const float fx = snap_quarter(static_cast<float>(e.x) / 16), fy = snap_quarter(-static_cast<float>(e.y) / 16 - 4);
        if (s % 3 == 0) {
            // A kind past the loaded table goes on with no definition and an empty id instead of
            // reading out of bounds.
            const core::EnemyDef* def = e.kind < defs.size() ? &defs[e.kind] : nullptr;
            const EnemyPicture pic = enemy_sprite(def ? std::string_view(def->id) : std::string_view{}, e, false, def);
            BitSpawn ghost;
            ghost.sprite = pic.sprite, ghost.mirror = pic.mirror, ghost.bottom = true;
            // Depth rises as y falls, so actors lower on the screen draw in front. The 0.001 puts
            // the ghost just behind a body standing at the same height.
            ghost.at = {fx, fy, 10 - fy / 8192 - 0.001f};
            const er::Color c = er::srgb(0.75f, 0.72f, 1.0f);
            ghost.rgb = {c.r, c.g, c.b};
            ghost.bit.life = 0.18f, ghost.bit.alpha = 0.5f, ghost.bit.born = t;
            spawn_bit(commands, assets, ghost);
        }
        if (s % 5 == 0) {
            BitSpawn dust;
            dust.sprite = 2652, dust.bottom = true;
            dust.at = {fx, fy + 1, 2.6f};
            // The three pictures share the life evenly, about 0.12 s each of the 0.35 s.
            dust.bit.frames = Bit::Frames{2652, 3};
            // Dust is thrown against the direction of the charge: running left sends it right at
            // 14, running down sends it up at 20. A sideways charge also lets it rise at 6.
            const float vx = e.dir == core::Dir::Left ? 14.0f : e.dir == core::Dir::Right ? -14.0f : 0.0f;
            const float vy = e.dir == core::Dir::Up ? -8.0f : e.dir == core::Dir::Down ? 20.0f : 6.0f;
            dust.bit.vel[0] = vx, dust.bit.vel[1] = vy;
            dust.bit.life = 0.35f, dust.bit.alpha = 0.9f, dust.bit.born = t;
            spawn_bit(commands, assets, dust);
        }
    }
}

// Rounds toward minus infinity, where plain division rounds toward zero: -1 and -256 both give -1,
// and -257 gives -2. Without this, positions just off the left or top edge would count as cell 0.
std::int32_t floor_cell(std::int32_t v) { return v >= 0 ? v / 256 : -((-v + 255) / 256); }

void emit_termite_crumbs(engine::World& world, engine::Commands& commands, StepGate& gate) {
    const core::Game& game = world.resource<session::Match>().game;
    const auto* level = gate.open(game, render::effects_level(world));
    if (!level) return;
    const std::uint32_t s = game.total_steps;
    const auto& assets = world.resource<assets::GameAssets>();
    const float t = render::real_now(world);
    for (const core::Enemy& e : level->enemies) {
        // The age is added so that termites of different ages need not throw on the same step: at
        // step 10 an age of 5 throws and an age of 7 does not.
        if (e.state != kEating || (e.age + s) % 5 != 0) continue;
        std::int32_t col = floor_cell(e.x), row = floor_cell(e.y);
        // Moves from the termite's own cell to the one it faces. The result may lie outside the
        // grid, which does no harm here because it becomes a drawing position and not a tile
        // lookup.
        switch (e.dir) {
            case core::Dir::Up: --row; break;
            case core::Dir::Down: ++row; break;
            case core::Dir::Left: --col; break;
            case core::Dir::Right: ++col; break;
        }
        BitSpawn crumb;
        crumb.sprite = 3085, crumb.bottom = true;
        // The middle of the cell, then 2 units lower: column 3, row 2 gives x 56 and y -42. The
        // fixed depth lies in front of bodies on the ground, near 10, and behind airborne ones at
        // 22.
        crumb.at = {16.0f * static_cast<float>(col) + 8, -(16.0f * static_cast<float>(row) + 8) - 2, 21.95f};
        crumb.bit.frames = Bit::Frames{3085, 3};
        // Sideways speed is -10, -5, 0, 5 or 10 by the age, so crumbs from different ages spread
        // out; an age of 7 gives 0.
        crumb.bit.vel[0] = 5.0f * (static_cast<float>(e.age % 5) - 2), crumb.bit.vel[1] = 12;
        crumb.bit.gravity = 40, crumb.bit.life = 0.45f, crumb.bit.alpha = 0.95f, crumb.bit.born = t;
        spawn_bit(commands, assets, crumb);
    }
}

}  // namespace

// Zero frames must return first, or count - 1 would wrap around. With 3 frames, p 0.5 gives
// floor(1.5) = 1, and p 1 would give 3 but is held at 2. A negative p counts as 0.
std::uint64_t bit_frame(std::uint64_t count, float p) {
    if (count == 0) return 0;
    const float f = std::floor(static_cast<float>(count) * std::max(p, 0.0f));
    return std::min(static_cast<std::uint64_t>(f), count - 1);
}

// Fades slowly at first and faster toward the end: alpha 0.5 is still 0.375 at p 0.5 and reaches 0
// at p 1.
float bit_opacity(float alpha, float p) { return (1 - p * p) * alpha; }

// Three equal parts of the life: p 0.4 gives floor(1.2) = 1, so 2461. The last picture holds from
// two thirds on.
std::uint32_t poof_sprite(float p) {
    return 2460 + std::min<std::uint32_t>(static_cast<std::uint32_t>(std::floor(3 * std::max(p, 0.0f))), 2);
}

// The caller must set the bit's born to the real-clock time and its life above 0, since
// update_bits measures the age from them.
void spawn_bit(engine::Commands& commands, const assets::GameAssets& assets, const BitSpawn& spawn) {
    sprites::Sprite s = sprites::world_sprite(assets, spawn.sprite);
    s.color = er::linear(spawn.rgb[0], spawn.rgb[1], spawn.rgb[2], spawn.bit.alpha);
    s.anchor = spawn.bottom ? er::Anchor::bottom_center() : er::Anchor::center();
    s.flip_x = spawn.mirror;
    commands.spawn(std::move(s), er::Transform::from_xyz(spawn.at[0], spawn.at[1], spawn.at[2]), Bit(spawn.bit),
                   Scope{AppState::InGame});
}

// The time passed as now must come from the clock update_poofs reads, or the puff would end at
// once or stay too long.
void spawn_poof(engine::Commands& commands, const assets::GameAssets& assets, float now, float x, float y) {
    sprites::Sprite s = sprites::world_sprite(assets, 2460);
    s.anchor = er::Anchor::bottom_center();
    commands.spawn(std::move(s), er::Transform::from_xyz(x, y, 10 - y / 8192 + 0.01f), Poof{now},
                   Scope{AppState::InGame});
}

// The gate lives in the system's own closure, so its counter lasts from frame to frame and one
// emitter's opening does not shut the other's.
engine::SystemConfigs charge_trail_systems() {
    return [gate = StepGate{}](engine::World& w, engine::Commands& c) mutable { emit_charge_trails(w, c, gate); };
}
engine::SystemConfigs termite_crumb_systems() {
    return [gate = StepGate{}](engine::World& w, engine::Commands& c) mutable { emit_termite_crumbs(w, c, gate); };
}
engine::SystemConfigs poof_systems() { return update_poofs; }
engine::SystemConfigs bit_systems() { return update_bits; }

}  // namespace kestrova::client::render_campaign
