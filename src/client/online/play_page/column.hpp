#pragma once
// The friends column of the online play page. Signed in: the invitations and
// the friends' open lobbies the player can act on at once, then the other
// friends online (only counted once the column is full), the counts of who
// else is online or offline, and the button to the friends page. Signed
// out: what an account would show here, and the button to sign in.

#include <cstddef>
#include <string>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/texts.hpp"
#include "client/ui/boxes.hpp"
#include "engine/app/commands.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::menu {
struct PageBuild;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::play_page {

// Rows of a column that high hold besides its heading and its bottom row.
std::size_t column_capacity(float height, bool touch);

// What the signed-in column shows.
struct ColumnPlan {
    std::size_t capacity = 0;
    std::vector<std::size_t> listed;             // the entries shown as player rows, by position
    std::vector<const protocol::Friend*> plain;  // the other friends online, as plain rows
    std::string heading_count;                   // "5 Online"; empty before the list came
    std::string empty_text;                      // loading or nobody online; empty when rows show
    std::string counts;                          // the bottom row's text; empty before the list came
};
ColumnPlan plan_column(const std::vector<menu::MenuEntry>& entries, const online_menu::OnlineUi* online, Lang lang,
                       float height, bool touch);

// The All friends button's width for a label of that many characters.
float all_friends_width(std::size_t chars, float font_size);

void build_friends_column(engine::ChildSpawner& parent, const menu::PageBuild& b, const ui::BoxRect& rect);

}  // namespace kestrova::client::play_page
