/*
 * Finds the row of the menu's current entry by its action, then the scrolling ancestor that holds
 * it, and adds to the drag offset what it takes to show the row. The cursor served is remembered,
 * so later runs do nothing until it moves or the menu closes.
 */
#include "client/editor/menu_scroll.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/editor/editor.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/select_spatial.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/query.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor {

namespace {

namespace eui = engine::ui;

// `done` tells a cursor of 0 already served from a menu just opened, where 0 still has to be
// brought into view.
struct Brought {
    bool done = false;
    std::int64_t cursor = 0;
};

// Looks at the ancestors of `e`, not at `e` itself. It keeps out an element outside the dialog
// that carries the same action.
bool inside_scope(const engine::World& world, engine::Entity e) {
    for (const engine::ChildOf* up = world.get<engine::ChildOf>(e); up; up = world.get<engine::ChildOf>(up->parent))
        if (world.has<hub_nav::NavScope>(up->parent)) return true;
    return false;
}

std::optional<engine::Entity> scroll_area(const engine::World& world, engine::Entity e) {
    for (const engine::ChildOf* up = world.get<engine::ChildOf>(e); up; up = world.get<engine::ChildOf>(up->parent))
        if (world.has<touch::DragScroll>(up->parent)) return up->parent;
    return std::nullopt;
}

}  // namespace

void scroll_menu_to_cursor(engine::World& world) {
    Brought& brought = world.local<Brought>();
    const Editor& editor = world.resource<Editor>();
    if (!editor.doc_page || !std::holds_alternative<dialog::Menu>(editor.dialog)) {
        brought = {};
        return;
    }
    if (brought.done && brought.cursor == editor.menu_cursor) return;
    const std::vector<EditorAction> entries = editor_menu_entries(editor.doc ? &*editor.doc : nullptr);
    if (editor.menu_cursor < 0 || editor.menu_cursor >= static_cast<std::int64_t>(entries.size())) return;
    const EditorAction& entry = entries[static_cast<std::size_t>(editor.menu_cursor)];
    std::optional<engine::Entity> row;
    world.query<const hub_nav::Nav>().each([&](engine::Entity e, const hub_nav::Nav& nav) {
        if (!row && nav.action == entry && inside_scope(world, e)) row = e;
    });
    // Left unmarked, so the next run tries again; the same holds below while either height is
    // still zero.
    if (!row) return;
    const std::optional<engine::Entity> area = scroll_area(world, *row);
    if (!area) {
        brought = {true, editor.menu_cursor};
        return;
    }
    const auto* r = world.get<eui::ComputedNode>(*row);
    const auto* a = world.get<eui::ComputedNode>(*area);
    if (!r || !a || !(r->height > 0) || !(a->height > 0)) return;
    // Node sizes are multiplied by this to give offset units. At 0.5 the margin of 6 becomes 12 in
    // node units, and a shift of 30 moves the offset by 15. The floor keeps the division finite.
    const float inverse = std::max(a->inverse_scale_factor, 0.0001f);
    const std::optional<float> shift = ui::scroll_to_show(r->y - a->y, r->height, a->height, 6 / inverse);
    if (!shift) return;
    if (*shift != 0) {
        auto drag = world.resource_mut<touch::ScrollDrag>();
        drag->offset = std::max(0.0f, drag->offset + *shift * inverse);
    }
    brought = {true, editor.menu_cursor};
}

}  // namespace kestrova::client::editor
