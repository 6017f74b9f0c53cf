/*
 * Turns a canvas width into card, tile and column sizes, and ticks or seconds into clock strings.
 * Nothing here holds state, so equal arguments give equal results; the divisions of ticks and
 * seconds drop the remainder.
 */
#include "client/campaign/campaign_menu/layout.hpp"

#include <algorithm>
#include <cmath>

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
    // Below the 300 cap the card is width - 79 and the sum exceeds the width, so the spacer first
    // appears at width 446.
    out.left_spacer = width >= out.card + 146;
    return out;
}

NewGameLayout new_game_layout(float width) {
    if (width >= 320) return {};
    return {.narrow = true, .card_w = width - 16, .card_h = 44, .row_w = width - 16, .row_h = 38};
}

MapLayout map_layout(float width, bool touch) {
    if (width < 380) {
        const float half = std::floor((width - 28) / 2);
        return {.narrow = true, .tile = half, .column = half, .wide_touch = false};
    }
    if (!touch) return {};
    // Width 440 gives a tile of 110 and a column of 224; from 452 the tile stays at 116.
    const float tile = std::min(std::max(std::floor((width - 220) / 2), 92.0f), 116.0f);
    return {.narrow = false, .tile = tile, .column = 2 * tile + 4, .wide_touch = true};
}

std::string rush_time(std::uint64_t ticks) {
    if (ticks < 216000) return fmt::format("{}:{:02}", ticks / 3600, ticks / 60 % 60);
    // 219660 ticks are 3661 s and give "1:01:01".
    return fmt::format("{}:{:02}:{:02}", ticks / 216000, (ticks / 60 % 3600) / 60, ticks / 60 % 60);
}

std::string target_time(std::uint32_t seconds) { return fmt::format("{}:{:02}", seconds / 60, seconds % 60); }

std::string time_played(std::uint64_t ticks) {
    return fmt::format("{}:{:02}", ticks / 216000, (ticks / 60 % 3600) / 60);
}

float credit_card_width(float width) { return std::min(width - 12, 300.0f); }

}  // namespace kestrova::client::campaign_menu
