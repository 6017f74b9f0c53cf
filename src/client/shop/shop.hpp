#pragma once
// The shop module: the player's shop account as the web service last sent
// it, the shop page's rows and their actions, and the worn looks kept in
// step with the account.
//
// Names the shop's other descriptions use for what is built here:
//
//   | elsewhere                                   | here                          |
//   |---------------------------------------------|-------------------------------|
//   | shop_tab_items                              | shop_item_list                |
//   | item_slots                                  | shop_slots_present            |
//   | shop_row_label                              | shop_row_text                 |
//   | item statuses 0-5                           | ShopItemStatus                |
//   | the "purchase" / "not-enough-balance" dialog | the exchange dialog           |
//   | shop_view                                   | OnlineUi::shop                |
//   | look_preview                                | spawn_item_tile               |
//   | pass_header / pass_row                      | spawn_pass_header / _row      |
//   | spawn_cosmetic_preview                      | spawn_look_preview            |
//   | spawn_shop_row_button                       | spawn_row_button              |
//   | spawn_shop_label                            | spawn_wrapped_text            |
//   | shop_signed_out_panel                       | spawn_signin_prompt           |
//   | dialog_price_block                          | spawn_purchase_card           |
//   | a row's parameter byte / 64-bit parameter   | ShopRow::arg / ShopRow::id    |
//
// The catalogue's `set` is the currency an entry is sold for, and its kind
// index is its position within its kind.

#include <cstdint>
#include <vector>

#include "client/api/api_request.hpp"
#include "client/menu/entries.hpp"
#include "client/records/shop_state.hpp"
#include "client/shop/rows.hpp"
#include "client/texts.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine
namespace kestrova::protocol {
struct Account;
struct Looks;
}  // namespace kestrova::protocol

namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::shop {

inline constexpr std::uint8_t kChangeSound = 17;

// The online menus' record the shop lives in, and the settings' language.
online_menu::OnlineUi& shop_online(engine::World& world);
Lang shop_lang(const engine::World& world);

// Every shop and pass request leaves here; the request's id.
std::uint64_t world_api_send(engine::World& world, api::ApiRequest request);
// The shop state, while signed in; the view kept stays until the answer.
void request_shop_state(engine::World& world);
// Writes the settings only when the looks differ from the stored ones.
void store_worn_looks(engine::World& world, const protocol::Looks& looks);
void apply_profile_looks(engine::World& world, const protocol::Account& account);
// Sign-out: no view, the screen state at its defaults.
void reset_shop(engine::World& world);

// The shop page's rows as menu entries.
void shop_page_entries(std::vector<menu::MenuEntry>& out, const menu::RowsInput& in);

void plugin(engine::App& app);

}  // namespace kestrova::client::shop
