#pragma once
// The room page: who is in the room, the room's code or its found match,
// the host's settings, and the buttons to leave, start or get ready, over a
// footer with the selected row's hint or the connection's status. Rebuilt
// from the room view on every redraw of the menu.

#include <optional>
#include <string>

#include "engine/app/commands.hpp"

namespace kestrova::client::menu {
struct PageBuild;
struct PageKeyInput;
}  // namespace kestrova::client::menu

namespace kestrova::client::lobby {

void build_lobby_panel(engine::ChildSpawner& root, const menu::PageBuild& b);
// The hint under the page for its selected row; none past the list.
std::optional<std::string> lobby_footer_hint(const menu::PageBuild& b);
// What the page shows besides its rows, for the key its rebuild is decided
// by: the members, their states and looks, the code, the countdown.
void room_key(std::string& out, const menu::PageKeyInput& in);

}  // namespace kestrova::client::lobby
