#include <stb_image.h>
#include <stb_image_write.h>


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

std::vector<uint8_t> encode_png(const Pixels& pixels) {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* v = static_cast<std::vector<uint8_t>*>(context);
            const auto* b = static_cast<const uint8_t*>(data);
            v->insert(v->end(), b, b + size);
        },
        &out, int(pixels.width), int(pixels.height), 4, pixels.rgba.data(), int(pixels.width * 4));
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
