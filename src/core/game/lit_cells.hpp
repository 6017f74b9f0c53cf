#pragma once
// Which cells of a match's grid may be on fire or hold a burning crate, so
// that the step counts down those few instead of walking every cell of a
// large grid twice. Not match state: it lists a superset of what burns, and
// two matches equal in every other field step alike whatever they list.
//
// The step clears the bits of cells that burnt out. Whatever sets a cell
// burning marks it (`mark_fire`, `mark_burning_crate`); whatever writes a
// grid wholesale or from outside the step (a new round, a decoded state, a
// patch) forgets the lists (`forget_lit`), and the next step finds them
// again by walking the grid once.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrova::core {

struct LitCells {
    // Bit i of word i / 64: cell i. Empty while not known; a list of another
    // length than the grid's is not known either.
    std::vector<std::uint64_t> fire;
    std::vector<std::uint64_t> crates;

    friend bool operator==(const LitCells&, const LitCells&) { return true; }
};

inline std::size_t lit_words(std::size_t cells) { return (cells + 63) / 64; }

inline void mark_lit(std::vector<std::uint64_t>& bits, std::size_t cell) {
    if (cell / 64 < bits.size()) bits[cell / 64] |= std::uint64_t{1} << (cell % 64);
}
inline void mark_fire(LitCells& lit, std::size_t cell) { mark_lit(lit.fire, cell); }
inline void mark_burning_crate(LitCells& lit, std::size_t cell) { mark_lit(lit.crates, cell); }

// Keeps the lists' storage, so that a prediction copied over again and again
// takes nothing from the heap.
inline void forget_lit(LitCells& lit) {
    lit.fire.clear();
    lit.crates.clear();
}

}  // namespace kestrova::core
