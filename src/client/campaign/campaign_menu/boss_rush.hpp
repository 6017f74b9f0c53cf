#pragma once
// The two questions the menus ask of the Boss Rush, answered by the
// campaign client: whether a slot's run may start one, and the start itself.

#include "client/campaign/rush.hpp"

namespace kestrova::client::campaign_menu {

using campaign::boss_rush_unlocked;
using campaign::start_boss_rush;

}  // namespace kestrova::client::campaign_menu
