/*
 * Turns layout text into grids of cells and answers position queries on them. Text is split into
 * lines, decoded from UTF-8 and stripped of blank lines; parse_layout then maps glyphs to cells,
 * checks the size and the spawns, and has the trick cells derived from the finished grid. Cells
 * are row-major throughout, so index i stands for column i % width and row i / width. The walks
 * keep their position in a struct owned by the caller and hand out one cell per call until they
 * return none.
 */
#include "core/maps/layout.hpp"

#include <fmt/core.h>

#include <array>
#include <cstdlib>

#include "base/check.hpp"
#include "base/utf8.hpp"

namespace kestrova::core {

namespace {

// These numbers are the payloads of belts and vents and also the column order of kDirGlyphs in
// cell_glyph, so the two must change together.
constexpr std::uint8_t kUp = 0, kDown = 1, kLeft = 2, kRight = 3;

constexpr std::uint8_t opposite(std::uint8_t dir) {
    switch (dir) {
        case kUp: return kDown;
        case kDown: return kUp;
        case kLeft: return kRight;
        default: return kLeft;
    }
}

// The glyph table by character code 0..127; kind 255 marks an unknown glyph.
struct GlyphEntry {
    // 255 lies far above the 25 kind numbers, so an entry that was not set cannot be mistaken for
    // Wall, whose number is 0.
    std::uint8_t kind = 255;
    std::uint8_t payload = 0;
};

// Built at compile time and used to read glyphs. cell_glyph holds the reverse mapping by hand, so
// a new glyph has to be entered in both.
constexpr std::array<GlyphEntry, 128> make_glyph_table() {
    std::array<GlyphEntry, 128> t{};
    auto set = [&t](char ch, CellKind kind, std::uint8_t payload = 0) {
        t[static_cast<unsigned char>(ch)] = GlyphEntry{static_cast<std::uint8_t>(kind), payload};
    };
    set('#', CellKind::Wall);
    set('.', CellKind::Random);
    set('_', CellKind::Free);
    set('b', CellKind::Crate);
    set('1', CellKind::Spawn, 0);
    set('2', CellKind::Spawn, 1);
    set('3', CellKind::Spawn, 2);
    set('4', CellKind::Spawn, 3);
    set('o', CellKind::Barrel);
    set('/', CellKind::Crystal, static_cast<std::uint8_t>(Slant::Rising));
    set('\\', CellKind::Crystal, static_cast<std::uint8_t>(Slant::Falling));
    set('^', CellKind::Belt, kUp);
    set('v', CellKind::Belt, kDown);
    set('<', CellKind::Belt, kLeft);
    set('>', CellKind::Belt, kRight);
    set('L', CellKind::Lever);
    set('E', CellKind::Prop);
    set('=', CellKind::Rail);
    set('@', CellKind::Station);
    set('~', CellKind::Water);
    set('n', CellKind::Vent, kUp);
    set('s', CellKind::Vent, kDown);
    set('w', CellKind::Vent, kLeft);
    set('e', CellKind::Vent, kRight);
    set('A', CellKind::Cage, 0);
    set('B', CellKind::Cage, 1);
    set('X', CellKind::Exit);
    set('Y', CellKind::AltExit);
    set('S', CellKind::Switch);
    set('D', CellKind::Door);
    set('K', CellKind::Key);
    set('R', CellKind::Miner);
    set('T', CellKind::Target);
    set('N', CellKind::Nest);
    set('G', CellKind::Nugget);
    set('C', CellKind::Cart);
    return t;
}

constexpr auto kGlyphs = make_glyph_table();

// An empty line counts as blank too, because the loop then finds nothing to object to.
bool is_blank(std::u32string_view line) {
    for (char32_t c : line)
        if (!is_white_space(c)) return false;
    return true;
}

}  // namespace

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Visible characters as themselves, the usual escapes for tab, line end,
// quote and backslash, and the code point for anything a reader could not
// see (controls, unusual spaces).
std::string char_literal(char32_t c) {
    std::string out = "'";
    switch (c) {
        case U'\t': out += "\\t"; break;
        case U'\r': out += "\\r"; break;
        case U'\n': out += "\\n"; break;
        case U'\0': out += "\\0"; break;
        case U'\'': out += "\\'"; break;
        case U'\\': out += "\\\\"; break;
        default:
            if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c != U' ' && is_white_space(c)))
                out += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(c));
            else
                append_utf8(out, c);
    }
    out += '\'';
    return out;
}

