#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "embedded/test_font_bold.hpp"
#include "embedded/test_font_sans.hpp"
#include "engine/app/app.hpp"
#include "engine/render/overlay.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::engine::ui {
namespace {

// A headless program with the UI over one camera, and the font its texts use.
struct DrawApp {
    std::unique_ptr<App> app = std::make_unique<App>();
    Entity camera;
    text::FontId font;
    Entity root;

    DrawApp() {
        render::RenderSettings settings;
        settings.headless_size = {320, 240};
        app->insert_resource(settings);
        app->add_plugin(render::plugin);
        app->add_plugin(plugin);
        World& w = app->world();
        camera = w.spawn(render::Camera{}, render::Transform{});
        font = *w.resource_mut<text::Fonts>()->add(embedded::test_font_sans());
        Node column;
        column.width = percent(100);
        column.height = percent(100);
        column.flex_direction = FlexDirection::Column;
        column.align_items = AlignItems::Start;
        root = w.spawn(column);
    }
    std::vector<gpu::DrawItem> frame() {
        app->update();
        return app->world().get<render::OverlayDraws>(camera)->items;
    }
};

// One text node of a page: the same words in several sizes, widths and
// justifications, so a cache that mixed them up would draw the wrong glyphs.
struct DrawnText {
    const char* value;
    float size;
    std::optional<float> width;
    text::Justify justify;
};
const DrawnText kDrawnTexts[] = {
    {"Com amigos agora", 10, std::nullopt, text::Justify::Left},
    {"Com amigos agora", 16, std::nullopt, text::Justify::Left},
    {"Com amigos agora", 10, 40.0f, text::Justify::Left},
    {"Com amigos agora", 10, 70.0f, text::Justify::Left},
    {"Com amigos agora", 10, 70.0f, text::Justify::Center},
    {"Jogar", 10, std::nullopt, text::Justify::Left},
};

std::vector<Entity> spawn_texts(DrawApp& d, bool reversed) {
    World& w = d.app->world();
    std::vector<Entity> out;
    const size_t n = std::size(kDrawnTexts);
    for (size_t k = 0; k < n; ++k) {
        const DrawnText& t = kDrawnTexts[reversed ? n - 1 - k : k];
        Node node;
        if (t.width) node.width = px(*t.width);
        const Entity e = w.spawn(node, text::Text{t.value}, text::TextFont{d.font, t.size},
                                 text::TextLayoutSettings{t.justify, text::LineBreak::WordBoundary});
        w.set_parent(e, d.root);
        out.push_back(e);
    }
    return out;
}

// Where each quad lands and its colour. Where a glyph sits in the atlas
// depends on the order glyphs were first drawn in, so texture coordinates
// are left out.
bool same_quads(const std::vector<gpu::DrawItem>& a, const std::vector<gpu::DrawItem>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const gpu::SpriteInstance &x = a[i].sprite, &y = b[i].sprite;
        if (std::memcmp(x.axes, y.axes, sizeof x.axes) != 0 || std::memcmp(x.origin, y.origin, sizeof x.origin) != 0 ||
            std::memcmp(x.color, y.color, sizeof x.color) != 0)
            return false;
    }
    return true;
}

// Laid-out texts are kept by text and style rather than by node, so a page
// built again in new nodes lays none of them out again. What it draws must
// be what a program that never drew the first page draws.
TEST(UiDraw, TextsKeptAcrossRebuildsDrawAsIfLaidOutAfresh) {
    DrawApp kept;
    const std::vector<Entity> first = spawn_texts(kept, false);
    const std::vector<gpu::DrawItem> before = kept.frame();
    ASSERT_FALSE(before.empty());
    for (Entity e : first) kept.app->world().despawn(e);
    spawn_texts(kept, true);
    const std::vector<gpu::DrawItem> rebuilt = kept.frame();

    DrawApp fresh;
    spawn_texts(fresh, true);
    EXPECT_TRUE(same_quads(rebuilt, fresh.frame()));
    EXPECT_FALSE(same_quads(rebuilt, before));  // the order changed, so the picture did

    // A node's text edited in place draws the new text.
    World& w = kept.app->world();
    const Entity last = w.children_of(kept.root).back();
    w.get_mut<text::Text>(last)->value = "Com amigos";
    const std::vector<gpu::DrawItem> edited = kept.frame();
    const Entity fresh_last = fresh.app->world().children_of(fresh.root).back();
    fresh.app->world().get_mut<text::Text>(fresh_last)->value = "Com amigos";
    EXPECT_TRUE(same_quads(edited, fresh.frame()));
}

