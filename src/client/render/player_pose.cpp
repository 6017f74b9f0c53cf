/*
 * Works out which sprite frame a player shows and how the figure is tinted, placed, stretched and
 * tilted. The results depend on the arguments alone: the game and player records, the
 * interpolation data and the moods filled in by update_moods. Position and flight height both
 * blend from the previous step through previous_near, so they agree on where the figure is.
 * Effects timed by step counters follow the simulation, while those timed by now follow the stamps
 * in the moods.
 */
#include "client/render/player_pose.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#include "client/records/match.hpp"

namespace kestrova::client::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Writes delta even when it returns false. A stamp of kMoodNever gives an infinite delta and so is
// inactive, as is a stamp later than now.
bool active(float now, float at, float window, float& delta) {
    delta = now - at;
    return delta >= 0 && delta < window;
}

float lean_of(core::Dir d) { return d == core::Dir::Left ? -1.0f : d == core::Dir::Right ? 1.0f : 0.0f; }

// Steps 0 to 5 give the first frame; from step 42 on the eighth is held.
std::uint32_t death_frame(const core::Player& p) { return kDeath + std::min<std::uint32_t>(p.dead_steps / 6u, 7u); }
// Each slot runs 7 steps ahead of the one before, so the dancers are not in unison.
std::uint32_t dance_frame(std::uint32_t t, std::size_t slot) {
    return kDance + ((t + 7u * static_cast<std::uint32_t>(slot)) / 6u) % 6u;
}

bool lifts_bomb(const core::Game& game, std::size_t slot) {
    for (const core::Bomb& b : game.bombs)
        if (const auto* h = std::get_if<core::bomb_state::Held>(&b.state); h && h->slot == slot) return true;
    return false;
}

}  // namespace

// Rounds to quarter units: 3.3 becomes 3.25.
float snap(float v) { return std::round(4.0f * v) / 4.0f; }

std::optional<std::uint8_t> shown_winner(const core::Game& game) {
    const auto k = game.phase.kind;
    if (k == core::PhaseKind::MatchOver || k == core::PhaseKind::RoundOver) return game.phase.winner;
    return std::nullopt;
}

// Modes without a level state count as undecided, so callers need no mode check.
std::uint8_t level_outcome(const core::Game& game) {
    const auto* level = core::mode_as<core::LevelState>(game);
    return level ? level->outcome : core::kLevelUndecided;
}

// Empty when the slot has no earlier record or moved more than 255 units on either axis. Callers
// then use the present position, so a teleport is not smeared across the map.
std::optional<core::Position> previous_near(const session::Interp& interp, std::size_t slot, core::Position now) {
    if (slot >= interp.players_before.size()) return std::nullopt;
    const core::Position before = interp.players_before[slot];
    if (std::max(std::abs(now.x - before.x), std::abs(now.y - before.y)) > 255) return std::nullopt;
    return before;
}

// Blends by alpha, divides by 16 and flips y. Going from x = 160 to 176 at alpha 0.25 gives 164 /
// 16 = 10.25.
std::array<float, 2> figure_point(const session::Interp& interp, std::size_t slot, const core::Player& p) {
    if (const auto b = previous_near(interp, slot, {p.x, p.y})) {
        const float a = interp.alpha;
        return {(a * static_cast<float>(p.x) + (1 - a) * static_cast<float>(b->x)) / 16.0f,
                -(a * static_cast<float>(p.y) + (1 - a) * static_cast<float>(b->y)) / 16.0f};
    }
    return {static_cast<float>(p.x) / 16.0f, -static_cast<float>(p.y) / 16.0f};
}

// A sine arc over the whole flight, higher for longer throws. With arc 2, one hop left, progress
// 128 and nothing to hold back, pr is 384 / 512 = 0.75 and the height rounds to 17.
float flight_height(const session::Interp& interp, std::size_t slot, const core::Player& p) {
    const auto* f = std::get_if<core::body::Launched>(&p.body);
    if (!f) return 0;
    const std::int32_t len = f->arc;
    const std::int32_t done = std::max(len - static_cast<std::int32_t>(f->hops_left), 0);
    // The distance the drawn figure still lags behind its true position; taking it off the
    // progress keeps the height in step with figure_point.
    float d = 0;
    if (const auto b = previous_near(interp, slot, {p.x, p.y}))
        d = (1 - interp.alpha) * static_cast<float>(std::max(std::abs(p.x - b->x), std::abs(p.y - b->y)));
    // An arc of 0 would otherwise divide by zero.
    const float span = len == 0 ? 1.0f : static_cast<float>(len) * 256.0f;
    const float pr = std::clamp((static_cast<float>(done * 256 + f->progress) - d) / span, 0.0f, 1.0f);
    return std::round(std::sin(pr * kPi) * static_cast<float>(9 * len + 6));
}

