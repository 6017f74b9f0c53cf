#pragma once
// Our own QR Code encoder, for the pad address a phone camera scans: byte
// mode, one segment, versions 1 to 6 at level M (6 at L for the longest
// texts), no version-information blocks (these versions have none). The
// symbol becomes a small picture, one pixel a module inside a four-module
// white quiet zone, which the pairing page scales up by nearest sampling.
// Coordinates are (row, column) throughout; grids are row-major.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kestrova::client::qr {

enum class QrLevel : std::uint8_t { M, L };

struct QrVersion {
    std::uint8_t version = 1;
    QrLevel level = QrLevel::M;
    std::uint8_t blocks = 1;
    std::uint8_t data_per_block = 16;
    std::uint8_t ec_per_block = 10;
    std::uint8_t level_bits = 0;  // of the format information: M 00, L 01
};

// Tried in this order; the first that holds the text is taken.
inline constexpr std::array<QrVersion, 7> QR_VERSIONS = {{
    {1, QrLevel::M, 1, 16, 10, 0b00},
    {2, QrLevel::M, 1, 28, 16, 0b00},
    {3, QrLevel::M, 1, 44, 26, 0b00},
    {4, QrLevel::M, 2, 32, 18, 0b00},
    {5, QrLevel::M, 2, 43, 24, 0b00},
    {6, QrLevel::M, 4, 27, 16, 0b00},
    {6, QrLevel::L, 2, 68, 18, 0b01},
}};

// The longest text a symbol holds.
inline constexpr std::size_t kQrMaxText = 134;

struct QrCode {
    std::uint32_t size = 21;             // n = 4 × version + 17
    std::vector<std::uint8_t> modules;   // n × n: 1 dark, 0 light
    std::vector<std::uint8_t> function;  // n × n: 1 marks a function module
    QrVersion row;                       // the version table's row used
    std::uint8_t mask = 0;
    // The final codeword sequence, data and error correction interleaved.
    std::vector<std::uint8_t> codewords;
};

// The symbol of the text's bytes, taken as they are; none past 134 bytes.
std::optional<QrCode> qr_encode(std::string_view text);

// One finder pattern whose top-left module is (row, col), with its light
// separator around it, clipped to the symbol; every cell it visits becomes a
// function module.
void qr_finder_patterns(std::uint32_t size, std::vector<std::uint8_t>& modules, std::vector<std::uint8_t>& function,
                        std::int32_t row, std::int32_t col);

// RGBA8 pixels of (n + 8)² pixels: white, dark modules (16, 20, 34).
struct QrImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
};
QrImage qr_image(const QrCode& code);

// The steps inside qr_encode, for tests and the benchmark.
// The row that holds `length` bytes; none past 134.
std::optional<QrVersion> qr_version_for(std::size_t length);
// The data codewords: mode, count, the bytes, terminator and pad codewords.
std::vector<std::uint8_t> qr_data_codewords(std::string_view text, const QrVersion& row);
// The error-correction codewords of one block.
std::vector<std::uint8_t> qr_error_correction(std::span<const std::uint8_t> data, std::uint32_t ec_count);
// The penalty score of a finished grid (N1 + N2 + N3 + N4).
std::uint32_t qr_penalty(std::uint32_t size, const std::vector<std::uint8_t>& modules);
// The grid before masking (function patterns and data), and the score each
// mask would give.
std::array<std::uint32_t, 8> qr_mask_scores(std::string_view text);

}  // namespace kestrova::client::qr
