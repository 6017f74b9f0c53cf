#pragma once
// How the arrows move on the room page: the invitation buttons side by side
// at the top, the member panel's rows and the match card's settings one
// above the other, and the leave, search and start or ready buttons side by
// side at the bottom.

#include "client/menu/nav_rules.hpp"

namespace kestrova::client::lobby {

menu::NavOutcome room_page_rule(const menu::NavContext& context, menu::NavMove move);

}  // namespace kestrova::client::lobby
