/*
 * Small builders that spawn the hub's texts, pictures, frames and focus ring as children of a
 * given node, and one that ties a node to a menu entry. The drawn pieces are set to ignore the
 * pointer, so presses and hovers are left to the node that bind_entry has marked as a button.
 * Sizes are taken as given: a caller that wants the touch layout's larger text passes its size
 * through sized first.
 */
#include "client/menu_hub/hub_parts.hpp"

#include <numbers>

#include "client/input/input.hpp"
#include "client/menu/menu_ui.hpp"
#include "client/menu/panel.hpp"
#include "client/menu/pointer.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/label.hpp"
#include "client/ui/panel.hpp"
#include "client/ui/style.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu_hub::parts {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::render::srgb;

Color hex(std::uint32_t rgb, float alpha) {
    // Takes the bytes from the top down as red, green and blue: 0xFFD44C gives 255, 212 and 76, or
    // about 1.0, 0.83 and 0.30. Bits above the lowest 24 are dropped, so opacity comes from alpha
    // alone.
    return srgb(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha);
}

float sized(float size) { return input::touch_layout() ? ui::large_text(size) : size; }

// The text stays on one line whatever its length, so a parent with limited room has to clip it.
// The returned commands let the caller add further components.
engine::EntityCommands text(ChildSpawner& parent, std::string value, float size, Color color, bool strong) {
    const tx::TextShadow shadow = strong ? tx::TextShadow{srgb(0.04f, 0.03f, 0.09f, 0.95f), {0, 1.4f}}
                                         : tx::TextShadow{ui::colors::kShadow, {0, ui::kShadowOffsetY}};
    return parent.spawn(eui::Node{}, tx::Text{std::move(value)}, tx::TextFont{ui::ui_font(), size},
                        tx::TextColor{color}, tx::TextLayoutSettings{tx::Justify::Left, tx::LineBreak::NoWrap},
                        shadow, eui::Pickable::ignore());
}

void frame(ChildSpawner& parent, const assets::GameAssets& assets, sprites::SpriteId id, float slice, Color tint,
           bool pulse) {
    const ui::Backdrop back = ui::backdrop(assets, id, slice, tint);
    auto e = parent.spawn(back.node, back.image, back.z, back.pickable);
    // The pulse is a marker component added on top of the finished frame; without it the frame
    // stays still.
    if (pulse) e.insert(menu_ui::Pulse{});
}

engine::EntityCommands picture(ChildSpawner& parent, const assets::GameAssets& assets, sprites::SpriteId id,
                               float width, float height, Color tint) {
    eui::Node n;
    n.width = eui::px(width);
    n.height = eui::px(height);
    // Keeps the picture at its given size when the row around it runs short of room.
    n.flex_shrink = 0;
    eui::ImageNode image = sprites::sprite_image_node(assets, id);
    image.color = tint;
    return parent.spawn(n, image, eui::Pickable::ignore());
}

void focus_ring(ChildSpawner& parent) {
    if (input::touch_layout()) return;
    // A light rim on the frame's own rounded edge and a gold glow just
    // outside it: the focus outshines every frame at rest, the warm and
    // gold accents of the bars included, as a chosen card's gold edge does
    // on the other pages.
    const auto ring = [&](float inset, float width, float radius, Color color) {
        eui::Node n;
        n.position_type = eui::PositionType::Absolute;
        n.left = n.right = n.top = n.bottom = eui::px(inset);
        n.border = eui::UiRect::all(eui::px(width));
        parent.spawn(n, eui::BorderColor{color}, eui::BorderRadius::all(eui::px(radius)), eui::ZIndex{1},
                     eui::Pickable::ignore());
    };
    // The glow's border runs from 2.5 to 0.5 px outside the parent, and the rim's from the
    // parent's edge to 1.5 px inside, so the two do not overlap.
    ring(-2.5f, 2, 5.5f, hex(0xFFD44C, 150 / 255.0f));
    ring(0, 1.5f, 3.5f, hex(0xFFF8D6, 245 / 255.0f));
}

void chevron(ChildSpawner& parent, const assets::GameAssets& assets, float side, Color tint) {
    eui::UiTransform turn;
    turn.rotation = 0.5f * std::numbers::pi_v<float>;
    picture(parent, assets, ui::pictures::kArrow, side, side, tint).insert(turn);
}

void bind_entry(engine::EntityCommands& node, const menu::MenuEntry& entry, std::size_t index) {
    node.insert(eui::Button{}, eui::ActivateOnPress{}, menu::MenuRow{index});
    // The entry and index are captured by value, because the handler runs long after the caller's
    // reference may be gone. Both are copied once more into the queued command.
    node.observe<eui::Activate>([entry, index](engine::Trigger<eui::Activate>& t, engine::World& world) {
        t.stop_propagation();
        world.commands().queue([entry, index](engine::World& w) { menu::row_press(w, entry, index); });
    });
    node.observe<eui::PointerOver>([index](engine::Trigger<eui::PointerOver>&, engine::World& world) {
        world.commands().queue([index](engine::World& w) { menu::row_hover(w, index); });
    });
}

eui::Node row(float gap) {
    eui::Node n;
    n.column_gap = eui::px(gap);
    n.align_items = eui::AlignItems::Center;
    return n;
}

eui::Node column(float gap) {
    eui::Node n;
    n.flex_direction = eui::FlexDirection::Column;
    n.row_gap = eui::px(gap);
    return n;
}

}  // namespace kestrova::client::menu_hub::parts
