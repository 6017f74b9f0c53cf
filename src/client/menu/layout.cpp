/*
 * Computes each page's geometry from the canvas size and the touch flag, with no state kept
 * between calls. Every page form except the entry list takes its centred column from one width
 * rule, and the board and grid also share the common page metrics. Most column forms have a narrow
 * branch that gives the parts the full content width.
 */
#include "client/menu/layout.hpp"

#include <algorithm>
#include <cmath>

namespace kestrova::client::menu {

namespace {

// The margin is taken off before the cap: 390 gives 380, 400 gives 388, and 700 gives the full
// 560.
float content_width(float width) {
    const bool narrow = width < kNarrowWidth;
    return std::floor(std::min(width - (narrow ? 10.0f : 12.0f), 560.0f));
}

// Keeps min ≤ max when a short canvas crosses the edges: a touch list at height 100 would run from
// 91 to 85 and comes out as 85 to 91.
Rect ordered(float x0, float y0, float x1, float y1) {
    return Rect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

bool has_map_row(const std::vector<MenuEntry>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const MenuEntry& e) { return e.kind == EntryKind::MapChoice; });
}

}  // namespace

// For 640 by 360 without touch: content 560, left 40, bottom 360 - 21 - 11 = 328, body height 332
// - 20 = 312.
PageMetrics page_metrics(float width, float height, bool touch) {
    PageMetrics m;
    m.narrow = width < kNarrowWidth;
    m.content = content_width(width);
    m.left = std::floor((width - m.content) * 0.5f);
    m.bottom = height - (touch ? 4.0f : 21.0f) - 11.0f;
    m.body_height = (height - 28.0f) - (touch ? 4.0f : 20.0f);
    return m;
}

ListStyle list_style(float width, bool touch, MenuPage page, const std::vector<MenuEntry>& entries,
                     bool editing, bool read_only) {
    ListStyle s;
    const std::size_t n = entries.size();
    const bool compact = n >= 8 || touch;
    const bool map_page = page == MenuPage::NewMatch && has_map_row(entries);
    if (page == MenuPage::NewMatch)
        s.width = 244;
    else if (page == MenuPage::Rules || page == MenuPage::Options || n >= 8)
        s.width = 230;
    // The clan's rows carry the wait after leaving one and a found clan's
    // name beside its answer, each longer than most pages' rows.
    else if (page == MenuPage::Clan)
        s.width = 290;
    else
        s.width = 200;
    // Touch widens the list to at least 300 but leaves 28 px of canvas: 320 gives 292, 640 gives
    // 300.
    if (touch) s.width = std::min(width - 28.0f, std::max(s.width, 300.0f));
    // Compact is tested first, so a map page with eight rows gets the 12 px rows and not its own
    // 14.
    if (compact) {
        s.row_height = touch ? 25.0f : 12.0f;
        s.font_size = touch ? 8.0f : 7.0f;
    } else {
        s.row_height = map_page ? 14.0f : 16.0f;
        s.font_size = map_page ? 7.5f : 8.0f;
    }
    s.row_gap = ((compact && !touch) || map_page) ? 2.0f : 3.0f;
    s.editing = editing;
    s.read_only = read_only;
    // Uses the final width, after the touch change: a 200 px list needs a canvas of 346.
    s.side_room = s.width + 20.0f + 126.0f <= width;
    return s;
}

BoardLayout board_layout(float width, float height, bool touch) {
    const PageMetrics m = page_metrics(width, height, touch);
    BoardLayout b;
    b.width = width;
    b.height = height;
    b.left = m.left;
    b.content = m.content;
    b.top = m.top;
    b.head = m.narrow ? 30.0f : (touch ? 24.0f : 16.0f);
    b.list_top = b.top + b.head + 4.0f;
    b.bottom = m.bottom;
    // With content 560 and no touch, the side takes 236, the gap 6 and the detail the other 318.
    b.side = m.narrow ? m.content : (touch ? 252.0f : 236.0f);
    b.detail_left = m.narrow ? m.left : m.left + b.side + 6.0f;
    b.detail_width = m.narrow ? m.content : m.content - b.side - 6.0f;
    b.row[0] = touch ? 20.0f : 13.0f;
    b.row[1] = touch ? 2.0f : 1.0f;
    b.text_size = touch ? 22.0f : 14.0f;
    b.touch = touch;
    b.narrow = m.narrow;
    return b;
}

