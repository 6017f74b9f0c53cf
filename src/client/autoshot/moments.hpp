#pragma once
// The scene tests of scripted captures: whether the running match shows the
// plan's moment, the looser test that stops the fast-forward in time, and
// whether a lobby capture's room is ready. They only read the match and the
// campaign's content, and keep nothing between calls.

#include <string>
#include <string_view>

#include "client/autoshot/autoshot.hpp"

namespace kestrova::protocol {
struct RoomView;
}

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::autoshot {

// The match shows the plan's moment (none for kNoMoment).
bool moment_reached(const Autoshot& plan, const core::Game& game);
// The match is close enough to the moment that the fast-forward must leave
// the rest to the normal pace.
bool moment_near(const Autoshot& plan, const core::Game& game);
// A foe of the named kind in the named state, inside that state's window.
bool foe_moment_reached(const Autoshot& plan, const core::Game& game);
// The boss of a campaign match at the named moment or pose.
bool boss_moment_reached(const Autoshot& plan, const core::Game& game);
// At least `members` members, every one but the host and this player ready.
bool room_ready(const Autoshot& plan, const protocol::RoomView& room);

// The log line of the boss of a campaign match as the moment comes: its
// pose, phase, stage, health, cell, return point and warned cells; empty
// without a boss.
std::string boss_capture_line(const core::Game& game);

// The boss moments with a test of their own, in the order of their table;
// every other name is read as a pose name.
bool named_boss_moment(std::string_view name);

}  // namespace kestrova::client::autoshot
