#pragma once
// The clan page (menu page 13): without a clan the player names one and
// picks its emblem, or searches and joins; in a clan the rows stand for the
// header, the weekly goal and its tiers, the owner's opening and closing, the
// join requests, the members and leaving; a first load that failed says so
// and asks again on Enter. Its rows are `ClanRow` entries
// carrying a `ClanRow` code and the index in the list they stand for; this
// module lists and words them, runs them and fills the menu's hooks.

#include <cstdint>
#include <optional>
#include <vector>

#include "client/menu/entries.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::clan_menu {

// Numbered as the entry's tag.
enum class ClanRow : std::uint8_t {
    Loading,
    WaitNotice,
    NameField,
    Emblem,
    Color,
    Create,
    SearchField,
    SearchResult,  // index: in the last search's results
    MyRequest,     // index: in the player's own join requests
    Header,
    WeeklyGoal,
    Tier,  // index: 0 Bronze, 1 Silver, 2 Gold
    Joining,
    JoinRequest,  // index: in the clan's join requests
    Member,       // index: in the clan's members
    Leave,
    LoadFailed,  // the ask for the player's own clan failed: Enter asks again
};
inline constexpr int kClanRowCount = 17;

struct ClanEntry {
    ClanRow row = ClanRow::Loading;
    std::uint32_t index = 0;
    friend bool operator==(const ClanEntry&, const ClanEntry&) = default;
};

menu::MenuEntry to_menu_entry(ClanEntry e);
// The record of a `ClanRow` entry; none for any other entry.
std::optional<ClanEntry> clan_entry_of(const menu::MenuEntry& e);

// The page's rows for the clan state, the crate entry last while crates wait.
void clan_page_entries(std::vector<menu::MenuEntry>& out, const menu::RowsInput& in);
// Where the members list's rows (the join requests, then the members) stand
// in the page's list.
std::vector<std::size_t> clan_list_positions(const std::vector<menu::MenuEntry>& entries);

// Left and Right are `step` (negative for Left), Enter is `enter`; true when
// the press did something, also when its request was dropped because another
// clan action is on its way.
bool run_clan_entry(engine::World& world, ClanEntry entry, int step, bool enter);

void plugin(engine::App& app);

}  // namespace kestrova::client::clan_menu
