/*
 * Builds bursts of particles with random speed, direction and life, and moves each particle on
 * frame by frame. The spawn methods draw their numbers, fill in a Particle and pass it to emit,
 * the one place that spends the budget and appends to the caller's list. They take their count as
 * given, so scaling it by effects level is up to the caller. Once spawned, a particle is advanced
 * by step_particle, which changes its motion state and reports separately how it should look.
 */
#include "client/fx/particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrova::client::fx {

namespace {

constexpr float kParticleTau = 2.0f * std::numbers::pi_v<float>;

float in_range(float a, float b, float u) { return a + (b - a) * u; }

// Keeps the colour and drops only the alpha, so a particle turns transparent without darkening.
Rgba faded(const Rgba& c) { return {c[0], c[1], c[2], 0.0f}; }

}  // namespace

float count_scale(settings::EffectsLevel level) {
    switch (level) {
        case settings::EffectsLevel::Minimal: return 0.0f;
        case settings::EffectsLevel::Low: return 0.35f;
        case settings::EffectsLevel::High: return 1.0f;
    }
    return 0.0f;
}

std::uint32_t particle_cap(settings::EffectsLevel level) {
    switch (level) {
        case settings::EffectsLevel::Minimal: return 0;
        case settings::EffectsLevel::Low: return 220;
        case settings::EffectsLevel::High: return 700;
    }
    return 0;
}

// Rounding up keeps at least one particle of any non-empty burst at Low: 1 gives 0.35 and so 1, 3
// gives 1.05 and so 2. The minimum stops float rounding of a huge count from exceeding it.
std::uint32_t scaled_count(std::uint32_t k, settings::EffectsLevel level) {
    const float product = static_cast<float>(k) * count_scale(level);
    const auto n = static_cast<std::uint32_t>(std::ceil(product));
    return std::min(n, k);
}

float snap(float v) { return std::round(4.0f * v) / 4.0f; }

// The comparison comes first because the unsigned subtraction would wrap once more are alive than
// the cap allows. At High, 650 alive leave 50. Only the address of `sink` is kept, so it must
// outlive the spawner.
FxSpawner::FxSpawner(std::vector<ParticleSpawn>& sink, std::uint32_t cap, std::size_t live, std::uint32_t seed)
    : out(&sink), budget(live >= cap ? 0 : cap - static_cast<std::uint32_t>(live)), rng{seed} {}

bool FxSpawner::emit(const Particle& p, std::uint32_t sprite, float x, float y, float z) {
    if (budget == 0) return false;
    --budget;
    out->push_back({p, sprite, {x, y, z}});
    return true;
}

void FxSpawner::spawn_dust(float x, float y, std::uint32_t count, float speed) {
    const float sx = snap(x), sy = snap(y);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Declarators run left to right, which fixes which draw feeds which property. Adding or
        // removing a draw shifts all later ones in the run.
        const float u1 = rng.draw(), u2 = rng.draw(), u3 = rng.draw(), u4 = rng.draw();
        float dx = 2 * u1 - 1, dy = 0.5f * u2;
        const float inv = 1.0f / std::sqrt(dx * dx + dy * dy);
        // With u1 = 0.5 and u2 = 0 the direction has no length and its inverse is infinite; such a
        // puff stays in place.
        if (std::isfinite(inv) && inv > 0) {
            dx *= inv;
            dy *= inv;
        } else {
            dx = dy = 0;
        }
        const float s = in_range(0.3f * speed, speed, u3);
        Particle p;
        p.frames = Particle::Frames{133, 3};
        p.pos = {x, y};
        p.vel = {s * dx, s * dy};
        p.acc = {0, 0};
        p.color_from = {0.62f, 0.5f, 0.4f, 0.8f};
        p.color_to = faded(p.color_from);
        p.drag = 4.0f;
        p.life = in_range(0.3f, 0.6f, u4);
        emit(p, 133, sx, sy, kDustZ);
    }
}

