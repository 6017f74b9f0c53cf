#include "client/editor/panels/tool_options.hpp"

#include <array>
#include <optional>

#include "client/editor/editor.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/view/frame.hpp"
#include "client/glyph_color.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::panels {

namespace {

namespace eui = engine::ui;

void swatch(engine::ChildSpawner& button, char32_t glyph, std::uint8_t theme) {
    const std::uint32_t rgba = glyph_color(glyph, theme);
    const auto byte = [&](int i) { return static_cast<float>((rgba >> (8 * i)) & 0xFFu) / 255.0f; };
    eui::Node n;
    n.width = eui::px(14);
    n.height = eui::px(14);
    n.flex_shrink = 0;
    button.spawn(n, eui::BackgroundColor{engine::render::srgb(byte(0), byte(1), byte(2))}, eui::Pickable::ignore());
}

}  // namespace

bool turnable_glyph(char32_t g) {
    switch (g) {
        case U'/': case U'\\': case U'<': case U'>': case U'^': case U'v': case U'e': case U'n': case U's': case U'w':
            return true;
        default: return false;
    }
}

void spawn_tool_options(engine::ChildSpawner& parent, const PanelContext& c, const EditorDoc& doc) {
    if (doc.map.kind == core::MapKind::Desafio && on_actor_layer(doc)) return;
    const float b = c.frame->button_size;
    const auto icon = [&](std::uint8_t key, bool selected, std::optional<EditorAction> act) {
        hub::spawn_table_icon(parent, *c.assets, *c.icons, b, b, key, selected, act);
    };
    switch (doc.tool) {
        case Tool::Eraser:
            for (const char32_t g : {U'.', U'_', U'#'})
                spawn_panel_sprite(parent, *c.assets, b, b, doc.eraser_glyph == g, action::SetEraserGlyph{g})
                    .with_children([&](engine::ChildSpawner& s) { swatch(s, g, doc.map.theme); });
            return;
        case Tool::Rectangle: icon(doc.rect_filled ? 4 : 5, false, action::ToggleFilled{}); return;
        case Tool::Select: {
            const bool selected = doc.selection.has_value();
            const bool floating = doc.paste_mode;
            const auto when = [](bool on, EditorAction a) { return on ? std::optional<EditorAction>(a) : std::nullopt; };
            icon(17, false, when(selected, action::CopySelection{}));
            icon(18, false, when(selected, action::CutSelection{}));
            icon(19, floating, when(doc.clipboard.has_value(), action::Paste{}));
            icon(20, false, when(selected || floating, action::RotateSelection{}));
            icon(21, false, when(selected || floating, action::FlipHorizontal{}));
            icon(22, false, when(selected || floating, action::FlipVertical{}));
            icon(23, false, when(selected, action::DeleteSelection{}));
            return;
        }
        default:
            if (turnable_glyph(doc.brush)) icon(30, false, action::RotateBrush{});
            return;
    }
}

}  // namespace kestrova::client::editor::panels
