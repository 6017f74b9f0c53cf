#pragma once
// The selection model of select.hpp for screens laid out in two dimensions
// and rebuilt from their state: the screen keeps the identity of its focused
// item (what the item does, not its place in a list), and the keys move the
// focus to the item that lies in the pressed direction on the screen. These
// are the rules over the items' screen rectangles; the screen gathers its
// items and keeps the identity.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kestrova::client::ui {

struct ScreenRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    float centre_x() const { return (left + right) / 2; }
    float centre_y() const { return (top + bottom) / 2; }
};

enum class FocusStep : std::uint8_t { Up, Down, Left, Right };

// The items in reading order: rows by their vertical centres (an item joins
// a row whose first item's centre is within half the smaller height), each
// row left to right.
std::vector<std::size_t> reading_order(std::span<const ScreenRect> items);

// The item a step moves the focus to from item `from`: the nearest ahead in
// that direction, a sideways step only to an item level with it; with none,
// a sideways step goes to the previous or next item in reading order. None
// when the focus stays.
std::optional<std::size_t> step_focus(std::span<const ScreenRect> items, std::size_t from, FocusStep step);

// The item whose centre is nearest the point (the first on a tie); none for
// no items.
std::optional<std::size_t> nearest_item(std::span<const ScreenRect> items, float x, float y);

// How far (in the list's pixels) a list scrolls to show an item `top`
// below its top edge and `height` high whole, `margin` clear of its edges;
// none while either has no height yet.
std::optional<float> scroll_to_show(float top, float height, float list_height, float margin);

}  // namespace kestrova::client::ui
