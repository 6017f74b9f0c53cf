#pragma once
// Lists: a column of items that scrolls when it holds more than its height,
// keeping the focused item in view; and the window rule of lists that build
// only the rows around the selection.

#include <cstddef>

#include "client/ui/context.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::ui {

struct ListStyle {
    float width = 200, height = 120;  // UI pixels
    float gap = 2;
};

// A scrolling column; items go in with `with_children`.
engine::EntityCommands spawn_list(engine::ChildSpawner& parent, const Context& ctx, const ListStyle& style);

// Of `count` items, at most `shown` are built around `selected`: the
// selection sits in the middle where it can, the window never runs past
// either end. `more_above` and `more_below` say where an ellipsis goes.
struct ListWindow {
    std::size_t first = 0, count = 0;
    bool more_above = false, more_below = false;
    friend bool operator==(const ListWindow&, const ListWindow&) = default;
};
ListWindow list_window(std::size_t count, std::size_t shown, std::size_t selected);

}  // namespace kestrova::client::ui
