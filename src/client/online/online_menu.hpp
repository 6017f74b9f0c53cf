#pragma once
// The online pages' module: its record (`OnlineUi`, records/online_ui.hpp),
// the room, account and form actions it gives the menus and the text fields,
// and the link's events turned into what the pages show.

#include "client/records/online_ui.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::online_menu {

void plugin(engine::App& app);

}  // namespace kestrova::client::online_menu
