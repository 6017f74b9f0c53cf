/*
 * Works out which rows of a long list to build, from plain numbers alone.
 */
#include "client/ui/list.hpp"

#include <algorithm>

namespace kestrova::client::ui {

ListWindow list_window(std::size_t count, std::size_t shown, std::size_t selected) {
    if (shown >= count) return {0, count, false, false};
    const std::size_t half = shown / 2;
    // The test keeps the unsigned subtraction from wrapping near the top, and the minimum stops
    // the window at the end. With 20 items and 5 shown, selection 10 starts at 8, selection 1 at 0
    // and selection 19 at 15.
    const std::size_t first = std::min(selected > half ? selected - half : 0, count - shown);
    return {first, shown, first > 0, first + shown < count};
}

}  // namespace kestrova::client::ui
