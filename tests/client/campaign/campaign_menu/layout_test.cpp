// The campaign pages' sizes by canvas width, the time played and the sample
// milestones, as pure rules.
#include <gtest/gtest.h>

#include "client/campaign/campaign_menu/actions.hpp"
#include "client/campaign/campaign_menu/layout.hpp"

namespace {

namespace cm = kestrova::client::campaign_menu;

// The side column needs both a used slot and enough width: 1000 wide with none used has no column,
// and 359 with one used stacks instead. The card is capped at 300, so the 359 case does not fill
// its window.
TEST(CampaignMenuLayout, SavedGamesByWidth) {
    struct Case {
        float width;
        bool any_used;
        cm::SlotsLayout want;
    };
    for (const Case& c : {
             // The pairs 359 and 360, and 445 and 446, sit on either side of a switch. At 360 the
             // new side column takes room from the card, which drops to 281, and the left spacer
             // appears only from 446.
             Case{1000, false, {.narrow = false, .card = 300, .side_column = false, .left_spacer = false}},
             Case{200, false, {.narrow = true, .card = 184, .side_column = false, .left_spacer = false}},
             Case{445, true, {.narrow = false, .card = 300, .side_column = true, .left_spacer = false}},
             Case{446, true, {.narrow = false, .card = 300, .side_column = true, .left_spacer = true}},
             Case{420, true, {.narrow = false, .card = 300, .side_column = true, .left_spacer = false}},
             Case{359, true, {.narrow = true, .card = 300, .side_column = false, .left_spacer = false}},
             Case{360, true, {.narrow = false, .card = 281, .side_column = true, .left_spacer = false}},
         })
        EXPECT_EQ(cm::slots_layout(c.width, c.any_used), c.want) << c.width << (c.any_used ? " used" : " empty");
}

// Stacked, cards and rows share one width, the window less 16, so 319 gives 303. From 320 on the
// sizes no longer come from that subtraction.
TEST(CampaignMenuLayout, NewGameStacksBelow320) {
    const cm::NewGameLayout narrow = cm::new_game_layout(319);
    EXPECT_TRUE(narrow.narrow);
    EXPECT_EQ(narrow.card_w, 303);
    EXPECT_EQ(narrow.card_h, 44);
    EXPECT_EQ(narrow.row_w, 303);
    EXPECT_EQ(narrow.row_h, 38);
    const cm::NewGameLayout wide = cm::new_game_layout(320);
    EXPECT_FALSE(wide.narrow);
    EXPECT_EQ(wide.card_w, 98);
    EXPECT_EQ(wide.card_h, 56);
    EXPECT_EQ(wide.row_w, 306);
    EXPECT_EQ(wide.row_h, 24);
}

// The margin is 12 in total, so 312 is the first width that reaches the cap.
TEST(CampaignMenuLayout, CreditCardsTakeTheWindowLessAMarginUpTo300) {
    EXPECT_EQ(cm::credit_card_width(200), 188);
    EXPECT_EQ(cm::credit_card_width(311), 299);
    EXPECT_EQ(cm::credit_card_width(312), 300);
    EXPECT_EQ(cm::credit_card_width(480), 300);
}

// The argument counts ticks at 60 a second, 216000 to the hour. Unfinished minutes are dropped, so
// one tick short of an hour reads 0:59; 2232000 is 10 hours and 72000 ticks, or 20 minutes.
TEST(CampaignMenuLayout, TimePlayedInHoursAndMinutes) {
    EXPECT_EQ(cm::time_played(0), "0:00");
    EXPECT_EQ(cm::time_played(215999), "0:59");
    EXPECT_EQ(cm::time_played(216000), "1:00");
    EXPECT_EQ(cm::time_played(2232000), "10:20");
}

// The result is the highest step reached, where the steps are tens plus the requirement in the
// second argument. With 12 of 30 it is 10, and below the first step it is 0.
TEST(CampaignMenuLayout, SampleMilestones) {
    EXPECT_EQ(cm::sample_milestone(12, 30), 10);
    EXPECT_EQ(cm::sample_milestone(30, 30), 30);
    EXPECT_EQ(cm::sample_milestone(31, 30), 30);
    EXPECT_EQ(cm::sample_milestone(25, 30), 20);
    EXPECT_EQ(cm::sample_milestone(9, 30), 0);
    EXPECT_EQ(cm::sample_milestone(25, 0), 20) << "no requirement: only the fixed steps";
    EXPECT_EQ(cm::sample_milestone(6, 5), 5) << "a requirement below 10 is met first";
}

}  // namespace
