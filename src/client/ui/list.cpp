#include "client/ui/list.hpp"

#include <algorithm>

#include "client/ui/ui.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;

engine::EntityCommands spawn_list(engine::ChildSpawner& parent, const Context&, const ListStyle& style) {
    eui::Node node;
    node.width = eui::px(style.width);
    node.max_height = eui::px(style.height);
    node.flex_direction = eui::FlexDirection::Column;
    node.align_items = eui::AlignItems::Center;
    node.row_gap = eui::px(style.gap);
    node.flex_shrink = 0;
    node.overflow = eui::Overflow::scroll_y();
    return parent.spawn(node, eui::ScrollPosition{}, ScrollList{});
}

ListWindow list_window(std::size_t count, std::size_t shown, std::size_t selected) {
    if (shown >= count) return {0, count, false, false};
    const std::size_t half = shown / 2;
    const std::size_t first = std::min(selected > half ? selected - half : 0, count - shown);
    return {first, shown, first > 0, first + shown < count};
}

}  // namespace kestrova::client::ui
