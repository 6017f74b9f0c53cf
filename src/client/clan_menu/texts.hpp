#pragma once
// The clan page's words in the three languages: the emblem's icons and
// colours, the weekly tiers, and every row's label and value.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/clan_menu/clan_menu.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/row_text.hpp"

namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::clan_menu {

inline constexpr std::uint32_t kClanMemberLimit = 30;

struct ClanTier {
    menu::Tri name;
    std::uint32_t goal = 0;   // the clan's ranked wins in the week
    std::uint32_t coins = 0;  // what each member receives
    std::string_view item;    // a catalogue item besides, or none
};
inline constexpr std::array<ClanTier, 3> kClanTiers{{
    {{"Bronze", "Bronze", "Bronce"}, 30, 200, {}},
    {{"Prata", "Silver", "Plata"}, 90, 300, {}},
    {{"Ouro", "Gold", "Oro"}, 180, 400, "moldura_cla"},
}};
// The weekly goal the bar fills towards: the Gold tier's.
inline constexpr std::uint32_t kClanWeeklyTarget = 180;

// Indices above 7 name index 7.
std::string_view emblem_icon_name(std::uint8_t icon, Lang lang);
std::string_view emblem_color_name(std::uint8_t color, Lang lang);

// "aberto" / "open" / "abierto", lower-case as in the rows.
std::string_view open_state_word(bool open, Lang lang);

// The label and value of a row; an index outside its list gives an empty
// label and no value.
menu::MenuRowText clan_row_text(ClanEntry entry, Lang lang, const menu::TextEdit* edit,
                                const online_menu::OnlineUi& online);

}  // namespace kestrova::client::clan_menu
