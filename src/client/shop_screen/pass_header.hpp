#pragma once
// The head of the shop's Pass tab: while no pass is shown, why (loading,
// no pass this season, failed, a newer pass); with season 2's pass, the
// level and its XP bar, the paid track's state and today's match XP.

#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::shop_screen {

// Nothing unless `show`; `touch` takes the larger texts.
void spawn_pass_header(engine::ChildSpawner& parent, const assets::GameAssets& assets, Lang lang,
                       const online_menu::OnlineUi& ui, bool show, float width, bool touch);

}  // namespace kestrova::client::shop_screen
