// The map drawn in the editor: the pool's size, far and near by zoom, the far
// picture patched and rebuilt, the mark bars, the overlay's layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "client/editor/editor.hpp"
#include "client/editor/editor_fixture.hpp"
#include "client/editor/view/overlay.hpp"
#include "client/editor/view/pointer.hpp"
#include "client/editor/view/scene.hpp"
#include "client/glyph_color.hpp"
#include "client/sprites/sprites.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/world.hpp"
#include "engine/render/transform.hpp"

namespace {

using namespace kestrova;
using namespace kestrova::client::editor;
namespace er = kestrova::engine::render;
using kestrova::client::editor::testing::blank_doc;
using kestrova::client::editor::testing::glyph_of;
using kestrova::client::editor::testing::put_glyph;
using view::Bar;
using view::Frame;

TEST(EditorView, PoolCoversTheAreaAtTheSmallestNearZoom) {
    EXPECT_EQ(view::pool_size({90, 28, 390, 270}), (std::array<std::int32_t, 2>{27, 23}));
    EXPECT_EQ(view::pool_size({0, 0, 600, 900}), (std::array<std::int32_t, 2>{48, 32}));
    EXPECT_EQ(view::pool_size({0, 0, 0, 0}), (std::array<std::int32_t, 2>{2, 2}));
}

TEST(EditorView, TheFarPictureIsPatchedAtListedCellsAndKeyedByThemeAndSample) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 5, 4);
    std::vector<std::uint8_t> px = view::far_pixels(doc);
    ASSERT_EQ(px.size(), 5u * 4u * 4u);
    put_glyph(doc, 2, 1, U'~');
    // Twice and out of the map: the one cell takes water's colour, nothing else moves.
    view::patch_far_pixels(px, doc, {{2, 1}, {2, 1}, {-1, 0}, {5, 0}, {0, 4}});
    EXPECT_EQ(px, view::far_pixels(doc));
    const std::uint32_t water = client::glyph_color(U'~', doc.map.theme);
    EXPECT_EQ(px[4 * (1 * 5 + 2)], water & 0xFF);

    const std::uint64_t plain = view::far_key(doc);
    doc.crate_sample.emplace();
    EXPECT_NE(view::far_key(doc), plain);
    const std::uint64_t sampled = view::far_key(doc);
    doc.crate_seed = 4;
    EXPECT_NE(view::far_key(doc), sampled);
    doc.crate_sample.reset();
    doc.map.theme = 3;
    EXPECT_NE(view::far_key(doc), plain);
}

TEST(EditorView, OutlinesShrinkOnSmallRectangles) {
    std::vector<Bar> bars;
    const er::Color c = er::linear(1, 0, 0);
    view::push_outline({10, 10, 20, 30}, 2, c, bars);
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0], (Bar{c, {10, 10}, {20, 12}}));  // top
    EXPECT_EQ(bars[1], (Bar{c, {10, 28}, {20, 30}}));  // bottom
    EXPECT_EQ(bars[2], (Bar{c, {10, 12}, {12, 28}}));  // left
    EXPECT_EQ(bars[3], (Bar{c, {18, 12}, {20, 28}}));  // right
    bars.clear();
    view::push_outline({0, 0, 2, 2}, 2, c, bars);
    EXPECT_EQ(bars[0], (Bar{c, {0, 0}, {2, 1}}));
}

TEST(EditorView, DimmingIsOfTheLinearColourOnlyForTheActorLayer) {
    const er::Color c = er::linear(0.5f, 1.0f, 0.2f, 0.7f);
    EXPECT_EQ(view::dim_for_actors(c, false), c);
    const er::Color d = view::dim_for_actors(c, true);
    EXPECT_FLOAT_EQ(d.r, 0.21f);
    EXPECT_FLOAT_EQ(d.g, 0.42f);
    EXPECT_FLOAT_EQ(d.a, 0.7f);
}

// A 10 x 10 map at zoom 10 centred in a 100 x 100 canvas at (0, 0): cell c spans c*10 .. c*10+10.
struct MarkCase {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 10, 10);
    Frame frame;
    MarkCase() {
        frame.canvas_rect = {0, 0, 100, 100};
        doc.zoom = 10;
        doc.view_centre = {5, 5};
    }
};

