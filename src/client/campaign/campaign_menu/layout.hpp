#pragma once
// The sizes the campaign pages take from the canvas width, and the few
// figures they write, as pure rules.

#include <cstdint>
#include <string>

namespace kestrova::client::campaign_menu {

// The saved games: the card width, whether the rows stack (narrow), whether
// the used slots' buttons stand in a side column (with a 62 px gap for the
// empty slots) and whether each row starts with a 62 px spacer that centres
// the cards.
struct SlotsLayout {
    bool narrow = false;
    float card = 300;
    bool side_column = false;
    bool left_spacer = false;
    friend bool operator==(const SlotsLayout&, const SlotsLayout&) = default;
};
SlotsLayout slots_layout(float width, bool any_used);

// The new game: stacked cards below 320.
struct NewGameLayout {
    bool narrow = false;
    float card_w = 98, card_h = 56;
    float row_w = 306, row_h = 24;
    friend bool operator==(const NewGameLayout&, const NewGameLayout&) = default;
};
NewGameLayout new_game_layout(float width);

// The mine map: narrow below 380; the option tiles T and the column C;
// the wide touch layout.
struct MapLayout {
    bool narrow = false;
    float tile = 126;
    float column = 126;
    bool wide_touch = false;
    friend bool operator==(const MapLayout&, const MapLayout&) = default;
};
MapLayout map_layout(float width, bool touch);

// The credit slot page's cards and explanation: the window less a margin,
// at most 300.
float credit_card_width(float width);

// A Boss Rush record: "m:ss" below an hour, else "h:mm:ss".
std::string rush_time(std::uint64_t ticks);
// A level's target time in seconds as "m:ss".
std::string target_time(std::uint32_t seconds);

// "h:mm" of the ticks played (steps of 1/60 s).
std::string time_played(std::uint64_t ticks);

}  // namespace kestrova::client::campaign_menu
