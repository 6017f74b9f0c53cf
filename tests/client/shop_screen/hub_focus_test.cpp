/*
 * Checks three free functions that pick where the focus goes. The header test gives
 * hub_header_focus_step a fixed entry list, a start index, a direction and a one-column flag, and
 * compares the whole step it returns. The other two tests pass small hand-made lists and expect an
 * index back, or nothing when no entry matches.
 */
#include "client/shop_screen/hub_focus.hpp"

#include <gtest/gtest.h>

namespace kestrova::client::shop_screen {
namespace {

using menu::EntryKind;
using menu_hub::FocusStep;
using D = HubDirection;

FocusStep to(std::size_t i) { return {FocusStep::Kind::Move, i, 0}; }
// The change step carries -1 and leaves the index at 0, so a Left that moved the focus to entry 0
// would still compare unequal.
const FocusStep kBack{FocusStep::Kind::Change, 0, -1};

// 0 crates, 1 shop, 2 options, 3 clan, 4 a row in neither list.
const std::vector<menu::MenuEntry> kHeader{menu::entry(EntryKind::Crates), menu::entry(EntryKind::Shop),
                                           menu::entry(EntryKind::Options), menu::entry(EntryKind::Clan),
                                           menu::entry(EntryKind::Play)};

TEST(HubHeaderFocus, TwoColumnsAndOne) {
    struct Case {
        std::size_t from;
        D direction;
        bool single;
        FocusStep want;
    };
    const Case cases[] = {
        {2, D::Right, false, to(3)},  // options → the clan link
        {3, D::Left, false, kBack},   // the clan link changes, does not move
        {3, D::Down, false, to(3)},   // the last side link stays
        {0, D::Up, false, to(0)},
        {1, D::Down, false, to(2)},
        {4, D::Down, false, to(0)},   // neither list: the crates button
        {2, D::Down, true, to(3)},    // one column: options, then the clan link
        {3, D::Left, true, kBack},
        {1, D::Right, true, to(1)},
        {4, D::Up, true, FocusStep{}},
        {1, D::Confirm, false, FocusStep{}},
        {9, D::Up, false, FocusStep{}},
    };
    // Index 9 lies past the five entries and gets the default step, as Confirm does.
    for (const Case& c : cases)
        EXPECT_EQ(hub_header_focus_step(kHeader, c.from, c.direction, c.single), c.want)
            << c.from << " " << static_cast<int>(c.direction) << " " << c.single;
}

TEST(RowKeyEntry, RowThreeIsEnteredOnItsLastEntry) {
    const std::vector<std::pair<std::uint8_t, std::size_t>> threes{{3, 7}, {3, 9}};
    const std::vector<std::pair<std::uint8_t, std::size_t>> ones{{1, 4}, {1, 5}};
    // Key 3 takes the last of its pairs, key 1 the first of its own; a key with no pair gives no
    // entry.
    EXPECT_EQ(row_key_entry(threes, 3), 9u);
    EXPECT_EQ(row_key_entry(ones, 1), 4u);
    EXPECT_FALSE(row_key_entry(ones, 2));
}

TEST(FindShopGroup, PassListAndGroupsOfTheShopRule) {
    using K = shop::ShopRowKind;
    const std::vector<shop::ShopRow> rows{{K::Tabs}, {K::PassBuy}, {K::PassTrackHeader}, {K::PassTier, 2}, {K::RewardedAd}};
    // Group 7 gives row 2, the track header, not the tier below it.
    EXPECT_EQ(find_shop_group(rows, 7), 2u);
    EXPECT_EQ(find_shop_group(rows, 0), 0u);
    EXPECT_EQ(find_shop_group(rows, 6), 1u);
    EXPECT_EQ(find_shop_group(rows, 5), 4u);
    EXPECT_FALSE(find_shop_group(rows, 2));
}

}  // namespace
}  // namespace kestrova::client::shop_screen