TEST(EditorView, MirrorAxesByModeAndCanvasEdge) {
    struct Case {
        Mirror mirror;
        std::size_t bars;
    };
    for (const Case c : {Case{Mirror::QuarterTurn, 2}, Case{Mirror::Horizontal, 1}, Case{Mirror::Vertical, 1},
                         Case{Mirror::NoMirror, 0}}) {
        MarkCase m;
        m.doc.mirror = c.mirror;
        EXPECT_EQ(view::mark_bars(m.doc, m.frame, false).size(), c.bars) << int(c.mirror);
    }
    MarkCase m;
    m.doc.mirror = Mirror::Horizontal;
    const auto bars = view::mark_bars(m.doc, m.frame, false);
    EXPECT_EQ(bars[0].lower.x, 49.5f);
    EXPECT_EQ(bars[0].upper.x, 50.5f);
    // The map's middle on the canvas's upper edge is not drawn, on its lower edge it is.
    m.frame.canvas_rect = {0, 0, 50, 100};
    m.doc.view_centre.x = 2.5f;  // the map stays where it was
    EXPECT_TRUE(view::mark_bars(m.doc, m.frame, false).empty());
    m.frame.canvas_rect = {50, 0, 100, 100};
    m.doc.view_centre.x = 7.5f;
    EXPECT_EQ(view::mark_bars(m.doc, m.frame, false).size(), 1u);
}

TEST(EditorView, CursorProblemsAndTheBarLimit) {
    MarkCase m;
    m.doc.hover = Cell{3, 4};
    m.doc.cursor = Cell{1, 1};
    auto bars = view::mark_bars(m.doc, m.frame, false);
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0].lower, (view::Vec2{30, 40}));
    // With keys the cursor is the document's own.
    EXPECT_EQ(view::mark_bars(m.doc, m.frame, true)[0].lower, (view::Vec2{10, 10}));
    m.doc.zoom = 5.99f;
    EXPECT_TRUE(view::mark_bars(m.doc, m.frame, false).empty());
    m.doc.zoom = 10;

    m.doc.findings.clear();
    core::MapProblem unplaced;
    m.doc.findings.push_back(unplaced);
    for (int i = 0; i < 49; ++i) {
        core::MapProblem p;
        p.cell = Cell{i % 10, i / 10};
        p.warning = i == 0;
        m.doc.findings.push_back(p);
    }
    bars = view::mark_bars(m.doc, m.frame, false);
    // 48 problems of 4 bars fill 160 before the cursor: it is the one dropped.
    ASSERT_EQ(bars.size(), 160u);
    EXPECT_EQ(bars[0].color, er::srgb(1.0f, 0.8f, 0.2f));
    EXPECT_EQ(bars[4].color, er::srgb(1.0f, 0.25f, 0.25f));
    for (const Bar& b : bars) EXPECT_NE(b.color, er::srgb(1.0f, 1.0f, 1.0f, 0.85f));
    m.doc.findings.resize(40);
    bars = view::mark_bars(m.doc, m.frame, false);
    EXPECT_EQ(bars.size(), 39u * 4 + 4);
}

// The systems in a bare world: the editor's resources and a document.
struct Scene {
    engine::World world;
    explicit Scene(EditorDoc doc) {
        world.insert_resource(Editor{});
        world.insert_resource(Frame{});
        world.insert_resource(view::SceneState{});
        auto editor = world.resource_mut<Editor>();
        editor->doc = std::move(doc);
        editor->doc_page = true;
    }
    EditorDoc& doc() { return *world.resource_mut<Editor>()->doc; }
    void frame() {
        view::draw_editor_view(world);
        overlay::draw_editor_overlay(world);
        world.apply_commands();
    }
    template <typename Marker>
    std::size_t shown() {
        std::size_t n = 0;
        world.query<const Marker, const er::Visibility>().each([&](const Marker&, const er::Visibility& v) {
            n += v == er::Visibility::Hidden ? 0 : 1;
        });
        return n;
    }
    std::size_t entities() {
        std::size_t n = 0;
        world.query<const view::SceneEntity>().each([&](const view::SceneEntity&) { ++n; });
        return n;
    }
};