// New glyphs of a frame land on shelves far apart, and a shelf uploaded
// before gets more glyphs to the right of its old ones: whatever is handed
// to the renderer, the page it holds must be the fonts' page texel for texel.
TEST(UiDraw, GlyphPagesWrittenInFarApartPlacesArriveWhole) {
    DrawApp d;
    World& w = d.app->world();
    auto add_text = [&](const char* value, float size) {
        const Entity e = w.spawn(Node{}, text::Text{value}, text::TextFont{d.font, size});
        w.set_parent(e, d.root);
    };
    add_text("Jogar", 10);
    d.frame();
    for (float size : {30.0f, 18.0f, 44.0f, 12.0f}) add_text("Mina", size);
    d.frame();
    for (float size : {10.0f, 44.0f, 18.0f, 25.0f}) add_text("Caverna", size);
    const std::vector<gpu::DrawItem> items = d.frame();

    gpu::Renderer& gpu = *w.resource_mut<render::RenderContext>()->gpu;
    std::vector<gpu::ImageId> images;
    for (const gpu::DrawItem& item : items)
        if (item.image && std::find(images.begin(), images.end(), item.image) == images.end())
            images.push_back(item.image);
    const auto& pages = w.resource<text::Fonts>().pages();
    ASSERT_FALSE(pages.empty());
    for (const text::AtlasPage& page : pages) {
        bool found = false;
        for (gpu::ImageId image : images) {
            const auto back = gpu.read_target(gpu::Target{image});
            ASSERT_TRUE(back.has_value()) << back.error();
            found = found || back->rgba == page.rgba;
        }
        EXPECT_TRUE(found) << "no drawn image holds the glyph page as the fonts have it";
    }
}

// An outline is the text's glyphs drawn at the eight neighbouring offsets in
// the outline's colour, under the shadow and the text; at UI scale 2 a
// one-pixel ring lies two screen pixels out.
TEST(UiDraw, AnOutlineRingsEveryGlyphUnderTheText) {
    DrawApp plain, ringed;
    const render::Color ink{0.1f, 0.2f, 0.3f, 1}, text_colour{1, 1, 0, 1};
    for (DrawApp* d : {&plain, &ringed}) {
        World& w = d->app->world();
        w.resource_mut<UiScale>()->scale = 2;
        const Entity e = w.spawn(Node{}, text::Text{"Mina"}, text::TextFont{d->font, 10},
                                 text::TextColor{text_colour}, text::TextShadow{render::Color{0, 0, 0, 1}, {1, 1}});
        if (d == &ringed) w.insert(e, text::TextOutline{ink, 1});
        w.set_parent(e, d->root);
    }
    const std::vector<gpu::DrawItem> bare = plain.frame(), drawn = ringed.frame();
    ASSERT_FALSE(bare.empty());
    const size_t glyphs = bare.size() / 2;  // shadow, then text
    ASSERT_EQ(drawn.size(), 10 * glyphs);
    // The ring first, one whole pass of the glyphs per offset; then the
    // shadow and the text as without it.
    const float offsets[8][2] = {{-2, -2}, {0, -2}, {2, -2}, {-2, 0}, {2, 0}, {-2, 2}, {0, 2}, {2, 2}};
    for (size_t pass = 0; pass < 8; ++pass)
        for (size_t g = 0; g < glyphs; ++g) {
            const gpu::SpriteInstance& ring = drawn[pass * glyphs + g].sprite;
            const gpu::SpriteInstance& text = bare[glyphs + g].sprite;
            EXPECT_FLOAT_EQ(ring.origin[0], text.origin[0] + offsets[pass][0]) << pass;
            EXPECT_FLOAT_EQ(ring.origin[1], text.origin[1] + offsets[pass][1]) << pass;
            EXPECT_EQ(std::memcmp(ring.color, drawn[g].sprite.color, sizeof ring.color), 0) << pass;
        }
    EXPECT_TRUE(same_quads(std::vector<gpu::DrawItem>(drawn.begin() + 8 * glyphs, drawn.end()), bare));
}

