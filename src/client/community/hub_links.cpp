#include "client/community/hub_links.hpp"

#include "client/community/community.hpp"
#include "client/editor/editor.hpp"
#include "client/online/online_menu.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::community {
namespace {

const char* mode_tag(core::Mode mode) {
    switch (mode) {
        case core::Mode::Classic: return "classic";
        case core::Mode::Deathmatch: return "deathmatch";
        case core::Mode::GoldRush: return "gold";
        case core::Mode::Paint: return "paint";
        case core::Mode::Campaign: return "campaign";
        case core::Mode::BattleRoyale: break;
    }
    return nullptr;
}

}  // namespace

void open_community_maps(engine::World& world, core::Mode mode) {
    if (auto ui = world.get_resource_mut<online_menu::OnlineUi>(); ui && ui.get().picking_room_map)
        ui->picking_room_map = false;
    editor::open_editor_hub(world);
    world.resource_mut<editor::Editor>()->hub_tab = editor::HubTab::Explore;
    const settings::MapsView& saved = world.resource<settings::Settings>().maps_view;
    settings::MapsView filters = settings::maps_view_default();
    filters.order = saved.order;
    filters.period = saved.period;
    sanitize_maps_view(filters);
    if (mode == core::Mode::BattleRoyale) {
        filters.kind = "br";
    } else {
        filters.kind = "arena";
        filters.mode = mode_tag(mode);
    }
    LevelBrowser& b = level_browser_mut(world);
    b.filters = std::move(filters);
    b.temporary_filters = true;
    b.page_state = load::Idle{};
    b.view.reset();
    refresh_level_browser(world);
}

}  // namespace kestrova::client::community
