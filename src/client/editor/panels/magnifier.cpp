/*
 * Shows a 5 x 5 cell close-up of the map near the touch point, using a tiny image repainted on the
 * CPU. spawn_magnifier has to run first: it creates the image, keeps its id in the MagnifierImage
 * resource and spawns the hidden box. update_magnifier then takes the point from
 * Editor::magnifier, places the box, turns the point into a cell and uploads fresh pixels. Without
 * a document or a point it only hides the box.
 */
#include "client/editor/panels/magnifier.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "client/editor/editor.hpp"
#include "client/glyph_color.hpp"
#include "client/records/app_state.hpp"
#include "engine/app/query.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::panels {

namespace {

namespace eui = engine::ui;
namespace er = engine::render;

// Floors rather than truncates, so -0.5 gives cell -1 and not 0. The clamp works in double because
// float cannot hold 2147483647 exactly, and casting an out-of-range value is undefined. NaN would
// pass through the clamp, hence the early return.
std::int32_t saturating_floor(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::floor(static_cast<double>(v)),
                                                double(std::numeric_limits<std::int32_t>::min()),
                                                double(std::numeric_limits<std::int32_t>::max())));
}

void set_visibility(engine::World& world, engine::Entity box, er::Visibility want) {
    world.set_if_neq(box, want);
}

}  // namespace

Cell magnified_cell(const EditorDoc& doc, const view::Frame& frame, view::Vec2 p) {
    const LayoutRect& r = frame.canvas_rect;
    // Pixels from the canvas centre divided by the zoom give cells from view_centre: at zoom 16, a
    // point 24 px right of a centre at 10 gives 10 + 1.5, so column 11.
    const float ox = (p.x - (r.x0 + r.x1) / 2) / doc.zoom, oy = (p.y - (r.y0 + r.y1) / 2) / doc.zoom;
    return {saturating_floor(doc.view_centre.x + ox), saturating_floor(doc.view_centre.y + oy)};
}

view::Vec2 magnifier_corner(const view::Frame& frame, view::Vec2 p) {
    // Too narrow a screen for both margins: the box keeps to the left one.
    const float left = std::max(std::min(p.x - 27, frame.width - 56), 2.0f);
    // The 54 px box ends 26 px above the finger, or starts 26 px below it when it would reach into
    // the header: with a header of 30 and p.y at 100, 20 < 30, so top is 126.
    const float top = p.y - 80 < frame.header_height ? p.y + 26 : p.y - 80;
    return {left, top};
}

std::array<std::uint8_t, 100> magnifier_pixels(const EditorDoc& doc, Cell c) {
    std::array<std::uint8_t, 100> px{};
    std::size_t i = 0;
    // The counters are 64-bit since the cell may sit at an int32 limit, where adding or taking 2
    // would overflow.
    for (std::int64_t row = std::int64_t{c.row} - 2; row <= std::int64_t{c.row} + 2; ++row)
        for (std::int64_t col = std::int64_t{c.col} - 2; col <= std::int64_t{c.col} + 2; ++col) {
            std::uint32_t rgba = 0xFF1C1014u;  // (20, 16, 28)
            if (col >= 0 && row >= 0 && col < doc.map.width && row < doc.map.height)
                rgba = glyph_color(doc_tile_at(doc, static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)),
                                   doc.map.theme);
            // Lowest byte first gives R, G, B, A: 0xFF1C1014 is stored as 20, 16, 28, 255.
            for (int b = 0; b < 4; ++b) px[i++] = static_cast<std::uint8_t>(rgba >> (8 * b));
        }
    return px;
}

void spawn_magnifier(engine::World& world) {
    er::GpuStores gpu = er::gpu_stores(world);
    // The old image is removed before the resource is overwritten, since its id would be lost with
    // it.
    if (const auto* old = world.get_resource<MagnifierImage>(); old && old->image) gpu.remove_image(old->image);
    const engine::render::ImageId image =
        gpu.create_image({{5, 5}, er::Format::Rgba8Srgb, er::Sampling::Texels}, std::vector<std::uint8_t>(100, 0));
    world.insert_resource(MagnifierImage{image});

    eui::Node box;
    box.position_type = eui::PositionType::Absolute;
    box.width = eui::px(kMagnifierSide);
    box.height = eui::px(kMagnifierSide);
    box.padding = eui::UiRect::all(eui::px(2));
    eui::Node picture;
    picture.width = eui::percent(100);
    picture.height = eui::percent(100);
    eui::Node outline;
    outline.position_type = eui::PositionType::Absolute;
    // 2 px of padding plus two cells of 10 px: the picture is 54 - 4 = 50 px across for 5 cells.
    outline.left = eui::px(22);
    outline.top = eui::px(22);
    outline.width = eui::px(10);
    outline.height = eui::px(10);
    outline.border = eui::UiRect::all(eui::px(1));
    eui::ImageNode shown;
    shown.image = image;
    world.commands()
        .spawn(Magnifier{}, box, eui::BackgroundColor{er::srgb(1, 1, 1)}, eui::GlobalZIndex{50}, er::Visibility::Hidden,
               eui::Pickable::ignore(), engine::StateScoped<AppState>{AppState::Editor})
        .with_children([&](engine::ChildSpawner& c) {
            c.spawn(MagnifierCell{}, picture, shown, eui::Pickable::ignore());
            c.spawn(outline, eui::BorderColor{er::srgb(1.0f, 0.3f, 0.3f)}, eui::Pickable::ignore());
        });
}

void update_magnifier(engine::World& world) {
    const auto boxes = world.query<engine::With<Magnifier>>().entities();
    if (boxes.empty()) return;
    const engine::Entity box = boxes.front();
    const Editor& editor = world.resource<Editor>();
    if (!editor.doc || !editor.magnifier) return set_visibility(world, box, er::Visibility::Hidden);
    const view::Frame& frame = world.resource<view::Frame>();
    const view::Vec2 p{editor.magnifier->x, editor.magnifier->y};
    const view::Vec2 corner = magnifier_corner(frame, p);
    if (const auto* node = world.get<eui::Node>(box)) {
        // The new position goes into a copy that is compared with the current node, so a resting
        // finger does not rewrite the layout.
        eui::Node placed = *node;
        placed.left = eui::px(corner.x);
        placed.top = eui::px(corner.y);
        world.set_if_neq(box, placed);
    }
    set_visibility(world, box, er::Visibility::Inherited);
    engine::render::ImageId image;
    world.query<const eui::ImageNode, engine::With<MagnifierCell>>().each(
        [&](engine::Entity, const eui::ImageNode& node) {
            if (!image) image = node.image;
        });
    if (!image) return;
    const auto pixels = magnifier_pixels(*editor.doc, magnified_cell(*editor.doc, frame, p));
    er::gpu_stores(world).write_image(image, std::span<const std::uint8_t>(pixels));
}

}  // namespace kestrova::client::editor::panels
