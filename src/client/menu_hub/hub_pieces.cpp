#include "client/menu_hub/hub_pieces.hpp"

#include <numbers>

#include "client/menu/pointer.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu_hub {

namespace eui = engine::ui;

void focus_ring(ChildSpawner& parent) {
    if (ui::touch_input()) return;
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
    ring(-2.5f, 2, 5.5f, ui::hex(0xFFD44C, 150 / 255.0f));
    ring(0, 1.5f, 3.5f, ui::hex(0xFFF8D6, 245 / 255.0f));
}

void chevron(ChildSpawner& parent, const assets::GameAssets& assets, float side, Color tint) {
    eui::UiTransform turn;
    turn.rotation = 0.5f * std::numbers::pi_v<float>;
    ui::spawn_picture(parent, assets, ui::pictures::kArrow, side, side, tint).insert(turn);
}

void bind_entry(engine::EntityCommands& node, const menu::MenuEntry& entry, std::size_t index) {
    node.insert(ui::Selectable{index});
    menu::watch_row(node, entry, index);
}

}  // namespace kestrova::client::menu_hub
