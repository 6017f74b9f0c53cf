#include "client/shop/actions.hpp"

#include <algorithm>
#include <array>

#include "client/audio/audio.hpp"
#include "client/comp/sign_in.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/online/online_menu.hpp"
#include "client/touch/touch.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::shop {
namespace {

using K = ShopRowKind;
constexpr std::uint8_t kChangeSound = 17;

online_menu::OnlineUi& online(engine::World& world) { return *world.resource_mut<online_menu::OnlineUi>(); }

bool touch_input(const engine::World& world) {
    const auto* kind = world.get_resource<input::InputKind>();
    return kind && *kind == input::InputKind::Touch;
}

std::size_t cyclic(std::size_t at, int step, std::size_t n) {
    const auto m = static_cast<long long>(n);
    return static_cast<std::size_t>((((static_cast<long long>(at) + step) % m) + m) % m);
}

}  // namespace

void set_menu_selection(engine::World& world, std::size_t index) {
    world.resource_mut<menu::MenuState>()->selected = index;
    if (auto drag = world.get_resource_mut<touch::ScrollDrag>()) {
        drag->finger.reset();
        drag->dragging = false;
        drag->velocity = 0;
    }
}

void set_shop_tab(engine::World& world, std::uint8_t tab) {
    auto& ui = online(world);
    if (tab != ui.shop_ui.tab) {
        ui.shop_ui.tab = tab;
        ui.shop_ui.confirm.reset();
        ui.status.reset();
        ui.shop_ui.pass.confirm = false;
    }
    set_menu_selection(world, touch_input(world) ? 1 : 0);
}

void next_shop_tab(engine::World& world) { set_shop_tab(world, static_cast<std::uint8_t>((online(world).shop_ui.tab + 1) % 4)); }

void after_filter_change(engine::World& world) {
    auto& ui = online(world);
    ui.shop_ui.confirm.reset();
    ui.status.reset();
    set_menu_selection(world, 1);
}

void set_rarity_filter(engine::World& world, std::uint8_t value) {
    online(world).shop_ui.rarity_filter = value;
    after_filter_change(world);
}

void set_chosen_slot(engine::World& world, std::uint8_t slot) {
    online(world).shop_ui.chosen_slot = slot;
    after_filter_change(world);
}

void step_shop_filter(engine::World& world, int step) {
    const auto& ui = online(world);
    if (ui.shop_ui.tab == 1) {
        const auto slots = shop_slots_present(shop_item_list(ui.shop, true));
        if (slots.empty()) return;
        const auto at = std::find(slots.begin(), slots.end(), shop_shown_slot(ui));
        const std::size_t from = at == slots.end() ? 0 : static_cast<std::size_t>(at - slots.begin());
        set_chosen_slot(world, slots[cyclic(from, step, slots.size())]);
        return;
    }
    constexpr std::array<std::uint8_t, 5> order{kAllRarities, 0, 1, 2, 3};
    const auto at = std::find(order.begin(), order.end(), ui.shop_ui.rarity_filter);
    const std::size_t from = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin());
    set_rarity_filter(world, order[cyclic(from, step, order.size())]);
}

void tap_shop_tab(engine::World& world, std::uint8_t tab) {
    set_shop_tab(world, tab);
    world.write_message(audio::PlaySfx{kChangeSound});
}

void tap_shop_filter(engine::World& world, bool slot, std::uint8_t value) {
    if (slot) {
        set_chosen_slot(world, value);
    } else {
        set_rarity_filter(world, value);
    }
    world.write_message(audio::PlaySfx{kChangeSound});
}

bool run_shop_row_action(engine::World& world, const ShopRow& row, int step, bool confirm) {
    if (confirm) {
        switch (row.kind) {
            case K::Tabs: next_shop_tab(world); return true;
            case K::Filter: step_shop_filter(world, 1); return true;
            case K::SignIn: comp::open_sign_in_then(world, std::nullopt); return true;
            // Equipping, buying, the exchange and the dialogs come with the
            // shop's purchases.
            default: return false;
        }
    }
    if (step == 0) return false;
    switch (row.kind) {
        case K::Tabs:
            set_shop_tab(world, static_cast<std::uint8_t>(cyclic(online(world).shop_ui.tab, step, 4)));
            return true;
        case K::Filter: step_shop_filter(world, step); return true;
        default: return false;
    }
}

}  // namespace kestrova::client::shop
