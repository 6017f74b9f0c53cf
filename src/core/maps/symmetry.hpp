#pragma once
// Two properties of a layout that the playable build stores: how symmetric
// it is, and whether it can host gold rush.

#include <cstdint>

#include "core/maps/layout.hpp"

namespace kestrova::core {

// 0 symmetric across both axes, 1 under a half turn only, 2 neither.
std::uint8_t symmetry_class(const MapLayout& layout);

struct GoldRushFit {
    bool centre_bad = false;
    std::uint32_t column = 6;  // the first centre cell that breaks the pattern
    std::uint32_t row = 5;
    bool has_vein = false;
    friend bool operator==(const GoldRushFit&, const GoldRushFit&) = default;
};
GoldRushFit gold_rush_fit(const MapLayout& layout);

}  // namespace kestrova::core
