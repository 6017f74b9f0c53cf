/*
 * Ranks a team by counting the teams that outlasted it, comparing the steps given by
 * team_out_step.
 */
#include "core/modes/br_placement.hpp"

#include <algorithm>
#include <limits>

namespace kestrova::core {

namespace {
// Larger than any recorded step in practice, so a standing team beats every fallen one.
constexpr std::uint32_t kNever = std::numeric_limits<std::uint32_t>::max();

std::uint32_t team_out_step(const BrState& state, std::size_t first, std::size_t size) {
    std::uint32_t last = 0;
    // The second bound covers a last team with fewer slots than the team size.
    for (std::size_t s = first; s < first + size && s < state.eliminated.size(); ++s) {
        if (!state.eliminated[s]) return kNever;
        last = std::max(last, *state.eliminated[s]);
    }
    return last;
}
}  // namespace

std::uint8_t br_placement(const BrState& state, std::uint8_t slot) {
    const std::size_t d = std::max<std::size_t>(state.team_size, 1);
    const std::size_t n = state.eliminated.size();
    if (n == 0) return 1;
    const std::size_t own_first = slot - slot % d;
    const std::uint32_t own = team_out_step(state, own_first, d);
    std::uint32_t better = 0;
    for (std::size_t first = 0; first < n; first += d) {
        // Strictly greater, so equal teams share a place. Teams out at 300, never and 250 place
        // second, first and third.
        if (team_out_step(state, first, d) > own) ++better;
    }
    return static_cast<std::uint8_t>(1 + better);
}

}  // namespace kestrova::core
