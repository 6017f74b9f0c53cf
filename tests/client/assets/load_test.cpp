#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "client/assets/assets.hpp"
#include "client/assets/default_picture.hpp"
#include "client/assets/early_pages.hpp"
#include "client/assets/page_pieces.hpp"
#include "client/assets/page_stream.hpp"
#include "client/assets/page_texels.hpp"
#include "client/assets/set_icons.hpp"
#include "client/sprites/sprites.hpp"
#include "drawn_pages.hpp"
#include "client/ui/text.hpp"
#include "engine/gpu/renderer.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client {
namespace {

namespace render = engine::render;
namespace text = engine::text;

// The render, UI and asset plugins over a 64 × 64 headless picture.
void add_asset_plugins(engine::App& app) {
    render::RenderSettings settings;
    settings.headless_size = {64, 64};
    app.insert_resource(settings);
    app.add_plugin(render::plugin);
    app.add_plugin(engine::ui::plugin);
    app.add_plugin(assets::plugin);
}

// One application for the file: loading every page is the costly part.
engine::App& loaded_app() {
    static std::unique_ptr<engine::App> app = [] {
        auto a = std::make_unique<engine::App>();
        add_asset_plugins(*a);
        return a;
    }();
    return *app;
}

TEST(AssetsLoad, PagesLayoutsAndFallbackAfterStartUp) {
    engine::World& world = loaded_app().world();
    const auto& a = world.resource<assets::GameAssets>();
    ASSERT_EQ(a.pages.size(), assets::PAGE_COUNT);
    EXPECT_FLOAT_EQ(a.pages[14].world_scale, 0.25f);
    EXPECT_FLOAT_EQ(a.pages[14].ui_scale, 1.0f);
    EXPECT_FLOAT_EQ(a.pages[0].world_scale, 0.25f);
    EXPECT_FLOAT_EQ(a.pages[0].ui_scale, 1.0f);
    EXPECT_EQ(a.fallback_image, a.pages[1].image);
    EXPECT_EQ(a.fallback_layout, a.pages[1].layout);
    EXPECT_EQ(assets::atlas_pages(), a.pages);

    const auto& gpu = *world.resource<render::RenderContext>().gpu;
    const auto& layouts = world.resource<render::AtlasLayouts>();
    for (size_t p = 0; p < a.pages.size(); ++p) {
        const auto& page_def = assets::PAGE_SPECS[p];
        // A page holds its texels once loaded, one transparent texel before.
        const assets::PageTexels texels = assets::page_texels(p);
        const engine::gpu::Extent held = gpu.image_size(a.pages[p].image);
        EXPECT_TRUE(held == (engine::gpu::Extent{texels.width, texels.height}) || held == (engine::gpu::Extent{1, 1}))
            << page_def.name;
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

// Whether the renderer holds the page's pixels: a page never loaded is
// still the transparent image it was created as.
bool page_is_blank(engine::World& world, size_t page) {
    auto& gpu = *world.resource_mut<render::RenderContext>().bypass_change_detection().gpu;
    const auto held = gpu.read_target(engine::gpu::Target{world.resource<assets::GameAssets>().pages[page].image});
    if (!held) return false;
    for (size_t i = 3; i < held->rgba.size(); i += 4)
        if (held->rgba[i] != 0) return false;
    return true;
}

// Decoding started before the renderer exists (as the program starts it,
// before its window opens) ends in the same pages and pictures: nothing
// decoded early is lost or placed twice.
TEST(AssetsLoad, DecodingStartedBeforeTheRendererGivesTheSamePagesAndPictures) {
    engine::App app;
    assets::start_page_decoding(app);
    add_asset_plugins(app);
    app.update();
    engine::World& world = app.world();
    ASSERT_TRUE(assets::pages_ready(world));
    const auto& a = world.resource<assets::GameAssets>();
    const auto& gpu = *world.resource<render::RenderContext>().gpu;
    EXPECT_EQ(gpu.image_size(a.cave_texture), (engine::gpu::Extent{1024, 1024}));
    EXPECT_EQ(gpu.image_size(a.lobby_background), (engine::gpu::Extent{1280, 720}));
    // The portrait backdrop only once a tall window asks for it, then at once.
    EXPECT_EQ(gpu.image_size(a.lobby_background_mobile), (engine::gpu::Extent{1, 1}));
    assets::load_portrait_backdrop(world);
    EXPECT_EQ(gpu.image_size(a.lobby_background_mobile), (engine::gpu::Extent{720, 1280}));
    EXPECT_TRUE(a.lobby_background_mobile_in);
    for (size_t p = 0; p < a.pages.size(); ++p)
        if (assets::page_loads_at_start(p) && assets::page_pieces(p).size() == 1) expect_page_uploaded(world, p);
}

// Pages of each group: the menus' interface, the menu hero, an outfit, a
// campaign enemy sheet, a boss and a told scene.
constexpr size_t kUiPage = 0, kHeroPage = 4, kOutfitPage = 13, kEnemyPage = 14, kBossPage = 22, kStoryPage = 36;
// The world's pages and the tiles: world_base_0 .. _2 and tiles_regions_0.
constexpr size_t kWorldPage = 3, kTilesPage = 5;
constexpr size_t kMatchPages[] = {1, 2, 3, kTilesPage};
// Home's hero shadow, on kWorldPage.
constexpr sprites::SpriteId kHeroShadow = 18;

TEST(AssetsLoad, MenuIconsAreTheirOwnPicturesNotTheDefaultOne) {
    // Start on New match shows icon 25 and the community maps mark icon 27;
    // icon 0 once shared its key with the default picture.
    engine::World& world = loaded_app().world();
    const auto& a = world.resource<assets::GameAssets>();
    const auto fallback = assets::ui_image(a, assets::kDefaultPicture);
    ASSERT_TRUE(fallback);
    const auto& gpu = *world.resource<render::RenderContext>().gpu;
    for (const std::uint8_t icon : assets::kMenuIcons) {
        const auto image = assets::ui_image(a, icon);
        ASSERT_TRUE(image) << int(icon);
        EXPECT_NE(*image, *fallback) << int(icon);
        EXPECT_TRUE(gpu.image_size(*image) == (engine::gpu::Extent{48, 48})) << int(icon);
    }
}

TEST(AssetsLoad, WithoutAWindowTheFirstFrameHasTheStartPagesAndAnAskedPageBeforeItIsDrawn) {
    engine::App& app = loaded_app();
    engine::World& world = app.world();
    // The interface, the hero and, of the world's pages, Home's few pictures.
    for (size_t p = 0; p < assets::PAGE_COUNT; ++p)
        EXPECT_EQ(assets::page_loads_at_start(p), p <= 4) << assets::PAGE_SPECS[p].name;
    app.update();
    EXPECT_TRUE(assets::pages_ready(world));
    EXPECT_FALSE(world.resource<render::RenderContext>().hold_window) << "a headless picture is never held";
    expect_page_uploaded(world, kUiPage);
    // Pages nobody drew never reach the renderer (the hero's is decoded at
    // start-up and waits for its first picture).
    const auto& gpu = *world.resource<render::RenderContext>().gpu;
    const auto& pages = world.resource<assets::GameAssets>().pages;
    for (size_t p : {kWorldPage, kTilesPage, kHeroPage, kOutfitPage, kEnemyPage, kBossPage, kStoryPage}) {
        EXPECT_FALSE(assets::page_asked_for(p)) << assets::PAGE_SPECS[p].name;
        EXPECT_TRUE(page_is_blank(world, p)) << assets::PAGE_SPECS[p].name;
        EXPECT_EQ(gpu.image_size(pages[p].image), (engine::gpu::Extent{1, 1})) << assets::PAGE_SPECS[p].name;
    }
    const assets::PageTexels ui_texels = assets::page_texels(kUiPage);
    EXPECT_EQ(gpu.image_size(pages[kUiPage].image), (engine::gpu::Extent{ui_texels.width, ui_texels.height}));

    // A sprite built from a page's id in this frame's systems is drawn with
    // its page: the page arrives before the frame is drawn.
    const auto& a = world.resource<assets::GameAssets>();
    sprites::SpriteId enemy = 0;
    while (enemy <= sprites::LAST_SPRITE_ID && sprites::resolve_sprite(enemy).page != kEnemyPage) ++enemy;
    ASSERT_LE(enemy, sprites::LAST_SPRITE_ID);
    const sprites::Sprite built = sprites::world_sprite(a, enemy);
    EXPECT_EQ(built.image, a.pages[kEnemyPage].image);
    EXPECT_TRUE(assets::page_asked_for(kEnemyPage));
    app.update();
    expect_page_uploaded(world, kEnemyPage);
    EXPECT_TRUE(page_is_blank(world, kStoryPage));
}

// Each cell of the page as the renderer holds it against the carried page:
// the cells of `pieces` hold the same texels (and the transparent ring
// around them), every other cell lies past the image.
void expect_pieces_held(engine::World& world, size_t page, uint32_t pieces) {
    auto& gpu = *world.resource_mut<render::RenderContext>().bypass_change_detection().gpu;
    const auto& a = world.resource<assets::GameAssets>();
    const auto held = gpu.read_target(engine::gpu::Target{a.pages[page].image});
    ASSERT_TRUE(held.has_value());
    const engine::gpu::Pixels* carried = &drawn_page(page);
    const render::AtlasLayout* layout = world.resource<render::AtlasLayouts>().get(a.pages[page].layout);
    ASSERT_NE(layout, nullptr);
    const auto rects = assets::page_rects(page);
    ASSERT_EQ(layout->cells.size(), rects.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        const render::Rect& at = layout->cells[i];
        ASSERT_EQ(at.max[0] - at.min[0], float(rects[i].w)) << i;
        ASSERT_EQ(at.max[1] - at.min[1], float(rects[i].h)) << i;
        if (!(pieces & (uint32_t(1) << assets::piece_of(page, i)))) {
            EXPECT_GE(at.min[0], float(held->width)) << "cell " << i;
            EXPECT_GE(at.min[1], float(held->height)) << "cell " << i;
            continue;
        }
        for (int y = -1; y <= int(rects[i].h); ++y)
            for (int x = -1; x <= int(rects[i].w); ++x)
                ASSERT_EQ(held->at(uint32_t(int(at.min[0]) + x), uint32_t(int(at.min[1]) + y)),
                          carried->at(uint32_t(rects[i].x + x), uint32_t(rects[i].y + y)))
                    << "cell " << i << " at " << x << "," << y;
    }
}

// A camera on the window and a world sprite of each id given, built as the
// program builds them (asking for their pieces): what the held window waits
// for is what the frame draws.
void draw_sprites(engine::App& app, std::initializer_list<sprites::SpriteId> ids) {
    engine::World& world = app.world();
    world.spawn(render::Camera{}, render::Transform{});
    for (const sprites::SpriteId id : ids)
        world.spawn(sprites::world_sprite(world.resource<assets::GameAssets>(), id), render::Transform{});
}

bool page_placed(const engine::World& world, size_t page) {
    const auto& gpu = *world.resource<render::RenderContext>().gpu;
    return !(gpu.image_size(world.resource<assets::GameAssets>().pages[page].image) == engine::gpu::Extent{1, 1});
}

TEST(AssetsLoad, WithAWindowNothingIsShownUntilThePagesItDrawsAreIn) {
    engine::App app;
    engine::Window window;
    window.headless = false;  // as the window layer says for a system window
    app.insert_resource(window);
    add_asset_plugins(app);
    draw_sprites(app, {145, kHeroShadow});  // the logo, on the interface's page
    const auto& ctx = app.world().resource<render::RenderContext>();
    // Frames before the pages drawn are placed show nothing.
    for (int frame = 0;
         frame < 2000 && !(page_placed(app.world(), kUiPage) && page_placed(app.world(), kWorldPage)); ++frame) {
        app.update();
        ASSERT_TRUE(ctx.hold_window) << "frame " << frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    expect_page_uploaded(app.world(), kUiPage);
    expect_pieces_held(app.world(), kWorldPage, assets::home_pieces(kWorldPage));
    // The UI of the frame the last of them came in was drawn before it was
    // placed, from its old size: not shown.
    EXPECT_TRUE(ctx.hold_window);
    app.update();
    EXPECT_FALSE(ctx.hold_window);
    // Once shown, the window is never held again, and the start pages
    // nothing drew yet are placed as they come.
    app.world().resource_mut<engine::ui::UiScale>()->scale = 2.0f;
    for (int frame = 0; frame < 2000 && !assets::pages_ready(app.world()); ++frame) {
        app.update();
        EXPECT_FALSE(ctx.hold_window);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(assets::pages_ready(app.world()));
    // Of the world's pages only Home's pictures came: the rest waits for a match.
    for (const size_t p : {size_t(1), size_t(2), kTilesPage}) {
        EXPECT_FALSE(assets::page_asked_for(p)) << p;
        EXPECT_TRUE(page_is_blank(app.world(), p)) << p;
    }
    expect_pieces_held(app.world(), kWorldPage, assets::home_pieces(kWorldPage));
}

TEST(AssetsLoad, WithAWindowTheDrawnPagesArePlacedFirstOneAFrameWhileNothingIsShown) {
    engine::App app;
    engine::Window window;
    window.headless = false;
    app.insert_resource(window);
    add_asset_plugins(app);
    // Home's face on its card, asked for and not drawn; the hero's shadow drawn.
    assets::ask_for_cell(1, sprites::resolve_sprite(9958).index);
    ASSERT_EQ(sprites::resolve_sprite(9958).page, 1u);
    draw_sprites(app, {kHeroShadow});
    // Each start page is decoded by the time of the first frame here (on a
    // busy machine that takes a while).
    for (int i = 0; i < 1200 && !assets::start_pages_decoded(app.world()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(assets::start_pages_decoded(app.world()));
    const auto& ctx = app.world().resource<render::RenderContext>();
    // Nothing was drawn before the first frame: it places the first page.
    app.update();
    EXPECT_TRUE(ctx.hold_window);
    expect_page_uploaded(app.world(), kUiPage);
    EXPECT_TRUE(page_is_blank(app.world(), kWorldPage));
    // The next places the page the first drew, ahead of those before it.
    app.update();
    EXPECT_TRUE(ctx.hold_window);
    expect_pieces_held(app.world(), kWorldPage, assets::home_pieces(kWorldPage));
    EXPECT_TRUE(page_is_blank(app.world(), 1));
    // A frame whose UI scale was fitted anew is held too: what the UI on
    // show was laid out at may be the scale of before.
    app.world().resource_mut<engine::ui::UiScale>()->scale = 2.0f;
    app.update();
    EXPECT_TRUE(ctx.hold_window);
    app.update();
    EXPECT_FALSE(ctx.hold_window);
    // The start pages are few, all in by the first picture.
    EXPECT_TRUE(assets::pages_ready(app.world()));
}

// A program with a window, its first picture on show and every start page in.
void show_window_program(engine::App& app) {
    engine::Window window;
    window.headless = false;
    app.insert_resource(window);
    add_asset_plugins(app);
    engine::World& world = app.world();
    const auto& ctx = world.resource<render::RenderContext>();
    for (int frame = 0; frame < 2000 && (!assets::pages_ready(world) || ctx.hold_window); ++frame) {
        app.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(assets::pages_ready(world));
    ASSERT_FALSE(ctx.hold_window) << "on show";
}

TEST(AssetsLoad, WithAWindowOnShowAPageAskedForComesInAFewRowsAFrameAndDrawsOnlyOnceWhole) {
    engine::App app;
    show_window_program(app);
    engine::World& world = app.world();
    const auto& gpu = *world.resource<render::RenderContext>().gpu;
    const auto& a = world.resource<assets::GameAssets>();
    const size_t page = 6;  // an outfit page of 2048 x 2039 texels
    ASSERT_EQ(gpu.image_size(a.pages[page].image), (engine::gpu::Extent{1, 1})) << "not loaded before";
    const auto layout = [&] { return world.resource<render::AtlasLayouts>().get(a.pages[page].layout); };
    const std::vector<render::Rect> listed = layout()->cells;
    assets::ask_for_page(page);
    // Frames go on while it decodes on another thread and while its rows
    // go to the renderer; until the last are in, the page is as it was
    // (drawing nothing), and then it is the whole page at once.
    int frames = 0;
    while (frames < 4000 && gpu.image_size(a.pages[page].image) == engine::gpu::Extent{1, 1}) {
        ASSERT_EQ(layout()->cells, listed) << "frame " << frames;
        app.update();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    expect_page_uploaded(world, page);
    // 2 MiB of rows a frame at most, after the frame that sized the image
    // they go to: a whole page of 4-byte texels takes that many frames.
    const assets::PageTexels whole = assets::page_texels(page);
    const size_t bytes = size_t(whole.width) * whole.height * 4;
    EXPECT_GE(frames, int(1 + (bytes + (size_t(2) << 20) - 1) / (size_t(2) << 20)));
}

// A picture asked for ahead loads only in a program with a window, and only
// once its first picture is on show: the first screen's pages come first,
// and a headless program, which waits for every page asked for, pays nothing.
TEST(AssetsLoad, APictureAskedAheadLoadsOnceOnShowAndOnlyWithAWindow) {
    const size_t page = 7, cell = 0;  // an outfit page's first card frame
    for (const bool with_window : {false, true}) {
        engine::App app;
        engine::Window window;
        window.headless = !with_window;
        app.insert_resource(window);
        add_asset_plugins(app);
        engine::World& world = app.world();
        const auto& ctx = world.resource<render::RenderContext>();
        assets::ask_ahead_for_cell(page, cell);
        bool asked_while_held = false;
        for (int frame = 0; frame < 2000 && (!assets::pages_ready(world) || ctx.hold_window); ++frame) {
            app.update();
            asked_while_held = asked_while_held || (ctx.hold_window && assets::page_asked_for(page));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(assets::pages_ready(world)) << with_window;
        EXPECT_FALSE(asked_while_held);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int frame = 0; frame < 30 || (with_window && !assets::cell_in(world, page, cell) &&
                                           std::chrono::steady_clock::now() < end);
             ++frame)
            app.update();
        EXPECT_EQ(assets::cell_in(world, page, cell), with_window);
        EXPECT_EQ(assets::page_asked_for(page), with_window);
        if (with_window) expect_pieces_held(world, page, uint32_t(1) << assets::piece_of(page, cell));
    }
}

// On show, the rows of what the last frame drew go before the rest: a
// whole page asked ahead of a drawn card's piece (the Shop's cards in view,
// with the other outfits' frames asked for too) does not hold the card up.
// Counted from when both are decoded, so the frames do not depend on the
// machine's load.
TEST(AssetsLoad, WithAWindowOnShowTheRowsOfWhatIsDrawnComeFirst) {
    engine::App app;
    show_window_program(app);
    engine::World& world = app.world();
    const size_t ahead = 6, drawn = 12;  // outfit pages: all of the first, a card's piece of the second
    // The card's cell drawn as it stands, nothing more asked for.
    world.spawn(render::Camera{}, render::Transform{});
    render::Sprite card;
    card.image = world.resource<assets::GameAssets>().pages[drawn].image;
    card.atlas = render::TextureAtlas{world.resource<assets::GameAssets>().pages[drawn].layout, 0};
    world.spawn(card, render::Transform{});
    app.update();
    assets::ask_for_page(ahead);
    assets::ask_for_cell(drawn, 0);
    app.update();  // both asked of the decoder
    for (int i = 0; i < 2400 && !assets::asked_pages_decoded(world); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(assets::asked_pages_decoded(world));
    // Its piece is under 2 MiB: the frame that takes it, the one that hands
    // its rows over, and its picture is drawn from the next.
    int frames = 0;
    while (frames < 40 && !assets::cell_in(world, drawn, 0)) {
        app.update();
        ++frames;
    }
    EXPECT_LE(frames, 2);
    EXPECT_FALSE(assets::cell_in(world, ahead, 0)) << "16 MiB of rows take eight frames and more";
    expect_pieces_held(world, drawn, 1u);
}

// On show, a page that gains pieces (a purchase's look, the next tab's
// cards) goes on drawing the pieces it held, where they were, on every
// frame until the picture with the new piece is whole.
TEST(AssetsLoad, WithAWindowAPageGainingPiecesDrawsWhatItHeldUntilTheNewPictureIsWhole) {
    engine::App app;
    show_window_program(app);
    engine::World& world = app.world();
    const auto& gpu = *world.resource<render::RenderContext>().gpu;
    const auto& a = world.resource<assets::GameAssets>();
    // The cards of outfits 21 and 22, one page.
    const auto first = sprites::resolve_sprite(4963 + 68 * 21);
    const auto second = sprites::resolve_sprite(4963 + 68 * 22);
    ASSERT_EQ(first.page, second.page);
    const size_t page = first.page;
    const uint32_t held = uint32_t(1) << assets::piece_of(page, first.index);
    const uint32_t both = held | uint32_t(1) << assets::piece_of(page, second.index);
    ASSERT_NE(held, both);
    const auto wait_for = [&](size_t cell, const std::function<void()>& each_frame) {
        for (int frame = 0; frame < 4000 && !assets::cell_in(world, page, cell); ++frame) {
            each_frame();
            if (::testing::Test::HasFatalFailure()) return;
            app.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(assets::cell_in(world, page, cell));
    };
    assets::ask_for_cell(page, first.index);
    wait_for(first.index, [] {});
    expect_pieces_held(world, page, held);

    assets::ask_for_cell(page, second.index);
    const auto layout = [&] { return world.resource<render::AtlasLayouts>().get(a.pages[page].layout); };
    int frames = 0;
    wait_for(second.index, [&] {
        const engine::gpu::Extent size = gpu.image_size(a.pages[page].image);
        const render::Rect& at = layout()->cells[first.index];
        ASSERT_LT(at.max[0], float(size.width) + 0.5f) << "frame " << frames << ": the held card still drawn";
        ASSERT_LT(at.max[1], float(size.height) + 0.5f) << "frame " << frames;
        expect_pieces_held(world, page, held);
        ++frames;
    });
    expect_pieces_held(world, page, both);
}

TEST(AssetsLoad, AnOutfitPageHoldsTheOutfitsDrawnAndGrowsWithTheNextOne) {
    engine::App app;
    add_asset_plugins(app);
    app.update();
    engine::World& world = app.world();
    const auto& a = world.resource<assets::GameAssets>();
    const auto& gpu = *world.resource<render::RenderContext>().gpu;

    // Outfits 20, 21 and 22 lie on one page. A shop card of outfit 21 holds
    // only the frames it animates; a figure in the world of each of the
    // others holds all of its outfit's frames.
    const auto card = sprites::resolve_sprite(4963 + 68 * 21 + 8);
    const auto first = sprites::resolve_sprite(4963 + 68 * 20 + 5);
    const auto second = sprites::resolve_sprite(4963 + 68 * 22 + 40);
    ASSERT_EQ(first.page, second.page);
    ASSERT_EQ(first.page, card.page);
    const size_t page = first.page;
    const uint32_t shown = uint32_t(1) << assets::piece_of(page, card.index);
    const uint32_t one = shown | assets::piece_set(page, assets::piece_of(page, first.index));
    const uint32_t two = one | assets::piece_set(page, assets::piece_of(page, second.index));
    ASSERT_NE(assets::piece_set(page, assets::piece_of(page, card.index)), shown) << "an outfit is several pieces";

    const engine::ui::ImageNode on_card = sprites::sprite_image_node(a, 4963 + 68 * 21 + 8);
    EXPECT_EQ(on_card.image, a.pages[page].image);
    app.update();
    expect_pieces_held(world, page, shown);
    const assets::PageTexels whole = assets::page_texels(page);
    const auto held_area = [&] {
        const engine::gpu::Extent held = gpu.image_size(a.pages[page].image);
        return uint64_t(held.width) * held.height;
    };
    // 16 frames of the page's 651, and one outfit with them.
    EXPECT_LT(held_area(), uint64_t(whole.width) * whole.height / 24);

    const sprites::Sprite drawn = sprites::world_sprite(a, 4963 + 68 * 20 + 5);
    EXPECT_EQ(drawn.image, a.pages[page].image);
    app.update();
    expect_pieces_held(world, page, one);
    EXPECT_LT(held_area(), uint64_t(whole.width) * whole.height / 6);

    sprites::Sprite repointed = drawn;
    sprites::set_world_sprite(repointed, 4963 + 68 * 22 + 40);
    app.update();
    expect_pieces_held(world, page, two);

    // A whole page asked for is the carried page.
    assets::ask_for_page(page);
    app.update();
    expect_pieces_held(world, page, assets::all_pieces(page));
    expect_page_uploaded(world, page);
}

TEST(AssetsLoad, TheHeroPageDecodedAtStartUpKeepsTheRaceDrawnAndThenTheNext) {
    engine::App app;
    add_asset_plugins(app);
    app.update();
    engine::World& world = app.world();
    EXPECT_TRUE(assets::pages_ready(world));
    EXPECT_TRUE(page_is_blank(world, kHeroPage));

    // Race 2's idle frame, then race 0's cheer.
    sprites::Sprite hero = sprites::world_sprite(world.resource<assets::GameAssets>(), 10544 + 14 * 2 + 3);
    app.update();
    expect_pieces_held(world, kHeroPage, 0b0100);
    sprites::set_world_sprite(hero, 10552);
    app.update();
    expect_pieces_held(world, kHeroPage, 0b0101);
}

TEST(AssetsLoad, AWorldPageKeepsHomesFewPicturesAloneAndLoadsWholeForAnyOther) {
    for (const size_t p : {size_t(1), size_t(2), kWorldPage}) {
        EXPECT_NE(assets::home_pieces(p), 0u) << p;
        EXPECT_NE(assets::home_pieces(p), assets::all_pieces(p)) << p;
    }
    EXPECT_EQ(assets::home_pieces(kTilesPage), 0u);
    EXPECT_EQ(assets::home_pieces(kOutfitPage), 0u);

    engine::App app;
    add_asset_plugins(app);
    app.update();
    engine::World& world = app.world();
    const auto& a = world.resource<assets::GameAssets>();
    const auto& gpu = *world.resource<render::RenderContext>().gpu;
    const sprites::Sprite shadow = sprites::world_sprite(a, kHeroShadow);
    EXPECT_EQ(shadow.image, a.pages[kWorldPage].image);
    app.update();
    expect_pieces_held(world, kWorldPage, assets::home_pieces(kWorldPage));
    const engine::gpu::Extent held = gpu.image_size(a.pages[kWorldPage].image);
    const assets::PageTexels whole = assets::page_texels(kWorldPage);
    EXPECT_LT(uint64_t(held.width) * held.height, uint64_t(whole.width) * whole.height / 100);

    // Any other picture of the page, in the interface as in the world, and
    // the page comes whole.
    sprites::SpriteId other = 0;
    while (sprites::resolve_sprite(other).page != kWorldPage ||
           (assets::home_pieces(kWorldPage) >> assets::piece_of(kWorldPage, sprites::resolve_sprite(other).index) & 1u))
        ++other;
    (void)sprites::sprite_image_node(a, other);
    app.update();
    expect_page_uploaded(world, kWorldPage);

    // A match asks for every page it draws from, whole.
    assets::ask_for_match_pages();
    app.update();
    for (const size_t p : kMatchPages) expect_page_uploaded(world, p);
}

// A match begun on show holds its first frames until its pages are in,
// placing them whole while nobody sees; one begun with everything in shows
// at once.
TEST(AssetsLoad, WithAWindowOnShowAHoldForPagesLastsUntilTheyAreIn) {
    engine::App app;
    engine::Window window;
    window.headless = false;
    app.insert_resource(window);
    add_asset_plugins(app);
    engine::World& world = app.world();
    const auto& ctx = world.resource<render::RenderContext>();
    for (int frame = 0; frame < 2000 && (!assets::pages_ready(world) || ctx.hold_window); ++frame) {
        app.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(ctx.hold_window) << "on show";
    EXPECT_FALSE(assets::picture_held_for_pages(world));

    assets::ask_for_match_pages();
    assets::hold_picture_for_pages(world);
    EXPECT_TRUE(assets::picture_held_for_pages(world)) << "held before the frame's own asks";
    int held = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (assets::picture_held_for_pages(world) && std::chrono::steady_clock::now() < end) {
        app.update();
        if (!ctx.hold_window) break;
        ++held;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GT(held, 0);
    EXPECT_FALSE(ctx.hold_window);
    EXPECT_TRUE(assets::asked_pages_in(world));
    for (const size_t p : kMatchPages) expect_page_uploaded(world, p);

    assets::hold_picture_for_pages(world);
    EXPECT_FALSE(assets::picture_held_for_pages(world));
    app.update();
    EXPECT_FALSE(ctx.hold_window);
}

// Back on Home, what the screens before asked for goes: a creature's page
// to nothing, and after a match's way a world page back to Home's few
// pictures and the tiles to nothing, while the interface's stays; a screen
// opened later asks again and gets it whole. Headless programs keep what
// they have.
TEST(AssetsLoad, WithAWindowHomeLetsGoOfWhatTheScreensBeforeAskedFor) {
    engine::App app;
    engine::Window window;
    window.headless = false;
    app.insert_resource(window);
    add_asset_plugins(app);
    engine::World& world = app.world();
    const auto& ctx = world.resource<render::RenderContext>();
    const auto run_until = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < end) {
            app.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    run_until([&] { return assets::pages_ready(world) && !ctx.hold_window; });
    ASSERT_FALSE(ctx.hold_window) << "on show";

    assets::ask_for_match_pages();
    assets::ask_for_page(kEnemyPage);
    run_until([&] { return assets::asked_pages_in(world); });
    for (const size_t p : kMatchPages) expect_page_uploaded(world, p);
    expect_page_uploaded(world, kEnemyPage);

    // Back from a screen that is no way into a match: the menus draw a few
    // of the world's pictures, so its pages stay.
    assets::let_go_of_pages_home_leaves(world, false);
    run_until([&] { return !page_placed(world, kEnemyPage); });
    EXPECT_FALSE(page_placed(world, kEnemyPage));
    for (const size_t p : kMatchPages) expect_page_uploaded(world, p);

    assets::let_go_of_pages_home_leaves(world, true);
    // A whole page's image is its texels' size, which for a world page may
    // be well under the page's listed height: only a smaller image is Home's
    // pieces.
    const auto shrunk = [&] {
        const auto& gpu = *world.resource<render::RenderContext>().gpu;
        const auto& a = world.resource<assets::GameAssets>();
        for (const size_t p : kMatchPages) {
            const engine::gpu::Extent size = gpu.image_size(a.pages[p].image);
            const assets::PageTexels whole = assets::page_texels(p);
            if (assets::home_pieces(p) == 0 ? page_placed(world, p)
                                            : size == engine::gpu::Extent{whole.width, whole.height})
                return false;
        }
        return !page_placed(world, kEnemyPage);
    };
    run_until(shrunk);
    for (const size_t p : kMatchPages) {
        if (assets::home_pieces(p) == 0) {
            EXPECT_FALSE(page_placed(world, p)) << p;
            continue;
        }
        expect_pieces_held(world, p, assets::home_pieces(p));
    }
    EXPECT_FALSE(page_placed(world, kEnemyPage));
    expect_page_uploaded(world, kUiPage);
    EXPECT_TRUE(assets::asked_pages_in(world));

    // Asked for again (a match on its way), whole again.
    assets::ask_for_match_pages();
    run_until([&] { return assets::asked_pages_in(world); });
    for (const size_t p : kMatchPages) expect_page_uploaded(world, p);
}

TEST(AssetsLoad, HeadlessProgramsKeepWhatTheyHaveOnHome) {
    engine::App app;
    add_asset_plugins(app);
    app.update();
    assets::ask_for_page(kEnemyPage);
    app.update();
    expect_page_uploaded(app.world(), kEnemyPage);
    assets::let_go_of_pages_home_leaves(app.world(), true);
    app.update();
    expect_page_uploaded(app.world(), kEnemyPage);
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
