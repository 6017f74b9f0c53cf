// The QR encoder: its codewords, version choice, patterns and mask choice
// against values worked out by hand from the standard, and whole symbols
// read back by an independent decoder (zbarimg, from Debian's zbar-tools).

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "client/qr.hpp"
#include "engine/gpu/renderer.hpp"
#include "support/scratch_dir.hpp"

namespace kestrova::client::qr {
namespace {

// Tests the QR encoder stage by stage, then as a whole. The early tests compare the chosen
// version, the data codewords, the full codewords and the mask scores with fixed values, using hex
// to print bytes as spaced pairs; the next ones look at the modules and at the picture made by
// qr_image. The last test writes enlarged pictures to disk and has zbarimg read them, so a mistake
// shared by the encoder and these expectations would still show.
std::string hex(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Room for a space, two digits and the closing null.
    char digits[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%s%02X", out.empty() ? "" : " ", b);
        out += digits;
    }
    return out;
}

TEST(Qr, PicksTheVersionByLength) {
    const struct {
        std::size_t length;
        int version;  // 0: none
        // The lengths come in pairs around each limit: 14 bytes still fit version 1 and 15 need
        // version 2. Past 106 bytes version 6 drops from level M to L, and past 134 there is no
        // symbol.
        QrLevel level;
    } rows[] = {{0, 1, QrLevel::M},   {14, 1, QrLevel::M},  {15, 2, QrLevel::M},  {26, 2, QrLevel::M},
                {27, 3, QrLevel::M},  {42, 3, QrLevel::M},  {43, 4, QrLevel::M},  {62, 4, QrLevel::M},
                {63, 5, QrLevel::M},  {84, 5, QrLevel::M},  {85, 6, QrLevel::M},  {106, 6, QrLevel::M},
                {107, 6, QrLevel::L}, {134, 6, QrLevel::L}, {135, 0, QrLevel::M}, {500, 0, QrLevel::M}};
    for (const auto& row : rows) {
        const auto code = qr_encode(std::string(row.length, 'x'));
        if (row.version == 0) {
            EXPECT_FALSE(code) << row.length;
            // An empty result has no fields to check.
            continue;
        }
        ASSERT_TRUE(code) << row.length;
        EXPECT_EQ(code->row.version, row.version) << row.length;
        EXPECT_EQ(code->row.level, row.level) << row.length;
        // Each version adds four modules to a side: 21 for version 1, 41 for version 6.
        EXPECT_EQ(code->size, 4u * row.version + 17) << row.length;
        // All blocks of a row have the same length. Version 1 at level M has one block of 16 + 10,
        // so 26 codewords.
        EXPECT_EQ(code->codewords.size(),
                  std::size_t(code->row.blocks) * (code->row.data_per_block + code->row.ec_per_block));
    }
}

TEST(Qr, DataCodewordsCarryModeCountBytesTerminatorAndPads) {
    // 40 00 holds the mode 0100, a count of 0 in eight bits and the four-bit terminator. EC and 11
    // then take turns until the 16 codewords are full.
    EXPECT_EQ(hex(qr_data_codewords("", QR_VERSIONS[0])),
              "40 00 EC 11 EC 11 EC 11 EC 11 EC 11 EC 11 EC 11");
    // 134 bytes fill 6-L: 1,084 bits leave 4 for the terminator, no pad.
    const std::string full(134, '\xA5');
    // Row 6 is the level L one, after the six rows of level M.
    const auto words = qr_data_codewords(full, QR_VERSIONS[6]);
    ASSERT_EQ(words.size(), 136u);
    EXPECT_EQ(words[0], 0x48);  // 0100, then the count 134 = 1000 0110
    // The count's low half, 0110, followed by the first half of A5. The mode takes only four bits,
    // so every byte of text is split over two codewords.
    EXPECT_EQ(words[1], 0x6A);
    EXPECT_EQ(words[134], 0x5A);
    EXPECT_EQ(words[135], 0x50);  // the last nibble of the text, then the terminator
}

TEST(Qr, AbcMatchesTheWorkedSymbol) {
    const auto code = qr_encode("abc");
    ASSERT_TRUE(code);
    // The mode 4, the count 03, the letters 61 62 63 and the terminator 0 run together as 40 36 16
    // 26 30. Pads fill up to 16 codewords, and the second line is the ten for error correction.
    EXPECT_EQ(hex(code->codewords),
              "40 36 16 26 30 EC 11 EC 11 EC 11 EC 11 EC 11 EC "
              "69 E9 F2 4F 70 16 A7 87 AB B7");
    EXPECT_EQ(qr_mask_scores("abc"), (std::array<std::uint32_t, 8>{500, 453, 358, 575, 382, 404, 379, 635}));
    // The lowest score wins: 358, at index 2.
    EXPECT_EQ(code->mask, 2);
}

// A tie keeps the lower mask. These pad addresses score best on two masks
// each (found by a search over addresses of this shape).
TEST(Qr, TiesKeepTheLowerMask) {
    const struct {
        const char* text;
        // mask is the lower of the two that share the score, tied the higher.
        std::uint8_t mask, tied;
        std::uint32_t score;
    } rows[] = {{"http://192.168.1.163:7878/c/DFAA", 1, 3, 505},
                {"http://192.168.1.6:7878/c/AJAA", 0, 4, 600},
                {"http://192.168.1.121:7878/c/VMAA", 0, 2, 531}};
    for (const auto& row : rows) {
        const auto scores = qr_mask_scores(row.text);
        EXPECT_EQ(scores[row.mask], row.score) << row.text;
        EXPECT_EQ(scores[row.tied], row.score) << row.text;
        // No mask may score below the pair, or the choice would not be a tie at all.
        for (std::uint8_t m = 0; m < 8; ++m) {
            EXPECT_GE(scores[m], row.score) << row.text << " mask " << int(m);
        }
        const auto code = qr_encode(row.text);
        ASSERT_TRUE(code);
        EXPECT_EQ(code->mask, row.mask) << row.text;
    }
}

TEST(Qr, FunctionPatternsStandWhereTheyBelong) {
    // These lengths give versions 1, 2 and 6: the one without an alignment pattern, the first with
    // one, and the largest.
    for (std::size_t length : {0u, 20u, 100u}) {
        const auto code = qr_encode(std::string(length, 'k'));
        ASSERT_TRUE(code);
        const std::uint32_t n = code->size;
        auto dark = [&](std::uint32_t r, std::uint32_t c) { return code->modules[r * n + c] == 1; };
        // Tells whether a module belongs to a fixed pattern, whatever its colour. A light module
        // of a pattern counts too, as (7, 7) shows below.
        auto fn = [&](std::uint32_t r, std::uint32_t c) { return code->function[r * n + c] == 1; };
        // Finder rings around (3, 3) of each corner, with their separators.
        for (auto [r0, c0] : {std::pair{0u, 0u}, std::pair{n - 7, 0u}, std::pair{0u, n - 7}}) {
            EXPECT_TRUE(dark(r0 + 3, c0 + 3));
            EXPECT_TRUE(dark(r0, c0 + 6));
            // From the corner inwards a finder is dark, light, then dark again up to its centre.
            EXPECT_FALSE(dark(r0 + 1, c0 + 1));
            EXPECT_TRUE(dark(r0 + 2, c0 + 2));
        }
        EXPECT_FALSE(dark(7, 7));
        EXPECT_TRUE(fn(7, 7));
        EXPECT_TRUE(dark(n - 8, 8)) << "the dark module";
        // One alignment pattern from version 2, centred at (n - 7, n - 7).
        const std::uint32_t c = n - 7;
        if (code->row.version == 1) {
            // In version 1 this place is left to the data.
            EXPECT_FALSE(fn(c, c)) << length;
        } else {
            // The centre is dark, the ring one step out light and the ring two steps out dark,
            // which makes a square of five modules.
            EXPECT_TRUE(dark(c, c) && !dark(c - 1, c) && !dark(c, c + 1) && dark(c - 2, c - 2) && dark(c + 2, c))
                << length;
            EXPECT_TRUE(fn(c - 2, c - 2) && fn(c + 2, c + 2)) << length;
            // Three steps out is past the pattern, so the module must not be marked as part of it.
            EXPECT_FALSE(fn(c - 3, c - 3)) << length;
        }
        // Timing: alternating, dark on even indices.
        for (std::uint32_t k = 8; k <= n - 9; ++k) {
            EXPECT_EQ(dark(6, k), k % 2 == 0);
            EXPECT_EQ(dark(k, 6), k % 2 == 0);
        }
    }
}

TEST(Qr, ImageHasAQuietZoneAndTheDarkColour) {
    const auto code = qr_encode("http://192.168.1.20:7878/c/K7MP");
    ASSERT_TRUE(code);
    const QrImage img = qr_image(*code);
    // Four light modules on each side add 8, so a symbol of 21 gives a picture 29 wide, one pixel
    // per module.
    ASSERT_EQ(img.width, code->size + 8);
    ASSERT_EQ(img.height, code->size + 8);
    ASSERT_EQ(img.rgba.size(), std::size_t(img.width) * img.height * 4);
    std::size_t dark = 0;
    for (std::uint32_t y = 0; y < img.height; ++y)
        for (std::uint32_t x = 0; x < img.width; ++x) {
            const std::uint8_t* px = &img.rgba[(std::size_t(y) * img.width + x) * 4];
            // Has to be tested before the module is looked up: in the margin y - 4 or x - 4 would
            // wrap, as both are unsigned.
            const bool inside = x >= 4 && y >= 4 && x < img.width - 4 && y < img.height - 4;
            const bool want_dark = inside && code->modules[(y - 4) * code->size + (x - 4)];
            const std::array<std::uint8_t, 4> got{px[0], px[1], px[2], px[3]};
            const std::array<std::uint8_t, 4> want =
                want_dark ? std::array<std::uint8_t, 4>{16, 20, 34, 255} : std::array<std::uint8_t, 4>{255, 255, 255, 255};
            ASSERT_EQ(got, want) << x << "," << y;
            dark += want_dark;
        }
    // Without this a symbol with no dark modules would pass, since the wanted colours come from
    // the same modules.
    EXPECT_GT(dark, 0u);
}

// Each symbol, scaled ×8 by nearest sampling as the page shows it, reads
// back exactly with zbarimg.
TEST(Qr, AnIndependentDecoderReadsEverySymbolBack) {
    if (std::system("command -v zbarimg >/dev/null 2>&1") != 0) GTEST_SKIP() << "zbarimg is missing (scripts/setup)";
    // The fillers bring two addresses exactly to a limit: 27 + 79 = 106 bytes fill level M of
    // version 6, and 23 + 111 = 134 fill level L.
    const std::vector<std::string> texts = {
        "",
        "abc",
        "http://192.168.1.20:7878/c/K7MP",                       // 2-M
        "https://localhost:7878/c/ABCD",                         // 3-M
        "http://[fd12:3456:789a::1]:7878/c/WXYZ?lang=pt-BR&x=1",  // 4-M
        std::string(84, 'q'),                                    // 5-M
        "https://pads.example.org/c/" + std::string(79, 'Z'),     // 6-M, 106 bytes
        std::string(107, '7'),                                   // 6-L
        "http://10.0.0.5:7878/c/" + std::string(111, 'm'),        // 6-L, 134 bytes
        std::string(14, 'a'),
        std::string(15, 'b'),
    };
    kestrova::testing::ScratchDir dir;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto code = qr_encode(texts[i]);
        ASSERT_TRUE(code) << texts[i];
        const QrImage img = qr_image(*code);
        // The whole-number division below repeats each source pixel 8 times both ways: pixels 16
        // to 23 all read column 2.
        constexpr std::uint32_t kScale = 8;
        engine::gpu::Pixels px;
        px.width = img.width * kScale;
        px.height = img.height * kScale;
        px.rgba.resize(std::size_t(px.width) * px.height * 4);
        for (std::uint32_t y = 0; y < px.height; ++y)
            for (std::uint32_t x = 0; x < px.width; ++x)
                for (int ch = 0; ch < 4; ++ch)
                    px.rgba[(std::size_t(y) * px.width + x) * 4 + ch] =
                        img.rgba[(std::size_t(y / kScale) * img.width + x / kScale) * 4 + ch];
        const std::string png = (dir.path() / ("qr" + std::to_string(i) + ".png")).string();
        const std::string out = (dir.path() / ("qr" + std::to_string(i) + ".txt")).string();
        ASSERT_TRUE(engine::gpu::write_png(png, px));
        // --raw leaves out the symbol type before the text, and -Sbinary keeps the bytes from
        // being converted to another character set. The quotes keep a path with spaces whole.
        const std::string cmd = "zbarimg --quiet --raw -Sbinary '" + png + "' > '" + out + "' 2>/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "zbarimg found no symbol for \"" << texts[i] << "\"";
        std::string read;
        // If the file cannot be opened, read stays empty and the comparison decides.
        if (FILE* f = std::fopen(out.c_str(), "rb")) {
            char buf[512];
            std::size_t got;
            while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) read.append(buf, got);
            std::fclose(f);
        }
        // In binary mode zbarimg ends the data with a line feed of its own.
        if (!read.empty() && read.back() == '\n') read.pop_back();
        EXPECT_EQ(read, texts[i]) << "version " << int(code->row.version) << ", mask " << int(code->mask);
    }
}

}  // namespace
}  // namespace kestrova::client::qr
