#pragma once
// Which rows of a match's grid had a tile rewritten since the computer
// players last read the tiles, so that a step's read looks at those rows
// instead of comparing every tile with the copy it kept. Not match state:
// like LitCells it is carried by copies, not on the wire, and two matches
// equal in every other field step alike whatever it holds.
//
// Whatever changes a tile's kind or data during play marks its row
// (`set_tile` in game.hpp does); a burning crate's count needs no mark.
// Whatever writes the grid wholesale (a new round, a level's set-up, a
// decoded state) forgets the reader (`forget_written_rows`), and the next
// read compares the whole grid as before.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kestrova::core {

struct WrittenRows {
    // Rows past these are compared whole at every read.
    static constexpr std::size_t kRows = 256;
    // Bit r of word r / 64: row r.
    std::array<std::uint64_t, kRows / 64> rows{};
    // Which read the marks count from; 0 none, when every row counts as written.
    std::uint64_t reader = 0;

    friend bool operator==(const WrittenRows&, const WrittenRows&) { return true; }
};

inline void mark_row_written(WrittenRows& written, std::int32_t row) {
    const auto r = static_cast<std::size_t>(row);
    if (r < WrittenRows::kRows) written.rows[r / 64] |= std::uint64_t{1} << (r % 64);
}

inline bool row_written(const WrittenRows& written, std::size_t row) {
    return row >= WrittenRows::kRows || (written.rows[row / 64] >> (row % 64) & 1) != 0;
}

inline void forget_written_rows(WrittenRows& written) { written.reader = 0; }

}  // namespace kestrova::core
