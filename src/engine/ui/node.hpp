#pragma once
// The style of a UI node: a flexbox box. Sizes are border-box (a width
// includes padding and border). Defaults follow the web's flexbox defaults,
// so a layout reads the same here and in a browser.

#include <cstdint>

namespace kestrova::engine::ui {

struct Val {
    enum class Kind : uint8_t { Auto, Px, Percent };
    Kind kind = Kind::Auto;
    float value = 0.0f;

    static constexpr Val automatic() { return {}; }
    static constexpr Val px(float v) { return {Kind::Px, v}; }
    static constexpr Val percent(float v) { return {Kind::Percent, v}; }
    constexpr bool is_auto() const { return kind == Kind::Auto; }
    friend bool operator==(const Val&, const Val&) = default;
};

constexpr Val px(float v) { return Val::px(v); }
constexpr Val percent(float v) { return Val::percent(v); }
inline constexpr Val auto_val{};

// Four sides; the same order as the web's shorthand is not kept on purpose:
// fields are named.
struct UiRect {
    Val left = px(0), right = px(0), top = px(0), bottom = px(0);

    static constexpr UiRect all(Val v) { return {v, v, v, v}; }
    static constexpr UiRect axes(Val horizontal, Val vertical) { return {horizontal, horizontal, vertical, vertical}; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

enum class Display : uint8_t { Flex, None };
enum class PositionType : uint8_t { Relative, Absolute };
enum class FlexDirection : uint8_t { Row, Column, RowReverse, ColumnReverse };
enum class FlexWrap : uint8_t { NoWrap, Wrap, WrapReverse };
enum class JustifyContent : uint8_t { Start, End, Center, SpaceBetween, SpaceAround, SpaceEvenly };
enum class AlignItems : uint8_t { Start, End, Center, Stretch };
enum class AlignSelf : uint8_t { Auto, Start, End, Center, Stretch };
enum class AlignContent : uint8_t { Start, End, Center, Stretch, SpaceBetween, SpaceAround, SpaceEvenly };
enum class OverflowAxis : uint8_t { Visible, Clip, Scroll };

struct Overflow {
    OverflowAxis x = OverflowAxis::Visible;
    OverflowAxis y = OverflowAxis::Visible;
    static constexpr Overflow clip() { return {OverflowAxis::Clip, OverflowAxis::Clip}; }
    static constexpr Overflow scroll_y() { return {OverflowAxis::Clip, OverflowAxis::Scroll}; }
    static constexpr Overflow scroll_x() { return {OverflowAxis::Scroll, OverflowAxis::Clip}; }
    bool clips() const { return x != OverflowAxis::Visible || y != OverflowAxis::Visible; }
    friend bool operator==(const Overflow&, const Overflow&) = default;
};

// Component: the layout style of a UI node. Entities with a Node form the UI
// tree through ChildOf; a node without a Node parent is a root, laid out in
// the whole UI view.
struct Node {
    Display display = Display::Flex;
    PositionType position_type = PositionType::Relative;
    Overflow overflow;

    // Insets of absolutely placed nodes from the parent's padding box
    // (negative values are allowed); relative nodes ignore them.
    Val left, right, top, bottom;

    Val width, height;
    Val min_width, min_height;
    Val max_width, max_height;

    FlexDirection flex_direction = FlexDirection::Row;
    FlexWrap flex_wrap = FlexWrap::NoWrap;
    float flex_grow = 0.0f;
    float flex_shrink = 1.0f;
    Val flex_basis;

    AlignItems align_items = AlignItems::Stretch;
    AlignSelf align_self = AlignSelf::Auto;
    AlignContent align_content = AlignContent::Stretch;
    JustifyContent justify_content = JustifyContent::Start;

    // A margin may be auto (it takes the free space, as on the web).
    UiRect margin;
    UiRect padding;
    UiRect border;

    Val row_gap = px(0);
    Val column_gap = px(0);

    friend bool operator==(const Node&, const Node&) = default;
};

}  // namespace kestrova::engine::ui
