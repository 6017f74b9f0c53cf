/*
 * Spawns one square button for each option that tool_options gives for the document, keeping their
 * order. An option with a swatch glyph becomes a colour patch on a panel sprite, and the others an
 * icon. Selection and action come ready in the option, so this code knows nothing of the tools
 * themselves.
 */
#include "client/editor/panels/tool_options.hpp"

#include <optional>

#include "client/editor/editor.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/tool_table.hpp"
#include "client/editor/view/frame.hpp"
#include "client/glyph_color.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::panels {

namespace {

namespace eui = engine::ui;

void swatch(engine::ChildSpawner& button, char32_t glyph, std::uint8_t theme) {
    const std::uint32_t rgba = glyph_color(glyph, theme);
    // Byte 0, the lowest, is red: 0xFF336699 gives 0x99 / 255 = 0.6 red, 0.4 green and 0.2 blue.
    // The top byte is not used.
    const auto byte = [&](int i) { return static_cast<float>((rgba >> (8 * i)) & 0xFFu) / 255.0f; };
    eui::Node n;
    n.width = eui::px(14);
    n.height = eui::px(14);
    n.flex_shrink = 0;
    button.spawn(n, eui::BackgroundColor{engine::render::srgb(byte(0), byte(1), byte(2))}, eui::Pickable::ignore());
}

}  // namespace

void spawn_tool_options(engine::ChildSpawner& parent, const PanelContext& c, const EditorDoc& doc) {
    const float b = c.frame->button_size;
    for (const ToolOption& o : tool_options(doc)) {
        if (o.swatch)
            spawn_panel_sprite(parent, *c.assets, b, b, o.selected, o.action)
                .with_children([&](engine::ChildSpawner& s) { swatch(s, *o.swatch, doc.map.theme); });
        else
            hub::spawn_table_icon(parent, *c.assets, *c.icons, b, b, o.icon, o.selected, o.action);
    }
}

}  // namespace kestrova::client::editor::panels
