#pragma once
// The friends page: the add box, the column of invitations and requests
// (windowed to the rows that fit, around the selection) and the friends
// column in presence order; one scrolled column below 400 px. Also where the
// arrows and the page switch keys take the selection, and how far the list
// scrolls to keep the selected row in view.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/menu/layout.hpp"
#include "client/menu/nav_rules.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::menu {
struct PageBuild;
struct PageKeyInput;
}

namespace kestrova::client::friends_menu {

// The invitations' and requests' column: a fixed rectangle windows its rows
// around the selection, none shows them all.
void build_requests_column(engine::ChildSpawner& parent, const menu::PageBuild& b, float width, float row_height,
                           std::optional<menu::Rect> placement);
void build_friends_column(engine::ChildSpawner& parent, const menu::PageBuild& b, const menu::ListDetailLayout& l,
                          std::optional<menu::Rect> placement);
void build_friends_panel(engine::ChildSpawner& root, const menu::PageBuild& b);

// The shown window of `total` rows with room for `fit` around row `j`:
// first shown index and the header's count text ("8-12 / 12", "3", "").
struct RowWindow {
    std::size_t start = 0, count = 0;
    std::string label;
    friend bool operator==(const RowWindow&, const RowWindow&) = default;
};
RowWindow row_window(std::size_t total, std::size_t fit, std::size_t j);
// Rows a column of that height holds: at least one.
std::size_t rows_that_fit(float height, float row_height);

// The friends built in the two-column layout: rows [first, last) around the
// view at `offset`, a margin of rows either side.
inline constexpr std::size_t kFriendsWindowMargin = 6;
struct FriendsWindow {
    std::size_t first = 0, last = 0;
    friend bool operator==(const FriendsWindow&, const FriendsWindow&) = default;
};
FriendsWindow friends_window(std::size_t rows, const menu::ListDetailLayout& l, float offset);

float friend_rows_before(const std::vector<menu::MenuEntry>& entries, std::size_t n);
float friends_row_offset(const menu::ListDetailLayout& l, const std::vector<menu::MenuEntry>& entries,
                         std::size_t selected, float offset);

menu::NavOutcome friends_page_rule(const menu::NavContext& c, menu::NavMove move);
// The page switch keys: the first entry of the next or previous group
// present, wrapping.
std::size_t friends_group_step(const std::vector<menu::MenuEntry>& entries, std::size_t selected, int step);

// The page's rows, for the page table.
void friends_rows(std::vector<menu::MenuEntry>& out, const menu::RowsInput& in);

void friends_page_key(std::string& out, const menu::PageKeyInput& in);

}  // namespace kestrova::client::friends_menu
