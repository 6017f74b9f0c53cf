/*
 * Turns the drawn pictograms into GPU images and answers lookups by number; slot k of the table
 * has to hold the drawing of icon k, since the number is the only key.
 */
#include "client/editor/icons/icons.hpp"

namespace kestrova::client::editor::icons {

std::optional<engine::render::ImageId> icon_image(const Icons& icons, std::uint8_t icon) {
    // Tested before indexing, as the array ends at kIconCount - 1.
    if (icon >= kIconCount) return std::nullopt;
    return icons.images[icon];
}

Icons build_editor_icons(const engine::World& world) {
    namespace er = engine::render;
    er::GpuStores gpu = er::gpu_stores(world);
    Icons icons;
    for (std::uint8_t k = 0; k < kIconCount; ++k) {
        er::Pixels pixels = draw_icon(k);
        icons.images[k] = gpu.create_image({{pixels.width, pixels.height}, er::Format::Rgba8Srgb, er::Sampling::Smooth},
                                           std::move(pixels.rgba));
    }
    return icons;
}

}  // namespace kestrova::client::editor::icons