GridLayout grid_layout(float width, float height, bool touch) {
    const PageMetrics m = page_metrics(width, height, touch);
    GridLayout g;
    g.width = width;
    g.height = height;
    const float pitch = m.narrow ? 123.0f : 111.0f;
    // The floor of one column keeps the division below from dividing by zero. With content 560,
    // 553 / 111 gives 4 columns, and tiles of floor(138.25 - 3) = 135 px.
    g.columns = static_cast<std::size_t>(std::max(1.0f, std::floor((m.content - 7.0f) / pitch)));
    g.tile_width = std::floor((m.content - 7.0f) / static_cast<float>(g.columns) - 3.0f);
    g.tile_height = touch ? 22.0f : 14.0f;
    g.left = m.left;
    g.content = m.content;
    g.top = m.top;
    g.bottom = m.bottom;
    g.row_height = touch ? 26.0f : 19.0f;
    g.header_height = touch ? 24.0f : 21.0f;
    g.touch = touch;
    g.narrow = m.narrow;
    return g;
}

ListDetailLayout list_detail_layout(float width, float height, bool touch) {
    ListDetailLayout l;
    const float content = content_width(width);
    const float left = std::floor((width - content) * 0.5f);
    const float bottom = height - (touch ? 15.0f : 32.0f);
    const float head = touch ? 87.0f : 75.0f;
    l.left = left;
    l.width = content;
    l.narrow = width < kNarrowWidth;
    l.row_height = touch ? 30.0f : 22.0f;
    if (l.narrow) {
        l.header = ordered(left, kPageTop, left + content, head);
        l.list = ordered(left, head + 4.0f, left + content, bottom);
        // The narrow form gives the detail the list's own rectangle, without the inner margins.
        l.detail = l.list;
        l.detail_inner = l.list;
        return l;
    }
    float side = std::round(0.42f * content);  // halves away from zero
    // The lower bound comes before the upper one: content 388 gives 163, raised to 176 without
    // touch, while 560 gives 235 and stays.
    side = std::max(side, touch ? 196.0f : 176.0f);
    side = std::min(side, 236.0f);
    l.header = ordered(left, kPageTop, left + side, head);
    l.list = ordered(left, head + 4.0f, left + side, bottom);
    l.detail = ordered(left + side + 4.0f, kPageTop, left + content, bottom);
    l.detail_inner =
        ordered(l.detail.min_x + 5.0f, l.detail.min_y + 16.0f, l.detail.max_x - 5.0f, l.detail.max_y - 5.0f);
    return l;
}

RankedPageLayout ranked_page_layout(float width, float height, bool touch) {
    RankedPageLayout r;
    const float content = content_width(width);
    r.width = width;
    r.height = height;
    r.left = std::floor((width - content) * 0.5f);
    r.content = content;
    r.bottom = height - (touch ? 15.0f : 32.0f);
    r.gap = touch ? 5.0f : 4.0f;
    r.bar_height = touch ? 28.0f : 24.0f;
    r.touch = touch;
    r.narrow = width < kNarrowWidth;
    if (r.narrow) {
        r.quarter_width = content;
        r.box_height = touch ? 54.0f : 46.0f;
        r.side_width = content;
        r.main_width = content;
        r.wide_width = std::floor(0.4f * content);
        return r;
    }
    r.side_width = touch ? 140.0f : 128.0f;
    r.main_width = content - r.side_width - 6.0f;
    // Three gaps come off before the split: with content 560 and no touch, the main column is 426
    // and each quarter floor(414 / 4) = 103.
    r.quarter_width = std::floor((r.main_width - 3.0f * r.gap) * 0.25f);
    // The box and bar together stop at 214 px however tall the canvas: 214 - 24 - 4 = 186 at
    // height 360.
    r.box_height = std::min(r.bottom - 31.0f, 214.0f) - r.bar_height - r.gap;
    r.wide_width = std::floor(1.45f * r.quarter_width + r.gap);
    // Stays false in the narrow form, which returns earlier.
    r.wide_touch = touch;
    return r;
}

}  // namespace kestrova::client::menu
