// Where the options pages put their columns, cards and buttons.
#include <gtest/gtest.h>

#include "client/options_screen/pages.hpp"

namespace {

using namespace kestrova::client::options_screen;

// Checks the pure arithmetic that splits a width into columns, cards and buttons.
TEST(OptionsLayout, SettingsColumns) {
    // A gap of 4 comes off before halving: (600 - 4) / 2 = 298. A width of 5 leaves 0.5, which
    // becomes 0.
    EXPECT_EQ(settings_column_width(600), 298);
    EXPECT_EQ(settings_column_width(468), 232);
    EXPECT_EQ(settings_column_width(5), 0);
}

TEST(OptionsLayout, ControlsCardsAndButtons) {
    const float x = 34;
    EXPECT_EQ(controls_cards(x, 412),
              (std::vector<Span>{{x, 100}, {x + 104, 100}, {x + 208, 100}, {x + 312, 100}}));
    // Three buttons share 412 - 8 = 404, cut down to 134 each.
    EXPECT_EQ(controls_buttons(x, 412, 3), (std::vector<Span>{{x, 134}, {x + 138, 134}, {x + 276, 134}}));
    EXPECT_EQ(controls_buttons(x, 412, 2), (std::vector<Span>{{x, 204}, {x + 208, 204}}));
    // One button is two cards and a gap wide, centred.
    EXPECT_EQ(controls_buttons(x, 412, 1), (std::vector<Span>{{x + 104, 204}}));
    EXPECT_TRUE(controls_buttons(x, 412, 0).empty());
}

TEST(OptionsLayout, PlayerControlsColumns) {
    // 112 + 4 + 140 + 4 + 140 fills the 400 exactly.
    const PlayerColumns c = player_columns(20, 400);
    EXPECT_EQ(c.header, (Span{20, 112}));
    EXPECT_EQ(c.keys, (Span{136, 140}));
    EXPECT_EQ(c.pads, (Span{280, 140}));
}

}  // namespace
