/*
 * Composites sprites into a canvas of linear floats. A sprite id is resolved through the sprite
 * table to a page and a rectangle, the page's pixels are fetched from the canvas's page source,
 * and the rectangle is then scaled, clipped and blended pixel by pixel. Later draws cover earlier
 * ones, so callers must draw from back to front.
 */
#include "client/render/picture_canvas.hpp"

#include <algorithm>
#include <cmath>

#include "client/assets/page_defs.hpp"
#include "client/assets/page_rects.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::render {

// Filled once, on the first call, and shared by every canvas through a pointer; static storage
// keeps that pointer valid.
const std::array<float, 256>& to_linear_table() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (std::size_t v = 0; v < t.size(); ++v)
            t[v] = engine::render::srgb_to_linear(static_cast<float>(v) / 255.0f);
        return t;
    }();
    return table;
}

// Starts out black. The canvas keeps a pointer to the page source without owning it, so the source
// must outlive the canvas.
PictureCanvas::PictureCanvas(SpritePages& source, std::int32_t ox, std::int32_t oy)
    : pixels(static_cast<std::size_t>(kWidth) * kHeight * 3, 0.0f),
      pages(&source),
      to_linear(&to_linear_table()),
      origin_x(ox),
      origin_y(oy) {}

void blit_sprite(PictureCanvas& canvas, const SpriteDraw& draw) {
    if (draw.sprite > sprites::LAST_SPRITE_ID) return;
    const sprites::SpriteEntry entry = sprites::SPRITE_TABLE[draw.sprite];
    const auto rects = assets::page_rects(entry.page);
    if (entry.index >= rects.size()) return;
    // Pages past the list draw at the normal density.
    const float page_scale = entry.page < assets::PAGE_COUNT ? assets::page_world_scale(entry.page) * 4.0f : 1.0f;
    blit_rect(canvas, canvas.pages->page(entry.page), rects[entry.index], page_scale, draw);
}

void blit_rect(PictureCanvas& canvas, const PageView& page, assets::PageRect rect, float page_scale,
               const SpriteDraw& draw) {
    // Widening the width to size_t first keeps the product from wrapping at 32 bits. With this
    // check passed, the sx and sy bounds below are enough to keep each read inside the buffer.
    if (!page.rgba || page.bytes < std::size_t{page.width} * page.height * 4) return;
    const std::int32_t w = rect.w, h = rect.h;
    if (w <= 0 || h <= 0) return;
    const float scale = page_scale * 0.25f;
    // A 64-pixel source at page scale 1 becomes 16 pixels wide. A 1-pixel source would round to 0,
    // so the size is held at 1 or more, which also keeps the divisions by dw and dh valid.
    const std::int32_t dw = std::max(1, static_cast<std::int32_t>(std::lround(static_cast<float>(w) * scale)));
    const std::int32_t dh = std::max(1, static_cast<std::int32_t>(std::lround(static_cast<float>(h) * scale)));
    const std::int32_t left = draw.x - dw / 2 - canvas.origin_x;
    const std::int32_t top = (draw.centred ? draw.y - dh / 2 : draw.y - dh) - canvas.origin_y;
    const auto& lin = *canvas.to_linear;

    for (std::int32_t k = 0; k < dh; ++k) {
        const std::int32_t cy = top + k;
        if (cy < 0 || cy >= PictureCanvas::kHeight) continue;
        // Maps a target row back to a source row: with h = 64 and dh = 16, rows 0, 1, 2 read 0, 4,
        // 8. Mirrored, they read 63, 59, 55.
        std::int32_t i = std::min(k * h / dh, h - 1);
        if (draw.mirror_y) i = h - 1 - i;
        const std::uint32_t sy = static_cast<std::uint32_t>(rect.y) + static_cast<std::uint32_t>(i);
        if (sy >= page.height) continue;
        for (std::int32_t j = 0; j < dw; ++j) {
            const std::int32_t cx = left + j;
            if (cx < 0 || cx >= PictureCanvas::kWidth) continue;
            std::int32_t u = std::min(j * w / dw, w - 1);
            if (draw.mirror_x) u = w - 1 - u;
            const std::uint32_t sx = static_cast<std::uint32_t>(rect.x) + static_cast<std::uint32_t>(u);
            if (sx >= page.width) continue;
            const std::uint8_t* src = page.rgba + (std::size_t{sy} * page.width + sx) * 4;
            const float a = static_cast<float>(src[3]) / 255.0f * draw.opacity;
            // Written as a negation so that a not-a-number opacity is skipped too.
            if (!(a > 0.0f)) continue;
            float* dst = canvas.at(cx, cy);
            // Source-over blending with straight alpha; the colour bytes are decoded to linear
            // before tinting, while alpha is used as stored.
            dst[0] = dst[0] * (1.0f - a) + lin[src[0]] * draw.r * a;
            dst[1] = dst[1] * (1.0f - a) + lin[src[1]] * draw.g * a;
            dst[2] = dst[2] * (1.0f - a) + lin[src[2]] * draw.b * a;
        }
    }
}

}  // namespace kestrova::client::render