namespace {

// Splits at each "\n", dropping the "\n" and, when `all_cr`, every carriage
// return before it (else just one); a final "\n" yields no empty line.
template <typename Fn>
void for_each_line(std::string_view text, bool all_cr, Fn&& fn) {
    std::size_t start = 0;
    // Stopping at the end of the text is what keeps a final "\n" from yielding an extra empty
    // line; "a\n" calls fn once.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool had_newline = end != std::string_view::npos;
        if (!had_newline) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Carriage returns are stripped only in front of a "\n"; a last line without one keeps its
        // own. For "ab\r\r\n" the line is "ab" with all_cr and "ab\r" without it.
        if (had_newline) {
            if (all_cr) {
                while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            } else if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
        }
        fn(line);
        start = end + 1;
    }
}

LayoutError error(std::string message) { return LayoutError{std::move(message)}; }

}  // namespace

std::optional<Cell> glyph_cell(char32_t ch) {
    // The bounds run from '#' (35) to '~' (126), the lowest and highest codes in the table, and
    // keep the index below 128 for any Unicode character.
    if (ch < 35 || ch > 126) return std::nullopt;
    const GlyphEntry e = kGlyphs[ch];
    if (e.kind == 255) return std::nullopt;
    return Cell{static_cast<CellKind>(e.kind), e.payload};
}

char32_t cell_glyph(Cell cell) {
    static constexpr char32_t kDirGlyphs[2][4] = {{U'^', U'v', U'<', U'>'}, {U'n', U's', U'w', U'e'}};
    switch (cell.kind) {
        case CellKind::Wall: return U'#';
        case CellKind::Random: return U'.';
        case CellKind::Free: return U'_';
        case CellKind::Crate: return U'b';
        // The mask keeps the result within '1' to '4' even for a payload above 3; the belt and
        // vent cases use it to stay inside their four-glyph rows.
        case CellKind::Spawn: return static_cast<char32_t>(U'1' + (cell.payload & 3));
        case CellKind::Barrel: return U'o';
        case CellKind::Crystal: return cell.payload == 0 ? U'/' : U'\\';
        case CellKind::Belt: return kDirGlyphs[0][cell.payload & 3];
        case CellKind::Lever: return U'L';
        case CellKind::Prop: return U'E';
        case CellKind::Rail: return U'=';
        case CellKind::Station: return U'@';
        case CellKind::Water: return U'~';
        case CellKind::Vent: return kDirGlyphs[1][cell.payload & 3];
        case CellKind::Cage: return cell.payload == 0 ? U'A' : U'B';
        case CellKind::Exit: return U'X';
        case CellKind::AltExit: return U'Y';
        case CellKind::Switch: return U'S';
        case CellKind::Door: return U'D';
        case CellKind::Key: return U'K';
        case CellKind::Miner: return U'R';
        case CellKind::Target: return U'T';
        case CellKind::Nest: return U'N';
        case CellKind::Nugget: return U'G';
        case CellKind::Cart: return U'C';
    }
    // Reached only when kind holds a number that is no enumerator; such a cell is written as a
    // wall.
    return U'#';
}

// Decodes by hand so that malformed input still gives characters. The bytes E2 82 AC build up 0x2,
// 0x82 and 0x20AC, one character; E2 82 followed by 'A' gives U+FFFD twice and then 'A'.
std::u32string line_chars(std::string_view line) {
    std::u32string out;
    out.reserve(line.size());
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out += static_cast<char32_t>(b);
            ++i;
            continue;
        }
        std::size_t len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        // C0 and C1 are left out because they could only begin overlong forms. A byte that fits
        // none of the three ranges leaves len at 0 and is rejected below.
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2, cp = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3, cp = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4, cp = b & 0x07, min = 0x10000;
        }
        // The length test comes before the loop so that a sequence cut off by the end of the line
        // is not read past it.
        bool ok = len != 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Well-formed continuation bytes are not enough: E0 80 80 decodes to 0, below the minimum
        // 0x800 for three bytes, and ED A0 80 decodes to the surrogate 0xD800.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out += cp;
            i += len;
        } else {
            out += U'\uFFFD';
            // Moving on by one byte, not by len, gives the bytes after a bad lead a chance to
            // start a character of their own.
            ++i;
        }
    }
    return out;
}

