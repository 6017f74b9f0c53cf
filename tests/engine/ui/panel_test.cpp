/*
 * Builds one sample panel in a headless app, takes a screenshot of it and compares chosen pixels
 * with the colours that were put in, so layout, clipping, slicing, rounding, atlas cells and text
 * are tested through what is really drawn. build_panel spawns the nodes with the help of
 * frame_picture and label; the test then decodes the PNG and probes it with near. The probed
 * positions follow from the sizes in build_panel, so a change there to a size, gap, padding or
 * offset needs a matching change in the table of points.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "embedded/test_font_sans.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::engine::ui {
namespace {

using Rgba = std::array<uint8_t, 4>;

::testing::AssertionResult near(const Rgba& a, const Rgba& e, int tolerance = 2) {
    // Only red, green and blue are compared; alpha is left out. The tolerance is per channel, so
    // 62 passes for an expected 60 and 63 does not.
    for (size_t c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(e[c])) > tolerance)
            return ::testing::AssertionFailure() << "got (" << int(a[0]) << ", " << int(a[1]) << ", " << int(a[2]) << ")";
    return ::testing::AssertionSuccess();
}

// These colours are both the input of the scene and the expected pixels. Colours that a probe has
// to tell apart must differ by more than near's tolerance in at least one channel; the two row
// colours differ by 20 in each.
constexpr Rgba kClear{16, 18, 24, 255};
constexpr Rgba kFrameCorner{240, 90, 60, 255};
constexpr Rgba kFrameSide{212, 170, 80, 255};
constexpr Rgba kFrameCentre{30, 40, 70, 255};
constexpr Rgba kButton{60, 120, 200, 255};
constexpr Rgba kButtonBorder{230, 230, 255, 255};
constexpr Rgba kRowEven{70, 70, 90, 255};
constexpr Rgba kRowOdd{50, 50, 70, 255};

// Goes through the sRGB constructor so that the same 8-bit numbers can be compared with the
// screenshot's bytes later.
Color colour(Rgba c) { return render::srgb_u8(c[0], c[1], c[2], c[3]); }

// A 24 x 24 frame picture: 6-texel borders, corners of their own colour.
gpu::ImageId frame_picture(gpu::Renderer& gpu) {
    std::vector<uint8_t> px(24 * 24 * 4);
    for (uint32_t y = 0; y < 24; ++y)
        for (uint32_t x = 0; x < 24; ++x) {
            // Texels 0..5 and 18..23 are border on each axis. Both flags set means a corner, one
            // means a side, none means the centre: (3, 3) is a corner, (3, 12) a side, (12, 12)
            // the centre.
            const bool bx = x < 6 || x >= 18, by = y < 6 || y >= 18;
            const Rgba c = bx && by ? kFrameCorner : bx || by ? kFrameSide : kFrameCentre;
            for (size_t k = 0; k < 4; ++k) px[(y * 24 + x) * 4 + k] = c[k];
        }
    // Nearest filtering keeps neighbouring texel colours from blending when the picture is
    // enlarged, which the exact colour probes near the slice edges rely on.
    gpu::SamplerDesc nearest;
    nearest.mag = nearest.min = gpu::Filter::Nearest;
    return gpu.create_image_from_pixels({24, 24}, gpu::Format::Rgba8Srgb, nearest, px);
}

Entity label(World& world, Entity parent, std::string text, float size, text::FontId font) {
    const Entity e = world.spawn(Node{}, text::Text{std::move(text)}, text::TextFont{font, size},
                                 text::TextColor{Color{1, 1, 1, 1}});
    world.set_parent(e, parent);
    return e;
}

// The sample panel: a nine-slice frame holding a title with a shadow, a row
// of buttons and a scrolled list; beside it a circle and a turned bar.
void build_panel(World& world, text::FontId font) {
    // The renderer comes from the world's RenderContext, so the render plugin has to be added
    // before this function runs.
    gpu::Renderer& gpu = *world.resource_mut<render::RenderContext>().bypass_change_detection().gpu;
    render::Camera camera;
    camera.clear = render::ClearColorConfig::custom(colour(kClear));
    world.spawn(camera, render::Transform{});

    // Fills the whole 480 x 320 target, so the absolute offsets of its children below are screen
    // pixels.
    Node root;
    root.width = percent(100);
    root.height = percent(100);
    const Entity r = world.spawn(root);

    Node panel;
    panel.position_type = PositionType::Absolute;
    panel.left = px(20);
    panel.top = px(20);
    panel.width = px(300);
    panel.height = px(260);
    panel.flex_direction = FlexDirection::Column;
    // Equals the drawn width of the frame border, 6 texels x 2, so the content starts at 32, just
    // where the frame centre starts.
    panel.padding = UiRect::all(px(12));
    panel.row_gap = px(8);
    ImageNode frame;
    frame.image = frame_picture(gpu);
    // Slices 6 texels off each edge and draws the corners at scale 2. They cover 12 pixels,
    // 20..32, while the sides and the centre stretch over the rest.
    frame.image_mode.sliced = TextureSlicer{{6, 6, 6, 6}, SliceScaleMode::Stretch, SliceScaleMode::Stretch, 2.0f};
    const Entity p = world.spawn(panel, frame);
    world.set_parent(p, r);

    const Entity title = label(world, p, "Kestrova — Salão", 18, font);
    world.insert(title, text::TextShadow{Color{0, 0, 0, 0.9f}, {2, 2}});

    Node row;
    row.column_gap = px(8);
    const Entity buttons = world.spawn(row);
    world.set_parent(buttons, p);
    for (const char* name : {"Jogar", "Amigos", "Sair"}) {
        Node b;
        // Three buttons of 80 with two gaps of 8 take 256 of the 276 pixels inside the padding, so
        // they keep their width and the third covers 208..288. The short centred labels leave the
        // left edge of the first button free for the background probe.
        b.width = px(80);
        b.height = px(28);
        b.justify_content = JustifyContent::Center;
        b.align_items = AlignItems::Center;
        b.border = UiRect::all(px(2));
        const Entity button = world.spawn(b, Button{}, BackgroundColor{colour(kButton)},
                                          BorderColor{colour(kButtonBorder)}, BorderRadius::all(px(6)));
        world.set_parent(button, buttons);
        label(world, button, name, 12, font);
    }

    Node list;
    list.height = px(100);
    list.flex_direction = FlexDirection::Column;
    list.overflow = Overflow::scroll_y();
    // With the list at 98 and a scroll of 30, row k starts at 98 + 20k - 30. Row 1 covers 88..108
    // and is cut at the top, row 2 covers 108..128, and row 0 is wholly out of view.
    const Entity l = world.spawn(list, ScrollPosition{0, 30}, BackgroundColor{colour({10, 12, 20, 255})});
    world.set_parent(l, p);
    for (int k = 0; k < 8; ++k) {
        Node item;
        item.height = px(20);
        // Eight rows of 20 need 160 pixels in a list of 100. If they could shrink to fit, there
        // would be nothing left to scroll and the row probes would miss.
        item.flex_shrink = 0;
        item.padding.left = px(6);
        item.align_items = AlignItems::Center;
        // Alternating colours let one pixel tell whether the scroll offset put an odd or an even
        // row there.
        const Entity e = world.spawn(item, BackgroundColor{colour(k % 2 ? kRowOdd : kRowEven)});
        world.set_parent(e, l);
        label(world, e, "Linha " + std::to_string(k + 1), 11, font);
    }

    Node circle;
    circle.position_type = PositionType::Absolute;
    circle.left = px(360);
    circle.top = px(40);
    circle.width = circle.height = px(48);
    world.set_parent(world.spawn(circle, BackgroundColor{colour({220, 40, 40, 255})}, BorderRadius::circle()), r);

    // A cell of an atlas page, mirrored: red | blue becomes blue | red.
    std::vector<uint8_t> cells(16 * 8 * 4, 255);
    // The left cell is red in columns 0..3 and blue in 4..7; the right cell is all green. Drawing
    // the wrong cell or the whole sheet would therefore show in the probes.
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x) {
            uint8_t* t = &cells[(y * 16 + x) * 4];
            t[0] = x < 4 ? 255 : 0;
            t[1] = x >= 8 ? 255 : 0;
            t[2] = x >= 4 && x < 8 ? 255 : 0;
        }
    gpu::SamplerDesc nearest;
    nearest.mag = nearest.min = gpu::Filter::Nearest;
    render::AtlasLayout layout;
    layout.size = {16, 8};
    layout.cells = {render::Rect{{0, 0}, {8, 8}}, render::Rect{{8, 0}, {16, 8}}};
    ImageNode cell;
    cell.image = gpu.create_image_from_pixels({16, 8}, gpu::Format::Rgba8Srgb, nearest, cells);
    cell.atlas = render::TextureAtlas{world.resource_mut<render::AtlasLayouts>()->add(layout), 0};
    cell.flip_x = true;
    Node picture;
    picture.position_type = PositionType::Absolute;
    picture.left = px(340);
    picture.top = px(100);
    // The cell is 8 x 8, so a width of 32 gives a height of 32 and the picture ends at y = 132.
    // The probe at y = 134 must already see the clear colour.
    picture.width = px(32);  // the height follows the cell's shape
    world.set_parent(world.spawn(picture, cell), r);

    // A text being typed out: only its first three characters show.
    Node typing;
    typing.position_type = PositionType::Absolute;
    typing.left = px(340);
    typing.top = px(250);
    const Entity typed = label(world, r, "Kestrova", 16, font);
    // The positioned node takes the place of the default one that label spawned.
    world.insert(typed, typing, text::VisibleChars{3});

    Node bar;
    bar.position_type = PositionType::Absolute;
    bar.left = px(350);
    bar.top = px(150);
    bar.width = px(80);
    bar.height = px(20);
    UiTransform turn;
    // The turn is about the bar's centre (390, 160), so that pixel stays covered. The probe at
    // (352, 152) is 38 left of and 8 above the centre; turned back by 0.5 radians it lies more
    // than 10, half the bar's height, off the long axis, whichever way the bar turns.
    turn.rotation = 0.5f;
    world.set_parent(world.spawn(bar, BackgroundColor{colour({60, 200, 90, 255})}, turn), r);
}

TEST(UiPanel, HeadlessScreenshotShowsThePanel) {
    auto app = std::make_unique<App>();
    render::RenderSettings settings;
    // Turned on so that the validation error count checked at the end means something.
    settings.validation = true;
    settings.headless_size = {480, 320};
    app->insert_resource(settings);
    app->add_plugin(render::plugin);
    app->add_plugin(plugin);
    auto font = app->world().resource_mut<text::Fonts>()->add(embedded::test_font_sans());
    ASSERT_TRUE(font.has_value());
    build_panel(app->world(), *font);
    app->update();
    const auto dir = std::filesystem::temp_directory_path() / "kestrova_ui_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "panel.png").string();
    render::screenshot(app->world(), path);
    // The screenshot is requested after the first update, and its file is opened only after this
    // second one.
    app->update();

    std::ifstream f(path, std::ios::binary);
    ASSERT_TRUE(f.good()) << "the screenshot was written";
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto shot = gpu::decode_png(bytes);
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width, 480u);

    struct Point {
        const char* what;
        uint32_t x, y;
        Rgba rgba;
    };
    // The panel spans 20..320 x 20..280; its corners are 6 texels x 2.
    // Title 32..54, buttons 62..90 (the first 32..112), list 98..198
    // scrolled by 30 so its second row shows at the top.
    const Point points[] = {
        {"frame corner keeps its texels", 23, 23, kFrameCorner},
        {"frame corner ends at 12 pixels", 33, 23, kFrameSide},
        {"frame side stretched", 170, 22, kFrameSide},
        {"frame side, right", 317, 150, kFrameSide},
        {"frame centre stretched", 170, 240, kFrameCentre},
        {"button background", 37, 76, kButton},
        {"button border", 33, 76, kButtonBorder},
        {"button corner cut round", 32, 62, kFrameCentre},
        {"third button", 285, 66, kButton},
        {"gap above the list: the scrolled rows are clipped", 300, 94, kFrameCentre},
        {"second row at the list's top", 300, 100, kRowOdd},
        {"third row", 300, 115, kRowEven},
        {"below the list: clipped", 300, 202, kFrameCentre},
        {"circle centre", 384, 64, {220, 40, 40, 255}},
        {"circle's box corner is empty", 362, 42, kClear},
        {"mirrored atlas cell: blue on the left", 344, 108, {0, 0, 255, 255}},
        {"mirrored atlas cell: red on the right", 368, 108, {255, 0, 0, 255}},
        {"the cell keeps its square shape", 356, 134, kClear},
        {"turned bar's centre", 390, 160, {60, 200, 90, 255}},
        {"turned bar leaves its unturned corner", 352, 152, kClear},
    };
    // EXPECT rather than ASSERT, so one wrong pixel does not hide the results of the other probes.
    for (const Point& p : points) EXPECT_TRUE(near(shot->at(p.x, p.y), p.rgba)) << p.what;

    // The title: white ink and its dark shadow on the frame's centre.
    int ink = 0, shadow = 0;
    // This box lies inside the frame centre and stops above the buttons at 62, so neither the
    // frame sides nor the button borders can add to the counts.
    for (uint32_t y = 32; y < 58; ++y)
        for (uint32_t x = 32; x < 300; ++x) {
            const Rgba c = shot->at(x, y);
            ink += c[0] > 230 && c[1] > 230 && c[2] > 230;
            // The bare centre is (30, 40, 70), well above these limits, so only pixels darkened by
            // the shadow count.
            shadow += c[0] < 12 && c[1] < 14 && c[2] < 30;  // black at 0.9 over the centre
        }
    EXPECT_GT(ink, 80);
    EXPECT_GT(shadow, 40);

    // The typed-out text: ink up to the end of "Kes", none after it.
    auto& fonts = app->world().resource_mut<text::Fonts>().bypass_change_detection();
    // Measured with the font and size the label was given; any other size would move the line
    // between shown and hidden letters.
    const float shown = text::measure_text(fonts, "Kes", {*font, 16}).width;
    const float whole = text::measure_text(fonts, "Kestrova", {*font, 16}).width;
    int before = 0, after = 0;
    for (uint32_t y = 250; y < 272; ++y)
        for (uint32_t x = 340; x < uint32_t(340 + whole + 2); ++x) {
            const Rgba c = shot->at(x, y);
            // The clear colour has a red of 16 and the text is white, so 120 counts strongly
            // covered pixels and skips faint glyph edges.
            const bool lit = c[0] > 120;
            (x < 340 + shown + 1 ? before : after) += lit;
        }
    EXPECT_GT(before, 20);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(app->world().resource<render::RenderContext>().gpu->validation_errors(), 0u);
    // Only the presence of the variable matters: setting it to 0 keeps the pictures too.
    if (!std::getenv("KESTROVA_KEEP_SHOTS")) std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kestrova::engine::ui
