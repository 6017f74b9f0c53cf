// The magnifier over a painting finger: where its box goes, what its 5 x 5
// picture holds at the map's edge, and when it shows.
#include <gtest/gtest.h>

#include "client/editor/editor.hpp"
#include "client/editor/editor_fixture.hpp"
#include "client/editor/panels/magnifier.hpp"
#include "client/glyph_color.hpp"
#include "engine/app/query.hpp"
#include "engine/app/world.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"

namespace {

using namespace kestrova;
using namespace kestrova::client::editor;
namespace er = kestrova::engine::render;
using kestrova::client::editor::testing::blank_doc;
using kestrova::client::editor::testing::put_glyph;

// The expected corners imply a box 54 wide, centred on the finger and kept 2 from both sides: 200
// - 27 = 173, and at the right edge 480 - 2 - 54 = 424. It stands 80 above the finger while that
// clears the 28-high header, so 108 - 80 = 28 just fits. At 107 it would start at 27, so it goes
// 26 below the finger, to 133.
TEST(Magnifier, BoxKeepsInsideTheScreenAndOutOfTheHeader) {
    view::Frame f;  // 480 wide, header 28
    const struct {
        view::Vec2 finger;
        view::Vec2 corner;
    } cases[] = {
        {{1, 200}, {2, 120}},            // at the very left
        {{479, 200}, {480 - 56, 120}},   // at the right edge
        {{200, 107}, {173, 133}},        // 79 below the header's edge: below the finger
        {{200, 108}, {173, 28}},         // 80 below: above it
    };
    for (const auto& c : cases) EXPECT_EQ(panels::magnifier_corner(f, c.finger), c.corner) << c.finger.x;
    // The right-hand limit is now 40 - 56 = -16, below the left margin of 2, and the left margin
    // must win. std::clamp is undefined when its bounds cross like this.
    f.width = 40;  // no room for both margins
    EXPECT_EQ(panels::magnifier_corner(f, {30, 200}).x, 2.0f);
}

TEST(Magnifier, PictureOfTheCellsAroundTheFinger) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    doc.zoom = 16;
    // The view looks at the middle of the 15 x 13 map. At 16 pixels a cell the map's corner lies
    // 7.5 and 6.5 cells from the canvas's centre, at (120, 45), so the point tested is one pixel
    // inside the first cell.
    doc.view_centre = {7.5f, 6.5f};
    const view::Frame f;  // canvas centred on (240, 149)
    EXPECT_EQ(panels::magnified_cell(doc, f, {240 - 7.5f * 16 + 1, 149 - 6.5f * 16 + 1}), (Cell{0, 0}));
    put_glyph(doc, 1, 0, U'_');
    // The picture is centred on cell (0, 0), which lands at (2, 2). Picture position is thus the
    // cell plus 2, and the glyph put at (1, 0) appears at (3, 2).
    const auto px = panels::magnifier_pixels(doc, {0, 0});
    const auto at = [&](int x, int y) {
        // Rows follow each other with four bytes a cell. The bytes are joined with the first one
        // lowest, so the result can be compared with what glyph_color returns.
        const std::size_t i = static_cast<std::size_t>(y * 5 + x) * 4;
        return std::uint32_t(px[i]) | std::uint32_t(px[i + 1]) << 8 | std::uint32_t(px[i + 2]) << 16 |
               std::uint32_t(px[i + 3]) << 24;
    };
    const std::uint32_t outside = 20u | 16u << 8 | 28u << 16 | 255u << 24;
    for (int x = 0; x < 5; ++x) EXPECT_EQ(at(x, 0), outside);  // rows above the map
    EXPECT_EQ(at(1, 2), outside);                                // the column left of it
    // The corner of a blank map is wall, hence '#'.
    EXPECT_EQ(at(2, 2), client::glyph_color(U'#', doc.map.theme));
    EXPECT_EQ(at(3, 2), client::glyph_color(U'_', doc.map.theme));
}

TEST(Magnifier, ShownOnlyWhileAFingerPaintsAnOpenMap) {
    engine::World world;
    world.init_resource<Editor>();
    world.init_resource<view::Frame>();
    panels::spawn_magnifier(world);
    world.apply_commands();
    const auto visibility = [&] {
        // Starts from a value that no check here expects, so a magnifier that was not spawned
        // fails the test instead of passing as hidden. The -1 below does the same for the
        // position.
        er::Visibility v = er::Visibility::Visible;
        world.query<const er::Visibility, engine::With<panels::Magnifier>>().each(
            [&](engine::Entity, const er::Visibility& seen) { v = seen; });
        return v;
    };
    const auto left = [&] {
        float x = -1;
        world.query<const engine::ui::Node, engine::With<panels::Magnifier>>().each(
            [&](engine::Entity, const engine::ui::Node& n) { x = n.left.value; });
        return x;
    };
    EXPECT_EQ(visibility(), er::Visibility::Hidden);
    // A finger position alone must not show the magnifier: there is no map to take a picture of
    // yet.
    world.resource_mut<Editor>()->magnifier = LayoutPoint{100, 150};
    panels::update_magnifier(world);
    EXPECT_EQ(visibility(), er::Visibility::Hidden);  // no document
    world.resource_mut<Editor>()->doc = blank_doc(core::MapKind::Arena, 15, 13);
    panels::update_magnifier(world);
    EXPECT_EQ(visibility(), er::Visibility::Inherited);
    // Half the box's 54 to the left of the finger: 100 - 27 = 73.
    EXPECT_EQ(left(), 73.0f);
    // Clearing the position is what ends the display; the document stays open.
    world.resource_mut<Editor>()->magnifier.reset();
    panels::update_magnifier(world);
    EXPECT_EQ(visibility(), er::Visibility::Hidden);
}

}  // namespace
