// The friends page's geometry and arrows: the requests' window, how names
// are cut, the button widths, keeping the selected row in view, and where
// the arrows and the page switch keys take the selection.
#include <gtest/gtest.h>

#include <cmath>

#include "client/friends_menu/model.hpp"
#include "client/friends_menu/page.hpp"
#include "client/friends_menu/rows.hpp"
#include "client/menu/layout.hpp"

namespace kestrova::client::friends_menu {
namespace page_test {
namespace {

using menu::MenuEntry;
using menu::NavMove;
using menu::NavOutcome;
using R = RowKind;

// Builds a row through to_menu_entry, so the lists here hold entries in the same form as the
// page's own. The value is a person's id, or the group's number on a header.
MenuEntry row(R kind, std::uint64_t value) { return to_menu_entry({kind, value}); }

// The expected starts agree with j - fit / 2 held between 0 and total - fit: for j = 9, 9 - 2 = 7,
// which is also 12 - 5, so the window ends on the last row. The label counts from 1, gives the
// bare total when all rows fit and is empty for an empty list.
TEST(RequestsWindow, RangeAroundTheSelection) {
    struct Case {
        std::size_t total, fit, j;
        RowWindow want;
    };
    const Case cases[] = {
        {12, 5, 9, {7, 5, "8-12 / 12"}},
        {12, 5, 0, {0, 5, "1-5 / 12"}},
        {12, 5, 5, {3, 5, "4-8 / 12"}},
        {3, 5, 2, {0, 3, "3"}},
        {0, 5, 0, {0, 0, ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(row_window(c.total, c.fit, c.j), c.want) << c.total << " " << c.j;
    EXPECT_EQ(rows_that_fit(20, 22), 1u) << "never below one row";
    // 19 + 5 * 24 is 139 px: 19 px beside the rows, then five steps of 24 px, 2 px more than the
    // row height passed in.
    EXPECT_EQ(rows_that_fit(19 + 5 * 24, 22), 5u);
}

TEST(PlayerRow, NamesAndButtons) {
    // A 200 px row with two buttons leaves its text column 200 - 30 - the
    // buttons; the name is cut between 4 and 16 characters however wide.
    const float two = 2 * (action_button_width(7, 6.5f, false) + 3);
    EXPECT_EQ(name_chars(200 - 30 - two, 7), 16u);
    // Between the bounds the width decides: 40 / (7 * 0.55) is about 10.4, cut down to 10.
    EXPECT_EQ(name_chars(40, 7), 10u);
    EXPECT_EQ(name_chars(5, 7), 4u);
    EXPECT_EQ(name_chars(2000, 7), 16u);
    // Three letters need about 21 px, less than the smallest width, so the minimum is returned:
    // 34, or 44 when the last argument is true. Ten letters at size 7 come to 48.5 and pass it.
    EXPECT_EQ(action_button_width(3, 6.5f, false), 34);
    EXPECT_EQ(action_button_width(3, 7, true), 44);
    EXPECT_FLOAT_EQ(action_button_width(10, 7, false), 10 * 7 * 0.55f + 10);
}

// The word for full is added when the players reach the lobby's size, 4 of 4 but not 2 of 4. The
// mode's name follows the language too.
TEST(PlayerRow, LobbyTexts) {
    EXPECT_EQ(lobby_presence_text(Lang::Pt, protocol::presence::Lobby{"ABCD", core::Mode::GoldRush, 4, 4}),
              "Garimpo · 4/4 (cheia)");
    EXPECT_EQ(lobby_presence_text(Lang::En, protocol::presence::Lobby{"ABCD", core::Mode::Classic, 2, 4}),
              "Classic · 2/4");
    EXPECT_EQ(lobby_presence_text(Lang::Es, protocol::presence::Online{}), "En línea");
}

// Add, two requests, three friends, one sent request.
std::vector<MenuEntry> page_rows() {
    // The tests below address these rows by index. Headers sit at 1, 4 and 8 and take up an index
    // although the arrows skip them, so inserting a row here shifts the numbers expected in the
    // scroll and navigation tests.
    return {add_friend_entry(),  row(R::Header, 1), row(R::Incoming, 7), row(R::Incoming, 8),
            row(R::Header, 2),   row(R::Friend, 1), row(R::Friend, 2),   row(R::Friend, 3),
            row(R::Header, 3),   row(R::Outgoing, 9)};
}

TEST(FriendsScroll, KeepsTheSelectedRowInView) {
    const auto entries = page_rows();
    const menu::ListDetailLayout narrow = menu::list_detail_layout(399, 800, false);
    const menu::ListDetailLayout wide = menu::list_detail_layout(1000, 600, false);
    // The offsets below hold for one column or for two, so a layout of the wrong kind ends the
    // test here.
    ASSERT_TRUE(narrow.narrow);
    ASSERT_FALSE(wide.narrow);
    const float p = 24;
    EXPECT_EQ(friends_row_offset(narrow, entries, 0, 300), 0) << "the add box scrolls to the top";
    // With two columns the add box is outside the friends' scrolled column, so selecting it leaves
    // the offset alone.
    EXPECT_EQ(friends_row_offset(wide, entries, 0, 300), 300);
    EXPECT_EQ(friends_row_offset(wide, entries, 2, 300), 300) << "the requests' column is windowed";
    // An index past the end of the list also returns the offset it was given.
    EXPECT_EQ(friends_row_offset(narrow, entries, 99, 7), 7);
    // One column: three requests-column rows (two requests, one sent) above
    // the first friend: its top is 3p + 39; in view from offset 0.
    EXPECT_EQ(friends_row_offset(narrow, entries, 5, 0), 0);
    // Coming from too far down, the view stops 4 px above the row's top: 72 + 39 - 4 = 107.
    EXPECT_EQ(friends_row_offset(narrow, entries, 5, 500), 3 * p + 39 - 4);
    EXPECT_EQ(friend_rows_before(entries, 7), 2);
    // In two columns the requests no longer push the friends down, so two friends before this one
    // give 48 - 4 = 44, without the 39 px of the single column.
    EXPECT_EQ(friends_row_offset(wide, entries, 7, 200), 2 * p - 4);
    // A view too short for a row aligns the row 4 px under its top.
    const menu::ListDetailLayout tiny = menu::list_detail_layout(399, 120, false);
    EXPECT_EQ(friends_row_offset(tiny, entries, 6, 0), 3 * p + 39 + p - 4);
}

// Without a sent request one row fewer lies above the first friend than in page_rows: 48 + 39 - 4
// = 83 instead of 107.
TEST(FriendsScroll, FirstFriendUnderTwoRequests) {
    const std::vector<MenuEntry> entries = {add_friend_entry(), row(R::Header, 1), row(R::Incoming, 7),
                                            row(R::Incoming, 8), row(R::Header, 2), row(R::Friend, 1)};
    const menu::ListDetailLayout narrow = menu::list_detail_layout(399, 800, false);
    EXPECT_EQ(friends_row_offset(narrow, entries, 5, 1000), 2 * 24 + 39 - 4) << "its top at 2p + 39";
}

TEST(FriendsScroll, OnlyTheRowsNearTheViewAreBuilt) {
    const menu::ListDetailLayout wide = menu::list_detail_layout(1440, 810, false);
    const float p = 24;
    // Rounded up, so a row cut by the view's lower edge still counts.
    const auto view_rows = static_cast<std::size_t>(std::ceil((wide.detail_inner.max_y - wide.detail_inner.min_y) / p));
    // The extra row covers a scroll position that cuts rows at both ends. The margin is added
    // after the last row in view, and before the first one where there is room.
    EXPECT_EQ(friends_window(200, wide, 0), (FriendsWindow{0, view_rows + 1 + kFriendsWindowMargin}));
    EXPECT_EQ(friends_window(200, wide, 100 * p), (FriendsWindow{100 - kFriendsWindowMargin,
                                                                 100 + view_rows + 1 + kFriendsWindowMargin}));
    // An offset far past the list holds both ends at 200, an empty range instead of one out of
    // bounds.
    EXPECT_EQ(friends_window(200, wide, 1e6f), (FriendsWindow{200, 200}));
    EXPECT_EQ(friends_window(3, wide, 0), (FriendsWindow{0, 3}));
}

// Here buttons is how many buttons the selected row has and button is the index of the lit one,
// counted from 0.
NavOutcome nav(const std::vector<MenuEntry>& entries, std::size_t selected, NavMove move, std::uint8_t buttons = 0,
               std::uint8_t button = 0) {
    menu::NavContext c;
    c.page = menu::MenuPage::Friends;
    c.entries = &entries;
    c.selected = selected;
    c.buttons = buttons;
    c.button = button;
    return friends_page_rule(c, move);
}

// The second field is the row to select and the third the button step; the one that a kind does
// not use stays 0.
NavOutcome to(std::size_t i) { return {NavOutcome::Kind::Select, i, 0}; }
NavOutcome sub(int step) { return {NavOutcome::Kind::SubButtonStep, 0, step}; }

TEST(FriendsNav, ColumnsAndButtons) {
    const auto e = page_rows();  // groups: 0 {0}, 1 {2, 3, 9}, 2 {5, 6, 7}
    // An empty want is the default outcome, expected where the selection has nowhere to go.
    struct Case {
        const char* name;
        std::size_t from;
        NavMove move;
        std::uint8_t buttons, button;
        NavOutcome want;
    };
    // Rows 2, 3 and 9 form one group, so down from 3 passes the friends and lands on the sent
    // request. Left and right walk the row's buttons first and change column from the outermost
    // one: with three buttons, button 1 steps on to 2, and 2 is the last.
    const Case cases[] = {
        {"add: down to the requests", 0, NavMove::Down, 0, 0, to(2)},
        {"add: right to the friends", 0, NavMove::Right, 0, 0, to(5)},
        {"add: up", 0, NavMove::Up, 0, 0, {}},
        {"add: left", 0, NavMove::Left, 0, 0, {}},
        {"requests: up from the first", 2, NavMove::Up, 2, 0, to(0)},
        {"requests: down skips the header", 3, NavMove::Down, 2, 0, to(9)},
        {"requests: down at the end", 9, NavMove::Down, 1, 0, {}},
        {"friends: up from the first", 5, NavMove::Up, 2, 0, {}},
        {"friends: down", 5, NavMove::Down, 2, 0, to(6)},
        {"right to the next button", 6, NavMove::Right, 3, 1, sub(+1)},
        {"right from the last button of a friend", 6, NavMove::Right, 3, 2, {}},
        {"right from the last button of a request", 2, NavMove::Right, 2, 1, to(5)},
        {"left to the button before", 6, NavMove::Left, 2, 1, sub(-1)},
        {"left from a friend's first button", 6, NavMove::Left, 2, 0, to(2)},
        {"left from a request's first button", 2, NavMove::Left, 2, 0, {}},
        {"confirm", 6, NavMove::Confirm, 2, 0, {NavOutcome::Kind::Confirm, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(nav(e, c.from, c.move, c.buttons, c.button), c.want) << c.name;

    // With no requests, left from a friend goes to the add box.
    const std::vector<MenuEntry> lone = {add_friend_entry(), row(R::Header, 2), row(R::Friend, 1)};
    EXPECT_EQ(nav(lone, 2, NavMove::Left, 1, 0), to(0));
    // Down from the add box passes an absent requests group and reaches the first friend.
    EXPECT_EQ(nav(lone, 0, NavMove::Down), to(2));
}

TEST(FriendsNav, PageSwitchKeysCycleTheGroupsPresent) {
    const auto e = page_rows();
    // A step lands on the first row of the neighbouring group, not on the matching position: row
    // 3, the second request, leads to 5, the first friend.
    EXPECT_EQ(friends_group_step(e, 0, +1), 2u);
    EXPECT_EQ(friends_group_step(e, 3, +1), 5u);
    EXPECT_EQ(friends_group_step(e, 6, +1), 0u) << "wraps";
    EXPECT_EQ(friends_group_step(e, 0, -1), 5u);
    // A status row belongs to no group, so the add box is the one stop and the step returns to it.
    const std::vector<MenuEntry> lone = {add_friend_entry(), row(R::Status, 0)};
    EXPECT_EQ(friends_group_step(lone, 0, +1), 0u);
}

}  // namespace
}  // namespace page_test
}  // namespace kestrova::client::friends_menu
