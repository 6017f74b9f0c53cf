#pragma once
// What a row does when the player changes or confirms it: set-up, rules and
// option rows change their records, page rows open pages, and rows whose work
// belongs to a later module go through its hook. Each plays its menu sound.
// What each kind does is its row of the row table.

#include "client/menu/entries.hpp"

namespace kestrova::client::menu {

// `step` is -1 or +1 (a confirm comes with +1). Runs with the whole world,
// from a deferred command.
void run_menu_action(engine::World& world, const MenuEntry& entry, int step, bool confirm);

// The page is Rules opened from a room: its rules are the room's.
bool editing_room_rules(const engine::World& world);

// The people and bots of a local match after a step of the Humans or the
// Bots row: people stay 1..4, and together they are at least two.
struct Crowd {
    std::uint8_t humans = 1;
    std::uint8_t bots = 3;
    friend bool operator==(const Crowd&, const Crowd&) = default;
};
Crowd step_humans(Crowd crowd, int step);
Crowd step_bots(Crowd crowd, int step);

}  // namespace kestrova::client::menu
