/*
 * Checks how a sprite id becomes a picture: the id gives a page and a cell index, the page gives
 * image, layout and scale, and builders or setters put these into world sprites and UI nodes. The
 * builders take a GameAssets argument, while the setters work from the pages last stored by
 * set_atlas_pages, so tests fill or clear that shared state before calling them. The UI font sits
 * in a similar shared cell, which its test empties again at the end.
 */
#include <gtest/gtest.h>

#include "client/assets/assets.hpp"
#include "client/render/writes.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/text.hpp"

namespace kestrova::client {
namespace {

namespace gpu = engine::gpu;
namespace render = engine::render;

// Pages with made-up ids: image 100 + page, layout 200 + page. The
// creature pages get twice the texel density, so the lookups are seen to
// take a sprite's scale from its page.
assets::GameAssets fake_assets(size_t pages) {
    assets::GameAssets a;
    for (size_t p = 0; p < pages; ++p) {
        // Density also sets the world scale: a campaign_enemies page gets 0.5 * 0.25 = 0.125, any
        // other page 0.25.
        const float density = assets::PAGE_SPECS[p].sheet == "campaign_enemies" ? 0.5f : 1.0f;
        a.pages.push_back({gpu::ImageId{uint32_t(100 + p)}, render::AtlasLayoutId{uint32_t(200 + p)},
                           density * 0.25f, density});
    }
    // 7 and 8 lie outside the ids given to pages, so a result shows whether the fallback was used.
    a.fallback_image = gpu::ImageId{7};
    a.fallback_layout = render::AtlasLayoutId{8};
    return a;
}

uint16_t resolve_index(sprites::SpriteId id) { return sprites::resolve_sprite(id).index; }

// Stores the pages the setters work from and empties them afterwards, so no later test in the
// process inherits them.
struct WithPages : ::testing::Test {
    void SetUp() override { assets::set_atlas_pages(fake_assets(assets::PAGE_COUNT).pages); }
    void TearDown() override { assets::set_atlas_pages({}); }
};

TEST(AssetsLookup, BuildersPickThePageOrFallBack) {
    const auto a = fake_assets(assets::PAGE_COUNT);
    // An id past the last sprite shows cell 0 of page 0, not the fallback image, as long as page 0
    // is loaded.
    const sprites::Sprite beyond = sprites::world_sprite(a, 10618);
    EXPECT_EQ(beyond.image, gpu::ImageId{100});
    EXPECT_EQ(beyond.atlas, (render::TextureAtlas{render::AtlasLayoutId{200}, 0}));
    EXPECT_FLOAT_EQ(beyond.scale, 0.25f);
    // Id 0 is on page 3, hence layout 200 + 3; id 2497 is on page 20, a half-density page, hence
    // 0.125.
    EXPECT_EQ(sprites::world_sprite(a, 0).atlas, (render::TextureAtlas{render::AtlasLayoutId{203}, 0}));
    EXPECT_FLOAT_EQ(sprites::world_sprite(a, 2497).scale, 0.125f);

    // One loaded page: every id shows page 0; none: the fallback page.
    const sprites::Sprite one = sprites::world_sprite(fake_assets(1), 0);
    EXPECT_EQ(one.image, gpu::ImageId{100});
    EXPECT_EQ(one.atlas->index, 0u);
    const auto none = sprites::sprite_image_node(fake_assets(0), 0);
    EXPECT_EQ(none.image, gpu::ImageId{7});
    EXPECT_EQ(none.atlas->layout, render::AtlasLayoutId{8});
    EXPECT_FLOAT_EQ(sprites::world_sprite(fake_assets(0), 2497).scale, 0.25f);
}

TEST(AssetsLookup, NineSliceBorderFollowsThePageDensity) {
    const auto a = fake_assets(assets::PAGE_COUNT);
    const auto [node, image] = ui::sprite_ui_image(a, 136, 6, render::Color{1, 0.5f, 0.5f, 1});
    ASSERT_TRUE(image.image_mode.sliced.has_value());
    // The border of 6 is divided by the page's scale to get texels, 6 / 0.25 = 24, and the corner
    // scale of 0.25 brings it back to 6.
    for (float b : image.image_mode.sliced->border) EXPECT_FLOAT_EQ(b, 24.0f);
    EXPECT_FLOAT_EQ(image.image_mode.sliced->max_corner_scale, 0.25f);
    EXPECT_EQ(image.color, (render::Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(image.atlas, (render::TextureAtlas{render::AtlasLayoutId{200}, 0}));
    EXPECT_FALSE(image.flip_x || image.flip_y);
    EXPECT_EQ(node, engine::ui::Node{});
}

TEST_F(WithPages, SetWorldSpriteWritesOnlyWhatDiffers) {
    sprites::Sprite s = sprites::world_sprite(fake_assets(assets::PAGE_COUNT), 51);
    sprites::Sprite same = s;
    sprites::set_world_sprite(same, 51);
    EXPECT_EQ(same, s);
    // The setter leaves a scale this close to the page's 0.25 alone. The difference of 0.000005 is
    // still far wider than EXPECT_FLOAT_EQ tolerates, so a rewrite to 0.25 would fail here.
    same.scale = 0.250005f;
    sprites::set_world_sprite(same, 51);
    EXPECT_FLOAT_EQ(same.scale, 0.250005f);

    // Moving to an enemy page changes image, layout, index and scale.
    sprites::set_world_sprite(same, 2497);
    EXPECT_EQ(same.image, gpu::ImageId{120});
    EXPECT_EQ(same.atlas, (render::TextureAtlas{render::AtlasLayoutId{220}, 0}));
    EXPECT_FLOAT_EQ(same.scale, 0.125f);

    sprites::Sprite bare;
    sprites::set_world_sprite(bare, 0);
    EXPECT_EQ(bare.atlas, (render::TextureAtlas{render::AtlasLayoutId{203}, 0}));

    // Through a component slot, an unchanged sprite is not marked changed.
    engine::Tick changed = 1, added = 1;
    // A write through the slot stamps `changed` with 5, so a value still at 1 proves that nothing
    // was written.
    const engine::Mut<sprites::Sprite> slot(&s, &changed, &added, 5, 4);
    client::render::set_sprite(slot, 51);
    EXPECT_EQ(changed, 1u);
    client::render::set_sprite(slot, 52);
    EXPECT_EQ(changed, 5u);
    EXPECT_EQ(s.atlas->index, resolve_index(52));
}

TEST_F(WithPages, NodeRepointingAddsTheAtlasWhenThePageIsLoaded) {
    engine::ui::ImageNode node;
    EXPECT_TRUE(sprites::node_sprite_differs(node, 136));
    sprites::set_node_sprite(node, 136);
    EXPECT_EQ(node.image, gpu::ImageId{100});
    EXPECT_EQ(node.atlas, (render::TextureAtlas{render::AtlasLayoutId{200}, 0}));
    EXPECT_FALSE(sprites::node_sprite_differs(node, 136));
    EXPECT_TRUE(sprites::node_sprite_differs(node, 137));
    sprites::set_node_sprite(node, 0);
    EXPECT_EQ(node.image, gpu::ImageId{103});
}

TEST(AssetsLookup, WithoutPagesOnlyTheIndexMoves) {
    assets::set_atlas_pages({});
    engine::ui::ImageNode bare;
    // A node without an atlas has no index to move, so with no pages stored it counts as up to
    // date and stays as it was.
    EXPECT_FALSE(sprites::node_sprite_differs(bare, 136));
    sprites::set_node_sprite(bare, 136);
    EXPECT_EQ(bare, engine::ui::ImageNode{});

    engine::ui::ImageNode node;
    node.image = gpu::ImageId{5};
    node.atlas = render::TextureAtlas{render::AtlasLayoutId{6}, 99};
    // Id 10617 is cell 387 of page 0: the index goes from 99 to 387 while image 5 and layout 6
    // stay.
    EXPECT_TRUE(sprites::node_sprite_differs(node, 10617));
    sprites::set_node_sprite(node, 10617);
    EXPECT_EQ(node.image, gpu::ImageId{5});
    EXPECT_EQ(node.atlas, (render::TextureAtlas{render::AtlasLayoutId{6}, 387}));

    sprites::Sprite s;
    s.atlas = render::TextureAtlas{render::AtlasLayoutId{6}, 1};
    sprites::set_world_sprite(s, 0);
    EXPECT_EQ(s.atlas, (render::TextureAtlas{render::AtlasLayoutId{6}, 0}));
    EXPECT_FLOAT_EQ(s.scale, 1.0f);
}

TEST(AssetsLookup, UiFontIsTheDefaultUntilLoaded) {
    assets::set_ui_font_cell(std::nullopt);
    EXPECT_EQ(ui::ui_font(), engine::text::FontId{0});
    assets::set_ui_font_cell(engine::text::FontId{3});
    EXPECT_EQ(ui::ui_font(), engine::text::FontId{3});
    assets::set_ui_font_cell(std::nullopt);
}

}  // namespace
}  // namespace kestrova::client