// Spaces inside or at the end of a row that has other characters are kept and count towards its
// length; rows may differ in length.
std::vector<std::u32string> layout_rows(std::string_view text) {
    std::vector<std::u32string> rows;
    for_each_line(text, true, [&rows](std::string_view line) {
        std::u32string chars = line_chars(line);
        if (!is_blank(chars)) rows.push_back(std::move(chars));
    });
    return rows;
}

std::u32string fill_layout(std::span<const std::u32string> rows) {
    std::size_t total = 0;
    for (const auto& r : rows) total += r.size();
    std::u32string out;
    out.reserve(total);
    for (const auto& r : rows) out += r;
    return out;
}

// Looks at the four neighbours of each cell, so it needs the whole grid at once. On success the
// result has one entry per input cell, with tag None for kinds that have no connection data.
Result<std::vector<TrickCell>, std::vector<GridCell>> derive_trick_cells(std::int32_t width, std::int32_t height,
                                                                          std::span<const Cell> cells) {
    KESTROVA_CHECK(width >= 0 && height >= 0, "layout size is negative");
    // This also protects the divisions below: with a width of 0 the product is 0, so cells must be
    // empty and the loop does not run.
    KESTROVA_CHECK(cells.size() <= static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                   "more cells than the layout size holds");
    // Returns null outside the grid and for positions a shorter cell list does not reach. The
    // column test is needed because column -1 would otherwise land on the end of the row above.
    auto at = [&](std::int32_t c, std::int32_t r) -> const Cell* {
        if (c < 0 || r < 0 || c >= width || r >= height) return nullptr;
        const std::size_t i = static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * width;
        return i < cells.size() ? &cells[i] : nullptr;
    };
    auto is_track = [](const Cell* c) {
        return c != nullptr && (c->kind == CellKind::Rail || c->kind == CellKind::Station);
    };
    auto belt_pointing = [](const Cell* c, std::uint8_t dir) {
        return c != nullptr && c->kind == CellKind::Belt && c->payload == dir;
    };

    std::vector<TrickCell> out(cells.size());
    std::vector<GridCell> faulty;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto col = static_cast<std::int32_t>(i % static_cast<std::size_t>(width));
        const auto row = static_cast<std::int32_t>(i / static_cast<std::size_t>(width));
        const Cell cell = cells[i];
        TrickCell& t = out[i];
        switch (cell.kind) {
            case CellKind::Belt: {
                // A neighbour feeds this belt when it is a belt pointing here;
                // sides are looked at in the order up, down, left, right.
                std::uint8_t feeders[4];
                int count = 0;
                if (belt_pointing(at(col, row - 1), kDown)) feeders[count++] = kUp;
                if (belt_pointing(at(col, row + 1), kUp)) feeders[count++] = kDown;
                if (belt_pointing(at(col - 1, row), kRight)) feeders[count++] = kLeft;
                if (belt_pointing(at(col + 1, row), kLeft)) feeders[count++] = kRight;
                // The scan goes on after a fault so that the caller gets every such belt, not just
                // the first.
                if (count >= 2) faulty.emplace_back(col, row);
                // With no feeder, the belt is taken to be fed from behind: one pointing right gets
                // left. If the belt above it points down, it gets up instead, which makes a bend.
                t = TrickCell{TrickTag::Belt, cell.payload, count == 1 ? feeders[0] : opposite(cell.payload)};
                break;
            }
            case CellKind::Rail:
            case CellKind::Station: {
                // The bits add up: a track with neighbours below and to the right gets 2 + 8 = 10,
                // and an isolated one gets 0. Stations link like rails.
                std::uint8_t links = 0;
                if (is_track(at(col, row - 1))) links |= 1;
                if (is_track(at(col, row + 1))) links |= 2;
                if (is_track(at(col - 1, row))) links |= 4;
                if (is_track(at(col + 1, row))) links |= 8;
                t = TrickCell{TrickTag::Rail, links, static_cast<std::uint8_t>(cell.kind == CellKind::Station)};
                break;
            }
            case CellKind::Water: t = TrickCell{TrickTag::Water, 0, 0}; break;
            case CellKind::Vent:
                // Vents next to each other in a row or column get different parities: (3, 2) gives
                // 1 and (4, 2) gives 0.
                t = TrickCell{TrickTag::Vent, static_cast<std::uint8_t>((col + row) % 2), cell.payload};
                break;
            case CellKind::Cage: t = TrickCell{TrickTag::Cage, cell.payload, 0}; break;
            case CellKind::Exit: t = TrickCell{TrickTag::Exit, 0, 0}; break;
            case CellKind::AltExit: t = TrickCell{TrickTag::Exit, 1, 0}; break;
            default: break;
        }
    }
    if (!faulty.empty()) return Err{std::move(faulty)};
    return out;
}