TEST(EditorView, FarAndNearByZoomOverOnePoolThatStays) {
    Scene s(blank_doc(core::MapKind::Arena, 15, 13));
    s.doc().view_centre = {7.5f, 6.5f};
    s.doc().zoom = 11.99f;
    s.frame();  // spawns the pool
    const std::size_t pool = 1 + 2 * 27 * 23 + 160 + 48 + 24;
    EXPECT_EQ(s.entities(), pool);
    s.frame();
    EXPECT_EQ(s.shown<view::Far>(), 1u);
    EXPECT_EQ(s.shown<view::NearFloor>(), 0u);
    s.doc().zoom = 12;
    s.frame();
    EXPECT_EQ(s.shown<view::Far>(), 0u);
    // 15 x 13 cells, 300 / 12 = 25 columns seen: every cell of the map is drawn.
    EXPECT_EQ(s.shown<view::NearFloor>(), 15u * 13u);
    EXPECT_GT(s.shown<view::NearOver>(), 0u);
    // A stroke of many frames spawns nothing.
    for (int i = 0; i < 200; ++i) {
        const std::int32_t column = 1 + i % 13, row = 1 + (i / 13) % 11;
        const char32_t old = glyph_of(s.doc(), column, row), now = old == U'#' ? U'_' : U'#';
        put_glyph(s.doc(), column, row, now);
        record_cell_edit(s.doc(), {{old, now, column, row}});
        s.doc().hover = Cell{i % 15, 3};
        s.frame();
    }
    EXPECT_EQ(s.entities(), pool);
    EXPECT_TRUE(s.doc().changed_cells.empty());
    // Back to far: the near sprites go, the picture shows.
    s.doc().zoom = 10.2f;
    s.frame();
    EXPECT_EQ(s.shown<view::NearFloor>(), 0u);
    EXPECT_EQ(s.shown<view::NearOver>(), 0u);
    EXPECT_EQ(s.shown<view::Far>(), 1u);
    // Back to the hub: nothing shows, and the pool stays for the next map,
    // which is drawn from its own cells, not patched over the last one's.
    s.world.resource_mut<Editor>()->doc_page = false;
    s.frame();
    EXPECT_EQ(s.entities(), pool);
    EXPECT_EQ(s.shown<view::SceneEntity>(), 0u);
    auto next = blank_doc(core::MapKind::Arena, 15, 13);
    put_glyph(next, 4, 4, U'#');
    next.view_centre = {7.5f, 6.5f};
    next.zoom = 8;
    {
        auto editor = s.world.resource_mut<Editor>();
        editor->doc = std::move(next);
        editor->doc_page = true;
    }
    s.frame();
    EXPECT_EQ(s.entities(), pool);
    EXPECT_EQ(s.shown<view::Far>(), 1u);
    EXPECT_EQ(s.world.resource<view::SceneState>().far_pixels, view::far_pixels(s.doc()));
}

// A stroke's frame at near zoom redraws the cells it painted and their
// neighbours only; what shows is what a whole redraw shows (rails turn with
// their neighbours). A hidden sprite's picture is whatever it last showed.
TEST(EditorView, ANearStrokeRedrawsItsCellsAsAWholeRedrawWould) {
    const auto sprites_of = [](Scene& s) {
        std::vector<std::tuple<std::int32_t, std::int32_t, bool, er::Sprite, bool>> out;
        s.world.query<const view::NearFloor, const er::Sprite, const er::Visibility>().each(
            [&](const view::NearFloor& m, const er::Sprite& sp, const er::Visibility& v) {
                const bool shown = v != er::Visibility::Hidden;
                out.emplace_back(m.dx, m.dy, false, shown ? sp : er::Sprite{}, shown);
            });
        s.world.query<const view::NearOver, const er::Sprite, const er::Visibility>().each(
            [&](const view::NearOver& m, const er::Sprite& sp, const er::Visibility& v) {
                const bool shown = v != er::Visibility::Hidden;
                out.emplace_back(m.dx, m.dy, true, shown ? sp : er::Sprite{}, shown);
            });
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a)) <
                   std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b));
        });
        return out;
    };
    Scene s(blank_doc(core::MapKind::Arena, 15, 13));
    s.doc().view_centre = {7.5f, 6.5f};
    s.doc().zoom = 16;
    s.frame();
    s.frame();
    // A rail along row 5, then one cell above its middle: the middle piece turns.
    for (std::int32_t c = 3; c <= 8; ++c) {
        put_glyph(s.doc(), c, 5, U'=');
        record_cell_edit(s.doc(), {{U'.', U'=', c, 5}});
        s.frame();
    }
    put_glyph(s.doc(), 5, 4, U'=');
    record_cell_edit(s.doc(), {{U'.', U'=', 5, 4}});
    s.frame();
    Scene whole(s.doc());
    whole.frame();
    whole.frame();
    const auto painted = sprites_of(s), redrawn = sprites_of(whole);
    ASSERT_EQ(painted.size(), redrawn.size());
    for (std::size_t i = 0; i < painted.size(); ++i)
        EXPECT_TRUE(painted[i] == redrawn[i]) << "pool cell " << std::get<0>(painted[i]) << ","
                                              << std::get<1>(painted[i]) << (std::get<2>(painted[i]) ? " over" : " floor");
}

