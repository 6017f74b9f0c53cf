#include <png.h>
#include <stb_image.h>

#include <csetjmp>

#include "engine/gpu/renderer.hpp"
#include "engine/os/files.hpp"

namespace kestrova::engine::gpu {

Result<Pixels, std::string> decode_png(std::span<const uint8_t> encoded) {
    if (encoded.empty() || encoded.size() > size_t(INT32_MAX)) return Err{std::string("image bytes are empty or too large")};
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(encoded.data(), int(encoded.size()), &w, &h, &channels, 4);
    if (!data) return Err{std::string("image does not decode: ") + stbi_failure_reason()};
    Pixels out;
    out.width = uint32_t(w);
    out.height = uint32_t(h);
    out.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return out;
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