// Checks run in a fixed order and the first failure is returned: row count, width of row 0, then
// row by row the length and the glyphs, then repeated spawns, missing spawns and doubly fed belts.
Result<MapLayout, LayoutError> parse_layout(std::string_view text) {
    constexpr std::int32_t kRows = 13;
    std::vector<std::u32string> lines;
    // Stricter than layout_rows: one carriage return per line end is dropped, and a second one
    // stays as a character and makes the row too long or its glyph unknown.
    for_each_line(text, false, [&lines](std::string_view line) {
        std::u32string chars = line_chars(line);
        if (!is_blank(chars)) lines.push_back(std::move(chars));
    });
    if (lines.size() != kRows) return Err{error(fmt::format("{} fileiras, esperava 13", lines.size()))};

    const std::size_t width = lines[0].size();
    if (width != 15 && width != 21)
        return Err{error(fmt::format("fileira 0 tem {} colunas, esperava 15 ou 21", width))};

    MapLayout layout;
    layout.width = static_cast<std::int32_t>(width);
    layout.height = kRows;
    layout.cells.reserve(width * kRows);
    for (std::int32_t r = 0; r < kRows; ++r) {
        const std::u32string& line = lines[static_cast<std::size_t>(r)];
        if (line.size() != width)
            return Err{error(fmt::format("fileira {} tem {} colunas, esperava {}", r, line.size(), width))};
        for (std::size_t c = 0; c < width; ++c) {
            const auto cell = glyph_cell(line[c]);
            if (!cell)
                return Err{error(fmt::format("caractere {} desconhecido em ({}, {})", char_literal(line[c]), c, r))};
            layout.cells.push_back(*cell);
        }
    }

    std::array<std::optional<GridCell>, 4> slots;
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const Cell cell = layout.cells[i];
        if (cell.kind != CellKind::Spawn) continue;
        // The payload can index the four slots directly because the glyph table gives spawns 0 to
        // 3 and nothing else.
        auto& slot = slots[cell.payload];
        if (slot) return Err{error(fmt::format("largada {} repetida", cell.payload + 1))};
        slot = GridCell{static_cast<std::int32_t>(i % width), static_cast<std::int32_t>(i / width)};
    }
    for (const auto& slot : slots)
        if (!slot) return Err{error("faltam largadas (1 a 4)")};

    // Has to wait until the grid is complete, since a belt or rail depends on the row below it as
    // well.
    auto tricks = derive_trick_cells(layout.width, layout.height, layout.cells);
    if (!tricks) {
        const GridCell first = tricks.error().front();
        return Err{error(fmt::format("esteira em ({}, {}) recebe de mais de uma esteira", first.col, first.row))};
    }
    layout.trick_cells = std::move(tricks).value();
    // The slots are known to be filled here, and going through them in order puts spawn "1" at
    // index 0 wherever it stands in the text.
    for (const auto& slot : slots) layout.spawns.push_back(*slot);
    return layout;
}

std::optional<Cell> layout_cell(const MapLayout& layout, std::int32_t column, std::int32_t row) {
    if (column < 0 || row < 0 || column >= layout.width || row >= layout.height) return std::nullopt;
    const std::size_t i = static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * layout.width;
    // A second bound for layouts whose cell list is shorter than width * height.
    if (i >= layout.cells.size()) return std::nullopt;
    return layout.cells[i];
}

