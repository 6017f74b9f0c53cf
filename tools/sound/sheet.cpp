/*
 * Draws sets of clips as PNG pictures, either a grid of spectrograms with waveforms or a stack of
 * pitch-class strips. Both writers follow the same path: create a cairo surface, flush it, write
 * the pixels straight into its memory, mark it dirty, then let cairo draw the text and save the
 * file. Each column of pixels comes from one windowed Fourier transform, whose strengths pass
 * through a shared colour scale. No state is kept between calls, and the sample buffers the cells
 * point to must exist until the call returns.
 */
#include "sheet.hpp"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace kestrova::sound {
namespace {

// Has to stay a power of two, because fft() halves its way through the buffer.
constexpr int kFft = 1024;
constexpr int kSpecW = 288, kSpecH = 112, kWaveH = 22, kLabelH = 16;
constexpr int kCellW = kSpecW + 8, kCellH = kLabelH + kSpecH + kWaveH + 10;
constexpr int kColumns = 8;
// Over 288 columns this gives 80 columns a second, or 12.5 ms each. What lies beyond 3.6 s is not
// drawn. The sheet's title spells out this span and the frequency limits as text, so change them
// together.
constexpr double kSecondsAcross = 3.6;
constexpr double kLowHz = 40, kHighHz = 20000;

// Transforms in place, and the size must be a power of two. The result is not scaled, so callers
// divide by what suits them.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the input in bit-reversed order, which the in-place passes below need. j counts upward
    // with its carry running from the top bit down: for n = 8 it goes 4, 2, 6, 1 as i goes 1, 2,
    // 3, 4.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Swapping only when i < j handles each pair once; a second swap would undo the first.
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w(std::cos(-2 * PI / double(len)), std::sin(-2 * PI / double(len)));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> x(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                // Both are copies, taken before the next two lines overwrite their sources.
                const auto u = a[i + k], v = a[i + k + len / 2] * x;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                x *= w;
            }
        }
    }
}

// Dark blue through red to pale yellow, for -90..0 dB.
void heat(double v, double& r, double& g, double& b) {
    // Levels below -90 dB or above 0 dB take the end colours.
    v = std::clamp(v, 0.0, 1.0);
    r = std::clamp(v * 2.2 - 0.3, 0.0, 1.0);
    g = std::clamp(v * 2.0 - 1.0, 0.0, 1.0);
    b = std::clamp(0.25 + std::sin(v * PI) * 0.5 - (v > 0.8 ? (v - 0.8) * 2 : 0), 0.0, 1.0);
}

// Pixels are written without a bounds check, so the caller's surface must have room for a whole
// cell at x0, y0. A short clip leaves the rest of its cell as background, and an empty one draws
// nothing.
void draw_cell(unsigned char* data, int stride, int x0, int y0, const Buf& s) {
    std::vector<double> window(kFft);
    for (int i = 0; i < kFft; ++i) window[std::size_t(i)] = 0.5 - 0.5 * std::cos(2 * PI * i / (kFft - 1));
    std::vector<std::complex<double>> a(kFft);
    const double hop = kSecondsAcross * RATE / kSpecW;
    const int columns = std::min(kSpecW, int(std::ceil(double(s.size()) / hop)));
    for (int x = 0; x < columns; ++x) {
        const long centre = long(x * hop);
        for (int i = 0; i < kFft; ++i) {
            const long k = centre - kFft / 2 + i;
            // Near either end the window reaches past the clip; those places count as silence.
            const double v = k >= 0 && k < long(s.size()) ? s[std::size_t(k)] : 0.0;
            a[std::size_t(i)] = v * window[std::size_t(i)];
        }
        fft(a);
        for (int y = 0; y < kSpecH; ++y) {
            // Rows are spaced by ratio: 20 kHz at the top, 40 Hz at the bottom, each row about
            // 5.8% above the one below it.
            const double f = kLowHz * std::pow(kHighHz / kLowHz, double(kSpecH - 1 - y) / (kSpecH - 1));
            // Keeps clear of bin 0, the constant offset, and of the upper, mirrored half.
            // Neighbouring low rows can share a bin.
            const int bin = std::clamp(int(f * kFft / RATE), 1, kFft / 2 - 1);
            // The window halves a sine's strength and the transform splits it between two mirrored
            // bins, so a full-scale sine peaks near kFft / 4. Dividing by that puts it at about 0
            // dB.
            const double mag = std::abs(a[std::size_t(bin)]) / (kFft / 4.0);
            // The floor keeps log10 away from zero; silence comes out at -180 dB and takes the
            // darkest colour.
            const double db = 20 * std::log10(std::max(mag, 1e-9));
            double r, g, b;
            heat((db + 90) / 90, r, g, b);
            // The stride is in bytes and may include padding, so the row is found before the cast
            // and the column after it.
            auto* px =
                reinterpret_cast<std::uint32_t*>(data + std::size_t(y0 + kLabelH + y) * std::size_t(stride)) +
                x0 + x;
            *px = 0xff000000u | (std::uint32_t(r * 255) << 16) | (std::uint32_t(g * 255) << 8) |
                  std::uint32_t(b * 255);
        }
    }
    // The waveform's peak envelope below, red where a sample is near full scale.
    const int wy = y0 + kLabelH + kSpecH + 2;
    for (int x = 0; x < columns; ++x) {
        // One column's end is computed exactly as the next one's start, so no sample is skipped
        // although hop need not be whole.
        const auto a0 = std::size_t(x * hop), a1 = std::min(s.size(), std::size_t((x + 1) * hop));
        float peak = 0;
        for (std::size_t i = a0; i < a1; ++i) peak = std::max(peak, std::fabs(s[i]));
        // A peak of 1.0 gives 11, a bar from row 0 to row 22. Samples are expected within -1 to 1;
        // the bar's height is not clamped.
        const int h = int(peak * kWaveH / 2);
        const std::uint32_t colour = peak > 0.97f ? 0xffff3030u : 0xff80d0ffu;
        for (int y = kWaveH / 2 - h; y <= kWaveH / 2 + h; ++y) {
            auto* px =
                reinterpret_cast<std::uint32_t*>(data + std::size_t(wy + y) * std::size_t(stride)) + x0 + x;
            *px = colour;
        }
    }
}

}  // namespace