// Another face behind the same font id makes every kept text stale.
TEST(UiDraw, AFontReplacedBehindItsIdLaysTheTextsOutAgain) {
    DrawApp kept;
    spawn_texts(kept, false);
    kept.frame();
    ASSERT_TRUE(kept.app->world().resource_mut<text::Fonts>()->replace(kept.font, embedded::test_font_bold()));
    const std::vector<gpu::DrawItem> bold = kept.frame();

    DrawApp fresh;
    ASSERT_TRUE(fresh.app->world().resource_mut<text::Fonts>()->replace(fresh.font, embedded::test_font_bold()));
    spawn_texts(fresh, false);
    EXPECT_TRUE(same_quads(bold, fresh.frame()));
}

}  // namespace
}  // namespace kestrova::engine::ui

namespace kestrova::engine::ui {
namespace {

// A list of 12 text rows of 12 UI pixels, `height` tall, clipped to it
// unless `clips` is false.
Entity text_rows(DrawApp& d, float height, float scroll, bool clips) {
    World& w = d.app->world();
    Node list = Node{};
    list.width = px(200);
    list.height = px(height);
    list.flex_direction = FlexDirection::Column;
    if (clips) list.overflow = Overflow::scroll_y();
    const Entity l = w.spawn(list, ScrollPosition{0, scroll});
    w.set_parent(l, d.root);
    for (int k = 0; k < 12; ++k) {
        Node row;
        row.height = px(12);
        row.flex_shrink = 0;
        const Entity r = w.spawn(row, text::Text{"Row " + std::to_string(k) + " gyp"}, text::TextFont{d.font, 10},
                                 text::TextShadow{render::Color{0, 0, 0, 1}, {0, 1}});
        w.set_parent(r, l);
    }
    return l;
}

size_t quads_inside(const std::vector<gpu::DrawItem>& items, float top, float bottom) {
    size_t n = 0;
    for (const gpu::DrawItem& it : items) {
        const float y0 = it.sprite.origin[1], y1 = y0 + it.sprite.axes[3];
        if (std::min(y0, y1) < bottom && std::max(y0, y1) > top) ++n;
    }
    return n;
}

// Rows out of a list's view are neither drawn nor laid out, but every row
// reaching into the view is, down to a row showing a pixel of its top.
TEST(UiDraw, AClippedListDrawsEveryRowReachingIntoItsView) {
    for (const float height : {49.0f, 53.0f, 41.5f, 36.5f, 61.0f}) {
        DrawApp clipped, open;
        text_rows(clipped, height, 0, true);
        text_rows(open, height, 0, false);
        const std::vector<gpu::DrawItem> drawn = clipped.frame();
        SCOPED_TRACE("height " + std::to_string(height));
        EXPECT_EQ(drawn.size(), quads_inside(open.frame(), 0, height));
        EXPECT_GT(drawn.size(), 0u);
    }
}

// Rows first left out of view draw where they belong once scrolled in.
TEST(UiDraw, RowsScrolledIntoViewDrawAsInAListBuiltScrolled) {
    DrawApp moved, built;
    const Entity list = text_rows(moved, 40, 0, true);
    moved.frame();
    moved.app->world().set_if_neq(list, ScrollPosition{0, 60});
    text_rows(built, 40, 60, true);
    const std::vector<gpu::DrawItem> scrolled = moved.frame();
    EXPECT_GT(scrolled.size(), 0u);
    EXPECT_TRUE(same_quads(scrolled, built.frame()));
}

}  // namespace
}  // namespace kestrova::engine::ui