std::vector<GridCell> open_cells(const MapLayout& layout) {
    std::vector<GridCell> out;
    // Guards the divisions below, which would otherwise divide by zero for a default layout.
    if (layout.width <= 0) return out;
    for (std::size_t i = 0; i < layout.cells.size(); ++i)
        if (!is_solid(layout.cells[i]))
            out.emplace_back(static_cast<std::int32_t>(i % static_cast<std::size_t>(layout.width)),
                             static_cast<std::int32_t>(i / static_cast<std::size_t>(layout.width)));
    return out;
}

std::optional<GridCell> next_matching_cell(const MapLayout& layout, MatchingCellWalk& walk) {
    if (layout.width <= 0) return std::nullopt;
    while (walk.next < layout.cells.size()) {
        // The index moves on before the test, so the next call resumes after the cell just
        // returned. Cell equality decides the match: a Belt must have the same direction, while
        // for a Door the payload is ignored.
        const std::size_t i = walk.next++;
        if (layout.cells[i] == walk.cell)
            return GridCell{static_cast<std::int32_t>(i % static_cast<std::size_t>(layout.width)),
                             static_cast<std::int32_t>(i / static_cast<std::size_t>(layout.width))};
    }
    return std::nullopt;
}

OpenInRowWalk open_in_row(std::int32_t centre_column, std::int32_t centre_row, std::int32_t row_offset,
                          std::int32_t first, std::int32_t last) {
    return OpenInRowWalk{centre_column, centre_row, row_offset, first, last, first};
}

// With centre column 7, first -1 and last 1, the calls look at columns 6, 7 and 8. Sums are made
// in 64 bits so that extreme offsets cannot overflow.
std::optional<GridCell> next_open_in_row(const MapLayout& layout, OpenInRowWalk& walk) {
    const std::int64_t row = std::int64_t{walk.centre_row} + walk.row_offset;
    if (row >= layout.height) {
        // Puts the walk past its end, so later calls on it return none as well.
        walk.next = std::int64_t{walk.last} + 1;
        return std::nullopt;
    }
    while (walk.next <= walk.last) {
        const std::int64_t col = walk.centre_column + walk.next++;
        if (row < 0 || col < 0 || col >= layout.width) continue;
        const auto cell = layout_cell(layout, static_cast<std::int32_t>(col), static_cast<std::int32_t>(row));
        if (cell && cell->kind != CellKind::Wall)
            return GridCell{static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)};
    }
    return std::nullopt;
}

// The taken points are read anew on each call, so a caller can add the cell it just received
// before asking for the next one. The limits 14 and 12 are the last column and row of the 15 x 13
// arena.
std::optional<GridCell> next_far_cell(const MapLayout& layout, FarCellWalk& walk, std::span<const GridCell> taken) {
    auto is_random = [&](std::int32_t c, std::int32_t r) {
        const auto cell = layout_cell(layout, c, r);
        return cell && cell->kind == CellKind::Random;
    };
    const std::int32_t y = walk.row;
    if (y < 0 || y > 12) {
        walk.next = std::int64_t{walk.last} + 1;
        return std::nullopt;
    }
    while (walk.next <= walk.last) {
        const std::int64_t x64 = walk.next++;
        if (x64 < 0 || x64 > 14) continue;  // the mirror images would leave the arena
        const auto x = static_cast<std::int32_t>(x64);
        if (x % 2 == 0 && y % 2 == 0) continue;
        if (x >= 6 && x <= 8 && y >= 5 && y <= 7) continue;
        bool far = true;
        for (const auto& [tx, ty] : taken) {
            // With (1, 1) taken, (3, 1) is at distance 2 and is skipped, while (4, 1) is at
            // distance 3 and passes. The distance is measured from the cell itself, not from its
            // mirror images.
            const std::int64_t d = std::abs(std::int64_t{x} - tx) + std::abs(std::int64_t{y} - ty);
            if (d < 3) {
                far = false;
                break;
            }
        }
        if (!far) continue;
        // For (3, 1) the images are (11, 1), (3, 11) and (11, 11). On the middle column 7 or row 6
        // some of them coincide.
        if (is_random(x, y) && is_random(14 - x, y) && is_random(x, 12 - y) && is_random(14 - x, 12 - y))
            return GridCell{x, y};
    }
    return std::nullopt;
}

}  // namespace kestrova::core
