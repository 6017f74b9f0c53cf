#pragma once
// The head of the shop's Pass tab: while no pass is shown, why (loading,
// no pass this season, failed, a newer pass); with season 2's pass, the
// level and its XP bar, the paid track's state and today's match XP.

#include <string>

#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}
namespace kestrova::protocol {
struct PassView;
}

namespace kestrova::client::pass_menu {

// The XP bar's fill and the line under it: within the level, full and
// "Nível máximo" from level 50.
float level_fraction(const protocol::PassView& view);
std::string level_progress_text(Lang lang, const protocol::PassView& view);
// "Hoje: 1000/1000 XP de partidas"; gold once the cap is reached.
std::string day_xp_text(Lang lang, std::uint32_t day_xp);
bool day_cap_reached(std::uint32_t day_xp);

// Nothing unless `show`; `touch` takes the larger texts.
void spawn_pass_header(engine::ChildSpawner& parent, const assets::GameAssets& assets, Lang lang,
                       const online_menu::OnlineUi& ui, bool show, float width, bool touch);

}  // namespace kestrova::client::pass_menu
