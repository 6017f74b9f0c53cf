/*
 * Pins the geometry and the small display rules of the shop page through pure functions, with no
 * program running. shop_grid_layout turns a window size and a touch flag into a ShopLayout, which
 * the tab width and note placement tests then take as input. The note tests follow one text from
 * tab_note, which chooses it by tab, rows and view, to note_beside_tabs and bottom_line, which
 * settle where it shows. The rest cover focus and row-kind checks on short row lists, the diamond
 * heap's offsets and the stage's frame for a given time.
 */
#include "client/shop_screen/layout.hpp"

#include <gtest/gtest.h>

#include "client/shop/shop_texts.hpp"
#include "client/shop_screen/stage.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::shop_screen {
namespace {

using shop::ShopRow;
using shop::ShopRowKind;
using shop::ShopTab;

// The first two cases sit on either side of the narrow limit: 399 is narrow, 400 is not. A narrow
// layout gives the side and the grid the full content width; a wide one sets them next to each
// other with 6 between, as in 148 + 6 + 234 = 388. The content is centred, so 1440 with 560 of
// content starts at (1440 - 560) / 2 = 440.
TEST(ShopLayout, MetricsForTheScreensThatMatter) {
    struct Case {
        float w, h;
        bool touch;
        bool narrow;
        float content_width, content_left, side, grid;
        std::uint32_t columns;
        float card_width, card_height, tabs_height, body_top, body_bottom, preview_scale;
    };
    const Case cases[] = {
        {399, 700, false, true, 389, 5, 389, 389, 4, 94, 80, 30, 65, 668, 3},
        {400, 700, false, false, 388, 6, 148, 234, 3, 75, 80, 16, 51, 668, 4},
        {1440, 810, true, false, 560, 440, 136, 418, 6, 65, 92, 24, 59, 795, 4},
        // A very small screen still has two columns.
        {200, 400, false, true, 190, 5, 190, 190, 2, 93, 80, 30, 65, 368, 3},
        // A body shorter than 186 gives the small preview even when wide.
        {800, 240, false, false, 560, 120, 148, 406, 6, 64, 80, 16, 51, 208, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << (c.touch ? " touch" : ""));
        const ShopLayout l = shop_grid_layout(c.w, c.h, c.touch);
        EXPECT_EQ(l.narrow, c.narrow);
        EXPECT_EQ(l.content_width, c.content_width);
        EXPECT_EQ(l.content_left, c.content_left);
        EXPECT_EQ(l.side_width, c.side);
        EXPECT_EQ(l.grid_width, c.grid);
        EXPECT_EQ(l.columns, c.columns);
        EXPECT_EQ(l.card_width, c.card_width);
        EXPECT_EQ(l.card_height, c.card_height);
        // The tabs start at 31 in each case, and the body starts 4 below them: with tabs 30 high,
        // 31 + 30 + 4 = 65.
        EXPECT_EQ(l.tabs_top, 31);
        EXPECT_EQ(l.tabs_height, c.tabs_height);
        EXPECT_EQ(l.body_top, c.body_top);
        // The bottom margin depends on touch: 32 without it (700 gives 668), 15 with it (810 gives
        // 795).
        EXPECT_EQ(l.body_bottom, c.body_bottom);
        EXPECT_EQ(l.preview_scale, c.preview_scale);
    }
}

TEST(ShopLayout, TabWidths) {
    ShopLayout narrow = shop_grid_layout(380, 700, false);
    // Stops here if 380 were no longer narrow, since the width of 90 belongs to the narrow layout.
    // Four such tabs take 360 of the 370, which leaves 10 for the gaps.
    ASSERT_TRUE(narrow.narrow);
    EXPECT_EQ(narrow.content_width, 370);
    EXPECT_EQ(shop_tab_width(narrow), 90);
    EXPECT_EQ(shop_tab_width(shop_grid_layout(1440, 810, false)), 76);
    // Same window as the line before, so the step from 76 to 92 comes from touch alone.
    EXPECT_EQ(shop_tab_width(shop_grid_layout(1440, 810, true)), 92);
}

// The Cosmetic row is what makes the showcase count as holding an item; the tabs and the filter do
// not.
const std::vector<ShopRow> kShowcaseWithItem{{ShopRowKind::Tabs}, {ShopRowKind::Filter}, {ShopRowKind::Cosmetic, 0, 7}};
const std::vector<ShopRow> kShowcaseEmpty{{ShopRowKind::Tabs}};

TEST(TabNote, ByTabAndWhatTheViewKnows) {
    protocol::ShopView view;
    // 00:00 UTC of 8 January 2026: the offers end then, so the note dates the 7th.
    view.offers_end_at = 1767830400;
    view.prices_change_at = 1767830400;
    const auto showcase = tab_note(ShopTab::Showcase, kShowcaseWithItem, view, Lang::En);
    ASSERT_TRUE(showcase);
    EXPECT_EQ(showcase->colour, kGold);
    EXPECT_NE(showcase->text.find("30% off until"), std::string::npos) << showcase->text;
    // The end is an exclusive midnight, so a day of 86400 seconds is taken off before formatting:
    // an end at 00:00 on the 8th reads as the 7th, the last full day of the offer.
    EXPECT_NE(showcase->text.find(shop::format_day_month(Lang::En, 1767830400 - 86400)), std::string::npos);
    EXPECT_EQ(shop::format_day_month(Lang::Pt, 1767830400 - 86400).substr(0, 2), "07");

    // No item rows: the empty note, even with the end known.
    EXPECT_EQ(tab_note(ShopTab::Showcase, kShowcaseEmpty, view, Lang::Pt),
              (TabNote{"A vitrine está vazia por enquanto", kRuleColour}));
    // Items but no end: the exclusives line.
    EXPECT_EQ(tab_note(ShopTab::Showcase, kShowcaseWithItem, std::nullopt, Lang::Es),
              (TabNote{"Exclusivos de la vitrina: solo con diamantes, nunca con monedas", kExclusiveColour}));

    // Looks takes its note from prices_change_at and needs no item rows, so the empty list still
    // gives one. Without a view there is no time to tell, and no note.
    const auto looks = tab_note(ShopTab::Looks, kShowcaseEmpty, view, Lang::En);
    ASSERT_TRUE(looks);
    EXPECT_EQ(looks->text, shop::prices_change_text(Lang::En, 1767830400));
    EXPECT_FALSE(tab_note(ShopTab::Looks, kShowcaseEmpty, std::nullopt, Lang::En));
    // Pass and Diamonds have no note even when the items and both times are known.
    EXPECT_FALSE(tab_note(ShopTab::Pass, kShowcaseWithItem, view, Lang::En));
    EXPECT_FALSE(tab_note(ShopTab::Diamonds, kShowcaseWithItem, view, Lang::En));
}

TEST(TabNote, PlacementAndTheBottomLine) {
    const TabNote note{"Weekly offers: 30% off until 07/01", kGold};
    const ShopLayout wide = shop_grid_layout(1440, 810, false);
    const ShopLayout narrow = shop_grid_layout(399, 700, false);
    EXPECT_TRUE(note_beside_tabs(wide, note));
    EXPECT_FALSE(note_beside_tabs(narrow, note));
    // A long note does not fit beside the tabs on a small wide screen.
    const ShopLayout small = shop_grid_layout(400, 700, false);
    EXPECT_FALSE(note_beside_tabs(small, TabNote{std::string(60, 'x'), kGold}));

    const StatusNotice status{"Sem conexão com o servidor", 1};
    // A connection status always wins the line.
    EXPECT_EQ(bottom_line(status, note, false), (BottomLine{status.text, kWarningColour}));
    EXPECT_EQ(bottom_line(std::nullopt, note, false), (BottomLine{note.text, kGold}));
    // With the flag set, the note does not claim the bottom line.
    EXPECT_FALSE(bottom_line(std::nullopt, note, true));
    EXPECT_FALSE(bottom_line(std::nullopt, std::nullopt, false));
}

// The strip has the focus when the flag is true, no dialog row is given and the selected index
// points at the Tabs row. Index 5 is past the two rows and counts as no focus.
TEST(ShopStrip, GoldBorderOnlyWhileTheStripHoldsTheFocus) {
    const std::vector<ShopRow> rows{{ShopRowKind::Tabs}, {ShopRowKind::Filter}};
    EXPECT_TRUE(strip_has_focus(true, {}, rows, 0));
    EXPECT_FALSE(strip_has_focus(false, {}, rows, 0));
    EXPECT_FALSE(strip_has_focus(true, {}, rows, 1));
    EXPECT_FALSE(strip_has_focus(true, {}, rows, 5));
    EXPECT_FALSE(strip_has_focus(true, {{ShopRowKind::ExchangeConfirm}}, rows, 0));
    EXPECT_FALSE(strip_has_focus(true, {{ShopRowKind::GiftCancel}}, rows, 0));
}

// The first argument is an optional index into the rows, not a kind. No index gives false, and so
// do the PassBuy row before the range and the ExchangeConfirm row after it.
TEST(ShopPassRows, KindsNineToTwelve) {
    const std::vector<ShopRow> rows{{ShopRowKind::Tabs}, {ShopRowKind::PassBuy}, {ShopRowKind::PassMission},
                                    {ShopRowKind::PassTier, 3}, {ShopRowKind::ExchangeConfirm}};
    EXPECT_FALSE(shop_row_kind_9_to_12(std::nullopt, rows));
    EXPECT_FALSE(shop_row_kind_9_to_12(1, rows));
    EXPECT_TRUE(shop_row_kind_9_to_12(2, rows));
    EXPECT_TRUE(shop_row_kind_9_to_12(3, rows));
    EXPECT_FALSE(shop_row_kind_9_to_12(4, rows));
}

TEST(DiamondHeap, PyramidCentredRowUnderRow) {
    const DiamondHeap one = diamond_heap(1, 9);
    EXPECT_EQ(one.width, 9);
    EXPECT_EQ(one.height, 9);
    ASSERT_EQ(one.diamonds.size(), 1u);

    // Two rows hold 1 + 2 diamonds. For a size of 6.6 the steps are whole pixels, 5 across and 3
    // down, so the heap measures 6.6 + 5 = 11.6 by 6.6 + 3 = 9.6. The upper diamond starts at 2,
    // half a step in whole pixels.
    const DiamondHeap two = diamond_heap(2, 6.6f);
    EXPECT_FLOAT_EQ(two.width, 11.6f);
    EXPECT_FLOAT_EQ(two.height, 9.6f);
    ASSERT_EQ(two.diamonds.size(), 3u);
    EXPECT_EQ(two.diamonds[0], (std::array<float, 2>{2, 0}));
    EXPECT_EQ(two.diamonds[1], (std::array<float, 2>{0, 3}));
    EXPECT_EQ(two.diamonds[2], (std::array<float, 2>{5, 3}));
    // Tiny diamonds still step by a pixel.
    EXPECT_EQ(diamond_heap(3, 0.5f).diamonds[5], (std::array<float, 2>{2, 2}));
}

// Times wrap at 6 seconds in both directions: 8.3 shows the frame of 2.3, and -0.1 that of 5.9.
// The offset does not simply grow within a loop: it is 14 at 2.95, back at 8 by 4.39, then jumps
// to 54 at 4.4.
TEST(ShowcaseStage, FramesOfTheSixSecondLoop) {
    const std::pair<double, std::uint32_t> cases[] = {
        {0.0, 0}, {1.3, 0}, {2.3, 6}, {2.4, 8}, {2.95, 14}, {4.39, 8}, {4.4, 54}, {5.999, 57}, {6.0, 0}, {8.3, 6}, {-0.1, 56},
    };
    for (const auto& [t, offset] : cases) EXPECT_EQ(stage_frame_offset(t), offset) << t;
}

}  // namespace
}  // namespace kestrova::client::shop_screen
