#pragma once
// The 32 states a campaign enemy can be in; the value is the byte the match
// state and the wire carry in Enemy::state.

#include <cstdint>

namespace kestrova::core {

enum class EnemyState : std::uint8_t {
    Roaming,
    Warning,
    Charging,
    Resting,
    Dazed,
    Igniting,
    Planting,
    Fleeing,
    Aiming,
    Firing,
    Eating,
    Hidden,
    Shadow,
    Falling,
    Landed,
    Whistling,
    Chasing,
    Riding,
    JumpWarning,
    Vanished,
    CloudWarning,
    Scalding,
    Submerged,
    Surfaced,
    Biting,
    Crouching,
    Leaping,
    Asleep,  // a mimic posing as a crate
    Waking,
    EchoWaiting,
    Growling,
    Spawning,
};

inline constexpr std::uint8_t kEnemyStateCount = 32;

constexpr std::uint8_t code(EnemyState s) { return static_cast<std::uint8_t>(s); }

// In the ceiling, in the air, on a cart, gone, under water or an echo not yet
// out: out of the fire's and the miners' reach, and what counts as stranded.
constexpr bool out_of_reach(std::uint8_t state) {
    switch (static_cast<EnemyState>(state)) {
        case EnemyState::Hidden:
        case EnemyState::Shadow:
        case EnemyState::Falling:
        case EnemyState::Riding:
        case EnemyState::JumpWarning:
        case EnemyState::Vanished:
        case EnemyState::Submerged:
        case EnemyState::Leaping:
        case EnemyState::EchoWaiting:
            return true;
        default:
            return false;
    }
}

// Harmful to miners: every state but a daze and those out of reach.
constexpr bool harmful_state(std::uint8_t state) {
    return state != code(EnemyState::Dazed) && !out_of_reach(state);
}

}  // namespace kestrova::core
