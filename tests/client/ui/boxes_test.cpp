// The framed boxes: the bordered and panel boxes' layouts and borders, the
// choice box's geometry, and the layered emblem under it.
#include "client/ui/boxes.hpp"

#include <gtest/gtest.h>

#include "client/ui/anim.hpp"
#include "client/ui/emblem.hpp"
#include "widget_test_support.hpp"

namespace menu = kestrova::client::menu;
using widget_test::px;
using namespace widget_test;

namespace {

class Boxes : public WidgetWorld {};

// The base sets padding 20 and a row direction, both unlike the frame's 4 and column, so the
// checks can tell an imposed value from a kept one. Width and column gap are the caller's to
// choose.
TEST_F(Boxes, BorderedBoxKeepsTheBaseButImposesItsFrame) {
    eui::Node base;
    base.width = eui::px(120);
    base.column_gap = eui::px(10);
    base.padding = eui::UiRect::all(eui::px(20));
    base.flex_direction = eui::FlexDirection::Row;
    engine::Entity given, plain, lit;
    const auto root = build([&](engine::ChildSpawner& p) {
        given = ui::spawn_bordered_box(p, base, false).id();
        plain = ui::spawn_bordered_box(p, std::nullopt, false).id();
        lit = ui::spawn_bordered_box(p, std::nullopt, true).id();
    });
    EXPECT_EQ(kids(root).size(), 3u);
    const eui::Node& g = node(given);
    EXPECT_EQ(px(g.width), 120);
    EXPECT_EQ(px(g.column_gap), 10);
    EXPECT_EQ(g.padding, eui::UiRect::all(eui::px(4)));
    EXPECT_EQ(g.border, eui::UiRect::all(eui::px(1)));
    EXPECT_EQ(px(g.row_gap), 3);
    EXPECT_EQ(g.flex_direction, eui::FlexDirection::Column);
    EXPECT_EQ(g.align_items, eui::AlignItems::Center);

    const eui::Node& n = node(plain);
    // Without a base the box spans its parent, and a shrink of 0 keeps it from being squeezed when
    // the parent runs short of room.
    EXPECT_EQ(n.width, eui::percent(100));
    EXPECT_EQ(n.flex_shrink, 0);
    EXPECT_EQ(world.get<eui::BackgroundColor>(plain)->color, ui::panel_background());
    EXPECT_EQ(world.get<eui::BorderColor>(plain)->color, engine::render::srgb(1, 1, 1, 0.07f));
    EXPECT_EQ(world.get<eui::BorderColor>(lit)->color,
              engine::render::srgb(1, 212 / 255.0f, 76 / 255.0f, 0.85f));
    EXPECT_FALSE(world.has<eui::Pickable>(plain));
}

// A rectangle takes the box out of the flow and places it absolutely; without one it stays in the
// flow at full width. The last flag picks a column, which centres its children, over a row, which
// stretches them.
TEST_F(Boxes, PanelBoxIsPlacedAtItsRectangleOrSpansItsParent) {
    engine::Entity placed, row, column;
    build([&](engine::ChildSpawner& p) {
        placed = ui::spawn_panel_box(p, ui::BoxRect{10, 20, 110, 60}, true, false).id();
        row = ui::spawn_panel_box(p, std::nullopt, false, false).id();
        column = ui::spawn_panel_box(p, std::nullopt, false, true).id();
    });
    const eui::Node& a = node(placed);
    EXPECT_EQ(a.position_type, eui::PositionType::Absolute);
    // BoxRect holds edges, not a size: 110 - 10 gives the width of 100 and 60 - 20 the height of
    // 40.
    EXPECT_EQ(std::tuple(px(a.left), px(a.top), px(a.width), px(a.height)),
              std::tuple(10.f, 20.f, 100.f, 40.f));
    EXPECT_EQ(a.flex_shrink, 1);
    EXPECT_EQ(px(a.column_gap), 6);
    const eui::Node& r = node(row);
    EXPECT_EQ(r.position_type, eui::PositionType::Relative);
    EXPECT_EQ(r.width, eui::percent(100));
    EXPECT_TRUE(r.height.is_auto());
    EXPECT_EQ(r.flex_shrink, 0);
    EXPECT_EQ(r.flex_direction, eui::FlexDirection::Row);
    EXPECT_EQ(r.align_items, eui::AlignItems::Stretch);
    EXPECT_EQ(node(column).flex_direction, eui::FlexDirection::Column);
    EXPECT_EQ(node(column).align_items, eui::AlignItems::Center);
}

// Lets one check compare a whole placement. The comparison is exact, which suits the whole numbers
// expected here.
struct Rect {
    float left, top, width, height;
    friend bool operator==(const Rect&, const Rect&) = default;
};
// GoogleTest finds this through the argument's namespace, so it has to stay beside Rect. Without
// it a failure would print raw bytes.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << r.width << "x" << r.height << " at (" << r.left << ", " << r.top << ")";
}

