#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/gpu/renderer.hpp"
#include "engine/os/files.hpp"

namespace kestrova::engine::gpu {

namespace {

// The widest and tallest picture read: beyond the largest image any GPU
// takes, and it bounds what a picture from outside can make us allocate.
constexpr uint32_t kLargestSide = 16384;

struct PngSource {
    std::span<const uint8_t> bytes;
    size_t at = 0;
    std::string error;
    std::vector<uint8_t> texels;  // a row, or the whole of an interlaced picture
};

void read_bytes(png_structp png, png_bytep out, png_size_t size) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (size > src->bytes.size() - src->at) png_error(png, "the image's bytes end early");
    std::memcpy(out, src->bytes.data() + src->at, size);
    src->at += size;
}

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    static_cast<PngSource*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

}  // namespace

// libpng row by row into the taker's rows: stb's decoder inflates the whole
// picture, unfilters it into a second buffer and hands over a third copy,
// three times a page's texels at once for each page on its way.
Result<void, std::string> decode_png_rows(std::span<const uint8_t> encoded, PixelRows& out) {
    if (encoded.size() < 8 || encoded.size() > size_t(INT32_MAX) || png_sig_cmp(encoded.data(), 0, 8) != 0)
        return Err{std::string("image does not decode: not a PNG")};
    PngSource src;
    src.bytes = encoded;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Err{std::string("image does not decode: out of memory")};
    }
    // libpng reports a failure by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Err{"image does not decode: " + src.error};
    }
    png_set_read_fn(png, &src, read_bytes);
    png_set_user_limits(png, kLargestSide, kLargestSide);
    png_read_info(png, info);
    // Every kind of PNG becomes RGBA8: palettes and small greys expanded, a
    // transparent colour made alpha, 16 bits cut to their high 8, an opaque
    // picture given full alpha.
    const png_byte kind = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if (!(kind & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!(kind & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const Extent size{png_get_image_width(png, info), png_get_image_height(png, info)};
    const size_t row_bytes = size_t(size.width) * 4;
    if (png_get_rowbytes(png, info) != row_bytes) png_error(png, "an unexpected texel layout");
    out.begin(size);
    if (passes == 1) {
        src.texels.resize(row_bytes);
        for (uint32_t y = 0; y < size.height; ++y) {
            png_read_row(png, src.texels.data(), nullptr);
            out.row(y, src.texels);
        }
    } else {
        // An interlaced picture's rows are complete only after the last pass.
        src.texels.resize(row_bytes * size.height);
        std::vector<png_bytep> rows(size.height);
        for (uint32_t y = 0; y < size.height; ++y) rows[y] = src.texels.data() + y * row_bytes;
        png_read_image(png, rows.data());
        for (uint32_t y = 0; y < size.height; ++y) out.row(y, {rows[y], row_bytes});
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
}

Result<Pixels, std::string> decode_png(std::span<const uint8_t> encoded) {
    struct Whole final : PixelRows {
        Pixels pixels;
        void begin(Extent size) override {
            pixels.width = size.width;
            pixels.height = size.height;
            pixels.rgba.reserve(size_t(size.width) * size.height * 4);
        }
        // Appended, so each byte is written once.
        void row(uint32_t, std::span<const uint8_t> rgba) override {
            pixels.rgba.insert(pixels.rgba.end(), rgba.begin(), rgba.end());
        }
    } whole;
    auto done = decode_png_rows(encoded, whole);
    if (!done) return Err{done.error()};
    return std::move(whole.pixels);
}

// zlib's level 3 with libpng's choice of filter per row: a film writes a
// picture every frame, and this takes under half the time of stb's encoder
// for a smaller file.
std::vector<uint8_t> encode_png(const Pixels& pixels) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    // libpng reports a failure by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + size);
        },
        nullptr);
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, pixels.width, pixels.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (uint32_t y = 0; y < pixels.height; ++y)
        png_write_row(png, pixels.rgba.data() + size_t(y) * pixels.width * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

Result<void, std::string> write_png(const std::string& path, const Pixels& pixels) {
    if (pixels.width == 0 || pixels.height == 0 || pixels.rgba.size() != size_t(pixels.width) * pixels.height * 4)
        return Err{std::string("no picture to write")};
    const std::vector<uint8_t> bytes = encode_png(pixels);
    if (bytes.empty()) return Err{std::string("PNG encoding failed")};
    auto written = os::write_file_atomic(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!written) return Err{"cannot write " + path + ": " + written.error().message};
    return {};
}

}  // namespace kestrova::engine::gpu
