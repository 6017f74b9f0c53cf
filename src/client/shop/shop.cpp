/*
 * Ties the shop to the rest of the client: the plugin fills the hook tables of the menu, the text
 * input and the neighbouring modules, and these call the functions here. The account's view and
 * the screen state live in the online menus' record, while worn looks are also kept in the
 * settings, so a fresh account is written to both. Requests go through one sender that needs the
 * Api resource. Rows are rebuilt from the state whenever they are asked for, so a row index holds
 * only for the state it was found in.
 */
#include "client/shop/shop.hpp"

#include <algorithm>

#include "base/check.hpp"
#include "client/api/transport/api.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/neighbours.hpp"
#include "client/comp/sign_in.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/actions.hpp"
#include "client/shop/answers.hpp"
#include "client/shop/claim.hpp"
#include "client/shop/page_ops.hpp"
#include "client/shop/pass.hpp"
#include "client/shop/purchase.hpp"
#include "client/text_input.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop {
namespace {

using menu::EntryKind;

// Rebuilds the row that shop_page_entries packed into the entry.
bool shop_row_entry(engine::World& world, const menu::MenuEntry& entry, int step, bool confirm) {
    return run_shop_row_action(world, row_from_tag(entry.row.tag, entry.row.value), step, confirm);
}

// The row the page opens on: the worn item of the shown slot, else that
// slot's default row, else the first item or default row, else the top.
std::size_t opening_row(const online_menu::OnlineUi& ui, bool signed_in) {
    const auto rows = shop_rows(ui, signed_in);
    const std::uint8_t slot = shop_shown_slot(ui);
    const auto worn = worn_item_key(ui, slot);
    // A worn key the catalogue doesn't know gives no index, and the search goes on as if nothing
    // were worn.
    const auto worn_index = worn ? protocol::cosmetic_exists(*worn) : std::nullopt;
    const auto find = [&rows](auto&& pred) {
        const auto it = std::find_if(rows.begin(), rows.end(), pred);
        return it == rows.end() ? std::nullopt : std::optional<std::size_t>(std::size_t(it - rows.begin()));
    };
    std::optional<std::size_t> at;
    if (worn_index)
        at = find([&](const ShopRow& r) { return r.kind == ShopRowKind::Cosmetic && r.id == *worn_index; });
    else
        at = find([&](const ShopRow& r) { return r.kind == ShopRowKind::Usual && r.arg == slot; });
    // Also reached when the worn item is known but has no row, for instance when the rarity filter
    // hides it; the slot's own default row is not tried first then.
    if (!at)
        at = find([](const ShopRow& r) { return r.kind == ShopRowKind::Usual || r.kind == ShopRowKind::Cosmetic; });
    // Row 0 is the tabs row, which shop_rows always puts first, so this is valid on tabs without
    // items.
    return at.value_or(0);
}

bool open_shop(engine::World& world, const menu::MenuEntry&, int, bool confirm) {
    if (!confirm) return false;
    comp::open_menu_page(world, menu::MenuPage::Shop);
    // Worked out after the page has opened, from the state as opening leaves it.
    set_menu_selection(world, opening_row(world.resource<online_menu::OnlineUi>(), comp::signed_in(world)));
    return true;
}

// Closes one dialog per call, the exchange dialog before the gift dialog; a gift state of 2 means
// none is open. False tells the caller there was nothing to close.
bool close_dialog(engine::World& world, menu::MenuPage page) {
    if (page != menu::MenuPage::Shop) return false;
    const auto& ui = world.resource<online_menu::OnlineUi>().shop_ui;
    if (ui.exchange_dialog) {
        close_exchange_dialog(world);
        return true;
    }
    if (ui.gift.state != 2) {
        close_gift_dialog(world);
        return true;
    }
    return false;
}

void gift_key(engine::World& world, std::uint64_t item, bool) { tap_gift_button(world, static_cast<std::size_t>(item)); }

// The typed requests: only the clan search types its request.
std::uint64_t send_typed(engine::World& world, std::uint8_t kind, const std::string& text) {
    // 0 stands for nothing sent. The Api is tested here because world_api_send uses it without a
    // test.
    if (kind != api::SearchClans::kind || !world.get_resource<api::Api>()) return 0;
    return world_api_send(world, api::SearchClans{text});
}

// Resets the settings' looks alone; the shop view keeps what it has.
void default_looks(engine::World& world) { store_worn_looks(world, protocol::Looks{}); }

}  // namespace

online_menu::OnlineUi& shop_online(engine::World& world) { return *world.resource_mut<online_menu::OnlineUi>(); }

Lang shop_lang(const engine::World& world) { return world.resource<settings::Settings>().lang; }

// Requires the Api and the settings to exist, so code that may run without the Api has to test for
// it first.
std::uint64_t world_api_send(engine::World& world, api::ApiRequest request) {
    auto api = world.resource_mut<api::Api>();
    return api::submit_api_request(*api, world.resource<settings::Settings>(), std::move(request));
}

void request_shop_state(engine::World& world) {
    if (!comp::signed_in(world) || !world.get_resource<api::Api>()) return;
    const std::uint64_t id = world_api_send(world, api::GetShop{});
    // One id is kept, so a second request replaces the first one's.
    world.resource_mut<online_menu::OnlineUi>()->shop_ui.req = id;
}