// Entered on the hub, the pool is spawned a few rows a frame, so that no
// frame spends long spawning; a map opened before it is whole finishes it
// at once.
TEST(EditorView, ThePoolIsSpawnedAheadOnTheHub) {
    Scene s(blank_doc(core::MapKind::Arena, 15, 13));
    s.world.resource_mut<Editor>()->doc_page = false;
    const std::size_t pool = 1 + 2 * 27 * 23 + 160 + 48 + 24;
    s.frame();
    EXPECT_EQ(s.entities(), 0u) << "the hub's own first frame";
    s.frame();
    EXPECT_EQ(s.entities(), 1 + 2 * 27 * view::kPoolRowsAFrame + 160 + 48 + 24);
    s.frame();
    EXPECT_EQ(s.entities(), 1 + 2 * 27 * 2 * view::kPoolRowsAFrame + 160 + 48 + 24);
    s.world.resource_mut<Editor>()->doc_page = true;
    s.frame();
    EXPECT_EQ(s.entities(), pool);
    s.doc().view_centre = {7.5f, 6.5f};
    s.doc().zoom = 12;
    s.frame();
    EXPECT_EQ(s.shown<view::NearFloor>(), 15u * 13u);
    for (int i = 0; i < 10; ++i) s.frame();
    EXPECT_EQ(s.entities(), pool);
}

// At a zoom that is no whole number the floor sprites of a row still meet
// edge to edge: no gap shows the backdrop between them.
TEST(EditorView, NearFloorsMeetAtAFractionalZoom) {
    for (const float zoom : {22.4f, 17.3f, 12.5f}) {
        Scene s(blank_doc(core::MapKind::Arena, 15, 13));
        s.doc().view_centre = {7.5f, 6.5f};
        s.doc().zoom = zoom;
        s.frame();
        s.frame();
        std::vector<std::pair<float, float>> row;  // left and right edges along one row
        float row_y = 0;
        bool first = true;
        s.world.query<const view::NearFloor, const er::Transform, const er::Sprite, const er::Visibility>().each(
            [&](const view::NearFloor&, const er::Transform& t, const er::Sprite& sp, const er::Visibility& v) {
                if (v == er::Visibility::Hidden || !sp.custom_size) return;
                if (first) row_y = t.translation[1], first = false;
                if (t.translation[1] != row_y) return;
                const float w = (*sp.custom_size)[0];
                row.emplace_back(t.translation[0] - w / 2, t.translation[0] + w / 2);
            });
        std::sort(row.begin(), row.end());
        ASSERT_EQ(row.size(), 15u) << zoom;
        for (std::size_t i = 1; i < row.size(); ++i) EXPECT_FLOAT_EQ(row[i - 1].second, row[i].first) << zoom << " at " << i;
    }
}

