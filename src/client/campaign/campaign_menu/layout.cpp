#include "client/campaign/campaign_menu/layout.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace kestrova::client::campaign_menu {

SlotsLayout slots_layout(float width, bool any_used) {
    SlotsLayout out;
    if (!any_used || width < 360) {
        out.narrow = width < 360;
        out.card = std::min(width - 16, 300.0f);
        return out;
    }
    out.card = std::min(width - 79, 300.0f);
    out.side_column = true;
    out.left_spacer = width >= out.card + 146;
    return out;
}

NewGameLayout new_game_layout(float width) {
    if (width >= 320) return {};
    return {.narrow = true, .card_w = width - 16, .card_h = 44, .row_w = width - 16, .row_h = 38};
}

std::string time_played(std::uint64_t ticks) {
    return fmt::format("{}:{:02}", ticks / 216000, (ticks / 60 % 3600) / 60);
}

}  // namespace kestrova::client::campaign_menu
