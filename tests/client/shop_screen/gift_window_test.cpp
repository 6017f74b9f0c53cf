/*
 * Checks which slice of the gift dialog's friends is shown around the selected one, and where its
 * pagers lead.
 */
#include "client/shop_screen/gift_window.hpp"

#include <gtest/gtest.h>

namespace kestrova::client::shop_screen {
namespace {

TEST(GiftFriendWindow, KeepsTheSelectedFriendInViewWithItsPagers) {
    struct Case {
        const char* what;
        std::size_t count, selected;
        bool small;
        GiftFriendWindow window;
    };
    // The window holds five friends, or three when small, centred on the selection and kept inside
    // the list: index 7 of 12 gives 5 to 10. The pagers lead to 0 and 10.
    const Case cases[] = {
        {"12 friends, the 8th selected", 12, 7, false, {5, 10, true, true, 0, 10}},
        {"the 2nd selected", 12, 1, false, {0, 5, false, true, 0, 5}},
        {"the last selected", 12, 11, false, {7, 12, true, false, 2, 12}},
        {"3 friends", 3, 2, false, {0, 3, false, false, 0, 3}},
        {"none", 0, 0, false, {0, 0, false, false, 0, 0}},
        {"small screen", 12, 7, true, {6, 9, true, true, 3, 9}},
        {"small, the 2nd selected", 5, 1, true, {0, 3, false, true, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gift_friend_window(c.count, c.selected, c.small), c.window);
    }
}

}  // namespace
}  // namespace kestrova::client::shop_screen
