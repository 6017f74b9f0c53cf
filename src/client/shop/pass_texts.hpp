#pragma once
// The season pass's words: one mission's description, the label and value
// of each pass row of the shop's Pass tab, and the lines of the tab's head.
// Pure functions of the language and the online menus' state.

#include <cstdint>
#include <string>

#include "client/shop/rows.hpp"
#include "client/texts.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::shop {

// "Jogue 3 partidas de Battle Royale", "Win 1 match"; the singular at 1.
std::string pass_mission_text(Lang lang, const protocol::MissionGoal& mission, std::uint16_t goal);
// "+250 XP" for a daily mission, "+1500 XP" for a weekly one.
std::uint32_t mission_xp(protocol::MissionPeriod period);

// The row's label and value (kinds 8 to 12); empty for any other kind.
ShopRowText pass_row_text(ShopRowKind kind, std::uint8_t arg, Lang lang, const online_menu::OnlineUi& ui);

// "Nv 12" / "Lv 12".
std::string level_label(Lang lang, std::uint8_t level);

// The XP bar's fill and the line under it: within the level, full and
// "Nível máximo" from level 50.
float level_fraction(const protocol::PassView& view);
std::string level_progress_text(Lang lang, const protocol::PassView& view);
// "Hoje: 1000/1000 XP de partidas"; gold once the cap is reached.
std::string day_xp_text(Lang lang, std::uint32_t day_xp);
bool day_cap_reached(std::uint32_t day_xp);

}  // namespace kestrova::client::shop
