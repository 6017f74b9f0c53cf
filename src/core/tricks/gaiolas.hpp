#pragma once
// Cages: pairs of cage cells that carry a miner or a lying bomb from one end
// to the other. A ride takes 60 steps (15 of the door closing, 45 of
// travel), and the pair then rests for 120.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/game/game.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core {

inline constexpr std::uint16_t kCageClosingSteps = 15;
inline constexpr std::uint16_t kCageTravelSteps = 45;
inline constexpr std::uint16_t kCageRestSteps = 120;
// How far from a cage's centre a miner may stand and still be taken in.
inline constexpr std::int32_t kCageReach = 63;

// The walk over the cage numbers 0, 1, ... of a layout: each call yields the
// pair of the next number, until the first number that does not have exactly
// two cells, after which it yields nothing. So a layout whose "A" cages are
// not a pair has no working cages at all.
class CagesWithId {
public:
    explicit CagesWithId(const MapLayout& layout) : layout_(&layout) {}
    std::optional<CagePair> next();

private:
    const MapLayout* layout_;
    std::uint32_t number_ = 0;
    bool done_ = false;
};
inline CagesWithId cages_with_id(const MapLayout& layout) { return CagesWithId(layout); }

// Every pair of the layout in force, from that walk.
std::vector<CagePair> make_cage_pairs(const Game& game);

// The index of the first pair with an end on the cell, when the cell is a
// cage cell of the layout in force and the match has a cage state.
std::optional<std::size_t> cage_pair_at(const Game& game, std::int32_t col, std::int32_t row);

// The miner's cage entry, from its turn.
void cage_take_miner(Game& game, std::uint8_t slot);
// A lying bomb on the centre of an open cage rides it.
void cage_take_bomb(Game& game, std::size_t bomb);
// The two hand bosses work the cages themselves: while one is present the
// cages carry nobody, and the bots do not count on them.
bool bosses_drive_cages(const Game& game);
// Every pair's ride for this step (first pass).
void cage_rides(Game& game);

}  // namespace kestrova::core
