#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "client/assets/assets.hpp"
#include "client/assets/page_stream.hpp"
#include "client/assets/page_texels.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/label.hpp"
#include "engine/render/render.hpp"
#include "engine/gpu/renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client {
namespace {

namespace render = engine::render;
namespace text = engine::text;

// One application for the file: loading every page is the costly part.
engine::App& loaded_app() {
    static std::unique_ptr<engine::App> app = [] {
        auto a = std::make_unique<engine::App>();
        render::RenderSettings settings;
        settings.headless_size = {64, 64};
        a->insert_resource(settings);
        a->add_plugin(render::plugin);
        a->add_plugin(engine::ui::plugin);
        a->add_plugin(assets::plugin);
        return a;
    }();
    return *app;
}

TEST(AssetsLoad, PagesLayoutsAndFallbackAfterStartUp) {
    engine::World& world = loaded_app().world();
    const auto& a = world.resource<assets::GameAssets>();
    ASSERT_EQ(a.pages.size(), 37u);
    EXPECT_FLOAT_EQ(a.pages[14].world_scale, 0.125f);
    EXPECT_FLOAT_EQ(a.pages[14].ui_scale, 0.5f);
    EXPECT_FLOAT_EQ(a.pages[0].world_scale, 0.25f);
    EXPECT_FLOAT_EQ(a.pages[0].ui_scale, 1.0f);
    EXPECT_EQ(a.fallback_image, a.pages[1].image);
    EXPECT_EQ(a.fallback_layout, a.pages[1].layout);
    EXPECT_EQ(assets::atlas_pages(), a.pages);

    const auto& gpu = *world.resource<render::RenderContext>().gpu;
    const auto& layouts = world.resource<render::AtlasLayouts>();
    for (size_t p = 0; p < a.pages.size(); ++p) {
        const auto& page_def = assets::PAGE_SPECS[p];
        const assets::PageTexels texels = assets::page_texels(p);
        EXPECT_EQ(gpu.image_size(a.pages[p].image), (engine::gpu::Extent{texels.width, texels.height})) << page_def.name;
        const render::AtlasLayout* layout = layouts.get(a.pages[p].layout);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->size, (engine::gpu::Extent{page_def.width, page_def.height}));
        const auto rects = assets::page_rects(p);
        ASSERT_EQ(layout->cells.size(), rects.size()) << page_def.name;
        for (size_t i = 0; i < rects.size(); ++i) {
            const render::Rect want{{float(rects[i].x), float(rects[i].y)},
                                    {float(rects[i].x + rects[i].w), float(rects[i].y + rects[i].h)}};
            ASSERT_EQ(layout->cells[i], want) << page_def.name << " cell " << i;
        }
    }
    EXPECT_EQ(gpu.image_size(a.cave_texture), (engine::gpu::Extent{1024, 1024}));
    EXPECT_EQ(gpu.image_size(a.lobby_background), (engine::gpu::Extent{1280, 720}));
    EXPECT_EQ(gpu.image_size(a.lobby_background_mobile), (engine::gpu::Extent{720, 1280}));
}

// A page as the renderer holds it against its carried bytes decoded anew.
void expect_page_uploaded(engine::World& world, size_t page) {
    auto& gpu = *world.resource_mut<render::RenderContext>().bypass_change_detection().gpu;
    const auto held = gpu.read_target(engine::gpu::Target{world.resource<assets::GameAssets>().pages[page].image});
    ASSERT_TRUE(held.has_value());
    const auto want = engine::gpu::decode_png(assets::embedded_page_bytes(assets::PAGE_SPECS[page].name));
    ASSERT_TRUE(want.has_value());
    EXPECT_TRUE(held->rgba == want->rgba) << assets::PAGE_SPECS[page].name;
}

TEST(AssetsLoad, WithoutAWindowTheFirstFrameHasEveryPage) {
    engine::World& world = loaded_app().world();
    loaded_app().update();
    EXPECT_TRUE(assets::pages_ready(world));
    expect_page_uploaded(world, 13);
}

TEST(AssetsLoad, WithAWindowPagesArriveAfterTheFirstFrames) {
    engine::App app;
    render::RenderSettings settings;
    settings.headless_size = {64, 64};
    app.insert_resource(settings);
    engine::Window window;
    window.headless = false;  // as the window layer says for a system window
    app.insert_resource(window);
    app.add_plugin(render::plugin);
    app.add_plugin(engine::ui::plugin);
    app.add_plugin(assets::plugin);
    for (int frame = 0; frame < 2000 && !assets::pages_ready(app.world()); ++frame) {
        app.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(assets::pages_ready(app.world()));
    expect_page_uploaded(app.world(), 36);
}

TEST(AssetsLoad, TextWithoutAFontUsesTheCarriedDefaultFont) {
    engine::World& world = loaded_app().world();
    const auto& a = world.resource<assets::GameAssets>();
    EXPECT_EQ(ui::ui_font(), a.ui_font_handle);
    EXPECT_NE(a.ui_font_handle, a.text_font);

    // The default id now measures as the carried text font does on its own.
    text::Fonts own;
    const auto carried = own.add(assets::embedded_text_font());
    ASSERT_TRUE(carried.has_value());
    auto& fonts = world.resource_mut<text::Fonts>().bypass_change_detection();
    for (char32_t ch : {U'A', U'g', U'ç', U'¿', U'★', U'—'}) {
        EXPECT_NE(own.glyph(*carried, ch, 24).index, 0u) << uint32_t(ch);
        EXPECT_FLOAT_EQ(fonts.glyph(a.text_font, ch, 24).advance, own.glyph(*carried, ch, 24).advance) << uint32_t(ch);
        EXPECT_NE(fonts.glyph(a.ui_font_handle, ch, 24).index, 0u) << uint32_t(ch);
    }
}

TEST(AssetsLoadDeath, CorruptBackgroundStopsWithItsMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const uint8_t junk[] = {1, 2, 3, 4, 5};
    engine::World world;
    EXPECT_DEATH(assets::load_embedded_image(world, junk, "fundo WebP do Lobby embutido é válido"),
                 "fundo WebP do Lobby embutido é válido: ");
}

}  // namespace
}  // namespace kestrova::client