void FxSpawner::spawn_smoke(float x, float y, std::uint32_t count, float radius, bool dark) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const float u1 = rng.draw(), u2 = rng.draw(), u3 = rng.draw(), u4 = rng.draw(), u5 = rng.draw();
        // The distance is not corrected for area, so puffs gather towards the centre.
        const float theta = kParticleTau * u1, d = radius * u2;
        Particle p;
        p.frames = Particle::Frames{127, 4};
        p.pos = {x + d * std::cos(theta), y + d * std::sin(theta)};
        p.vel = {-6 + 12 * u3, 10 + 12 * u4};
        p.life = in_range(0.8f, 1.5f, u5) + (dark ? 0.6f : 0.0f);
        p.color_from = dark ? Rgba{0.22f, 0.19f, 0.24f, 0.8f} : Rgba{0.55f, 0.52f, 0.6f, 0.7f};
        p.color_to = faded(p.color_from);
        // A share of the life, not seconds: dark smoke living 2 s reaches full fade-in after 0.9
        // s.
        p.fade_in = dark ? 0.45f : 0.1f;
        p.drag = 0.8f;
        emit(p, 127, snap(p.pos[0]), snap(p.pos[1]), kSmokeZ);
    }
}

void FxSpawner::spawn_steam(float x, float y, float dx, float dy, std::uint32_t count, float speed) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const float u1 = rng.draw(), u2 = rng.draw(), u3 = rng.draw(), u4 = rng.draw(), u5 = rng.draw(),
                    u6 = rng.draw();
        const float k = in_range(-0.35f, 0.35f, u1);
        const float s = in_range(0.5f * speed, speed, u2);
        const float drift = in_range(8.0f, 24.0f, u3);
        const float theta = kParticleTau * u5, d = 3 * u6;
        Particle p;
        p.frames = Particle::Frames{2460, 3};
        p.pos = {x + d * std::cos(theta), y + d * std::sin(theta)};
        // Adds up to 0.35 of the perpendicular (-dy, dx) to the direction, a cone of about 19
        // degrees to either side, then an upward drift. The direction is not normalised here, so a
        // longer one also makes faster steam.
        p.vel = {s * (dx - k * dy), s * (k * dx + dy) + drift};
        p.acc = {0, 18};
        p.life = in_range(0.45f, 0.8f, u4);
        p.color_from = {0.9f, 0.94f, 1.0f, 0.75f};
        p.color_to = faded(p.color_from);
        p.drag = 3.0f;
        emit(p, 2460, snap(p.pos[0]), snap(p.pos[1]), kSmokeZ);
    }
}

void FxSpawner::spawn_debris(float x, float y, float floor_y, std::uint32_t count, bool first_kind) {
    const float sx = snap(x), sy = snap(y);
    for (std::uint32_t i = 0; i < count; ++i) {
        const float u1 = rng.draw(), u2 = rng.draw(), u3 = rng.draw(), u4 = rng.draw(), u5 = rng.draw();
        // Picks 119 to 121 for the first kind and 122 or 123 for the other; u1 = 0.5 gives 120 or
        // 123.
        const std::uint32_t sprite = first_kind ? 119 + static_cast<std::uint32_t>(std::floor(3 * u1)) % 3
                                                : 122 + static_cast<std::uint32_t>(std::floor(2 * u1)) % 2;
        Particle p;
        p.pos = {x, y};
        p.vel = {-55 + 110 * u2, 40 + 70 * u3};
        p.life = in_range(0.7f, 1.2f, u4);
        // Staggers the landing heights by up to 10 units, so the pieces do not settle on one line.
        p.floor = floor_y - 10 * u5;
        p.acc = {0, -340};
        emit(p, sprite, sx, sy, kChipZ);
    }
}

void FxSpawner::spawn_sparks(float x, float y, std::uint32_t count, float speed, const Rgba& color) {
    const float sx = snap(x), sy = snap(y);
    for (std::uint32_t i = 0; i < count; ++i) {
        const float u1 = rng.draw(), u2 = rng.draw(), u3 = rng.draw(), u4 = rng.draw();
        const float theta = kParticleTau * u1, s = in_range(0.4f * speed, speed, u2);
        Particle p;
        p.pos = {x, y};
        p.vel = {s * std::cos(theta), s * std::sin(theta)};
        p.life = in_range(0.25f, 0.6f, u3);
        p.acc = {0, -140};
        p.color_from = color;
        p.color_to = {1.0f, 0.25f, 0.05f, 0.0f};
        p.drag = 2.5f;
        // About three sparks in ten use picture 116.
        emit(p, u4 < 0.3f ? 116 : 118, sx, sy, kSparkZ);
    }
}

