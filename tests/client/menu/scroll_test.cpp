#include "client/menu/scroll.hpp"

#include <gtest/gtest.h>

#include "client/menu/menu_test_support.hpp"

namespace kestrova::client::menu {
namespace {

TEST(KeepInView, CommonRule) {
    struct Case {
        float offset, top, bottom, view, want;
    };
    for (const Case c : {
             Case{0, 10, 20, 100, 0},    // visible
             Case{50, 10, 20, 100, 6},   // above: its top 4 px below the view's top
             Case{0, 90, 110, 100, 14},  // below: its bottom 4 px above the view's bottom
             Case{0, 50, 200, 100, 46},  // taller than the view: its top shows
             Case{10, 2, 8, 100, 0},     // never negative
         })
        EXPECT_EQ(keep_in_view(c.offset, c.top, c.bottom, c.view, 4), c.want)
            << c.offset << " " << c.top << " " << c.bottom;
}

std::vector<MenuEntry> options_entries() {
    // game: 4 rows, audio: 3, video: 5, online: 2
    std::vector<MenuEntry> e;
    const int counts[] = {4, 3, 5, 2};
    for (std::uint8_t s = 0; s < 4; ++s) {
        e.push_back(indexed(EntryKind::Section, s));
        for (int i = 0; i < counts[s]; ++i) e.push_back(entry(EntryKind::Language));
    }
    return e;
}

TEST(KeepInView, OptionsRule) {
    const auto entries = options_entries();
    const auto sections = option_sections(entries);
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections[1].id, 1);
    EXPECT_EQ(sections[1].rows, (std::vector<std::size_t>{6, 7, 8}));

    const GridLayout g = grid_layout(480, 270, false);  // p = 22, view 216
    // First row of audio (column A, y = 4 × 22 + 21 + 3 = 112): its top is the header.
    EXPECT_EQ(scroll_to_option_row(g, sections, 6, 150), 108);
    // Last row of audio, bottom 112 + 21 + 3 × 22 + 4 = 203: fits in 216.
    EXPECT_EQ(scroll_to_option_row(g, sections, 8, 0), 0);
    // Second column: the online section sits under video and its 53 px extra.
    // y = 5 × 22 + 21 + 53 + 3 = 187; row k = 1 bottom 187 + 21 + 44 + 4 = 256.
    EXPECT_EQ(scroll_to_option_row(g, sections, 17, 0), 256 - 212);
    // An index in no section leaves even a negative offset alone.
    EXPECT_EQ(scroll_to_option_row(g, sections, 99, -5), -5);

    // Narrow: one column, all sections in order.
    const GridLayout n = grid_layout(399, 270, false);
    const float p = n.row_height + 3;
    const float y_online = 4 * p + 21 + 4 + 3 * p + 21 + 4 + 5 * p + 21 + 53 + 4;
    const float view = n.bottom - n.top;
    EXPECT_EQ(scroll_to_option_row(n, sections, 16, 0), y_online + 21 + p + 4 - (view - 4));
    EXPECT_EQ(scroll_to_option_row(n, sections, 1, 0), 0);
}

TEST(KeepInView, SoundTestRule) {
    GridLayout g = grid_layout(480, 270, false);
    ASSERT_EQ(g.columns, 4u);
    // Sound 27 opens section two at 7 × 17 + 30 = 149; its tile shows the title from 138.
    EXPECT_EQ(scroll_to_sound_tile(g, 27, 300), 134);
    // The view is 238 - 31 - 20 - 4 = 183: the last first-section tile (row 6, bottom 15 + 102 + 14 = 131)
    // fits.
    EXPECT_EQ(scroll_to_sound_tile(g, 26, 0), 0);
    // A tile below the view brings its bottom 4 px above the view's bottom.
    const float y = 149 + 10 * 17;  // k = 40, row 10
    EXPECT_EQ(scroll_to_sound_tile(g, 67, 0), y + 14 - (183 - 4));
    // A tile taller than the view: its top 4 px below the view's top.
    GridLayout tiny = grid_layout(100, 60, false);
    const float s = 27 * 17 + 30;  // one column
    EXPECT_EQ(scroll_to_sound_tile(tiny, 40, 0), s + 13 * 17 - 4);
    // Past the list: top = bottom = 0.
    EXPECT_EQ(scroll_to_sound_tile(g, 500, 50), 0);
}

TEST(KeepInView, DispatchClearsTheRequest) {
    const std::vector<MenuEntry> entries(12, entry(EntryKind::KeyBinding));
    KeepInViewInput in{MenuPage::Controls, &entries, 11, 480, 270, false, 12, 2, 222, false};
    float offset = 40;
    bool follow = true;
    serve_keep_in_view(in, offset, follow);
    EXPECT_FALSE(follow);
    EXPECT_EQ(offset, 40);

    // Nothing moves without a request.
    in.page = MenuPage::SoundTest;
    in.selected = 27;
    serve_keep_in_view(in, offset, follow);
    EXPECT_EQ(offset, 40);
    follow = true;
    offset = 300;
    serve_keep_in_view(in, offset, follow);
    EXPECT_EQ(offset, 134);

    // Home scrolls only in touch mode.
    in.page = MenuPage::Home;
    in.selected = 11;
    follow = true;
    offset = 0;
    serve_keep_in_view(in, offset, follow);
    EXPECT_EQ(offset, 0);
    in.touch = true;
    in.row_height = 25;
    in.body_height = 100;
    follow = true;
    serve_keep_in_view(in, offset, follow);
    EXPECT_GT(offset, 0);
}

}  // namespace
}  // namespace kestrova::client::menu
