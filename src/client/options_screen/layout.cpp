/*
 * Prepares what the options pages draw from and computes where their columns go. Each page builder
 * passes through options_layer, which turns the PageBuild into an OptionsContext, spawns a
 * full-size layer and lets the page's panel fill it. The span functions at the end are plain
 * arithmetic on a left edge and a width, rounded down to whole units.
 */
#include "client/menu/layout.hpp"

#include <algorithm>
#include <cmath>

#include "client/input/input.hpp"
#include "client/menu/draw.hpp"
#include "client/options_screen/pages.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/commands.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::options_screen {

OptionsContext options_context(const menu::PageBuild& b) {
    const menu::GridLayout g = menu::grid_layout(b.width, b.height, b.touch);
    OptionsContext c;
    c.x = g.left;
    c.width = g.content;
    c.top = g.top;
    c.bottom = g.bottom;
    c.page_bottom = b.height;
    // On a page 240 high the panel ends at 236 for touch and at 219 otherwise, where the controls
    // page also places its hint.
    c.panel_bottom = b.height - (b.touch ? 4.0f : 21.0f);
    c.row_metric = g.row_height;
    c.large_rows = b.touch;
    c.one_column = g.narrow;
    c.touch = ui::touch_layout();
    c.scroll_offset = b.scroll_offset;
    c.entries = b.entries;
    c.texts = b.row_texts;
    c.selected = b.selected;
    c.editing = b.editing;
    // Both the pointer and the optional behind it must be set. The capture becomes a menu entry,
    // with device 0 giving a key binding and any other a pad binding.
    if (b.capture && *b.capture) {
        const menu::BindCapture& k = **b.capture;
        c.capture = menu::binding(k.device == 0 ? menu::EntryKind::KeyBinding : menu::EntryKind::PadBinding, k.action,
                                  k.slot);
    }
    c.phone_count = b.pads;
    c.lang = b.lang;
    c.now = b.context.now;
    c.restored = b.context.controls_restored;
    c.settings = b.settings;
    c.assets = b.assets;
    c.edit = b.context.edit;
    return c;
}

namespace {

// The page's body in a layer that eases in with the menu's panels.
template <typename Fill>
void options_layer(engine::ChildSpawner& root, const menu::PageBuild& b, Fill fill) {
    namespace eui = engine::ui;
    const OptionsContext c = options_context(b);
    eui::Node layer;
    layer.position_type = eui::PositionType::Absolute;
    // Zero on all four edges stretches the layer over its parent.
    layer.left = layer.right = layer.top = layer.bottom = eui::px(0);
    root.spawn(layer, menu::MenuPanel{}, eui::UiTransform{}, eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& page) { fill(page, c); });
}

}  // namespace

void build_settings_page(engine::ChildSpawner& root, const menu::PageBuild& b) {
    options_layer(root, b, [](engine::ChildSpawner& page, const OptionsContext& c) { build_settings_panel(page, c); });
}
void build_controls_page(engine::ChildSpawner& root, const menu::PageBuild& b) {
    options_layer(root, b, [](engine::ChildSpawner& page, const OptionsContext& c) { build_controls_panel(page, c); });
}
void build_player_controls_page(engine::ChildSpawner& root, const menu::PageBuild& b) {
    options_layer(root, b, [&](engine::ChildSpawner& page, const OptionsContext& c) {
        build_player_controls_panel(page, c, b.arg);
    });
}

float settings_column_width(float width) { return std::floor((width - 4) * 0.5f); }

std::vector<Span> controls_cards(float x, float width) {
    // The 12 is three gaps of 4. A width of 300 gives cards of 72 at offsets 0, 76, 152 and 228.
    // The controls page indexes all four spans.
    const float c = std::floor((width - 12) / 4);
    std::vector<Span> out;
    for (int i = 0; i < 4; ++i) out.push_back({x + static_cast<float>(i) * (c + 4), c});
    return out;
}

std::vector<Span> controls_buttons(float x, float width, std::size_t n) {
    std::vector<Span> out;
    // Returning here keeps n - 1 from wrapping around and the division below from dividing by
    // zero.
    if (n == 0) return out;
    if (n == 1) {
        // A lone button is as wide as two cards and their gap: at width 300 it is 148 wide at
        // offset 76, right under the middle two.
        const float c = std::floor((width - 12) / 4);
        const float w = std::floor(2 * c + 4);
        out.push_back({x + std::floor((width - w) / 2), w});
        return out;
    }
    // Three buttons in 300 are floor(292 / 3) = 97 wide, at offsets 0, 101 and 202.
    const float w = std::floor((width - 4 * static_cast<float>(n - 1)) / static_cast<float>(n));
    for (std::size_t k = 0; k < n; ++k) out.push_back({x + static_cast<float>(k) * (w + 4), w});
    return out;
}

PlayerColumns player_columns(float x, float width) {
    // The 120 is the fixed first column of 112 plus two gaps of 4, so the width must exceed it. At
    // 300 the others are 90 wide, at offsets 116 and 210. The last is placed from the right edge,
    // so a rounding remainder falls in the gap before it.
    const float u = std::floor((width - 120) / 2);
    return {{x, 112}, {x + 116, u}, {x + width - u, u}};
}

}  // namespace kestrova::client::options_screen
