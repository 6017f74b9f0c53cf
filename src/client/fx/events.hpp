#pragma once
// The answers to a frame's game events: the bursts of particles, the one
// callout a frame may show, the shake and punch impulses and the death
// flash; and, in a second pass with its own generator, the bursts of the
// maps' special cells and moving parts.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "client/fx/particles.hpp"
#include "core/game/events.hpp"

namespace kestrova::core {
struct Game;
}
namespace kestrova::client::camera {
struct View;
}

namespace kestrova::client::fx {

// What one run reads.
struct FxInputs {
    const core::Game* game = nullptr;
    std::span<const core::GameEvent> events;
    const camera::View* view = nullptr;
    settings::EffectsLevel level = settings::EffectsLevel::Low;
    bool flashes = false;
    float now = 0;  // real-time seconds
    float dt = 0;
    std::size_t live = 0;  // particles alive
};

// The camera's shake amount and punch, with whether a run changed them.
struct CameraKick {
    float shake = 0;
    float punch = 0;
    bool shake_changed = false;
    bool punch_changed = false;
};

struct CalloutSpawn {
    std::uint32_t sprite = 0;
    std::array<float, 2> pos{0, 0};
    float tilt = 0;
};

struct EventOutput {
    std::vector<ParticleSpawn> particles;
    std::vector<CalloutSpawn> callouts;
    std::array<float, 4> flash{1.0f, 0.92f, 0.8f, 0.0f};  // the lighting's flash this frame
};

// Callout pictures.
inline constexpr std::uint32_t kCalloutStun = 10447;
inline constexpr std::uint32_t kCalloutBlast = 10448;
inline constexpr std::uint32_t kCalloutMulti = 10449;
inline constexpr std::uint32_t kCalloutChain2 = 10450;
inline constexpr std::uint32_t kCalloutChain3 = 10451;
inline constexpr std::uint32_t kCalloutRevive = 10452;
inline constexpr std::uint32_t kCalloutDeath = 10453;
inline constexpr std::uint32_t kCalloutKick = 10454;

// Whether cell (col, row) overlaps the view.
bool cell_in_view(const camera::View& view, std::int32_t col, std::int32_t row);

// The event bursts, callouts, shake, punch and flash of one frame. `flash`
// is the death-flash intensity the system keeps from run to run.
void event_effects(const FxInputs& in, CalloutTrack& track, float& flash, CameraKick& kick, EventOutput& out);

// The map gimmicks' bursts of one frame, with their shake impulses.
void gimmick_effects(const FxInputs& in, CameraKick& kick, std::vector<ParticleSpawn>& out);

}  // namespace kestrova::client::fx
