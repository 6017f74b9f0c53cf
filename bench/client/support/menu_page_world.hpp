#pragma once
// A headless menu at 1440 × 810 showing one page, for the benchmarks of page
// rebuilds: the render and UI plugins, a camera, and the resources the menu's
// draw reads. `rebuild` does what the menu does on every redraw (despawn,
// spawn, layout, the UI's draw list).

#include <optional>

#include "client/menu/menu.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/schedule.hpp"

namespace kestrova::bench {

struct MenuPageSetUp {
    client::menu::MenuState menu;  // the page shown, its selection and back stack
    client::settings::Settings settings;
    client::session::LocalSetup setup;
    std::optional<client::online_menu::OnlineUi> online;  // left out when the page reads none
    bool with_net = false;                                // pages that ask for the network's state
};

struct MenuPageWorld {
    engine::App app;
    engine::Schedule draw;  // the menu's draw systems, as its plugin places them

    explicit MenuPageWorld(MenuPageSetUp set_up);
    void rebuild();
};

// The usual state for a page reached from Home.
client::menu::MenuState page_from_home(client::menu::MenuPage page, std::size_t selected = 0);

}  // namespace kestrova::bench
