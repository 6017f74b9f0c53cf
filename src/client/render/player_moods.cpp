/*
 * Keeps the per-slot memory in PlayerMoods up to date and spawns dust where feet land. Each frame
 * the system hands the match, its events and the interpolation data to update_moods, which stamps
 * event times first and then advances velocity, walk cycle and face for each player. The footfalls
 * it returns become dust particles if the effects level allows. The stamps and walk phase stored
 * here are what player_pose and player_frame read, so this has to run before them for a pose to
 * match the current frame. The arrays hold kMoodSlots entries, so a slot number is checked against
 * that before it is used as an index.
 */
#include "client/render/player_moods.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "client/assets/assets.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/records/particle.hpp"
#include "client/render/frame_inputs.hpp"
#include "client/render/player_pose.hpp"
#include "client/render/systems.hpp"
#include "client/render/writes.hpp"
#include "core/game/gold_rush.hpp"

namespace kestrova::client::render {

namespace {

constexpr float kGrin = 0.7f;

// Taking the later deadline keeps a short grin from cutting a long one: with 11.5 stored, a kick
// at 10.2 offers 10.9 and 11.5 stays.
void grin(PlayerMoods& m, std::size_t s, float until) { m.grin_until[s] = std::max(m.grin_until[s], until); }

// Events that carry just a cell are matched to a slot through the bombs and players in game as
// they stand now, not as they stood when the event was raised.
void apply_event(PlayerMoods& m, const core::Game& game, const core::GameEvent& e, float now) {
    namespace ev = core::ev;
    std::visit(
        [&](const auto& v) {
            using E = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<E, ev::BombPlaced>) {
                // The first bomb found in the cell settles the owner, and the search ends there
                // even if that owner has no mood slot.
                for (const core::Bomb& b : game.bombs) {
                    if (core::cell_of(b.x) != v.x || core::cell_of(b.y) != v.y) continue;
                    if (b.owner < kMoodSlots) {
                        m.placed_at[b.owner] = now;
                        if (b.remote) grin(m, b.owner, now + kGrin);
                    }
                    break;
                }
            } else if constexpr (std::is_same_v<E, ev::BombKicked>) {
                // The kick goes to the lowest living slot in the cell or directly beside it. For a
                // kick at (5,5), a player at (5,6) has d = 1 and counts, while one at (6,6) has d
                // = 2 and does not.
                for (std::size_t s = 0; s < game.players.size() && s < kMoodSlots; ++s) {
                    const core::Player& p = game.players[s];
                    if (!p.alive) continue;
                    const std::int32_t d = std::abs(core::cell_of(p.x) - v.x) + std::abs(core::cell_of(p.y) - v.y);
                    if (d >= 2) continue;
                    m.kicked_at[s] = now;
                    grin(m, s, now + kGrin);
                    break;
                }
            } else if constexpr (std::is_same_v<E, ev::BombThrown>) {
                // This leaves the visitor for one event; update_moods still goes on to the next.
                if (v.player >= kMoodSlots) return;
                m.thrown_at[v.player] = now;
                grin(m, v.player, now + kGrin);
            } else if constexpr (std::is_same_v<E, ev::HelmetBroken>) {
                if (v.player >= kMoodSlots) return;
                m.helmet_at[v.player] = now;
                m.hurt_until[v.player] = std::max(m.hurt_until[v.player], now + 1.5f);
            } else if constexpr (std::is_same_v<E, ev::PlayerDied>) {
                const auto k = v.cause.kind;
                // The owner of the flame or collapse grins at another player's death, but not at
                // their own.
                if (k != core::DeathCauseKind::Flame && k != core::DeathCauseKind::Collapse) return;
                if (v.cause.owner >= kMoodSlots || v.cause.owner == v.player) return;
                grin(m, v.cause.owner, now + 1.5f);
            } else if constexpr (std::is_same_v<E, ev::PlayerRevived>) {
                if (v.player >= kMoodSlots) return;
                m.revived_at[v.player] = now;
                // Minus infinity ends a hurt spell at once, because now < hurt_until can no longer
                // hold.
                m.hurt_until[v.player] = kMoodNever;
            }
        },
        e);
}

// Compares cell coordinates alone: (3,4) and (3,6) are near, (3,7) is too far, and a diagonal
// neighbour does not count.
bool near_line(std::int32_t pc, std::int32_t pr, std::int32_t bc, std::int32_t br) {
    return (pc == bc && std::abs(pr - br) <= 2) || (pr == br && std::abs(pc - bc) <= 2);
}

// The order of the tests is the priority. A stunned player whose helmet just broke looks dazed
// rather than hurt, and danger wipes off a grin. The deadlines read here must already include this
// frame's events.
Face face_of(const core::Game& game, const PlayerMoods& m, std::size_t s, const core::Player& p, float now) {
    const auto w = shown_winner(game);
    if (level_outcome(game) == core::kLevelCleared || (w && *w == s)) return Face::Cheer;
    if (p.downed()) return Face::Hurt;
    if (p.stun_timer != 0 || p.curse.has_value()) return Face::Dazed;
    if (now < m.hurt_until[s]) return Face::Hurt;
    if (in_danger(game, p)) return Face::Scared;
    if (std::holds_alternative<core::body::Launched>(p.body)) return Face::Scared;
    if (now < m.grin_until[s]) return Face::Grin;
    return Face::Neutral;
}

}  // namespace