void FxSpawner::spawn_droplets(float x, float y, float floor_y, std::uint32_t count) {
    const float sx = snap(x), sy = snap(y);
    for (std::uint32_t i = 0; i < count; ++i) {
        const float u1 = rng.draw(), u2 = rng.draw(), u3 = rng.draw(), u4 = rng.draw();
        Particle p;
        p.pos = {x, y};
        p.vel = {-40 + 80 * u1, 40 + 50 * u2};
        p.floor = floor_y + 3 * u3;
        p.life = in_range(0.35f, 0.55f, u4);
        p.acc = {0, -300};
        p.color_from = {0.75f, 0.9f, 1.1f, 0.9f};
        p.color_to = faded(p.color_from);
        emit(p, 117, sx, sy, kChipZ);
    }
}

namespace {
Particle still(float x, float y, const Rgba& color, float size_from, float size_to, float life) {
    Particle p;
    p.pos = {x, y};
    p.color_from = color;
    p.color_to = faded(color);
    p.size_from = size_from;
    p.size_to = size_to;
    p.life = life;
    return p;
}
}  // namespace

// Goes through emit like the bursts, so a ring costs one unit of budget and is dropped when none
// is left.
void FxSpawner::ring(float x, float y, const Rgba& color, float size_from, float size_to, float life) {
    emit(still(x, y, color, size_from, size_to, life), 131, snap(x), snap(y), kRingZ);
}

void FxSpawner::glow(float x, float y, const Rgba& color, float size_from, float size_to, float life) {
    emit(still(x, y, color, size_from, size_to, life), 132, snap(x), snap(y), kGlowZ);
}

// Velocity is updated before position, so acceleration and drag already act on this frame's move.
bool step_particle(Particle& p, float dt, ParticleLook& look) {
    p.age += dt;
    const float t = p.age / p.life;
    if (t >= 1) return false;
    p.vel[0] += p.acc[0] * dt;
    p.vel[1] += p.acc[1] * dt;
    // Stops at zero, since a large drag times dt would otherwise turn the velocity round.
    const float k = std::max(1 - p.drag * dt, 0.0f);
    p.vel[0] *= k;
    p.vel[1] *= k;
    p.pos[0] += p.vel[0] * dt;
    p.pos[1] += p.vel[1] * dt;
    if (p.floor && p.pos[1] < *p.floor) {
        p.pos[1] = *p.floor;
        p.vel[1] = -0.35f * p.vel[1];
        p.vel[0] = 0.6f * p.vel[0];
        // A fall at 100 bounces up at 35, but one at 30 would give 10.5 and comes to rest instead.
        // Clearing the acceleration keeps gravity from pulling the resting particle into the floor
        // again.
        if (std::abs(p.vel[1]) < 12) {
            p.vel = {0, 0};
            p.acc = {0, 0};
        }
    }
    // Only the look is snapped; p.pos keeps its exact value, so slow movement still adds up over
    // frames.
    look.at = {snap(p.pos[0]), snap(p.pos[1])};
    look.size = p.size_from + (p.size_to - p.size_from) * t;
    // Squaring holds the first colour longer: at half the life only a quarter of the change has
    // happened.
    const float q = t * t;
    for (int i = 0; i < 4; ++i) look.color[i] = p.color_from[i] * (1 - q) + p.color_to[i] * q;
    if (p.fade_in > 0) look.color[3] *= std::min(t / p.fade_in, 1.0f);
    look.sprite.reset();
    if (p.frames) {
        const float tn = t * static_cast<float>(p.frames->count);
        const std::uint32_t i = tn > 0 ? static_cast<std::uint32_t>(tn) : 0;
        // Three frames at t = 0.5 give 1.5 and so the second frame. The limit holds the index to
        // the last frame, and a count of 0 shows the first.
        look.sprite = p.frames->first + std::min(i, p.frames->count == 0 ? 0 : p.frames->count - 1);
    }
    return true;
}

// After a long stall the particles move on by one short step instead of leaping; a step of 0
// freezes age and motion alike.
float particle_dt(float frame_seconds, bool paused) { return paused ? 0.0f : std::min(frame_seconds, 0.05f); }

float shake_scale(settings::EffectsLevel level, std::uint8_t shake) {
    return level == settings::EffectsLevel::Minimal ? 0.0f : static_cast<float>(shake) / 10.0f;
}

}  // namespace kestrova::client::fx
