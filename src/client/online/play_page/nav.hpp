#pragma once
// Where the arrows take the selection on the online play page: the two
// cards side by side with the your-name row under them on the left, the
// friends column on the right, and the action buttons of its rows.

#include "client/menu/nav_rules.hpp"

namespace kestrova::client::play_page {

menu::NavOutcome online_page_rule(const menu::NavContext& c, menu::NavMove move);

}  // namespace kestrova::client::play_page
