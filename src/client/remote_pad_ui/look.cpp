/*
 * Turns the pad screens' few look settings into engine colours, nodes and text. Both screens take
 * their colours and root node from here, and their labels all pass through `pad_label`, so a
 * change shows on both. No state is kept between calls.
 */
#include "client/remote_pad_ui/look.hpp"

#include "client/ui/frame.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/text/text.hpp"

namespace kestrova::client::remote_pad_ui {

namespace tx = engine::text;
using engine::render::Color;

// Channels run from 0 to 255, alpha included: gold's 212 becomes about 0.83.
Color rgb8(int r, int g, int b, int a) {
    return engine::render::srgb(static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
                                static_cast<float>(a) / 255);
}

Color pad_gold() { return rgb8(255, 212, 76); }
Color pad_light() { return rgb8(236, 242, 252); }
Color pad_muted() { return rgb8(168, 182, 210); }
Color pad_error() { return Color{1.0f, 0.45f, 0.45f, 1}; }

Color seat_colour(std::size_t seat) { return ui::slot_colour(seat); }

engine::EntityCommands pad_label(engine::ChildSpawner& parent, std::string value, const PadTextLook& look,
                                 const engine::ui::Node& node) {
    // `fixed` skips the large-text scaling, `wrap` also centres the lines, and `ui_font` is passed
    // on inverted.
    ui::TextLook text{look.fixed ? look.size : ui::text_size(look.size), look.colour, ui::Shadow::None, look.wrap,
                      look.wrap ? tx::Justify::Center : tx::Justify::Left, !look.ui_font};
    auto e = ui::spawn_text(parent, std::move(value), text, node);
    e.insert(look.large_shadow ? tx::TextShadow{engine::render::srgb(0.04f, 0.03f, 0.09f, 0.95f), {0, 1.4f}}
                               : tx::TextShadow{engine::render::srgb(0.05f, 0.04f, 0.10f, 0.92f), {0, 1.1f}});
    return e;
}

engine::ui::Node pad_screen_root() {
    namespace eui = engine::ui;
    eui::Node root;
    // Absolute at full size, so the root covers its parent whatever else is laid out there.
    root.position_type = eui::PositionType::Absolute;
    root.width = root.height = eui::percent(100);
    root.align_items = eui::AlignItems::Center;
    root.justify_content = eui::JustifyContent::Center;
    return root;
}

void spawn_button_frame(engine::ChildSpawner& inside, const assets::GameAssets& assets, sprites::SpriteId frame) {
    ui::spawn_frame(inside, assets, frame, 4);
}

}  // namespace kestrova::client::remote_pad_ui
