#pragma once
// The season pass's words: one mission's description, and the label and
// value of each pass row of the shop's Pass tab. Pure functions of the
// language and the online menus' state.

#include <cstdint>
#include <string>

#include "client/shop/rows.hpp"
#include "client/texts.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::pass_menu {

// "Jogue 3 partidas de Battle Royale", "Win 1 match"; the singular at 1.
std::string pass_mission_text(Lang lang, const protocol::MissionGoal& mission, std::uint16_t goal);
// "+250 XP" for a daily mission, "+1500 XP" for a weekly one.
std::uint32_t mission_xp(protocol::MissionPeriod period);

// The row's label and value (kinds 8 to 12); empty for any other kind.
shop::ShopRowText pass_row_text(shop::ShopRowKind kind, std::uint8_t arg, Lang lang, const online_menu::OnlineUi& ui);

// "Nv 12" / "Lv 12".
std::string level_label(Lang lang, std::uint8_t level);

}  // namespace kestrova::client::pass_menu