bool figure_present(const core::Player& p) {
    if (p.x == kUnknownX) return false;
    if (const auto* r = std::get_if<core::body::Riding>(&p.body)) return r->closing != 0;
    return true;
}

bool in_danger(const core::Game& game, const core::Player& p) {
    const std::int32_t pc = core::cell_of(p.x), pr = core::cell_of(p.y);
    for (const core::Bomb& b : game.bombs)
        if (!b.remote && b.fuse <= 48 && near_line(pc, pr, core::cell_of(b.x), core::cell_of(b.y))) return true;
    // A cave-in spot threatens its own cell alone, unlike a bomb, which is feared from two cells
    // away along a line.
    if (game.mode == core::Mode::GoldRush)
        if (const auto* g = core::mode_as<core::GoldRushState>(game))
            for (const core::GridCell& c : g->spots)
                if (c.col == pc && c.row == pr) return true;
    return false;
}

Footfalls update_moods(PlayerMoods& m, const core::Game& game, std::span<const core::GameEvent> events,
                       const session::Interp& interp, float now, float dt) {
    for (const core::GameEvent& e : events) apply_event(m, game, e, now);
    Footfalls out;
    // The cap keeps a long frame from jumping the walk cycle: at the top rate of 19 the phase
    // moves at most 0.95, well short of the 4 between footfalls, so none is skipped.
    const float step = std::min(dt, 0.05f);
    // An exponential blend makes the easing independent of frame rate. At 60 frames a second k is
    // about 0.23.
    const float k = 1 - std::exp(-16.0f * step);
    for (std::size_t s = 0; s < game.players.size() && s < kMoodSlots; ++s) {
        const core::Player& p = game.players[s];
        // The target stays zero for a player who is dead, still or has just jumped too far for
        // previous_near, so the velocity eases out instead of spiking. A move of 16 units gives
        // 60, and y changes sign to match figure_point.
        std::array<float, 2> target{0, 0};
        if (p.alive && p.moved)
            if (const auto b = previous_near(interp, s, {p.x, p.y}))
                target = {static_cast<float>(p.x - b->x) / 16.0f * 60.0f,
                          static_cast<float>(b->y - p.y) / 16.0f * 60.0f};
        for (int i = 0; i < 2; ++i) m.velocity[s][i] = m.velocity[s][i] * (1 - k) + target[i] * k;
        // Clearing was_moving makes the next step after a revival start a fresh walk. No stop time
        // is stamped, so death does not trigger the stopping squash.
        if (!p.alive) {
            m.was_moving[s] = 0;
            m.face[s] = static_cast<std::uint8_t>(Face::Hurt);
            continue;
        }
        const auto facing = static_cast<std::uint8_t>(p.facing);
        constexpr auto kLeft = static_cast<std::uint8_t>(core::Dir::Left);
        constexpr auto kRight = static_cast<std::uint8_t>(core::Dir::Right);
        // Must run before last_facing is overwritten. A direct flip between left and right counts;
        // going left, up, then right does not.
        if ((m.last_facing[s] == kRight && facing == kLeft) || (m.last_facing[s] == kLeft && facing == kRight))
            m.turned_at[s] = now;
        m.last_facing[s] = facing;
        if (p.moved) {
            bool fall = false;
            // Phase 0 belongs to foot 0, so starting with foot_down at 1 makes the first free step
            // switch feet. If the player is held at the start, that switch waits and the footfall
            // comes when they are released.
            if (m.was_moving[s] == 0) {
                m.walk_started_at[s] = now;
                m.walk_phase[s] = 0;
                m.foot_down[s] = 1;
                fall = true;
            }
            m.was_moving[s] = 1;
            const bool held = p.downed() || p.stun_timer != 0 || std::holds_alternative<core::body::Launched>(p.body);
            if (!held) {
                const float speed = std::hypot(m.velocity[s][0], m.velocity[s][1]);
                // The cadence follows the eased speed: at 60 it is 14.5 phase units a second, so
                // the cycle of 8 takes about 0.55 s. The clamp keeps very slow and very fast
                // walkers within a believable stride.
                float ph = m.walk_phase[s] + step * std::clamp(0.095f * speed + 8.8f, 10.5f, 19.0f);
                ph = std::fmod(ph, 8.0f);
                // fmod keeps the sign of its argument, so this brings a negative phase back into 0
                // to 8. The half from 4 up belongs to the other foot, which gives two footfalls a
                // cycle.
                if (ph < 0) ph += 8.0f;
                m.walk_phase[s] = ph;
                const std::uint8_t f = ph >= 4.0f ? 1 : 0;
                if (f != m.foot_down[s]) {
                    m.foot_down[s] = f;
                    fall = true;
                }
            } else {
                fall = false;
            }
            // Each slot adds at most one entry, so count cannot outgrow the array.
            if (fall) out.slots[out.count++] = static_cast<std::uint8_t>(s);
        } else {
            // Stamped on the first still frame only, so the stopping squash in player_pose plays
            // once.
            if (m.was_moving[s] == 1) m.walk_stopped_at[s] = now;
            m.was_moving[s] = 0;
        }
        m.face[s] = static_cast<std::uint8_t>(face_of(game, m, s, p, now));
    }
    return out;
}

