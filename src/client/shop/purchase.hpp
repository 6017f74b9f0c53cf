#pragma once
// The shop's two dialogs and its purchase path: the exchange dialog that
// opens when a balance falls short (and makes up coins from diamonds), the
// gift dialog that gives a diamond item to a friend, and the senders of the
// buy and equip requests.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "client/records/shop_state.hpp"
#include "client/texts.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::shop {

inline constexpr std::uint32_t kPassPrice = 500;
inline constexpr std::uint32_t kCoinsPerDiamond = 10;
inline constexpr std::uint32_t kMinExchange = 10;

// The balances the shop spends from: the shop view's, else the account's,
// else none. Diamonds may be negative.
struct Balances {
    std::int64_t coins = 0;
    std::int64_t diamonds = 0;
};
Balances shop_balances(const online_menu::OnlineUi& ui);

// Diamonds to exchange for a coin shortfall: 10 coins each, never fewer
// than 10.
std::uint32_t diamonds_for_coins(std::int64_t shortfall);

namespace quote {
struct Short {
    std::uint32_t coins_short = 0;
    std::uint32_t diamonds_short = 0;
    friend bool operator==(const Short&, const Short&) = default;
};
struct Exchange {
    std::uint32_t diamonds = 0;
    std::uint32_t coins_short = 0;
    friend bool operator==(const Exchange&, const Exchange&) = default;
};
struct Covered {
    friend bool operator==(const Covered&, const Covered&) = default;
};
}  // namespace quote
using ExchangeQuote = std::variant<quote::Short, quote::Exchange, quote::Covered>;

ExchangeQuote exchange_quote(const online_menu::OnlineUi& ui, const Purchase& purchase);
std::size_t exchange_dialog_start_row(const online_menu::OnlineUi& ui);

void open_exchange_dialog(engine::World& world, const Purchase& purchase);
void close_exchange_dialog(engine::World& world);
// Closes the dialog and tries the purchase again: it buys, exchanges and
// then buys, or opens the dialog again while still short.
void confirm_exchange_dialog(engine::World& world);

void open_gift_dialog(engine::World& world, std::size_t index);
// The first press on a friend arms, the second on the same friend sends.
void confirm_gift(engine::World& world, std::uint64_t friend_id);
void close_gift_dialog(engine::World& world);
std::string gifts_used_up_text(Lang lang);

// Wears the key in the slot, or the slot's default without one; nothing
// while signed out or busy.
void send_equip_request(engine::World& world, std::optional<std::string> key, std::uint8_t slot);
void send_buy_request(engine::World& world, std::size_t index, std::uint8_t currency, std::uint32_t price);
void try_purchase(engine::World& world, const Purchase& purchase);
void exchange_then_buy(engine::World& world, const Purchase& purchase, std::uint32_t diamonds);

}  // namespace kestrova::client::shop
