#include "client/shop/shop.hpp"

#include <algorithm>

#include "client/api/transport/api.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/sign_in.hpp"
#include "client/online/online_menu.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/actions.hpp"
#include "client/text_input.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop {
namespace {

using menu::EntryKind;

bool shop_row_entry(engine::World& world, const menu::MenuEntry& entry, int step, bool confirm) {
    return run_shop_row_action(world, row_from_tag(entry.row.tag, entry.row.value), step, confirm);
}

bool open_shop(engine::World& world, const menu::MenuEntry&, int, bool confirm) {
    if (!confirm) return false;
    comp::open_menu_page(world, menu::MenuPage::Shop);
    request_shop_state(world);
    return true;
}

// The typed requests: only the clan search types its request.
std::uint64_t send_typed(engine::World& world, std::uint8_t kind, const std::string& text) {
    if (kind != api::SearchClans::kind || !world.get_resource<api::Api>()) return 0;
    return world_api_send(world, api::SearchClans{text});
}

void default_looks(engine::World& world) { store_worn_looks(world, protocol::Looks{}); }

}  // namespace

std::uint64_t world_api_send(engine::World& world, api::ApiRequest request) {
    auto api = world.resource_mut<api::Api>();
    return api::submit_api_request(*api, world.resource<settings::Settings>(), std::move(request));
}

void request_shop_state(engine::World& world) {
    if (!comp::signed_in(world) || !world.get_resource<api::Api>()) return;
    const std::uint64_t id = world_api_send(world, api::GetShop{});
    world.resource_mut<online_menu::OnlineUi>()->shop_ui.req = id;
}

void store_worn_looks(engine::World& world, const protocol::Looks& looks) {
    auto settings = world.get_resource_mut<settings::Settings>();
    // Compared first, so that equal looks are no settings change to save.
    if (settings && settings.get().looks != looks) settings->looks = looks;
}

void apply_profile_looks(engine::World& world, const protocol::Account& account) {
    const protocol::Looks looks = protocol::looks_from(account);
    store_worn_looks(world, looks);
    if (auto settings = world.get_resource_mut<settings::Settings>()) {
        const auto& have = settings.get().unlocked_races;
        std::vector<protocol::Race> added;
        for (protocol::Race race : account.races_unlocked) {
            const bool known = std::find(have.begin(), have.end(), race) != have.end() ||
                               std::find(added.begin(), added.end(), race) != added.end();
            if (race != protocol::Race::Humano && !known) added.push_back(race);
        }
        if (!added.empty()) settings->unlocked_races.insert(settings->unlocked_races.end(), added.begin(), added.end());
    }
    auto online = world.get_resource_mut<online_menu::OnlineUi>();
    if (!online || !online.get().shop) return;
    protocol::ShopView& view = *online->shop;
    view.coins = account.coins;
    view.diamonds = account.diamonds;
    protocol::assign_looks(view, looks);
    view.races_unlocked = account.races_unlocked;
}

void reset_shop(engine::World& world) {
    auto online = world.get_resource_mut<online_menu::OnlineUi>();
    if (!online) return;
    online->shop.reset();
    online->shop_ui = ShopUi{};
}

void shop_page_entries(std::vector<menu::MenuEntry>& out, const menu::RowsInput& in) {
    if (!in.context || !in.context->online) return;
    for (const ShopRow& row : shop_rows(*in.context->online, in.context->signed_in))
        out.push_back(menu::row_entry(EntryKind::ShopRow, row_tag(row), row.id));
}

void plugin(engine::App& app) {
    app.require_plugin(online_menu::plugin, "the shop's state lives in the online menus' record");
    auto& hooks = app.world().init_resource<menu::Hooks>();
    hooks.actions[static_cast<std::size_t>(EntryKind::ShopRow)] = shop_row_entry;
    hooks.actions[static_cast<std::size_t>(EntryKind::Shop)] = open_shop;
    auto& typed = app.world().init_resource<text_input::Hooks>();
    if (!typed.world_api_send) typed.world_api_send = send_typed;
    auto& n = app.world().init_resource<comp::Neighbours>();
    n.apply_profile_looks = apply_profile_looks;
    n.store_worn_looks = default_looks;
    n.request_shop_state = request_shop_state;
    n.reset_shop = reset_shop;
}

}  // namespace kestrova::client::shop
