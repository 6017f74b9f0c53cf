#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "client/render/picture_canvas.hpp"

namespace render = kestrova::client::render;
using kestrova::client::assets::PageRect;

namespace {

// One page of w x h pixels; the test fills it.
struct FixturePage final : render::SpritePages {
    FixturePage(std::uint32_t w, std::uint32_t h) : width(w), height(h), rgba(std::size_t{w} * h * 4, 0) {}
    render::PageView page(std::size_t) override { return {rgba.data(), rgba.size(), width, height}; }
    void set(std::uint32_t x, std::uint32_t y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        std::uint8_t* p = rgba.data() + (std::size_t{y} * width + x) * 4;
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
    std::uint32_t width, height;
    std::vector<std::uint8_t> rgba;
};

// Canvas pixels whose red channel differs from `background`.
int covered(const render::PictureCanvas& c, float background) {
    int n = 0;
    for (std::int32_t y = 0; y < render::PictureCanvas::kHeight; ++y)
        for (std::int32_t x = 0; x < render::PictureCanvas::kWidth; ++x) n += c.at(x, y)[0] != background;
    return n;
}

void fill(render::PictureCanvas& c, float v) { std::fill(c.pixels.begin(), c.pixels.end(), v); }

}  // namespace

TEST(PictureCanvas, ScaledSizeAndPlacement) {
    struct Case {
        PageRect rect;
        float page_scale;
        bool centred;
        int left, top, w, h;  // canvas pixels covered
    };
    const Case cases[] = {
        {{0, 0, 64, 96}, 1.0f, false, 92, 76, 16, 24},
        {{0, 0, 64, 96}, 1.0f, true, 92, 88, 16, 24},
        {{0, 0, 64, 64}, 0.5f, false, 96, 92, 8, 8},
        {{0, 0, 1, 1}, 1.0f, false, 100, 99, 1, 1},  // 0.25 rounds to 0, still one pixel
        {{0, 0, 3, 1}, 0.5f, true, 100, 100, 1, 1},
    };
    for (const Case& c : cases) {
        FixturePage page(64, 96);
        for (std::uint32_t y = 0; y < 96; ++y)
            for (std::uint32_t x = 0; x < 64; ++x) page.set(x, y, 255, 255, 255, 255);
        render::PictureCanvas canvas(page, -10, -20);
        render::SpriteDraw d;
        d.x = 90;  // world pixels; canvas x = 100
        d.y = 80;  // canvas y = 100
        d.centred = c.centred;
        render::blit_rect(canvas, page.page(0), c.rect, c.page_scale, d);
        EXPECT_EQ(covered(canvas, 0.0f), c.w * c.h) << c.rect.w << "x" << c.rect.h;
        EXPECT_EQ(canvas.at(c.left, c.top)[0], 1.0f) << c.rect.w << "x" << c.rect.h;
        EXPECT_EQ(canvas.at(c.left + c.w - 1, c.top + c.h - 1)[0], 1.0f) << c.rect.w << "x" << c.rect.h;
    }
}

TEST(PictureCanvas, MirrorSamplesTheSameColumnsReversed) {
    // Eight source columns into two: unmirrored reads columns 0 and 4,
    // mirrored 7 and 3.
    FixturePage page(8, 4);
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 8; ++x) page.set(x, y, static_cast<std::uint8_t>(10 * x), 0, 0, 255);
    const auto& lin = render::to_linear_table();
    for (const bool mirror : {false, true}) {
        render::PictureCanvas canvas(page);
        render::SpriteDraw d;
        d.x = 1;
        d.y = 1;
        d.mirror_x = mirror;
        render::blit_rect(canvas, page.page(0), {0, 0, 8, 4}, 1.0f, d);
        EXPECT_EQ(canvas.at(0, 0)[0], lin[mirror ? 70 : 0]);
        EXPECT_EQ(canvas.at(1, 0)[0], lin[mirror ? 30 : 40]);
    }
}

TEST(PictureCanvas, CompositesByTheSourceAlpha) {
    FixturePage page(4, 4);
    const auto& lin = render::to_linear_table();
    render::SpriteDraw d;
    d.x = 0;
    d.y = 1;

    // Transparent: unchanged. Opaque at opacity 1: replaced by the tinted source.
    page.set(0, 0, 200, 100, 50, 0);
    render::PictureCanvas canvas(page);
    fill(canvas, 0.5f);
    render::blit_rect(canvas, page.page(0), {0, 0, 4, 4}, 1.0f, d);
    EXPECT_EQ(covered(canvas, 0.5f), 0);
    page.set(0, 0, 200, 100, 50, 255);
    d.r = 0.5f;
    render::blit_rect(canvas, page.page(0), {0, 0, 4, 4}, 1.0f, d);
    EXPECT_FLOAT_EQ(canvas.at(0, 0)[0], lin[200] * 0.5f);
    EXPECT_FLOAT_EQ(canvas.at(0, 0)[1], lin[100]);
    EXPECT_FLOAT_EQ(canvas.at(0, 0)[2], lin[50]);

    // Twice translucent over black leaves 1 - (1 - a)^2 of white.
    page.set(0, 0, 255, 255, 255, 128);
    fill(canvas, 0.0f);
    d.r = 1.0f;
    d.opacity = 0.5f;
    render::blit_rect(canvas, page.page(0), {0, 0, 4, 4}, 1.0f, d);
    render::blit_rect(canvas, page.page(0), {0, 0, 4, 4}, 1.0f, d);
    const float a = 128.0f / 255.0f * 0.5f;
    EXPECT_NEAR(canvas.at(0, 0)[0], 1.0f - (1.0f - a) * (1.0f - a), 1e-6f);
}

TEST(PictureCanvas, ARectanglePastThePageIsClippedNotRead) {
    // The table says 8 x 8 at (4, 4) of a 6 x 6 page: only the 2 x 2 texels
    // the page holds are drawn, at a scale of one texel a pixel (page scale 4).
    FixturePage page(6, 6);
    for (std::uint32_t y = 0; y < 6; ++y)
        for (std::uint32_t x = 0; x < 6; ++x) page.set(x, y, 255, 255, 255, 255);
    render::PictureCanvas canvas(page);
    render::SpriteDraw d;
    d.x = 4;
    d.y = 8;
    render::blit_rect(canvas, page.page(0), {4, 4, 8, 8}, 4.0f, d);
    EXPECT_EQ(covered(canvas, 0.0f), 4);
    EXPECT_EQ(canvas.at(1, 1)[0], 1.0f);

    // A page without pixels, or too few bytes for its size, draws nothing.
    render::PageView short_page = page.page(0);
    short_page.bytes -= 1;
    render::PictureCanvas other(page);
    render::blit_rect(other, short_page, {0, 0, 4, 4}, 1.0f, d);
    render::blit_rect(other, render::PageView{}, {0, 0, 4, 4}, 1.0f, d);
    d.sprite = 10618;
    render::blit_sprite(other, d);
    EXPECT_EQ(covered(other, 0.0f), 0);
}
