/*
 * Works out a window of list entries around the selected one by index arithmetic alone.
 */
#include "client/shop_screen/gift_window.hpp"

#include <algorithm>

namespace kestrova::client::shop_screen {

GiftFriendWindow gift_friend_window(std::size_t count, std::size_t selected, bool small) {
    const std::size_t shown = small ? 3 : 5;
    const std::size_t above = small ? 1 : 2;
    GiftFriendWindow w;
    w.first = selected < above ? 0 : selected - above;
    // With 10 friends and 9 selected, 7 is cut to 10 - 5 = 5, which keeps the window full.
    w.first = count > shown ? std::min(w.first, count - shown) : 0;
    w.end = std::min(count, w.first + shown);
    w.previous = w.first > 0;
    w.more = w.end < count;
    w.previous_target = w.first > shown ? w.first - shown : 0;
    w.more_target = w.end;
    return w;
}

}  // namespace kestrova::client::shop_screen