// The first matching state wins, so a downed player who is also stunned gets the slower dazed
// cycle. A winner who has died still shows the death frame.
std::uint32_t player_frame(const core::Game& game, const PlayerMoods& moods, std::size_t slot, const core::Player& p) {
    const std::uint32_t t = game.total_steps;
    if (const auto w = shown_winner(game); w && *w == slot) return p.alive ? dance_frame(t, slot) : death_frame(p);
    const std::uint8_t outcome = level_outcome(game);
    if (outcome != core::kLevelUndecided) {
        if (!p.alive) return death_frame(p);
        // When the level ended without being cleared, living players fall through to their
        // ordinary frames.
        if (outcome == core::kLevelCleared) return dance_frame(t, slot);
    }
    if (!p.alive) return death_frame(p);
    if (p.downed()) return kDazed + (t / 12u) % 6u;
    if (p.stun_timer != 0) return kDazed + (t / 5u) % 6u;
    if (std::holds_alternative<core::body::Launched>(p.body)) return kDance + (t / 4u) % 6u;
    const bool up = p.facing == core::Dir::Up, down = p.facing == core::Dir::Down;
    if (!p.moved) {
        const std::uint32_t base = up ? kIdleUp : down ? kIdleDown : kIdleSide;
        return base + ((t + 19u * static_cast<std::uint32_t>(slot)) / 8u) % 8u;
    }
    const std::uint32_t base = up ? kWalkUp : down ? kWalkDown : kWalkSide;
    // The phase runs from 0 to just under 8 and its whole part picks the frame. A slot without
    // moods stays on the first one.
    const float phase = slot < kMoodSlots ? moods.walk_phase[slot] : 0.0f;
    return base + std::min<std::uint32_t>(static_cast<std::uint32_t>(std::max(phase, 0.0f)), 7u);
}

