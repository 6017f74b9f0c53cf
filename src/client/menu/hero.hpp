#pragma once
// The Home page's hero: a cheer on confirm, and a change of race on a side
// step among the races this player has unlocked.

#include <cstdint>
#include <span>

#include "protocol/looks.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::menu {

// The race a step lands on: r + step, r + 2 step, ... (mod 4), the first that
// is the human or unlocked; the human when none is.
protocol::Race next_hero_race(protocol::Race current, int step, std::span<const protocol::Race> unlocked);

void cheer_hero(engine::World& world);
// A worn skin comes off first and keeps the race; else the race steps.
void cycle_hero_race(engine::World& world, int step);

}  // namespace kestrova::client::menu
