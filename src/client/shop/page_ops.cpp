/*
 * Reads the online menus' state to tell the page which dialog rows to show and which key is worn,
 * and turns pointer presses into menu selections and actions. The two queries change nothing; the
 * two commands write to the world and play a sound when they move to another tab or row. An open
 * gift dialog hides the exchange dialog's rows, and an open exchange dialog blocks the jump to the
 * Diamonds tab.
 */
#include "client/shop/page_ops.hpp"

#include "client/audio/audio.hpp"
#include "client/menu/actions.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/actions.hpp"
#include "client/shop/purchase.hpp"
#include "client/shop/shop.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::shop {
namespace {

using K = ShopRowKind;

// Serves both the shop view and the account, which name the worn skin differently, so the caller
// passes that field. The returned view points into the record and must not outlive it.
template <class Record>
std::optional<std::string_view> worn_in(const Record& r, const std::optional<std::string>& skin, std::uint8_t slot) {
    const std::optional<std::string>* field = nullptr;
    switch (slot) {
        case 0: field = &skin; break;
        case 1: field = &r.dynamite; break;
        case 2: field = &r.celebration; break;
        case 3: field = &r.frame; break;
        // Emotes are a list, and its first entry stands for the slot.
        case 4: return r.emotes.empty() ? std::nullopt : std::optional<std::string_view>(r.emotes.front());
        default: field = &r.tombstone; break;
    }
    return *field ? std::optional<std::string_view>(**field) : std::nullopt;
}

}  // namespace

std::optional<std::vector<ShopRow>> exchange_dialog_rows(const online_menu::OnlineUi& ui) {
    if (ui.shop_ui.gift.state != 2) {
        std::vector<ShopRow> rows;
        if (ui.friends)
            for (const protocol::Friend& f : ui.friends->friends)
                if (f.gift_ok) rows.push_back({K::GiftFriend, 0, static_cast<std::uint64_t>(f.id)});
        rows.push_back({K::GiftCancel});
        return rows;
    }
    if (!ui.shop_ui.exchange_dialog) return std::nullopt;
    // Covered and Exchange both get a confirm row; Short leaves only cancel.
    const bool covered = !std::holds_alternative<quote::Short>(exchange_quote(ui, *ui.shop_ui.exchange_dialog));
    if (covered) return std::vector<ShopRow>{{K::ExchangeConfirm}, {K::ExchangeCancel}};
    return std::vector<ShopRow>{{K::ExchangeCancel}};
}

std::optional<std::string_view> worn_item_key(const online_menu::OnlineUi& ui, std::uint8_t slot) {
    if (ui.shop) return worn_in(*ui.shop, ui.shop->equipped, slot);
    if (ui.account) return worn_in(*ui.account, ui.account->skin, slot);
    return std::nullopt;
}

void open_diamonds_tab(engine::World& world) {
    if (world.resource<online_menu::OnlineUi>().shop_ui.exchange_dialog) return;
    set_shop_tab(world, 3);
    world.write_message(audio::PlaySfx{kChangeSound});
}

// `row` and `entry_index` must describe the same menu entry: the index decides whether the press
// acts, the row what it does.
void press_shop_row(engine::World& world, const ShopRow& row, std::size_t entry_index) {
    if (world.resource<menu::MenuState>().selected == entry_index) {
        menu::run_menu_action(world, menu::row_entry(menu::EntryKind::ShopRow, row_tag(row), row.id), 1, true);
        return;
    }
    world.resource_mut<menu::MenuState>()->selected = entry_index;
    world.write_message(audio::PlaySfx{kChangeSound});
}

}  // namespace kestrova::client::shop
