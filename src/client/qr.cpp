/*
 * Turns a short text into a QR symbol and then into pixels. qr_encode picks the first table row
 * that fits, and lay_out builds the codewords, draws the fixed patterns, threads the data bits
 * around them and makes eight masked copies; the copy with the lowest penalty becomes the result.
 * Two parallel grids run through the drawing steps: modules holds the colours, and function marks
 * the cells that data and masks must not touch. The fixed patterns therefore have to be drawn
 * before data is placed, and the format bits are written after masking, since they name the mask.
 * qr_image needs only the finished grid.
 */
#include "client/qr.hpp"

#include <cstdlib>

namespace kestrova::client::qr {
namespace {

using Grid = std::vector<std::uint8_t>;

// Multiplies in GF(256) from the top bit of b down: double the product, then add a where the bit
// is set. The cast drops bit 8, so reducing with 0x1D is enough: 0x80 times 2 gives 0x100 ^ 0x1D,
// kept as 0x1D.
std::uint8_t gf_mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    for (int bit = 7; bit >= 0; --bit) {
        // Doubling in the field is a shift, reduced by x^8 + x^4 + x^3 + x^2 + 1.
        product = static_cast<std::uint8_t>((product << 1) ^ ((product & 0x80) ? 0x1D : 0));
        if ((b >> bit) & 1) product ^= a;
    }
    return product;
}

// Coefficients highest degree first, the leading 1 included.
std::vector<std::uint8_t> generator(std::uint32_t e) {
    std::vector<std::uint8_t> g{1};
    std::uint8_t root = 1;  // α^i
    for (std::uint32_t i = 0; i < e; ++i) {
        std::vector<std::uint8_t> next(g.size() + 1, 0);
        for (std::size_t k = 0; k < g.size(); ++k) {
            // The first line is the product with x, which keeps its place; the second is the
            // product with the root, one degree lower.
            next[k] ^= g[k];
            next[k + 1] ^= gf_mul(g[k], root);
        }
        g = std::move(next);
        root = gf_mul(root, 2);
    }
    return g;
}

// Colours a cell and reserves it in one go. There is no bounds check, so callers must pass
// coordinates inside the grid.
void set(std::uint32_t n, Grid& modules, Grid& function, std::int32_t r, std::int32_t c, bool dark) {
    modules[std::size_t(r) * n + std::size_t(c)] = dark ? 1 : 0;
    function[std::size_t(r) * n + std::size_t(c)] = 1;
}

void draw_function_patterns(const QrVersion& row, std::uint32_t n, Grid& modules, Grid& function) {
    // n - 7 is the top-left index of the finders at the far edges, and for versions 2 to 6 also
    // the centre of the single alignment pattern: 18 for version 2, where n is 25.
    const auto last = static_cast<std::int32_t>(n) - 7;
    qr_finder_patterns(n, modules, function, 0, 0);
    qr_finder_patterns(n, modules, function, last, 0);
    qr_finder_patterns(n, modules, function, 0, last);
    if (row.version >= 2) {
        const std::int32_t centre = last;
        for (std::int32_t dr = -2; dr <= 2; ++dr)
            for (std::int32_t dc = -2; dc <= 2; ++dc) {
                // Square rings round the centre: 0 dark, 1 light, 2 dark.
                const std::int32_t ring = std::max(std::abs(dr), std::abs(dc));
                set(n, modules, function, centre + dr, centre + dc, ring != 1);
            }
    }
    // The timing lines run between the separators, which end at index 7 and start again at n - 8.
    // Even positions are dark.
    for (std::int32_t k = 8; k <= static_cast<std::int32_t>(n) - 9; ++k) {
        set(n, modules, function, 6, k, k % 2 == 0);
        set(n, modules, function, k, 6, k % 2 == 0);
    }
    const auto ni = static_cast<std::int32_t>(n);
    // These light cells only reserve the room for the format bits; write_format fills them for
    // each mask. Index 6 is skipped because the timing lines own (8, 6) and (6, 8).
    for (std::int32_t c = 0; c <= 5; ++c) set(n, modules, function, 8, c, false);
    set(n, modules, function, 8, 7, false);
    set(n, modules, function, 8, 8, false);
    for (std::int32_t r = 0; r <= 5; ++r) set(n, modules, function, r, 8, false);
    set(n, modules, function, 7, 8, false);
    for (std::int32_t c = ni - 8; c < ni; ++c) set(n, modules, function, 8, c, false);
    // Starts at n - 7 because (n - 8, 8) is the fixed dark module, which carries no format bit.
    for (std::int32_t r = ni - 7; r < ni; ++r) set(n, modules, function, r, 8, false);
    set(n, modules, function, ni - 8, 8, true);
}

// Fills the free cells in two-column strips from the right edge, going up one strip and down the
// next, with each codeword's highest bit first. Function cells are stepped over without using up a
// bit.
void place_data(std::uint32_t n, const std::vector<std::uint8_t>& codewords, Grid& modules, const Grid& function) {
    const std::size_t bits = codewords.size() * 8;
    std::size_t k = 0;
    bool upward = true;
    for (auto right = static_cast<std::int32_t>(n) - 1; right >= 1; right -= 2) {
        // Column 6 is the vertical timing line and belongs to no strip, so the strips after it are
        // shifted one to the left: 8, then 5, 3 and 1.
        if (right == 6) right = 5;
        for (std::uint32_t step = 0; step < n; ++step) {
            const std::uint32_t r = upward ? n - 1 - step : step;
            for (std::int32_t c : {right, right - 1}) {
                const std::size_t at = std::size_t(r) * n + std::size_t(c);
                if (function[at]) continue;
                // Cells left over once the bits run out stay light, as they were assigned; they
                // are still masked later.
                if (k < bits) modules[at] = (codewords[k / 8] >> (7 - k % 8)) & 1;
                ++k;
            }
        }
        upward = !upward;
    }
}

// True where the mask flips the cell at row i, column j. Divisions are integer ones: mask 4 at (2,
// 3) gives 1 + 1 = 2, which is even, so the cell flips. Mask 5 flips just where i * j is a
// multiple of 6.
bool masked(std::uint8_t mask, std::uint32_t i, std::uint32_t j) {
    switch (mask) {
        case 0: return (i + j) % 2 == 0;
        case 1: return i % 2 == 0;
        case 2: return j % 3 == 0;
        case 3: return (i + j) % 3 == 0;
        case 4: return (i / 2 + j / 3) % 2 == 0;
        case 5: return (i * j) % 2 + (i * j) % 3 == 0;
        case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
        default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

// Builds the 15 format bits, five of data and ten of BCH remainder, and writes them twice so a
// reader can recover them from either copy. Level M with mask 1 gives data 1, remainder 0x137, and
// 0x537 ^ 0x5412 = 0x5125.
void write_format(std::uint32_t n, Grid& grid, std::uint8_t level_bits, std::uint8_t mask) {
    const std::uint32_t data = std::uint32_t(level_bits) << 3 | mask;
    std::uint32_t rem = data << 10;
    for (int bit = 14; bit >= 10; --bit)
        if ((rem >> bit) & 1) rem ^= 0x537u << (bit - 10);
    // The fixed XOR keeps level M with mask 0, whose bits are all zero, from leaving the format
    // area blank.
    const std::uint32_t format = ((data << 10) | rem) ^ 0x5412;
    auto put = [&](std::uint32_t r, std::uint32_t c, int bit) { grid[std::size_t(r) * n + c] = (format >> bit) & 1; };
    // First copy, round the top-left finder; the jumps from 5 to 7 step over the timing lines.
    for (int i = 0; i <= 5; ++i) put(std::uint32_t(i), 8, i);
    put(7, 8, 6);
    put(8, 8, 7);
    put(8, 7, 8);
    for (int i = 9; i <= 14; ++i) put(8, std::uint32_t(14 - i), i);
    // Second copy: bits 0 to 7 leftwards from the right edge of row 8, bits 8 to 14 down column 8
    // to the bottom edge.
    for (int i = 0; i <= 7; ++i) put(8, n - 1 - std::uint32_t(i), i);
    for (int i = 8; i <= 14; ++i) put(n - 15 + std::uint32_t(i), 8, i);
}

// The codewords of the text, interleaved over its blocks.
std::vector<std::uint8_t> final_codewords(std::string_view text, const QrVersion& row) {
    const std::vector<std::uint8_t> data = qr_data_codewords(text, row);
    std::vector<std::vector<std::uint8_t>> ec;
    for (std::size_t b = 0; b < row.blocks; ++b)
        ec.push_back(qr_error_correction(std::span(data).subspan(b * row.data_per_block, row.data_per_block),
                                         row.ec_per_block));
    std::vector<std::uint8_t> out;
    out.reserve(data.size() + std::size_t(row.blocks) * row.ec_per_block);
    // One codeword from each block in turn, data first and then error correction. With two blocks
    // of 32 the order is data 0, 32, 1, 33 and so on, so damage in one spot is spread over the
    // blocks.
    for (std::size_t i = 0; i < row.data_per_block; ++i)
        for (std::size_t b = 0; b < row.blocks; ++b) out.push_back(data[b * row.data_per_block + i]);
    for (std::size_t i = 0; i < row.ec_per_block; ++i)
        for (std::size_t b = 0; b < row.blocks; ++b) out.push_back(ec[b][i]);
    return out;
}

// The symbol before a mask is chosen: code.modules is still unmasked, while each grid in masked is
// complete, format bits included.
struct Unmasked {
    QrCode code;
    std::array<Grid, 8> masked;
};

Unmasked lay_out(std::string_view text, const QrVersion& row) {
    Unmasked u;
    QrCode& q = u.code;
    q.row = row;
    q.size = 4u * row.version + 17u;
    const std::uint32_t n = q.size;
    q.modules.assign(std::size_t(n) * n, 0);
    q.function.assign(std::size_t(n) * n, 0);
    q.codewords = final_codewords(text, row);
    draw_function_patterns(row, n, q.modules, q.function);
    place_data(n, q.codewords, q.modules, q.function);
    for (std::uint8_t m = 0; m < 8; ++m) {
        Grid copy = q.modules;
        for (std::uint32_t i = 0; i < n; ++i)
            for (std::uint32_t j = 0; j < n; ++j) {
                const std::size_t at = std::size_t(i) * n + j;
                // Function cells are left out, since a reader must find them unmasked.
                if (!q.function[at] && masked(m, i, j)) copy[at] ^= 1;
            }
        write_format(n, copy, row.level_bits, m);
        u.masked[m] = std::move(copy);
    }
    return u;
}

}  // namespace

void qr_finder_patterns(std::uint32_t size, std::vector<std::uint8_t>& modules, std::vector<std::uint8_t>& function,
                        std::int32_t row, std::int32_t col) {
    const auto n = static_cast<std::int32_t>(size);
    // Covers nine by nine cells, the seven of the pattern plus the separator on each side. In a
    // corner the part outside the symbol is skipped, so at (0, 0) eight by eight cells are
    // written.
    for (std::int32_t r = row - 1; r <= row + 7; ++r)
        for (std::int32_t c = col - 1; c <= col + 7; ++c) {
            if (r < 0 || c < 0 || r >= n || c >= n) continue;
            const std::int32_t dr = r - row, dc = c - col;
            // Rings from the centre (3, 3): 0 and 1 dark centre, 2 light, 3 dark, 4 separator.
            const std::int32_t ring = std::max(std::abs(dr - 3), std::abs(dc - 3));
            set(size, modules, function, r, c, ring <= 1 || ring == 3);
        }
}

std::optional<QrVersion> qr_version_for(std::size_t length) {
    for (const QrVersion& row : QR_VERSIONS) {
        const std::size_t capacity_bits = std::size_t(row.blocks) * row.data_per_block * 8;
        // 4 mode bits and 8 count bits come before the text. Row one holds 128 bits: 14 bytes need
        // 124 and fit, 15 need 132 and move on to version 2.
        if (4 + 8 + length * 8 <= capacity_bits) return row;
    }
    return std::nullopt;
}

// The text must fit the row, as qr_version_for ensures; otherwise the subtraction for room would
// wrap round. "A" in version 1 gives 0x40, 0x14, 0x10 and then 13 pad codewords.
std::vector<std::uint8_t> qr_data_codewords(std::string_view text, const QrVersion& row) {
    const std::size_t capacity = std::size_t(row.blocks) * row.data_per_block;
    std::vector<std::uint8_t> bits;
    bits.reserve(capacity * 8);
    auto append = [&](std::uint32_t value, int count) {
        for (int bit = count - 1; bit >= 0; --bit) bits.push_back((value >> bit) & 1);
    };
    append(0b0100, 4);
    append(static_cast<std::uint32_t>(text.size()), 8);
    for (char ch : text) append(static_cast<unsigned char>(ch), 8);
    const std::size_t room = capacity * 8 - bits.size();
    append(0, static_cast<int>(std::min<std::size_t>(4, room)));
    while (bits.size() % 8 != 0) bits.push_back(0);
    std::vector<std::uint8_t> out;
    out.reserve(capacity);
    for (std::size_t i = 0; i < bits.size(); i += 8) {
        std::uint8_t byte = 0;
        for (std::size_t k = 0; k < 8; ++k) byte = static_cast<std::uint8_t>(byte << 1 | bits[i + k]);
        out.push_back(byte);
    }
    for (bool even = true; out.size() < capacity; even = !even) out.push_back(even ? 0xEC : 0x11);
    return out;
}

// Polynomial division in a shift register: what remains after the last data codeword is the
// block's error correction. ec_count must be at least 1. The generator's leading 1 is skipped
// through g[j + 1]; data {1} with ec_count 2 gives {3, 2}.
std::vector<std::uint8_t> qr_error_correction(std::span<const std::uint8_t> data, std::uint32_t ec_count) {
    const std::vector<std::uint8_t> g = generator(ec_count);
    std::vector<std::uint8_t> reg(ec_count, 0);
    for (std::uint8_t d : data) {
        const std::uint8_t f = d ^ reg[0];
        reg.erase(reg.begin());
        reg.push_back(0);
        for (std::uint32_t j = 0; j < ec_count; ++j) reg[j] ^= gf_mul(g[j + 1], f);
    }
    return reg;
}

std::uint32_t qr_penalty(std::uint32_t n, const std::vector<std::uint8_t>& g) {
    auto at = [&](std::uint32_t r, std::uint32_t c) { return g[std::size_t(r) * n + c]; };
    std::uint32_t score = 0;
    // N1 and N3 along rows (the line's own index first) and columns.
    static constexpr std::uint8_t kFinderA[11] = {1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0};
    static constexpr std::uint8_t kFinderB[11] = {0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1};
    for (int pass = 0; pass < 2; ++pass) {
        for (std::uint32_t line = 0; line < n; ++line) {
            auto cell = [&](std::uint32_t k) { return pass == 0 ? at(line, k) : at(k, line); };
            std::uint32_t run = 1;
            // k runs on to n so that a run touching the edge is closed and scored too. A run of 5
            // costs 3, one of 7 costs 5.
            for (std::uint32_t k = 1; k <= n; ++k) {
                if (k < n && cell(k) == cell(k - 1)) {
                    ++run;
                    continue;
                }
                if (run >= 5) score += 3 + (run - 5);
                run = 1;
            }
            // Looks for a finder-like sequence with four light cells after it (A) or before it
            // (B). The window must lie inside the grid; the quiet zone does not count.
            for (std::uint32_t start = 0; start + 11 <= n; ++start) {
                bool a = true, b = true;
                for (std::uint32_t k = 0; k < 11; ++k) {
                    a = a && cell(start + k) == kFinderA[k];
                    b = b && cell(start + k) == kFinderB[k];
                }
                if (a) score += 40;
                if (b) score += 40;
            }
        }
    }
    // Blocks overlap, so a plain 3 by 3 area holds four of them and costs 12.
    for (std::uint32_t i = 0; i + 1 < n; ++i)
        for (std::uint32_t j = 0; j + 1 < n; ++j) {
            const std::uint8_t v = at(i, j);
            if (at(i, j + 1) == v && at(i + 1, j) == v && at(i + 1, j + 1) == v) score += 3;
        }
    std::uint32_t dark = 0;
    for (std::uint8_t v : g) dark += v;
    // The percentage is rounded down, and each full 5 points away from 50 cost 10: 43 percent is 7
    // away and costs 10. Summing the cells works because they hold just 0 or 1.
    const auto p = static_cast<std::int32_t>(100 * dark / (n * n));
    score += 10 * static_cast<std::uint32_t>(std::abs(p - 50) / 5);
    return score;
}

// A text that is too long gives eight zeros, which here means no symbol rather than a perfect
// score.
std::array<std::uint32_t, 8> qr_mask_scores(std::string_view text) {
    std::array<std::uint32_t, 8> scores{};
    const auto row = qr_version_for(text.size());
    if (!row) return scores;
    const Unmasked u = lay_out(text, *row);
    for (std::size_t m = 0; m < 8; ++m) scores[m] = qr_penalty(u.code.size, u.masked[m]);
    return scores;
}

std::optional<QrCode> qr_encode(std::string_view text) {
    const auto row = qr_version_for(text.size());
    if (!row) return std::nullopt;
    Unmasked u = lay_out(text, *row);
    std::uint32_t best = 0xFFFFFFFFu;
    std::uint8_t chosen = 0;
    for (std::uint8_t m = 0; m < 8; ++m) {
        const std::uint32_t score = qr_penalty(u.code.size, u.masked[m]);
        // Strictly lower: a tie keeps the lower mask.
        if (score < best) {
            best = score;
            chosen = m;
        }
    }
    u.code.modules = std::move(u.masked[chosen]);
    u.code.mask = chosen;
    // The explicit move matters: u.code is a member, which a plain return would copy along with
    // its vectors.
    return std::move(u.code);
}

QrImage qr_image(const QrCode& code) {
    QrImage img;
    img.width = img.height = code.size + 8;
    // Filling with 255 makes the quiet zone and the light modules opaque white at once, so just
    // the dark ones need painting.
    img.rgba.assign(std::size_t(img.width) * img.height * 4, 255);
    for (std::uint32_t r = 0; r < code.size; ++r)
        for (std::uint32_t c = 0; c < code.size; ++c) {
            if (!code.modules[std::size_t(r) * code.size + c]) continue;
            // The 4 added to row and column is the quiet zone. In a version 1 picture, 29 pixels
            // wide, module (0, 0) starts at byte (4 * 29 + 4) * 4 = 480.
            std::uint8_t* px = &img.rgba[((std::size_t(r) + 4) * img.width + c + 4) * 4];
            px[0] = 16;
            px[1] = 20;
            px[2] = 34;
            px[3] = 255;
        }
    return img;
}

}  // namespace kestrova::client::qr
