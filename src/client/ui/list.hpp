#pragma once
// The window of a long list that builds only the rows around the selection.

#include <cstddef>

namespace kestrova::client::ui {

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
