#pragma once
// What the arena's trick changes during a round. Made afresh at every round
// set-up; the variant index is the state's wire number and always matches the
// trick it belongs to.

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "core/game/dir.hpp"
#include "core/game/grid.hpp"

namespace kestrova::core {

// A prop a blast has cracked; it gives way when the timer runs out.
struct CrackedProp {
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::uint16_t timer = 66;
    std::uint8_t owner = 0;  // the slot credited for the collapse; 31 for enemy dynamite
    friend bool operator==(const CrackedProp&, const CrackedProp&) = default;
};

// A fallen prop waiting to stand again.
struct FallenProp {
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::uint32_t steps = 0;
    friend bool operator==(const FallenProp&, const FallenProp&) = default;
};

struct Trolley {
    std::int32_t x = 0;  // 1/256 cell
    std::int32_t y = 0;
    std::uint16_t wait = 0;  // steps left standing at a station
    Dir dir = Dir::Up;
    bool stopped = false;    // never moves again this round
    friend bool operator==(const Trolley&, const Trolley&) = default;
};

namespace cage_rider {
struct Miner {
    std::uint8_t slot = 0;
    friend bool operator==(const Miner&, const Miner&) = default;
};
struct Bomb {
    std::uint32_t id = 0;
    friend bool operator==(const Bomb&, const Bomb&) = default;
};
struct Empty {
    friend bool operator==(const Empty&, const Empty&) = default;
};
}  // namespace cage_rider
using CageRider = std::variant<cage_rider::Miner, cage_rider::Bomb, cage_rider::Empty>;

struct CagePair {
    CageRider rider = cage_rider::Empty{};
    GridCell from;               // the cage cell the rider entered
    GridCell to;                 // where the rider comes out
    std::uint32_t start_step = 0;  // round step the ride began
    std::uint16_t closing = 0;   // door closing steps, 15 when a ride begins
    std::uint16_t travel = 0;    // journey steps, 45 when a ride begins
    GridCell end_a;              // the pair's cells in row-major order
    GridCell end_b;
    std::uint16_t cooldown = 0;  // stays shut after an arrival
    bool jammed = false;         // never opens again
    friend bool operator==(const CagePair&, const CagePair&) = default;
};

// One bit per cell index of a 15 x 13 arena.
struct RubbleBits {
    std::array<std::uint64_t, 4> words{};
    constexpr bool test(std::uint32_t i) const { return i < 256 && ((words[i >> 6] >> (i & 63)) & 1u); }
    constexpr void set(std::uint32_t i) { if (i < 256) words[i >> 6] |= std::uint64_t{1} << (i & 63); }
    constexpr void clear(std::uint32_t i) { if (i < 256) words[i >> 6] &= ~(std::uint64_t{1} << (i & 63)); }
    friend bool operator==(const RubbleBits&, const RubbleBits&) = default;
};

namespace trick_state {
struct Plain {  // galeria, paiol, cristal
    friend bool operator==(const Plain&, const Plain&) = default;
};
struct Britagem {
    std::uint16_t lever_cooldown = 0;
    bool reversed = false;
    friend bool operator==(const Britagem&, const Britagem&) = default;
};
struct Escorada {
    std::vector<CrackedProp> props_hit;
    std::vector<FallenProp> rebuilds;
    RubbleBits rubble;
    friend bool operator==(const Escorada&, const Escorada&) = default;
};
struct Ramal {
    std::vector<Trolley> trolleys;
    friend bool operator==(const Ramal&, const Ramal&) = default;
};
struct Gaiolas {
    std::vector<CagePair> cages;
    std::uint32_t arrived = 0;  // bit s: slot s stands where a ride just put it down
    friend bool operator==(const Gaiolas&, const Gaiolas&) = default;
};
struct Termal {
    friend bool operator==(const Termal&, const Termal&) = default;
};
struct Alagada {
    std::vector<std::uint32_t> wetted;  // bomb ids
    friend bool operator==(const Alagada&, const Alagada&) = default;
};
}  // namespace trick_state

using TrickState = std::variant<trick_state::Plain, trick_state::Britagem, trick_state::Escorada, trick_state::Ramal,
                                trick_state::Gaiolas, trick_state::Termal, trick_state::Alagada>;

}  // namespace kestrova::core
