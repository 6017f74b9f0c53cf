#pragma once
// A floating-point canvas in linear light that still pictures of maps are
// composited into on the processor, and the one routine that puts a sprite
// on it. Sprites come from the same atlas pages and sprite table as the
// arena renderer, drawn at a quarter of their scale (16 pixels a cell).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/assets/page_rects.hpp"
#include "client/sprites/sprite_table.hpp"

namespace kestrova::client::render {

// RGBA bytes of one page, sRGB-encoded, row-major; null when the page is
// not at hand.
struct PageView {
    const std::uint8_t* rgba = nullptr;
    std::size_t bytes = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Where the canvas finds its pages. The program's source decodes a page on
// first use and keeps it; tests hand small pages of their own.
class SpritePages {
public:
    virtual ~SpritePages() = default;
    virtual PageView page(std::size_t index) = 0;
};

// v / 255 decoded with the sRGB transfer function, for every byte value.
const std::array<float, 256>& to_linear_table();

struct PictureCanvas {
    static constexpr std::int32_t kWidth = 272;
    static constexpr std::int32_t kHeight = 240;

    explicit PictureCanvas(SpritePages& pages, std::int32_t origin_x = 0, std::int32_t origin_y = 0);

    std::vector<float> pixels;  // kWidth x kHeight, three linear floats each
    SpritePages* pages;
    const std::array<float, 256>* to_linear;
    std::int32_t origin_x;  // world pixel of canvas pixel (0, 0)
    std::int32_t origin_y;

    float* at(std::int32_t x, std::int32_t y) {
        return pixels.data() + 3 * (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x));
    }
    const float* at(std::int32_t x, std::int32_t y) const {
        return pixels.data() + 3 * (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x));
    }
};

struct SpriteDraw {
    float r = 1, g = 1, b = 1;  // linear tint
    float opacity = 1;
    sprites::SpriteId sprite = 0;
    std::int32_t x = 0;  // world pixels: horizontal centre
    std::int32_t y = 0;  // bottom edge, or vertical centre when centred
    bool mirror_x = false;
    bool mirror_y = false;
    bool centred = false;
};

// Nearest-neighbour at a quarter of the page's scale; source pixels the
// page does not hold are skipped, so a table that disagrees with its page
// never reads past it.
void blit_sprite(PictureCanvas& canvas, const SpriteDraw& draw);
// The same for a source rectangle of a page at a page scale (1 or 0.5).
void blit_rect(PictureCanvas& canvas, const PageView& page, assets::PageRect rect, float page_scale,
               const SpriteDraw& draw);

}  // namespace kestrova::client::render
