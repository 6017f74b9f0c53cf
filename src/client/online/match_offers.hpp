#pragma once
// What an online match offers its results and pause screens: the room's
// match goes back to its lobby or leaves the room, a ranked one searches again
// (or goes back to its group); the pause leaves the room and asks the server
// to resume. And the pause button of an online match.

#include "engine/app/schedule.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::online {

void add_match_offers(engine::App& app);

// The pause button in an online match: it closes an open sub-page, asks the
// server to pause or resume where the room lets this player, and otherwise
// opens or closes the menu over the running match.
void online_pause_button(engine::World& world);
engine::SystemConfigs pause_button_system();

}  // namespace kestrova::client::online