// The scatter is computed from t and slot, so the same step and slot give the same puff and no
// random state is kept.
DustPuff dust_puff(std::uint32_t t, std::uint32_t slot, float x, float y, int side) {
    // The final | 1u keeps the state nonzero; a xorshift generator started at zero would return
    // zero forever.
    std::uint32_t state = ((t * 2654435761u) ^ (7919u * slot + 7919u)) | 1u;
    float u[8]{};
    for (int i = 1; i <= 7; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Keeping 24 bits lets the float hold the value exactly, so u stays below 1.
        u[i] = static_cast<float>(state & 0xFFFFFFu) / 16777216.0f;
    }
    const auto sd = static_cast<float>(side);
    DustPuff puff;
    // With side 1 the puff starts 1.5 to 4 units behind the walker, give or take 1.5, and drifts
    // backward; side 0 leaves just the random spread.
    puff.position = {x + 3 * u[2] - 1.5f - sd * (2.5f * u[1] + 1.5f), y + 0.5f + 1.5f * u[3]};
    puff.velocity = {-4 + 8 * u[5] - sd * (6 + 8 * u[4]), 4 + 7 * u[6]};
    puff.lifetime = 0.18f + 0.1f * u[7];
    return puff;
}

}  // namespace kestrova::client::render

namespace kestrova::client::render {

namespace {

// A footfall raises dust when effects are on and the walker is drawn: every
// walker in a small match at the full level, otherwise only this machine's.
bool raises_dust(const session::Match& match, settings::EffectsLevel effects, std::size_t slot) {
    if (effects == settings::EffectsLevel::Minimal) return false;
    const core::Player& p = match.game.players[slot];
    const auto* riding = std::get_if<core::body::Riding>(&p.body);
    if (!(p.on_foot() || (riding && riding->closing != 0)) || p.x == kUnknownX) return false;
    if (effects == settings::EffectsLevel::High && match.game.players.size() <= 8) return true;
    return match.online ? slot == match.online->seat : slot < match.local_players;
}

void update_player_moods(engine::World& world, engine::Commands& commands) {
    const auto& match = world.resource<session::Match>();
    const auto* frame = world.get_resource<session::FrameEvents>();
    const auto* interp = world.get_resource<session::Interp>();
    // Stands in when there is no interpolation data, and has to outlive the reference bound to it
    // below.
    const session::Interp none;
    const session::Interp& between = interp ? *interp : none;
    const std::span<const core::GameEvent> events =
        frame ? std::span<const core::GameEvent>(frame->events) : std::span<const core::GameEvent>{};
    const float dt = world.resource<engine::Time>().raw_delta.as_secs_f32();
    auto moods = world.resource_mut<PlayerMoods>();
    const Footfalls falls = update_moods(*moods, match.game, events, between, real_now(world), dt);
    const settings::EffectsLevel effects = effects_level(world);
    const auto* assets = world.get_resource<assets::GameAssets>();
    // Without loaded assets no dust is spawned, but the moods above have already advanced.
    for (std::size_t i = 0; assets && i < falls.count; ++i) {
        const std::size_t slot = falls.slots[i];
        if (!raises_dust(match, effects, slot)) continue;
        const core::Player& p = match.game.players[slot];
        // The drawn, interpolated point is used, not the raw position, so dust appears under the
        // feet on screen.
        const auto at = figure_point(between, slot, p);
        const int side = p.facing == core::Dir::Left ? -1 : p.facing == core::Dir::Right ? 1 : 0;
        const DustPuff puff = dust_puff(match.game.total_steps, static_cast<std::uint32_t>(slot), snap(at[0]),
                                        snap(at[1]), side);
        fx::Particle dust;
        dust.frames = fx::Particle::Frames{127, 4};
        dust.pos = puff.position;
        dust.vel = puff.velocity;
        dust.acc = {0, 6};
        dust.drag = 4.5f;
        dust.color_from = {0.76f, 0.72f, 0.66f, 0.36f};
        dust.color_to = {0.58f, 0.55f, 0.52f, 0.0f};
        dust.size_from = 0.36f;
        dust.size_to = 0.68f;
        dust.life = puff.lifetime;
        // The sprite starts with the particle's own first frame, colour, position and size; change
        // both sets together.
        sprites::Sprite sprite = sprites::world_sprite(*assets, 127);
        sprite.color = engine::render::linear(0.76f, 0.72f, 0.66f, 0.36f);
        engine::render::Transform tf = engine::render::Transform::from_xyz(puff.position[0], puff.position[1], 2.65f);
        tf.scale[0] = tf.scale[1] = 0.36f;
        commands.spawn(std::move(sprite), tf, std::move(dust), engine::StateScoped<AppState>{AppState::InGame});
    }
}

}  // namespace

engine::SystemConfigs mood_systems() { return update_player_moods; }

}  // namespace kestrova::client::render
