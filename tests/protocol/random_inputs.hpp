#pragma once
// Random held inputs for the re-simulation tests, changed now and then from a
// seed, so two runs and a decoded copy can be fed the same steps.

#include <cstdint>

#include "core/game/game.hpp"
#include "core/game/rng.hpp"

namespace kestrova::protocol::test {

// Every player's input, the bots' included (their thinking overwrites it).
inline void random_inputs_all(core::Game& game, std::uint64_t& rng) {
    for (core::Player& p : game.players) {
        const std::uint64_t r = core::splitmix64_next(rng);
        if (r % 8 == 0) p.input = static_cast<core::PlayerInput>((r >> 8) % 64);
    }
}

// Only the people's inputs: the bots keep deciding for themselves.
inline void random_inputs(core::Game& game, std::uint64_t& rng) {
    for (core::Player& p : game.players) {
        if (p.is_bot()) continue;
        const std::uint64_t r = core::splitmix64_next(rng);
        if (r % 8 == 0) p.input = static_cast<core::PlayerInput>((r >> 8) % 64);
    }
}

}  // namespace kestrova::protocol::test