bool write_sheet(const std::filesystem::path& path, const std::string& title,
                 const std::vector<SheetCell>& cells) {
    // Rounds up: 9 cells need 2 rows. With no cells only the title band is left.
    const int rows = (int(cells.size()) + kColumns - 1) / kColumns;
    const int w = kColumns * kCellW + 8, h = rows * kCellH + 32;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    // Cairo requires a flush before its pixels are touched directly, and the matching mark_dirty
    // before it draws again.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int x0 = 8 + int(i % kColumns) * kCellW, y0 = 32 + int(i / kColumns) * kCellH;
        draw_cell(data, stride, x0, y0, *cells[i].samples);
    }
    cairo_surface_mark_dirty(surface);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 8, 22);
    cairo_show_text(cr, (title + "   (each cell 3.6 s across, 40 Hz to 20 kHz upward, -90 to 0 dB)").c_str());
    cairo_set_font_size(cr, 11);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int x0 = 8 + int(i % kColumns) * kCellW, y0 = 32 + int(i / kColumns) * kCellH;
        char len[32];
        std::snprintf(len, sizeof len, "  %.2f s", seconds(*cells[i].samples));
        cairo_set_source_rgb(cr, 1, 0.95, 0.6);
        cairo_move_to(cr, x0, y0 + 12);
        cairo_show_text(cr, (cells[i].label + len).c_str());
    }
    cairo_destroy(cr);
    // A failed write is only remembered here, so the clean-up below runs either way.
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    // Cairo's font caches would otherwise outlive the program as leaks.
    cairo_debug_reset_static_data();
    return ok;
}

bool write_chroma_sheet(const std::filesystem::path& path, const std::string& title,
                        const std::vector<SheetCell>& cells) {
    constexpr int kStripW = 1200, kRowH = 6, kStripH = 12 * kRowH, kGap = 22;
    // Eight times kFft, for bins fine enough to tell neighbouring low notes apart. It too must be
    // a power of two.
    constexpr int size = 8192;
    const int w = kStripW + 16, h = 32 + int(cells.size()) * (kStripH + kGap);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<double> window(size);
    for (int i = 0; i < size; ++i) window[std::size_t(i)] = 0.5 - 0.5 * std::cos(2 * PI * i / (size - 1));
    std::vector<std::complex<double>> a(size);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const Buf& s = *cells[c].samples;
        const int y0 = 32 + int(c) * (kStripH + kGap) + 14;
        for (int x = 0; x < kStripW; ++x) {
            // The strip stretches to the track's length, so a column of a 96 s track stands for
            // 0.08 s.
            const long centre = long(double(x) * double(s.size()) / kStripW);
            for (int i = 0; i < size; ++i) {
                const long k = centre - size / 2 + i;
                a[std::size_t(i)] = (k >= 0 && k < long(s.size()) ? s[std::size_t(k)] : 0.0) * window[std::size_t(i)];
            }
            fft(a);
            std::array<double, 12> pc{};
            for (int bin = 1; bin < size / 2; ++bin) {
                const double f = double(bin) * RATE / size;
                if (f < 60 || f > 2000) continue;
                // The nearest semitone, with 440 Hz as 69. Then 69 % 12 = 9 is A, and C is class
                // 0.
                const int note = int(std::lround(69 + 12 * std::log2(f / 440.0)));
                // The second modulo keeps the index from going negative, which could only happen
                // if the 60 Hz limit dropped below about 8 Hz.
                pc[std::size_t(((note % 12) + 12) % 12)] += std::abs(a[std::size_t(bin)]);
            }
            // In a silent column every class is zero, and the floor avoids dividing zero by zero.
            const double top = std::max(1e-9, *std::max_element(pc.begin(), pc.end()));
            for (int p = 0; p < 12; ++p) {
                double r, g, b;
                heat(pc[std::size_t(p)] / top, r, g, b);
                const std::uint32_t colour = 0xff000000u | (std::uint32_t(r * 255) << 16) |
                                             (std::uint32_t(g * 255) << 8) | std::uint32_t(b * 255);
                for (int y = 0; y < kRowH; ++y) {
                    // 11 - p turns the order over, so C, class 0, gets the lowest six rows.
                    auto* px = reinterpret_cast<std::uint32_t*>(
                                   data + std::size_t(y0 + (11 - p) * kRowH + y) * std::size_t(stride)) +
                               8 + x;
                    *px = colour;
                }
            }
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 8, 22);
    cairo_show_text(cr, (title + "   (pitch classes C..B upward, the whole track across)").c_str());
    cairo_set_font_size(cr, 11);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        char len[32];
        std::snprintf(len, sizeof len, "  %.2f s", seconds(*cells[c].samples));
        cairo_set_source_rgb(cr, 1, 0.95, 0.6);
        cairo_move_to(cr, 8, 32 + int(c) * (kStripH + kGap) + 11);
        cairo_show_text(cr, (cells[c].label + len).c_str());
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    // Cairo allows this only when none of its objects are still alive, so it has to follow both
    // destroy calls, and the caller must hold no cairo objects of its own.
    cairo_debug_reset_static_data();
    return ok;
}

}  // namespace kestrova::sound
