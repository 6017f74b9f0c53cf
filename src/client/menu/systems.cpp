#include "client/menu/systems.hpp"

#include "client/audio/audio.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::menu {

namespace {

void enter_menu(engine::World& world) {
    auto state = world.resource_mut<MenuState>();
    *state = menu_state_on_entry(*state, world.get_resource<net::Net>(),
                                 world.get_resource<online_menu::OnlineUi>());
    // After this frame's systems, so the hub's request sees the page settled.
    world.commands().queue([](engine::World& w) {
        if (const auto* hooks = w.get_resource<Hooks>(); hooks && hooks->request_page_data)
            hooks->request_page_data(w, MenuPage::Home);
    });
    // Written even when already empty: the draw system must rebuild.
    *world.resource_mut<MenuView>() = MenuView{};
}

void clear_music_override(engine::World& world) {
    world.set_resource_if_neq<audio::MusicOverride>(audio::MusicOverride{});
}

}  // namespace

engine::SystemConfigs enter_systems() { return enter_menu; }
engine::SystemConfigs exit_systems() { return clear_music_override; }

}  // namespace kestrova::client::menu
