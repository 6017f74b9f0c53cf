/*
 * Draws small decorations from plain coloured nodes, without any sprites. The meter is a flex row
 * that takes up room in its parent, while the tag and the sparkles are placed absolutely and leave
 * the parent's layout as it was.
 */
#include "client/ui/meter.hpp"

#include <cmath>

#include "client/ui/anim.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;
using engine::render::srgb;

// Spreads 5 px of rise over the nine steps and rounds to whole pixels: bar 0 is 3 high, bar 4 is
// round(2.22) + 3 = 5 and bar 9 is 8, the full height of the row.
float meter_bar_height(int bar) { return std::round(static_cast<float>(bar) * 5.0f / 9.0f) + 3.0f; }

void spawn_level_meter(engine::ChildSpawner& parent, std::uint8_t level, bool highlighted) {
    eui::Node row;
    row.height = eui::px(8);
    row.column_gap = eui::px(1);
    // Stands the bars on a common bottom line, so they differ only at the top.
    row.align_items = eui::AlignItems::End;
    const auto lit = highlighted ? colors::kWhite : colors::kGold;
    const auto unlit = srgb(0.05f, 0.04f, 0.08f, 0.75f);
    parent.spawn(row).with_children([&](engine::ChildSpawner& bars) {
        for (int i = 0; i < 10; ++i) {
            eui::Node bar;
            bar.width = eui::px(3);
            bar.height = eui::px(meter_bar_height(i));
            // Level 0 lights nothing and level 10 lights all the bars; a higher level looks the
            // same as 10.
            bars.spawn(bar, eui::BackgroundColor{static_cast<unsigned>(i) < level ? lit : unlit});
        }
    });
}

void spawn_shadow_tag(engine::ChildSpawner& parent, std::string text, engine::render::Color color) {
    eui::Node tag;
    tag.position_type = eui::PositionType::Absolute;
    // Offsets from the parent's corner; the negative top is what lifts the tag over the edge.
    tag.left = eui::px(4);
    tag.top = eui::px(-4);
    tag.padding = {eui::px(3), eui::px(3), eui::px(1), eui::px(1)};
    parent.spawn(tag, eui::BackgroundColor{srgb(0.04f, 0.03f, 0.07f, 0.80f)}, eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& t) {
            TextLook look{touch_or(5, 7), color};
            look.wrap = true;
            spawn_text(t, std::move(text), look);
        });
}

void spawn_twinkles(engine::ChildSpawner& parent, std::span<const SparklePoint> points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Both strokes of a plus get this same value, so they twinkle as one; the next point is
        // 2.1 further on.
        const Twinkle twinkle{static_cast<float>(i) * 2.1f};
        const SparklePoint p = points[i];
        // The point is the top left of a 3 by 3 box, and the strokes cross at its middle, (x + 1,
        // y + 1).
        parent.spawn(placed(p.x + 1, p.y, 1, 3), eui::BackgroundColor{colors::kGold}, twinkle,
                     eui::Pickable::ignore());
        parent.spawn(placed(p.x, p.y + 1, 3, 1), eui::BackgroundColor{colors::kGold}, twinkle,
                     eui::Pickable::ignore());
    }
}

}  // namespace kestrova::client::ui
