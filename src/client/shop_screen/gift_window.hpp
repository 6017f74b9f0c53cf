#pragma once
// Which friends the gift dialog shows: a window of five (three on a small
// screen) kept around the selected friend, and where its pagers lead.

#include <cstddef>

namespace kestrova::client::shop_screen {

struct GiftFriendWindow {
    std::size_t first = 0;  // the first friend entry shown
    std::size_t end = 0;    // one past the last
    bool previous = false;  // "Previous friends" is drawn
    bool more = false;      // "More friends" is drawn
    std::size_t previous_target = 0;  // the entry the upper pager selects
    std::size_t more_target = 0;      // the entry the lower pager selects
    friend bool operator==(const GiftFriendWindow&, const GiftFriendWindow&) = default;
};

// `count` friend entries, `selected` the friend under the cursor (0 when the
// cursor is elsewhere), `small` a screen below 260 high.
GiftFriendWindow gift_friend_window(std::size_t count, std::size_t selected, bool small);

}  // namespace kestrova::client::shop_screen
