#pragma once
// The match's only source of randomness: SplitMix64 over the state kept in
// Game::rng. Every draw of the simulation goes through draw_below so that two
// runs from the same seed and inputs draw the same numbers in the same order.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace kestrova::core {

// The SplitMix64 output function on its own (bots hash cells with it
// without touching the match's state).
constexpr std::uint64_t splitmix64_mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t splitmix64_next(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    return splitmix64_mix(state);
}

// A draw below n is the result mod n; n must not be 0.
constexpr std::uint64_t draw_below(std::uint64_t& state, std::uint64_t n) { return splitmix64_next(state) % n; }

// Fisher-Yates from the last element down; fewer than two entries draw nothing.
template <typename T>
void shuffle(std::span<T> items, std::uint64_t& state) {
    for (std::size_t k = items.size(); k-- > 1;) {
        const auto j = static_cast<std::size_t>(draw_below(state, k + 1));
        using std::swap;
        swap(items[k], items[j]);
    }
}

}  // namespace kestrova::core
