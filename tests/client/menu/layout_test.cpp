/*
 * Pins the numbers that the menu's layout functions give for chosen canvas sizes. The functions
 * take plain width, height and touch values and return structs, so nothing is drawn. 480 by 270
 * serves as the reference, 399 shows the narrow form, and 1000 by 600 shows where content stops
 * growing. A change to a shared margin will probably break several tests together.
 */
#include "client/menu/layout.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "client/menu/menu_test_support.hpp"

namespace kestrova::client::menu {
namespace {

// The rows are all alike because these checks depend on how many there are; tests that need a
// MapChoice row add it themselves.
std::vector<MenuEntry> rows(std::size_t n) { return std::vector<MenuEntry>(n, entry(EntryKind::Play)); }

TEST(PageLayout, CommonMetricsAndGridsAtTheReferenceSizes) {
    const PageMetrics m = page_metrics(480, 270, false);
    // The left margin of 6 repeats on the right: 480 - 12 = 468.
    EXPECT_EQ(m.content, 468);
    EXPECT_EQ(m.left, 6);
    EXPECT_EQ(m.bottom, 238);
    EXPECT_EQ(m.body_height, 222);
    const GridLayout g = grid_layout(480, 270, false);
    EXPECT_EQ(g.columns, 4u);
    EXPECT_EQ(g.tile_width, 112);
    const BoardLayout b = board_layout(480, 270, false);
    EXPECT_EQ(b.side, 236);
    // Board, gap and detail fill the content: 6 + 236 + 6 = 248, and 248 + 226 = 474, the right
    // margin.
    EXPECT_EQ(b.detail_left, 248);
    EXPECT_EQ(b.detail_width, 226);
    EXPECT_EQ(b.list_top, 51);

    const GridLayout narrow = grid_layout(399, 270, false);
    EXPECT_TRUE(narrow.narrow);
    EXPECT_EQ(narrow.content, 389);
    EXPECT_EQ(narrow.left, 5);
    EXPECT_EQ(narrow.columns, 3u);
    EXPECT_EQ(narrow.tile_width, 124);
    // However small the canvas, one column remains; zero would break any division of an index by
    // the column count.
    EXPECT_EQ(grid_layout(100, 270, false).columns, 1u);
    EXPECT_EQ(grid_layout(10, 10, true).columns, 1u);
}

TEST(PageLayout, ListStyleByPageEntriesAndTouch) {
    EXPECT_EQ(list_style(480, true, MenuPage::Home, rows(5), false, false).width, 300);
    EXPECT_EQ(list_style(300, true, MenuPage::Home, rows(5), false, false).width, 272);

    // Nine rows with a map choice get the dense style, 12 high with size 7 text. The map choice
    // alone, below, gets 14 and 7.5, so the row count causes the difference.
    auto entries = rows(8);
    entries.push_back(entry(EntryKind::MapChoice));
    const ListStyle s = list_style(480, false, MenuPage::NewMatch, entries, false, false);
    EXPECT_EQ(s.width, 244);
    EXPECT_EQ(s.row_height, 12);
    EXPECT_EQ(s.font_size, 7);
    EXPECT_EQ(s.row_gap, 2);

    const ListStyle few_map =
        list_style(480, false, MenuPage::NewMatch, {entry(EntryKind::MapChoice)}, false, false);
    EXPECT_EQ(few_map.row_height, 14);
    EXPECT_EQ(few_map.font_size, 7.5f);
    EXPECT_EQ(few_map.row_gap, 2);
    const ListStyle home = list_style(480, false, MenuPage::Home, rows(5), true, false);
    EXPECT_EQ(home.width, 200);
    EXPECT_EQ(home.row_height, 16);
    EXPECT_EQ(home.row_gap, 3);
    EXPECT_TRUE(home.editing);
    EXPECT_TRUE(home.side_room);
    // Eight rows widen the list to 230, against 200 for five.
    EXPECT_EQ(list_style(480, false, MenuPage::Home, rows(8), false, false).width, 230);
    EXPECT_EQ(list_style(480, true, MenuPage::Home, rows(3), false, false).row_height, 25);
    EXPECT_FALSE(list_style(345, false, MenuPage::Home, rows(3), false, false).side_room);
}

TEST(PageLayout, ListAndDetail) {
    const ListDetailLayout l = list_detail_layout(480, 270, false);
    EXPECT_EQ(l.left, 6);
    EXPECT_EQ(l.header, (Rect{6, 31, 203, 75}));
    // Corners are min x, min y, max x, max y. Gaps of 4 separate header from list (75 to 79) and
    // list from detail (203 to 207).
    EXPECT_EQ(l.list, (Rect{6, 79, 203, 238}));
    EXPECT_EQ(l.detail, (Rect{207, 31, 474, 238}));
    EXPECT_EQ(l.detail_inner, (Rect{212, 47, 469, 233}));
    EXPECT_EQ(l.row_height, 22);
    EXPECT_FALSE(l.narrow);

    const ListDetailLayout n = list_detail_layout(399, 270, false);
    EXPECT_EQ(n.width, 389);
    EXPECT_EQ(n.list, (Rect{5, 79, 394, 238}));
    // A narrow canvas has no second column, so detail takes the same rectangle as the list and the
    // two cannot be shown side by side.
    EXPECT_EQ(n.detail, n.list);
    EXPECT_EQ(n.detail_inner, n.list);

    const ListDetailLayout w = list_detail_layout(1000, 600, false);
    // Content 560 wide, centered, starts at (1000 - 560) / 2 = 220.
    EXPECT_EQ(w.left, 220);
    EXPECT_EQ(w.list.max_x - w.list.min_x, 235);
    // The side column's lower bound at a small width.
    EXPECT_EQ(list_detail_layout(402, 270, true).list.max_x - list_detail_layout(402, 270, true).list.min_x,
              196);
    EXPECT_EQ(list_detail_layout(402, 270, false).list.max_x - list_detail_layout(402, 270, false).list.min_x,
              176);
    // A degenerate canvas still has ordered corners.
    const ListDetailLayout tiny = list_detail_layout(20, 40, false);
    EXPECT_LE(tiny.list.min_y, tiny.list.max_y);
    EXPECT_LE(tiny.list.min_x, tiny.list.max_x);
}

TEST(PageLayout, RankedPage) {
    const RankedPageLayout r = ranked_page_layout(480, 270, false);
    EXPECT_EQ(r.main_width, 334);
    EXPECT_EQ(r.quarter_width, 80);
    EXPECT_EQ(r.wide_width, 120);
    // The box is what remains between 31 and the page bottom at 238 after taking off 24 and 4,
    // which is 179. The narrow form expects 54 instead.
    EXPECT_EQ(r.box_height, (238 - 31) - 24 - 4);
    EXPECT_FALSE(r.narrow);
    const RankedPageLayout n = ranked_page_layout(399, 270, true);
    EXPECT_TRUE(n.narrow);
    // Touch alone is not enough for wide_touch: 399 with touch stays false, 1000 with touch is
    // true.
    EXPECT_FALSE(n.wide_touch);
    EXPECT_EQ(n.box_height, 54);
    EXPECT_EQ(n.wide_width, std::floor(0.4f * 389));
    const RankedPageLayout big = ranked_page_layout(1000, 600, true);
    EXPECT_EQ(big.content, 560);
    EXPECT_TRUE(big.wide_touch);
}

}  // namespace
}  // namespace kestrova::client::menu
