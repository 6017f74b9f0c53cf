#pragma once
// The geometry of the menu pages in canvas UI pixels: the records the page
// builders draw with and the keep-in-view rules scroll with, so that both
// agree. Pure functions of the canvas size, the input kind and the page.

#include <cstddef>
#include <vector>

#include "client/menu/entries.hpp"

namespace kestrova::client::menu {

// Below this width the pages use their one-column forms.
inline constexpr float kNarrowWidth = 400;
// The page header's height: bodies start below it.
inline constexpr float kPageTop = 31;

// The centred content column and the common bottom line.
struct PageMetrics {
    bool narrow = false;
    float content = 0;
    float left = 0;
    float top = kPageTop;
    float bottom = 0;
    float body_height = 0;
    friend bool operator==(const PageMetrics&, const PageMetrics&) = default;
};
PageMetrics page_metrics(float width, float height, bool touch);

// The standard entry list's column.
struct ListStyle {
    float width = 200;
    float row_height = 16;
    float font_size = 8;
    float row_gap = 3;
    bool editing = false;
    bool read_only = false;  // the room's rules, seen by a guest of the room
    bool side_room = false;  // a side column of 126 px fits beside the list
    friend bool operator==(const ListStyle&, const ListStyle&) = default;
};
ListStyle list_style(float width, bool touch, MenuPage page, const std::vector<MenuEntry>& entries,
                     bool editing, bool read_only);

// The leaderboard's geometry.
struct BoardLayout {
    float width = 0, height = 0;
    float left = 0, content = 0, top = kPageTop;
    float head = 0;
    float list_top = 0;
    float bottom = 0;
    float side = 0;
    float detail_left = 0;
    float detail_width = 0;
    float row[2] = {0, 0};  // row height, gap
    float text_size = 0;
    bool touch = false, narrow = false;
    friend bool operator==(const BoardLayout&, const BoardLayout&) = default;
};
BoardLayout board_layout(float width, float height, bool touch);

// The options pages' and the sound test's tiles.
struct GridLayout {
    float width = 0, height = 0;
    std::size_t columns = 1;  // never 0
    float tile_width = 0;
    float tile_height = 0;
    float left = 0, content = 0, top = kPageTop, bottom = 0;
    float row_height = 0, header_height = 0;
    bool touch = false, narrow = false;
    friend bool operator==(const GridLayout&, const GridLayout&) = default;
};
GridLayout grid_layout(float width, float height, bool touch);

// Rectangles with min ≤ max on both axes.
struct Rect {
    float min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A list on the left and a detail panel on the right (stacked when narrow).
struct ListDetailLayout {
    float left = 0;
    float width = 0;
    Rect header, list, detail, detail_inner;
    float row_height = 22;
    bool narrow = false;
    friend bool operator==(const ListDetailLayout&, const ListDetailLayout&) = default;
};
ListDetailLayout list_detail_layout(float width, float height, bool touch);

struct RankedPageLayout {
    float width = 0, height = 0;
    float quarter_width = 0;
    float box_height = 0;
    float left = 0, content = 0, top = kPageTop, bottom = 0;
    float side_width = 0;
    float main_width = 0;
    float gap = 0;
    float bar_height = 0;
    float wide_width = 0;
    bool touch = false, narrow = false, wide_touch = false;
    friend bool operator==(const RankedPageLayout&, const RankedPageLayout&) = default;
};
RankedPageLayout ranked_page_layout(float width, float height, bool touch);

}  // namespace kestrova::client::menu
