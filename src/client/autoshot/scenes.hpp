#pragma once
// The small set-ups that arrange a capture's match so that its moment comes
// at all: every crate's item shown with a kit of every power-up, four
// invented online players, and a player put on a vent, in a cage, on a cell
// or beside a downed teammate. Each gives whether it wrote to the match, so
// that the caller marks it changed only then.

#include "client/autoshot/autoshot.hpp"

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::autoshot {

// The bomb of the all-items scene.
inline constexpr std::uint32_t kItemsBombId = 9000000;
// The bomb that makes the boss step back.
inline constexpr std::uint32_t kRecuaBombId = 7000;

// Once, on the first frame of play while `items_view` is 0 (then 1).
bool items_scene(Autoshot& plan, core::Game& game);
// Once, while `online_view` is not 2 and the local match shows no players yet.
bool online_view_scene(const Autoshot& plan, session::Match& match);
// Every frame of play with player 0 alive and on foot, for the moments a
// match would not bring by itself soon.
bool arrange_moment_scene(const Autoshot& plan, core::Game& game);

// The four invented players.
session::ShownOnline shown_online_players(const Autoshot& plan);

}  // namespace kestrova::client::autoshot
