#pragma once
// What the figures remember of their players between frames: faces, the
// latest actions that squash or tilt them, and each walker's step cycle. The
// simulation knows nothing of this; it is rebuilt from the frame's events and
// the player records.

#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "core/game/events.hpp"
#include "core/game/game.hpp"

namespace kestrova::client::session {
struct Interp;
}

namespace kestrova::client::render {

inline constexpr std::size_t kMoodSlots = 32;
inline constexpr float kMoodNever = -std::numeric_limits<float>::infinity();

enum class Face : std::uint8_t { Neutral, Scared, Grin, Hurt, Dazed, Cheer };

// Resource: per player slot; times are real-time seconds.
struct PlayerMoods {
    template <typename T>
    using Slots = std::array<T, kMoodSlots>;
    static constexpr Slots<float> never() {
        Slots<float> a{};
        a.fill(kMoodNever);
        return a;
    }
    Slots<std::uint8_t> was_moving{};
    Slots<std::uint8_t> last_facing = [] {
        Slots<std::uint8_t> a{};
        a.fill(1);  // Down
        return a;
    }();
    Slots<std::uint8_t> face{};
    Slots<float> grin_until = never();
    Slots<float> hurt_until = never();
    Slots<float> placed_at = never();
    Slots<float> revived_at = never();
    Slots<float> kicked_at = never();
    Slots<float> thrown_at = never();
    Slots<float> helmet_at = never();
    Slots<float> walk_phase{};
    Slots<float> walk_started_at = never();
    Slots<float> walk_stopped_at = never();
    Slots<float> turned_at = never();
    Slots<std::array<float, 2>> velocity{};
    Slots<std::uint8_t> foot_down{};
    friend bool operator==(const PlayerMoods&, const PlayerMoods&) = default;
};

// Slots whose foot came down this frame, in slot order.
struct Footfalls {
    std::array<std::uint8_t, kMoodSlots> slots{};
    std::size_t count = 0;
};

// A player drawn as being somewhere (not shut in a cage, not on the
// unknown-position marker).
inline constexpr std::int32_t kUnknownX = -1000000;
bool figure_present(const core::Player& p);

// True when a ticking plain bomb is about to go off in the player's line, or
// the player stands where a gold-rush cave-in is announced.
bool in_danger(const core::Game& game, const core::Player& p);

// One frame: events first, then every player's velocity, walk cycle and face.
Footfalls update_moods(PlayerMoods& moods, const core::Game& game, std::span<const core::GameEvent> events,
                       const session::Interp& interp, float now, float dt);

// The dust puff of one footfall.
struct DustPuff {
    std::array<float, 2> position{};
    std::array<float, 2> velocity{};
    float lifetime = 0;
};
DustPuff dust_puff(std::uint32_t t, std::uint32_t slot, float x, float y, int side);

}  // namespace kestrova::client::render
