/*
 * Each function returns a node by value and spawns nothing, so a caller can go on changing fields
 * before handing it to a spawner.
 */
#include "client/ui/nodes.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;

eui::Node row(float gap) {
    eui::Node n;
    n.column_gap = eui::px(gap);
    n.align_items = eui::AlignItems::Center;
    return n;
}

// Unlike row(), this leaves align_items at the node's default, so a caller that wants centred
// children sets it.
eui::Node column(float gap) {
    eui::Node n;
    n.flex_direction = eui::FlexDirection::Column;
    n.row_gap = eui::px(gap);
    return n;
}

eui::Node fixed_node(float width, float height) {
    eui::Node n;
    n.width = eui::px(width);
    n.height = eui::px(height);
    n.flex_shrink = 0;
    return n;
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

eui::Node fill() {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    // Zero offsets on all four sides with no width or height set make the node stretch with its
    // parent.
    n.left = n.right = n.top = n.bottom = eui::px(0);
    return n;
}

}  // namespace kestrova::client::ui