Rect rect_of(const eui::Node& n) { return {px(n.left), px(n.top), px(n.width), px(n.height)}; }

// Each expected layer is centred across the box: in a box 40 wide, a layer of 30 starts at (40 -
// 30) / 2 = 5 and one of 38 at 1.
TEST_F(Boxes, LayeredEmblemGeometry) {
    struct Case {
        float a, b, c, d;
        // The middle rectangle is also the one expected of the third layer, which lies exactly
        // over it.
        Rect back, middle;
    };
    const Case cases[] = {
        {40, 30, 0, 7, {1, 23, 38, 15}, {5, 24, 30, 15}},
        // A large widening stops at the box less 2 (back) and 4 (the others).
        {40, 30, 100, 7, {1, 23, 38, 15}, {2, 24, 36, 15}},
        // A small height scale keeps the least heights.
        {60, 30, 0, 1, {8, 24, 44, 12}, {15, 24, 30, 14}},
    };
    for (const Case& c : cases) {
        const auto root = build([&](engine::ChildSpawner& p) {
            ui::spawn_layered_emblem(p, assets, c.a, c.b, c.c, c.d, engine::render::srgb(1, 0, 0));
        });
        const auto layers = kids(root);
        // Stops the test on a wrong count, since the lines below index all three layers.
        ASSERT_EQ(layers.size(), 3u);
        EXPECT_EQ(rect_of(node(layers[0])), c.back) << c.a << " " << c.c << " " << c.d;
        EXPECT_EQ(rect_of(node(layers[1])), c.middle) << c.a << " " << c.c << " " << c.d;
        EXPECT_EQ(rect_of(node(layers[2])), c.middle);
        // The middle layer keeps its own colours; the others take the tint.
        EXPECT_EQ(world.get<eui::ImageNode>(layers[1])->color, engine::render::linear(1, 1, 1, 1));
        EXPECT_EQ(world.get<eui::ImageNode>(layers[2])->color, engine::render::srgb(1, 0, 0));
    }
}

// The figure measures 16 by 24 times s and its bottom lies 9 above the box's height: for 40 by 50
// at s 1, top 17 plus 24 is 41. Its left is (40 - 16) / 2 less 1, which is 11.
TEST_F(Boxes, ChoiceBoxFramesItsFigureOverTheEmblem) {
    struct Case {
        float w, h, s;
        Rect frame, figure;
    };
    // The frame is the box less 2 in width and 6 in height, but at least 16 by 8. In the box 10
    // wide that least width overhangs both sides, so left becomes (10 - 16) / 2 = -3.
    const Case cases[] = {
        {40, 50, 1, {1, 0, 38, 44}, {11, 17, 16, 24}},
        {20, 50, 1, {1, 0, 18, 44}, {1, 17, 16, 24}},
        {10, 10, 0, {-3, 0, 16, 8}, {4, 1, 0, 0}},
    };
    // The accent is opaque, so the border alpha of 0.5 checked below is the box's own and not
    // taken from the accent.
    const engine::render::Color accent = engine::render::srgb(0.2f, 0.6f, 1.0f, 1.0f);
    for (const Case& c : cases) {
        const auto root = build(
            [&](engine::ChildSpawner& p) { ui::spawn_choice_box(p, assets, 148, accent, c.w, c.h, c.s); });
        const auto box = only_child(root);
        EXPECT_EQ(px(node(box).width), c.w);
        EXPECT_EQ(world.get<eui::BorderColor>(box)->color.a, 0.5f);
        const auto inside = kids(box);
        ASSERT_EQ(inside.size(), 5u);  // frame, three emblem layers, figure
        EXPECT_EQ(rect_of(node(inside[0])), c.frame) << c.w;
        EXPECT_EQ(rect_of(node(inside[4])), c.figure) << c.w;
        // The sprite passed in becomes the first frame of the animation; the frame count and speed
        // are set by the choice box.
        EXPECT_EQ(*world.get<kestrova::client::ui::UiAnim>(inside[4]),
                  (kestrova::client::ui::UiAnim{148, 8, 6.5f}));
    }
}

}  // namespace
