#include "client/online/online_menu.hpp"

#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/online/room_actions.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::online_menu {
namespace {

using K = menu::EntryKind;

// The room page's rows: a side step where the row steps, a press or a
// confirm where it toggles or acts.
void add_room_actions(menu::Hooks& hooks) {
    auto& a = hooks.actions;
    a[std::size_t(K::RoomBots)] = [](engine::World& w, const menu::MenuEntry&, int, bool) {
        toggle_room_flag(w);
        return true;
    };
    a[std::size_t(K::RoomSlots)] = [](engine::World& w, const menu::MenuEntry&, int step, bool) {
        if (step == 0) return false;
        step_room_setting(w, step);
        return true;
    };
    a[std::size_t(K::RoomTeams)] = [](engine::World& w, const menu::MenuEntry&, int step, bool) {
        if (step == 0) return false;
        cycle_room_option(w, step);
        return true;
    };
    a[std::size_t(K::RoomTeam)] = [](engine::World& w, const menu::MenuEntry&, int step, bool) {
        if (step == 0) return false;
        cycle_room_team(w, step);
        return true;
    };
    a[std::size_t(K::ShareInvite)] = [](engine::World& w, const menu::MenuEntry&, int, bool confirm) {
        if (!confirm) return false;
        copy_room_link(w);
        return true;
    };
    a[std::size_t(K::TeamSearch)] = [](engine::World& w, const menu::MenuEntry&, int, bool confirm) {
        if (!confirm) return false;
        toggle_team_search(w);
        return true;
    };
    a[std::size_t(K::Ready)] = [](engine::World& w, const menu::MenuEntry&, int, bool) {
        toggle_ready(w);
        return true;
    };
    a[std::size_t(K::StartRoom)] = [](engine::World& w, const menu::MenuEntry&, int, bool confirm) {
        if (!confirm) return false;
        start_room_match(w);
        return true;
    };
}

}  // namespace

void plugin(engine::App& app) {
    if (!app.world().has_resource<OnlineUi>()) app.insert_resource(OnlineUi{});
    add_room_actions(app.world().init_resource<menu::Hooks>());
}

}  // namespace kestrova::client::online_menu