void store_worn_looks(engine::World& world, const protocol::Looks& looks) {
    auto settings = world.get_resource_mut<settings::Settings>();
    // Compared first, so that equal looks are no settings change to save.
    if (settings && settings.get().looks != looks) settings->looks = looks;
}

// The settings come first and need no shop view; the view is brought in step only if one has
// arrived.
void apply_profile_looks(engine::World& world, const protocol::Account& account) {
    const protocol::Looks looks = protocol::looks_from(account);
    store_worn_looks(world, looks);
    if (auto settings = world.get_resource_mut<settings::Settings>()) {
        const auto& have = settings.get().unlocked_races;
        // Collected apart, because have refers to the very list that grows below.
        std::vector<protocol::Race> added;
        // Races are only ever added: one missing from the account stays in the settings. With A
        // stored and Humano, A, B, B in the account, just B is added, once.
        for (protocol::Race race : account.races_unlocked) {
            const bool known = std::find(have.begin(), have.end(), race) != have.end() ||
                               std::find(added.begin(), added.end(), race) != added.end();
            if (race != protocol::Race::Humano && !known) added.push_back(race);
        }
        // The settings are written only when there is something to add, so a repeated account
        // causes no save.
        if (!added.empty()) settings->unlocked_races.insert(settings->unlocked_races.end(), added.begin(), added.end());
    }
    auto online = world.get_resource_mut<online_menu::OnlineUi>();
    // An account alone can't create a view, as it lacks the offers.
    if (!online || !online.get().shop) return;
    protocol::ShopView& view = *online->shop;
    view.coins = account.coins;
    view.diamonds = account.diamonds;
    protocol::assign_looks(view, looks);
    // Replaced whole, unlike the settings' list. Fields not named here, such as offers and owned
    // items, wait for the next shop answer.
    view.races_unlocked = account.races_unlocked;
}

void reset_shop(engine::World& world) {
    auto online = world.get_resource_mut<online_menu::OnlineUi>();
    if (!online) return;
    online->shop.reset();
    // The pass lives inside this state and is dropped with it. Looks and races in the settings
    // stay.
    online->shop_ui = ShopUi{};
    reset_claim(world);
}

namespace {

std::vector<comp::ShopRowRef> opening_rows(const online_menu::OnlineUi& ui, bool signed_in) {
    std::vector<comp::ShopRowRef> out;
    // A default row is told apart by its slot, so that takes the id's place; other rows pass their
    // id and lose their argument.
    for (const ShopRow& row : shop_rows(ui, signed_in))
        out.push_back({static_cast<std::uint8_t>(row.kind), row.kind == ShopRowKind::Usual ? row.arg : row.id});
    return out;
}

}  // namespace

void shop_page_entries(std::vector<menu::MenuEntry>& out, const menu::RowsInput& in) {
    if (!in.context || !in.context->online) return;
    const online_menu::OnlineUi& ui = *in.context->online;
    // While the exchange dialog supplies rows, they stand in for the whole page. Rows are
    // appended, so entries already in out remain.
    const auto rows = exchange_dialog_rows(ui);
    for (const ShopRow& row : rows ? *rows : shop_rows(ui, in.context->signed_in))
        out.push_back(menu::row_entry(EntryKind::ShopRow, row_tag(row), row.id));
}

void plugin(engine::App& app) {
    // Checked before anything is registered, as the shop does not create this record itself.
    KESTROVA_CHECK(app.world().has_resource<online_menu::OnlineUi>(),
                   "the shop's state lives in the online menus' record");
    app.init_resource<ClaimState>();
    app.add_systems(engine::Update, claim_systems());
    auto& hooks = app.world().init_resource<menu::Hooks>();
    hooks.actions[static_cast<std::size_t>(EntryKind::ShopRow)] = shop_row_entry;
    hooks.actions[static_cast<std::size_t>(EntryKind::Shop)] = open_shop;
    hooks.open_gift_dialog = gift_key;
    hooks.equip_race = send_race_request;
    hooks.close_page_dialog = close_dialog;
    auto& typed = app.world().init_resource<text_input::Hooks>();
    // Set only while free, so a sender installed earlier is kept; the other hooks here are
    // overwritten.
    if (!typed.world_api_send) typed.world_api_send = send_typed;
    auto& n = app.world().init_resource<comp::Neighbours>();
    n.apply_profile_looks = apply_profile_looks;
    // This hook takes no looks and restores the defaults, unlike the function of the same name.
    n.store_worn_looks = default_looks;
    n.request_shop_state = request_shop_state;
    n.reset_shop = reset_shop;
    n.apply_shop_response = apply_shop_response;
    // The reduced rows, in the same order and number as the page's, so an index found in them fits
    // the page.
    n.shop_rows = opening_rows;
    // The page opens on what is worn in the kind it shows, else that kind's
    // usual look: the shown kind stands where a race would.
    n.shop_shown_race = shop_shown_slot;
    n.worn_item_key = worn_item_key;
    n.set_menu_scroll = set_menu_selection;
    // The pass's state is the shop state's.
    n.request_pass_state = request_pass_state;
    n.refresh_pass_if_stale = refresh_pass_if_stale;
}

}  // namespace kestrova::client::shop
