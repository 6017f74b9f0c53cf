#include "client/online/lobby/scroll.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>

#include "client/menu/menu.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/select.hpp"
#include "client/ui/select_spatial.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/query.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::lobby {

namespace {

namespace eui = engine::ui;

struct Brought {
    bool done = false;
    std::size_t selected = 0;
};

bool in_column(const engine::World& world, engine::Entity e, engine::Entity column) {
    for (const engine::ChildOf* up = world.get<engine::ChildOf>(e); up;
         up = world.get<engine::ChildOf>(up->parent))
        if (up->parent == column) return true;
    return false;
}

}  // namespace

void keep_room_row_in_view(engine::World& world) {
    Brought& brought = world.local<Brought>();
    const menu::MenuState& state = world.resource<menu::MenuState>();
    if (state.page != menu::MenuPage::Room) {
        brought = {};
        return;
    }
    if (brought.done && brought.selected == state.selected) return;
    std::optional<engine::Entity> column;
    world.query<const RoomColumn>().each([&](engine::Entity e, const RoomColumn&) { column = e; });
    // A wide window has no column; a new page has not been laid out yet.
    if (!column) return;
    const auto* area = world.get<eui::ComputedNode>(*column);
    if (!area || !(area->height > 0)) return;
    // A row may be drawn as several pieces (the map's picture and its arrows):
    // all of them are shown.
    float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
    world.query<const ui::Selectable, const eui::ComputedNode>().each(
        [&](engine::Entity e, const ui::Selectable& s, const eui::ComputedNode& node) {
            if (s.index != state.selected || !(node.height > 0) || !in_column(world, e, *column)) return;
            top = std::min(top, node.y);
            bottom = std::max(bottom, node.y + node.height);
        });
    brought = {true, state.selected};
    // The action bar's rows stand outside the column and are always shown.
    if (top > bottom) return;
    const float inverse = std::max(area->inverse_scale_factor, 0.0001f);
    const std::optional<float> shift =
        ui::scroll_to_show(top - area->y, bottom - top, area->height, 6 / inverse);
    if (!shift || *shift == 0) return;
    auto drag = world.resource_mut<touch::ScrollDrag>();
    drag->offset = std::max(0.0f, drag->offset + *shift * inverse);
}

}  // namespace kestrova::client::lobby
