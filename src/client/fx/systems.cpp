// The effects systems: each reads the match and the frame, hands the pure
// rules what they need and turns their answers into entities and writes.

#include "client/fx/systems.hpp"

#include <algorithm>
#include <cmath>

#include "client/assets/assets.hpp"
#include "client/camera/resources.hpp"
#include "client/fx/anim.hpp"
#include "client/fx/events.hpp"
#include "client/fx/flames.hpp"
#include "client/fx/fx.hpp"
#include "client/fx/particles.hpp"
#include "client/fx/trails.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/app/app.hpp"
#include "engine/render/color.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::fx {

namespace {

namespace er = engine::render;
using Scope = engine::StateScoped<AppState>;

// Seconds as float from the engine's raw clock. Scorch marks store `now` as their birth time and
// fade_scorch_marks subtracts that from a later `now`, so both sides must come from this same
// clock.
struct FrameClock {
    float now = 0;
    float dt = 0;
};
FrameClock frame_clock(const engine::World& world) {
    const auto& time = world.resource<engine::Time>();
    return {time.raw_elapsed.as_secs_f32(), time.raw_delta.as_secs_f32()};
}

// A world without settings counts as Low, so the callers need no check of their own.
settings::EffectsLevel effects_of(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->effects : settings::EffectsLevel::Low;
}

std::size_t live_particles(engine::World& world) { return world.query<const Particle>().count(); }

er::Color tint(const Rgba& c) { return er::linear(c[0], c[1], c[2], c[3]); }

// Shared last step of the five particle-making systems. The transform carries only the position:
// the size is applied by update_particles, while the colour starts at color_from so that the
// sprite is right before its first step. Each entity is scoped to InGame.
void spawn_particles(engine::World& world, engine::Commands& commands, const std::vector<ParticleSpawn>& spawns) {
    // An empty list returns before the asset lookup, so a quiet frame does not touch GameAssets.
    if (spawns.empty()) return;
    const auto& assets = world.resource<assets::GameAssets>();
    for (const ParticleSpawn& s : spawns) {
        sprites::Sprite sprite = sprites::world_sprite(assets, s.sprite);
        sprite.color = tint(s.particle.color_from);
        commands.spawn(std::move(sprite), er::Transform::from_xyz(s.at[0], s.at[1], s.at[2]), Particle(s.particle),
                       Scope{AppState::InGame});
    }
}

// Gathers what the event and gimmick rules read. `game` and `view` are borrowed pointers into
// world resources, so the result is meant for the running system only and must not be kept across
// frames.
FxInputs inputs_of(engine::World& world, const session::Match& match) {
    FxInputs in;
    in.game = &match.game;
    if (const auto* frame = world.get_resource<session::FrameEvents>()) in.events = frame->events;
    in.view = &world.resource<camera::View>();
    in.level = effects_of(world);
    const auto* s = world.get_resource<settings::Settings>();
    // Flashes need an explicit yes: without settings they stay off.
    in.flashes = s && s->flashes;
    const FrameClock clock = frame_clock(world);
    in.now = clock.now;
    in.dt = clock.dt;
    // Counted before the calling system spawns anything, so the rules see the particles that were
    // there at its start.
    in.live = live_particles(world);
    return in;
}

// Copies the current shake and punch out of the world so that the rules can work on plain values.
// write_kick brings back what they changed; a missing resource leaves the default in the copy.
CameraKick kick_of(const engine::World& world) {
    CameraKick kick;
    if (const auto* s = world.get_resource<camera::Shake>()) kick.shake = s->level;
    if (const auto* p = world.get_resource<camera::CameraPunch>()) kick.punch = p->amount;
    return kick;
}

// Writes a value back only if the rules flagged it and its resource exists. Frames without a kick
// therefore leave Shake and CameraPunch untouched, and the unflagged half of a kick is never
// overwritten with the copy.
void write_kick(engine::World& world, const CameraKick& kick) {
    if (kick.shake_changed && world.has_resource<camera::Shake>()) world.resource_mut<camera::Shake>()->level = kick.shake;
    if (kick.punch_changed && world.has_resource<camera::CameraPunch>())
        world.resource_mut<camera::CameraPunch>()->amount = kick.punch;
}

// Memory of spawn_event_effects: event_effects gets `value` by reference, so what it leaves there
// is its input on the next frame.
struct DeathFlash {
    float value = 0;
};

// Copies the kick and the callout track out, lets event_effects change the copies, then writes
// them back before spawning. The inputs are gathered first because `in` has to describe the world
// before this frame's effects.
void spawn_event_effects(engine::World& world, engine::Commands& commands) {
    const auto& match = world.resource<session::Match>();
    const FxInputs in = inputs_of(world, match);
    CameraKick kick = kick_of(world);
    CalloutTrack track = world.resource<CalloutTrack>();
    EventOutput out;
    event_effects(in, track, world.local<DeathFlash>().value, kick, out);
    write_kick(world, kick);
    // The track was edited as a copy, so a frame that leaves it equal does not count as a write to
    // the resource.
    world.set_resource_if_neq<CalloutTrack>(track);
    // Written on each run from a fresh EventOutput, not only when something flashes, so a flash
    // from an earlier frame does not linger in Lighting.
    if (world.has_resource<camera::Lighting>()) world.resource_mut<camera::Lighting>()->flash = out.flash;
    spawn_particles(world, commands, out.particles);
    if (out.callouts.empty()) return;
    const auto& assets = world.resource<assets::GameAssets>();
    for (const CalloutSpawn& c : out.callouts) {
        // Only a starting look: animate_callouts replaces position, scale, rotation and alpha as
        // the callout ages from 0 to its life of 0.68 seconds.
        er::Transform tf = er::Transform::from_xyz(c.pos[0], c.pos[1], kCalloutZ);
        tf.rotation = c.tilt;
        tf.scale[0] = tf.scale[1] = tf.scale[2] = 0.2f;
        commands.spawn(sprites::world_sprite(assets, c.sprite), tf, Callout{c.pos, c.tilt, 0, 0.68f},
                       Scope{AppState::InGame});
    }
}

// Runs after spawn_event_effects in the chain and reads the kick anew, so gimmick_effects starts
// from the shake and punch the events have just written.
void spawn_gimmick_effects(engine::World& world, engine::Commands& commands) {
    const auto& match = world.resource<session::Match>();
    const FxInputs in = inputs_of(world, match);
    CameraKick kick = kick_of(world);
    std::vector<ParticleSpawn> out;
    gimmick_effects(in, kick, out);
    write_kick(world, kick);
    spawn_particles(world, commands, out);
}

void spawn_flame_effects(engine::World& world, engine::Commands& commands) {
    const auto& match = world.resource<session::Match>();
    std::vector<ParticleSpawn> particles;
    std::vector<ScorchSpawn> marks;
    const std::size_t live = live_particles(world);
    {
        // The inner block ends the mutable hold on LastFlames before anything is spawned.
        // flame_effects updates the remembered flames on every run, and bypassing change detection
        // keeps that bookkeeping from marking the resource as changed.
        auto last = world.resource_mut<LastFlames>();
        flame_effects(match.game, world.resource<camera::View>(), effects_of(world), live,
                      last.bypass_change_detection(), particles, marks);
    }
    spawn_particles(world, commands, particles);
    if (marks.empty()) return;
    const auto& assets = world.resource<assets::GameAssets>();
    const float now = frame_clock(world).now;
    for (const ScorchSpawn& m : marks) {
        sprites::Sprite sprite = sprites::world_sprite(assets, m.sprite);
        sprite.color = er::linear(1, 1, 1, 0.75f);
        sprite.flip_x = m.flip_x;
        // Stores the birth time rather than an age, so fade_scorch_marks can work out the alpha
        // without writing to the mark.
        commands.spawn(std::move(sprite), er::Transform::from_xyz(m.x, m.y, 1.5f), Scorch{now}, Scope{AppState::InGame});
    }
}

struct TrailStep {
    std::uint32_t last = 0;
};
// A type of its own beside TrailStep: with one shared counter, the trail system would mark the
// step as handled and the ambience would find nothing new in the same frame.
struct AmbienceStep {
    std::uint32_t last = 0;
};

void spawn_player_trails(engine::World& world, engine::Commands& commands) {
    const auto& match = world.resource<session::Match>();
    std::vector<ParticleSpawn> out;
    player_trails(match.game, world.resource<camera::View>(), effects_of(world), live_particles(world),
                  world.local<TrailStep>().last, out);
    spawn_particles(world, commands, out);
}

void spawn_gimmick_ambience(engine::World& world, engine::Commands& commands) {
    const auto& match = world.resource<session::Match>();
    std::vector<ParticleSpawn> out;
    gimmick_ambience(match.game, world.resource<camera::View>(), effects_of(world), live_particles(world),
                     world.local<AmbienceStep>().last, out);
    spawn_particles(world, commands, out);
}

// Makes 32 slots with 3 stars each, 96 hidden entities, once. A stun then only moves and shows
// existing stars instead of spawning them; a player at index 32 or above would have none.
void spawn_stun_stars(engine::World& world, engine::Commands& commands) {
    const auto& assets = world.resource<assets::GameAssets>();
    for (std::uint64_t p = 0; p < 32; ++p)
        for (std::uint64_t i = 0; i < 3; ++i)
            commands.spawn(sprites::world_sprite(assets, 124), er::Transform::from_xyz(0, 0, 25.8f),
                           er::Visibility::Hidden, StunStar{p, i}, Scope{AppState::InGame});
}

void orbit_stun_stars(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (!match) return;
    const float t = frame_clock(world).now;
    const auto& players = match->game.players;
    world.query<const StunStar, er::Transform, er::Visibility>().each(
        [&](const StunStar& star, const engine::Mut<er::Transform>& tf, const engine::Mut<er::Visibility>& vis) {
            // The bounds test comes first because the pool is larger than most player lists: with
            // 4 players, the stars of slots 4 to 31 fall through to Hidden without indexing.
            if (star.slot < players.size() && players[star.slot].alive && players[star.slot].stun_timer != 0) {
                const core::Player& p = players[star.slot];
                const auto at = star_place(star.index, t, p.x, p.y);
                er::Transform next = tf.get();
                next.translation[0] = at[0];
                next.translation[1] = at[1];
                next.translation[2] = at[2];
                // Compared as a whole before writing, so a star that has not moved is not marked
                // as changed.
                tf.set_if_neq(next);
                vis.set_if_neq(er::Visibility::Inherited);
            } else {
                vis.set_if_neq(er::Visibility::Hidden);
            }
        });
}

// Marks vanish in two ways through the same empty alpha: scorch_alpha gives none for their age, or
// a countdown is running, which clears the floor for the round to come.
void fade_scorch_marks(engine::World& world, engine::Commands& commands) {
    const auto& match = world.resource<session::Match>();
    const bool countdown = match.game.phase.kind == core::PhaseKind::Countdown;
    const float now = frame_clock(world).now;
    world.query<const Scorch, sprites::Sprite>().each(
        [&](engine::Entity e, const Scorch& mark, const engine::Mut<sprites::Sprite>& sprite) {
            const auto alpha = countdown ? std::nullopt : scorch_alpha(now - mark.born);
            if (!alpha) return commands.despawn(e);
            const er::Color c = er::linear(1, 1, 1, *alpha);
            // Reads through get() and writes only on a difference, so marks whose alpha holds
            // steady do not count as changed sprites.
            if (!(sprite.get().color == c)) sprite->color = c;
        });
}

void animate_callouts(engine::World& world, engine::Commands& commands) {
    // A long frame ages callouts by 0.05 seconds at most. With a life of 0.68 that takes at least
    // 14 updates, so a stall cannot swallow a callout whole.
    const float dt = std::min(frame_clock(world).dt, 0.05f);
    world.query<Callout, sprites::Sprite, er::Transform>().each(
        [&](engine::Entity e, const engine::Mut<Callout>& c, const engine::Mut<sprites::Sprite>& sprite,
            const engine::Mut<er::Transform>& tf) {
            c->age += dt;
            // Expired callouts leave before the look is computed, so the ratio handed to
            // callout_look stays below 1.
            if (c.get().age >= c.get().life) return commands.despawn(e);
            const CalloutLook look = callout_look(c.get().age / c.get().life, c.get().pos, c.get().tilt);
            sprite->color = er::linear(1, 1, 1, look.alpha);
            auto& t = *tf;
            t.translation[0] = look.x;
            t.translation[1] = look.y;
            t.translation[2] = look.z;
            t.scale[0] = t.scale[1] = t.scale[2] = look.scale;
            t.rotation = look.rotation;
        });
}

// Advances each particle through step_particle and copies the resulting look into sprite and
// transform, field by field and only where it differs. The match may be missing, since particles
// also move outside one; that counts as not paused.
void update_particles(engine::World& world, engine::Commands& commands) {
    const auto* match = world.get_resource<session::Match>();
    const float dt = particle_dt(frame_clock(world).dt, match && match->game.paused);
    ParticleLook look;
    world.query<Particle, sprites::Sprite, er::Transform>().each(
        [&](engine::Entity e, const engine::Mut<Particle>& particle, const engine::Mut<sprites::Sprite>& sprite,
            const engine::Mut<er::Transform>& tf) {
            if (!step_particle(*particle, dt, look)) return commands.despawn(e);
            const er::Transform& t = tf.get();
            // Only x and y follow the motion. The z given at spawn stays, so a particle keeps its
            // drawing layer for life.
            if (t.translation[0] != look.at[0] || t.translation[1] != look.at[1]) {
                tf->translation[0] = look.at[0];
                tf->translation[1] = look.at[1];
            }
            // Size changes of up to 0.001 are skipped to save writes. Testing x alone is enough
            // because x and y are set together.
            if (std::abs(t.scale[0] - look.size) > 0.001f) {
                tf->scale[0] = tf->scale[1] = look.size;
                tf->scale[2] = 1;
            }
            const er::Color c = tint(look.color);
            if (!(sprite.get().color == c)) sprite->color = c;
            // An animated particle changes its picture here. The new sprite is built on a copy and
            // compared, so an unchanged frame costs no write.
            if (look.sprite) {
                sprites::Sprite next = sprite.get();
                sprites::set_world_sprite(next, *look.sprite);
                if (!(next == sprite.get())) *sprite = std::move(next);
            }
        });
}

// Sets only `strength`, the part that follows the player's settings; `level` belongs to the kick
// functions. Comparing first keeps an unchanged setting from touching Shake on each run.
void sync_shake_scale(engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    const auto* shake = world.get_resource<camera::Shake>();
    if (!s || !shake) return;
    const float m = shake_scale(s->effects, s->shake);
    if (!(shake->strength == m)) world.resource_mut<camera::Shake>()->strength = m;
}

// Clears the remembered flames and callout track so that the next match is not compared with the
// last one. Does nothing unless both resources exist.
void reset_effects(engine::World& world) {
    if (!world.has_resource<LastFlames>() || !world.has_resource<CalloutTrack>()) return;
    world.resource_mut<LastFlames>()->cells.clear();
    world.set_resource_if_neq<CalloutTrack>(CalloutTrack{});
}

}  // namespace

// The order matters: event effects write the kick that the gimmick effects build on, and the
// systems that move or fade effects come after those that spawn them.
engine::SystemConfigs effect_chain() {
    return engine::chain(spawn_event_effects, spawn_gimmick_effects, spawn_flame_effects, spawn_player_trails,
                         spawn_gimmick_ambience, orbit_stun_stars, fade_scorch_marks, animate_callouts);
}
engine::SystemConfigs particle_systems() { return engine::SystemConfigs(update_particles); }
engine::SystemConfigs shake_systems() { return engine::SystemConfigs(sync_shake_scale); }
engine::SystemConfigs star_pool() { return spawn_stun_stars; }
engine::SystemConfigs effects_reset() { return reset_effects; }

}  // namespace kestrova::client::fx