TEST(EditorView, ActorsAndItemsOfAChallengeMapByLayer) {
    EditorDoc doc = blank_doc(core::MapKind::Desafio, 15, 13);
    core::CustomLevel level;
    for (int i = 0; i < 49; ++i) level.atores.push_back({"besouro", 1 + i % 13, 1 + i / 13});
    for (int i = 0; i < 25; ++i) level.itens_fixos.push_back({"fogo_total", 1 + i % 13, 5 + i / 13});
    level.itens_fixos[1].item = "nada";
    level.atores[2].column = 40;  // off a shrunk map
    doc.map.level = level;
    doc.zoom = 16;
    Scene s(std::move(doc));
    s.frame();
    s.frame();
    EXPECT_EQ(s.shown<overlay::ActorSprite>(), 47u);
    EXPECT_EQ(s.shown<overlay::ItemSprite>(), 23u);
    const auto alpha_of = [&]<typename M>(M, std::uint64_t index) {
        float a = -1;
        s.world.query<const M, const kestrova::client::sprites::Sprite>().each([&](const M& m, const kestrova::client::sprites::Sprite& sp) {
            if (m.index == index) a = sp.color.a;
        });
        return a;
    };
    const auto z_of = [&]<typename M>(M, std::uint64_t index) {
        float z = -1;
        s.world.query<const M, const er::Transform>().each([&](const M& m, const er::Transform& t) {
            if (m.index == index) z = t.translation[2];
        });
        return z;
    };
    EXPECT_FLOAT_EQ(alpha_of(overlay::ActorSprite{}, 0), 0.42f);
    EXPECT_FLOAT_EQ(alpha_of(overlay::ItemSprite{}, 0), 1.0f);
    // Actor 13 stands on row 2, actor 26 on row 3, item 0 on row 5.
    EXPECT_FLOAT_EQ(z_of(overlay::ActorSprite{}, 13), 16.02f);
    EXPECT_FLOAT_EQ(z_of(overlay::ActorSprite{}, 26), 16.03f);
    EXPECT_FLOAT_EQ(z_of(overlay::ItemSprite{}, 0), 14.05f);
    s.doc().actor_layer = true;
    s.frame();
    EXPECT_FLOAT_EQ(alpha_of(overlay::ActorSprite{}, 0), 1.0f);
    EXPECT_FLOAT_EQ(alpha_of(overlay::ItemSprite{}, 0), 0.42f);
    EXPECT_EQ(overlay::item_sprite(core::item_from_key("fogo_total")), 43u);
    // An Arena map shows none, though the pool still holds them.
    s.doc().map.kind = core::MapKind::Arena;
    s.frame();
    EXPECT_EQ(s.shown<overlay::ActorSprite>(), 0u);
    EXPECT_EQ(s.shown<overlay::ItemSprite>(), 0u);
}

}  // namespace

namespace {

void wheel(EditorDoc& doc, const LayoutRect& rect, std::optional<view::Vec2> cursor, float lines) {
    view::Pointer pointer;
    view::MouseState mouse;
    mouse.cursor = cursor;
    mouse.wheel = lines;
    view::pointer_input(pointer, mouse, doc, rect);
}

TEST(EditorPointer, HoverAndTheWheelAboutThePointer) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    const LayoutRect rect{90, 28, 390, 270};  // middle (240, 149)
    doc.zoom = 16;
    doc.view_centre = {7.5f, 6.5f};
    const view::Vec2 p{300, 100};
    const Cell before = view::cell_under(doc, rect, p);
    EXPECT_EQ(before, (Cell{11, 3}));
    wheel(doc, rect, p, 1);
    EXPECT_FLOAT_EQ(doc.zoom, 17.92f);
    EXPECT_EQ(doc.hover, before);
    // The map point under the pointer stays put.
    EXPECT_NEAR(doc.view_centre.x + (p.x - 240) / doc.zoom, 7.5f + 60.0f / 16, 1e-4);
    EXPECT_NEAR(doc.view_centre.y + (p.y - 149) / doc.zoom, 6.5f - 49.0f / 16, 1e-4);
    wheel(doc, rect, p, 40);
    EXPECT_EQ(doc.zoom, 64.0f);
    wheel(doc, rect, p, -80);
    EXPECT_EQ(doc.zoom, 2.0f);
    // Off the map area: no hover and no zoom; outside the window: no hover.
    wheel(doc, rect, view::Vec2{40, 100}, 3);
    EXPECT_EQ(doc.zoom, 2.0f);
    EXPECT_FALSE(doc.hover);
    wheel(doc, rect, p, 0);
    EXPECT_TRUE(doc.hover);
    wheel(doc, rect, std::nullopt, 0);
    EXPECT_FALSE(doc.hover);
}

TEST(EditorPointer, WindowPointsInLayoutUnits) {
    Frame f;
    f.offset = {20, 0};
    f.ui_scale = 2;
    EXPECT_EQ(view::layout_point(f, {220, 100}), (view::Vec2{100, 50}));
}

}  // namespace
