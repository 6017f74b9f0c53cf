#pragma once
// What every effects system shares: the generator, the effects level's
// counts and cap, the spawn operations that turn one call into a burst, and
// the motion rule that ages and moves a particle.

#include <array>
#include <cstdint>
#include <vector>

#include "client/fx/fx.hpp"
#include "client/settings/enums.hpp"

namespace kestrova::client::fx {

// xorshift on 32 bits (13, 17, 5); a draw is the low 24 bits over 2^24.
struct FxRng {
    std::uint32_t state = 1;
    float draw() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFFu) / 16777216.0f;
    }
};
inline std::uint32_t seed_of(std::uint32_t step, std::uint32_t multiplier) { return (step * multiplier) | 1u; }

inline constexpr std::uint32_t kEventSeed = 0x9E3779B1u;
inline constexpr std::uint32_t kGimmickSeed = 0x85EBCA77u;
inline constexpr std::uint32_t kFlameSeed = 747796405u;
inline constexpr std::uint32_t kTrailSeed = 1103515245u;
inline constexpr std::uint32_t kAmbienceSeed = 3266489917u;

float count_scale(settings::EffectsLevel level);
std::uint32_t particle_cap(settings::EffectsLevel level);
// How many of K particles a level makes: ceil(K x scale), at most K.
std::uint32_t scaled_count(std::uint32_t k, settings::EffectsLevel level);

// The nearest quarter unit, halves away from zero.
float snap(float v);

// Depths of the effects.
inline constexpr float kSmokeZ = 20.5f;
inline constexpr float kDustZ = 22.0f;
inline constexpr float kChipZ = 23.0f;
inline constexpr float kGlowZ = 25.4f;
inline constexpr float kRingZ = 25.5f;
inline constexpr float kSparkZ = 26.0f;
inline constexpr float kCalloutZ = 26.5f;

// A particle to spawn: its first picture and its snapped place.
struct ParticleSpawn {
    Particle particle;
    std::uint32_t sprite = 0;
    std::array<float, 3> at{0, 0, 0};
};

using Rgba = std::array<float, 4>;
inline constexpr Rgba kBlastOrange{3.2f, 2.2f, 1.0f, 1.0f};
inline constexpr Rgba kGold{2.6f, 2.0f, 0.6f, 1.0f};

// One run's budget and generator. Every attempt makes its draws whatever the
// budget, so what a run draws never depends on how much is alive.
struct FxSpawner {
    std::vector<ParticleSpawn>* out = nullptr;
    std::uint32_t budget = 0;
    FxRng rng;

    FxSpawner(std::vector<ParticleSpawn>& sink, std::uint32_t cap, std::size_t live, std::uint32_t seed);

    // Takes one from the budget and queues the particle; false when spent.
    bool emit(const Particle& p, std::uint32_t sprite, float x, float y, float z);

    void spawn_dust(float x, float y, std::uint32_t count, float speed);
    void spawn_smoke(float x, float y, std::uint32_t count, float radius, bool dark);
    void spawn_steam(float x, float y, float dx, float dy, std::uint32_t count, float speed);
    void spawn_debris(float x, float y, float floor_y, std::uint32_t count, bool first_kind);
    void spawn_sparks(float x, float y, std::uint32_t count, float speed, const Rgba& color);
    void spawn_droplets(float x, float y, float floor_y, std::uint32_t count);
    // Single still pictures that draw nothing: a ring (131) and a glow (132).
    void ring(float x, float y, const Rgba& color, float size_from, float size_to, float life);
    void glow(float x, float y, const Rgba& color, float size_from, float size_to, float life);
};

// One frame of a particle's life: false when it ends (nothing else changed).
struct ParticleLook {
    std::array<float, 2> at{0, 0};
    float size = 1;
    Rgba color{1, 1, 1, 1};
    std::optional<std::uint32_t> sprite;  // the frame, for animated particles
};
bool step_particle(Particle& p, float dt, ParticleLook& look);

// The time step of the particles: nothing while the match is paused, at
// most 0.05 s otherwise.
float particle_dt(float frame_seconds, bool paused);

// The camera's shake scale for the settings' 0..10 shake.
float shake_scale(settings::EffectsLevel level, std::uint8_t shake);

}  // namespace kestrova::client::fx
