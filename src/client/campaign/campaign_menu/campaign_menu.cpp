/*
 * Connects the campaign menu to the app: it provides the view, fills the hooks through which the
 * mine map and the home menu reach it, and registers its systems. Choosing the campaign at home
 * requests the Campaign state, whose entry runs entering_systems; frame_systems is added to the
 * Update schedule.
 */
#include "client/campaign/campaign_menu/campaign_menu.hpp"

#include "client/campaign/campaign_map/campaign_map.hpp"
#include "client/campaign/campaign_menu/commands.hpp"
#include "client/campaign/campaign_menu/systems.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/records/app_state.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::campaign_menu {

namespace {

// The home entry depends on the campaign data yielding a graph.
bool campaign_available(const engine::World&) {
    return core::campaign_graph(core::campaign_data()).has_value();
}

bool open_campaign(engine::World& world, const menu::MenuEntry&, int, bool) {
    // Requests the change of state; the menu itself is set up by the systems run on entering it.
    engine::set_next_state(world, AppState::Campaign);
    return true;
}

}  // namespace

void plugin(engine::App& app) {
    // A view inserted before the plugin runs is kept, with its contents.
    if (!app.world().has_resource<MenuView>()) app.insert_resource(MenuView{});
    app.world().init_resource<campaign_map::Hooks>().node_click = node_click_cmd;
    // The road from Home; the campaign client may have opened it first.
    auto& hooks = app.world().init_resource<menu::Hooks>();
    // Both menu hooks are filled only when empty, so the order of plugins matters: one that sets
    // them earlier wins. node_click above is overwritten in any case.
    if (!hooks.campaign_available) hooks.campaign_available = campaign_available;
    auto& action = hooks.actions[static_cast<std::size_t>(menu::EntryKind::Campaign)];
    if (!action) action = open_campaign;
    app.on_enter(AppState::Campaign, entering_systems());
    app.add_systems(engine::Update, frame_systems());
}

}  // namespace kestrova::client::campaign_menu
