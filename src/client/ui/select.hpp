#pragma once
// The one selection model of every screen: a screen keeps the index of its
// selected item in its own state; its items carry their index; the pointer
// over an item selects it and a press runs it; the keys step the index by
// the screen's rules, wrapping and passing over items that cannot hold it;
// and a frame shows whether its item is the selected one.

#include <cstddef>
#include <cstdint>

#include "client/sprites/sprites.hpp"
#include "client/ui/style.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/support.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

// Component: an item of a screen's list (a row, an option, a button), its
// place in the list.
struct Selectable {
    std::size_t index = 0;
};

// Component: the frame picture of an item, the selected picture while its
// item is selected and the plain one otherwise.
struct SelectFrame {
    std::size_t index = 0;
};

// The item `step` places on from `selected` among `count` items, wrapping at
// either end and passing over those `can_hold` refuses; `selected` when no
// other can hold it or the list is empty.
template <typename CanHold>
std::size_t step_selection(std::size_t count, std::size_t selected, int step, CanHold can_hold) {
    if (count == 0) return selected;
    const auto n = static_cast<std::int64_t>(count);
    auto i = static_cast<std::int64_t>(selected % count);
    for (std::int64_t tries = 0; tries < n; ++tries) {
        i = ((i + step) % n + n) % n;
        if (can_hold(static_cast<std::size_t>(i))) return static_cast<std::size_t>(i);
    }
    return selected;
}
std::size_t step_selection(std::size_t count, std::size_t selected, int step);

// The selection a list keeps as it changes: `selected` clamped to the last
// item, then moved forward (wrapping) onto the first item that can hold it;
// the clamped index when none can; 0 for an empty list.
template <typename CanHold>
std::size_t keep_selection(std::size_t count, std::size_t selected, CanHold can_hold) {
    if (count == 0) return 0;
    const std::size_t start = selected < count ? selected : count - 1;
    for (std::size_t k = 0; k < count; ++k)
        if (can_hold((start + k) % count)) return (start + k) % count;
    return start;
}

// What an item runs, later in the frame with the whole world: its index.
using ItemCall = engine::Fn<void(engine::World&, std::size_t index)>;

// The pointer coming over `item` (the list's item `index`) runs `hover`;
// with `press`, the item is a button whose press (a click, a touch) runs
// `press` and goes no further up the tree.
void watch_item(engine::EntityCommands& item, std::size_t index, ItemCall hover, ItemCall press = {});

// Whether `e` lies under a node carrying `Root` (a screen's root).
template <typename Root>
bool under_root(const engine::World& world, engine::Entity e) {
    for (const engine::ChildOf* up = world.get<engine::ChildOf>(e); up;
         up = world.get<engine::ChildOf>(up->parent))
        if (world.has<Root>(up->parent)) return true;
    return false;
}

// The items of the screen under `Root`.
template <typename Root>
std::size_t item_count(engine::World& world) {
    std::size_t n = 0;
    world.query<const Selectable>().each(
        [&](engine::Entity e, const Selectable&) { n += under_root<Root>(world, e); });
    return n;
}

// A system: the frames of the screen under `Root` show the item selected in
// the screen's `State` resource.
template <typename State, typename Root>
void highlight_selected_frames(engine::World& world) {
    const State* state = world.get_resource<State>();
    if (!state) return;
    const std::size_t selected = state->selected;
    world.query<const SelectFrame, engine::ui::ImageNode>().each(
        [&](engine::Entity e, const SelectFrame& frame, const engine::Mut<engine::ui::ImageNode>& image) {
            if (!under_root<Root>(world, e)) return;
            const sprites::SpriteId wanted = frame.index == selected ? pictures::kRowFocused : pictures::kRow;
            // Writing only a real change keeps a still screen free of change notifications.
            if (sprites::node_sprite_differs(image.get(), wanted)) sprites::set_node_sprite(*image, wanted);
        });
}

}  // namespace kestrova::client::ui