PlayerPose player_pose(const core::Game& game, settings::EffectsLevel effects, const session::Interp& interp,
                       const PlayerMoods& moods, float now, std::size_t slot, const core::Player& p) {
    using settings::EffectsLevel;
    const std::uint32_t t = game.total_steps;
    // Slots past the end share the last mood entry, which keeps every index below valid.
    const std::size_t m = std::min(slot, kMoodSlots - 1);
    PlayerPose pose;

    // 1. Tint and alpha.
    const bool blink = p.alive && (t & 4u) == 0 && p.protect_timer != 0;
    if (effects == EffectsLevel::High && !p.alive && p.dead_steps < 6) {
        pose.tint = {{1.6f, 1.6f, 1.6f}, true};
    } else if (p.downed()) {
        const bool campaign = core::mode_as<core::LevelState>(game) != nullptr;
        pose.tint.rgb = campaign ? std::array{0.45f, 0.43f, 0.48f} : std::array{0.62f, 0.68f, 0.88f};
        // The protection blink takes precedence over the red low-bleed warning, which alternates
        // every 10 steps.
        if (blink) pose.alpha = 0.35f;
        else if (p.bleed_timer < 300 && (t / 10u) % 2u == 0) pose.tint.rgb = {1.0f, 0.45f, 0.4f};
    } else {
        const bool cursed = p.curse.has_value() && (t / 6u) % 2u == 0;
        const bool stunned = p.stun_timer != 0 && (t & 4u) == 0;
        // Curse and stun pulse at different rates; when both are lit the curse colour wins. The
        // protection blink fades the figure only on steps when neither is lit.
        if (stunned || cursed) pose.tint.rgb = cursed ? std::array{0.85f, 0.45f, 1.0f} : std::array{1.0f, 0.95f, 0.55f};
        else if (blink) pose.alpha = 0.3f;
    }

    // 2. Visibility.
    const bool known = p.x != kUnknownX;
    // The death strip reaches its last frame at step 42, so that frame is held until the body
    // vanishes at step 60.
    pose.visible = known && (p.alive ? figure_present(p) : p.dead_steps < 60);

    // 3. Position, 4. flight arc and depth.
    const auto pt = figure_point(interp, slot, p);
    pose.x = snap(pt[0]);
    pose.y = snap(pt[1] - 4.0f);
    float c = 1;
    const bool launched = std::holds_alternative<core::body::Launched>(p.body);
    if (launched) {
        const float h = flight_height(interp, slot, p);
        // The height is a whole number, so y stays on the quarter grid after snapping.
        pose.y += h;
        c = h / 80.0f + 1.0f;
        // A fixed depth in flight; on the ground, figures lower on the screen get a larger z. It
        // is set before the walking bob changes y, so the bob does not affect sorting.
        pose.z = 23.5f;
    } else {
        pose.z = -pose.y / 8192.0f + 10.0005f;
    }

    // 5. Motion.
    pose.scale_x = pose.scale_y = c;
    // Dead figures, and all figures at the minimal level, keep just the flight scale c.
    if (!p.alive || effects == EffectsLevel::Minimal) return pose;
    const float lean = lean_of(p.facing);
    const float tf = static_cast<float>(t);
    if (p.downed()) {
        const float h = std::sin(0.42f * tf);
        pose.scale_x = (1 + 0.055f * h) * c;
        pose.scale_y = (1 - 0.045f * h) * c;
        pose.rotation = 0.08f * h;
        return pose;
    }
    // Kick and throw are tested ahead of the chain because both deltas are needed to find the
    // later one. In the chain the first active effect wins, so a revival hides a helmet break.
    float d = 0, dk = 0, dt = 0;
    const bool kicked = active(now, moods.kicked_at[m], 0.16f, dk);
    const bool thrown = active(now, moods.thrown_at[m], 0.16f, dt);
    if (active(now, moods.revived_at[m], 0.34f, d)) {
        // Zero at both ends and full halfway: at d = 0.17, f is 1 and the figure is 1.24 times its
        // height. Several later effects use the same pulse.
        const float f = std::sin((1 - d / 0.34f) * kPi);
        pose.scale_y = (1 + 0.24f * f) * c;
        pose.scale_x = (1 - 0.14f * f) * c;
        pose.lift = f;
    } else if (active(now, moods.helmet_at[m], 0.16f, d)) {
        // Unlike the pulses, this starts at full strength and fades, with a quick shake on top.
        const float k = 1 - d / 0.16f;
        pose.scale_x = (1 + 0.16f * k) * c;
        pose.scale_y = (1 - 0.14f * k) * c;
        pose.rotation = 0.14f * k * std::sin(95.0f * d);
    } else if (active(now, moods.placed_at[m], 0.14f, d)) {
        const float u = d / 0.14f;
        const float q = u < 0.45f ? 0.16f * std::sin(-(u / 0.45f) * kPi / 2)
                                  : 0.16f * 0.35f * std::sin(((u - 0.45f) / 0.55f) * kPi);
        pose.scale_y = (1 + q) * c;
        pose.scale_x = (1 - q) * c;
    } else if (kicked || thrown) {
        // The smaller delta is the more recent action.
        d = kicked && thrown ? std::min(dk, dt) : kicked ? dk : dt;
        const float q = std::sin((1 - d / 0.16f) * kPi);
        pose.scale_y = (1 + 0.11f * q) * c;
        pose.scale_x = (1 - 0.08f * q) * c;
        pose.rotation = -0.14f * lean * q;
    } else if (p.dig_progress != 0) {
        const float r = std::sin(0.55f * static_cast<float>(p.dig_progress));
        pose.scale_y = (1 - 0.05f * r) * c;
        pose.scale_x = (1 + 0.05f * r) * c;
        pose.rotation = -0.1f * lean * r;
    } else if (moods.face[m] == static_cast<std::uint8_t>(Face::Cheer)) {
        // Uses the same slot offset and 36-step period as dance_frame, so one stretch spans one
        // pass of the dance.
        const float beat = std::fmod((7.0f * static_cast<float>(slot) + tf) / 6.0f, 6.0f);
        const float r = std::sin(beat / 6.0f * kPi);
        pose.scale_y = (1 + 0.06f * r) * c;
        pose.scale_x = (1 - 0.05f * r) * c;
    } else if (p.moved) {
        const float r = moods.walk_phase[m];
        // s repeats every 4 phase units, once per foot, and x every 8, once per stride. Footfalls
        // come at 0 and 4, where s turns positive, so the figure squashes on landing and rises in
        // the second half of each step.
        const float s = std::sin(kPi / 2 * r);
        const float x = std::sin(kPi / 4 * r);
        pose.rotation = 0.025f * x + std::clamp(-moods.velocity[m][0] / 95.0f, -0.085f, 0.085f);
        // In flight the arc already sets the height, so the bob is left out.
        if (!launched) {
            const float f = std::max(-s, 0.0f);
            pose.y += snap(0.85f * f);
            pose.lift = 0.55f * f;
        }
        pose.scale_y = (1 - 0.038f * s) * c;
        pose.scale_x = (1 + 0.036f * s) * c;
        if (active(now, moods.walk_started_at[m], 0.09f, d)) pose.rotation += -0.08f * lean * (1 - d / 0.09f);
    } else {
        // One breath takes about 64 steps, close to the idle strip's eight frames of 8 steps, with
        // the same slot offset.
        const float r = std::sin(0.098f * (19.0f * static_cast<float>(slot) + tf));
        pose.scale_y = (1 + 0.018f * r) * c;
        pose.scale_x = (1 - 0.014f * r) * c;
        if (active(now, moods.walk_stopped_at[m], 0.12f, d)) {
            const float s = std::sin((1 - d / 0.12f) * kPi);
            // Multiplied into the breath rather than replacing it, so the scale does not jump when
            // the window closes.
            pose.scale_y *= 1 - 0.07f * s;
            pose.scale_x *= 1 + 0.075f * s;
        }
    }
    // The turn and bomb effects multiply whatever the chain chose, so they combine with any
    // branch; downed players returned earlier and get neither.
    if (active(now, moods.turned_at[m], 0.075f, d)) {
        const float q = std::sin((1 - d / 0.075f) * kPi);
        pose.scale_x *= 1 - 0.14f * q;
        pose.scale_y *= 1 + 0.07f * q;
    }
    if (lifts_bomb(game, slot)) {
        pose.scale_x *= 1.04f;
        pose.scale_y *= 0.96f;
    }
    return pose;
}

}  // namespace kestrova::client::render
