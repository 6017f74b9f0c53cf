/*
 * Makes the small pieces that the menu's widgets are put together from: layout-dependent sizes,
 * colours, text and absolutely placed nodes. The size helpers ask input::touch_layout() at each
 * call, so a value worked out before the layout changes stays as it was.
 */
#include "client/menu/widgets/parts.hpp"

#include "client/input/input.hpp"
#include "client/ui/label.hpp"
#include "client/ui/style.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu::parts {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::render::linear_to_srgb;
using engine::render::srgb_to_linear;

float touch_or(float normal, float touch) { return input::touch_layout() ? touch : normal; }

float text_size(float size) { return input::touch_layout() ? ui::large_text(size) : size; }

Color mix_srgb(Color a, Color b, float t) {
    // Components are held in linear light; blending them as sRGB makes even steps of t look closer
    // to even. t is not clamped, so a value outside 0..1 runs past a or b.
    const auto blend = [t](float x, float y) {
        const float sx = linear_to_srgb(x), sy = linear_to_srgb(y);
        return srgb_to_linear(sx + (sy - sx) * t);
    };
    return Color{blend(a.r, b.r), blend(a.g, b.g), blend(a.b, b.b), a.a + (b.a - a.a) * t};
}

Color with_alpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// look.size is used as given: a size that should grow with the touch layout has to go through
// text_size first. The returned commands let the caller add components to the same entity.
engine::EntityCommands spawn_text(engine::ChildSpawner& parent, std::string value, const TextLook& look) {
    engine::EntityCommands e = parent.spawn(
        eui::Node{}, tx::Text{std::move(value)}, tx::TextFont{ui::ui_font(), look.size},
        tx::TextColor{look.color},
        tx::TextLayoutSettings{look.justify, look.wrap ? tx::LineBreak::WordBoundary : tx::LineBreak::NoWrap},
        eui::Pickable::ignore());
    if (look.shadow) e.insert(tx::TextShadow{ui::colors::kShadow, {0, ui::kShadowOffsetY}});
    return e;
}

eui::Node placed(float left, float top, float width, float height) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.left = eui::px(left);
    n.top = eui::px(top);
    n.width = eui::px(width);
    n.height = eui::px(height);
    return n;
}

}  // namespace kestrova::client::menu::parts
