#pragma once
// The menu's pages, by value: what the online records, the text fields and
// the screens that send the player back to a page name, without the menu's
// own records.

#include <cstdint>

namespace kestrova::client::menu {

enum class MenuPage : std::uint8_t {
    Home,
    NewMatch,
    Rules,
    Players,
    Room,
    SignIn,
    Ranked,
    RankedSearch,
    Leaderboard,
    Profile,
    Account,
    Friends,
    Shop,
    Clan,
    TrophyRoad,
    Options,
    Controls,
    PlayerControls,
    SoundTest,
};
inline constexpr int kMenuPageCount = 19;

}  // namespace kestrova::client::menu
