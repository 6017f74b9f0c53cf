// The shop dialogs' looks: the not-enough-balance dialog's mode, shortfall,
// notes and closing caption for coin items, diamond items and the pass;
// the gift dialog's friends, their window and the price check; the overlay
// frame on a small screen.

#include "client/shop_screen/dialogs.hpp"

#include <gtest/gtest.h>

#include "client/menu/draw.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/page_ops.hpp"
#include "client/shop_screen/panel.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::shop_screen {
namespace {

using shop::ShopText;
using T = ShopText;

online_menu::OnlineUi with_balances(std::int64_t coins, std::int64_t diamonds) {
    online_menu::OnlineUi ui;
    ui.shop.emplace();
    ui.shop->coins = coins;
    ui.shop->diamonds = diamonds;
    return ui;
}

shop::Purchase coin_item(std::uint32_t price) {
    return protocol::purchase_target::Item{12, protocol::Currency::Coins, price};
}

TEST(BalanceDialog, ModesShortfallsNotesAndCaptions) {
    const shop::Purchase pass = protocol::purchase_target::Pass{};
    const shop::Purchase gem_item = protocol::purchase_target::Item{70, protocol::Currency::Diamonds, 120};
    const struct {
        const char* what;
        std::int64_t coins, diamonds;
        shop::Purchase purchase;
        BalanceDialogLook look;
    } cases[] = {
        // 45 coins short: 5 diamonds would do, but an exchange takes 10 at least.
        {"1000 coins, 955 held, 10 diamonds", 955, 10, coin_item(1000),
         {Cover::Exchange, 45, 10, {T::ExchangeForMissing}, T::Cancel, false}},
        {"1000 coins, 955 held, 4 diamonds", 955, 4, coin_item(1000),
         {Cover::Short, 45, 0, {T::CoinsSources}, T::GotIt, true}},
        {"1000 coins, none held, 100 diamonds", 0, 100, coin_item(1000),
         {Cover::Exchange, 1000, 100, {T::ExchangeForMissing}, T::Cancel, false}},
        {"a short coin item with 9 diamonds: no exchange hint", 0, 9, coin_item(1000),
         {Cover::Short, 1000, 0, {T::CoinsSources}, T::GotIt, true}},
        {"a short coin item with 10 diamonds: the hint", 0, 10, coin_item(1000),
         {Cover::Short, 1000, 0, {T::CoinsSources, T::ExchangeInDiamondsTab}, T::GotIt, true}},
        {"coins enough now", 1000, 0, coin_item(1000), {Cover::Covered, 0, 0, {T::BalanceCoversNow}, T::Cancel, false}},
        {"the pass with 500 diamonds", 0, 500, pass, {Cover::Covered, 0, 0, {T::BalanceCoversNow}, T::Cancel, false}},
        {"the pass with 499", 0, 499, pass, {Cover::Short, 1, 0, {T::DiamondsOrigin}, T::GotIt, true}},
        {"a diamond item 20 short, many coins", 9000, 100, gem_item,
         {Cover::Short, 20, 0, {T::DiamondsOrigin}, T::GotIt, true}},
    };
    for (const auto& c : cases) {
        online_menu::OnlineUi ui = with_balances(c.coins, c.diamonds);
        EXPECT_EQ(balance_dialog_look(ui, c.purchase), c.look) << c.what;
        // The rows the dialog draws from agree with the mode: a confirming
        // row only when the purchase can go through.
        ui.shop_ui.exchange_dialog = c.purchase;
        const auto rows = shop::exchange_dialog_rows(ui);
        ASSERT_TRUE(rows) << c.what;
        EXPECT_EQ(rows->size(), c.look.cover == Cover::Short ? 1u : 2u) << c.what;
    }
}

TEST(GiftDialog, FriendsTheirWindowAndThePrice) {
    online_menu::OnlineUi ui = with_balances(0, 100);
    protocol::FriendsView friends;
    for (std::int64_t id = 1; id <= 12; ++id) friends.friends.push_back({id, "f" + std::to_string(id), {}, id != 3});
    ui.friends = friends;
    ui.shop_ui.gift = shop::GiftDialog{0, 0, 4, 120};
    const auto rows = *shop::exchange_dialog_rows(ui);
    ASSERT_EQ(rows.size(), 12u);  // eleven who can receive, then the closing row
    // The cursor on the eighth friend who can receive: the sixth to tenth.
    GiftDialogLook look = gift_dialog_look(ui, rows, 7, false);
    EXPECT_EQ(look.friends.size(), 11u);
    EXPECT_EQ(look.selected, 7u);
    EXPECT_EQ(look.window.first, 5u);
    EXPECT_EQ(look.window.end, 10u);
    EXPECT_EQ(look.cancel, 11u);
    EXPECT_FALSE(look.affordable);
    EXPECT_EQ(look.shortfall, 20u);
    // On the closing row the window stays at the first friends.
    look = gift_dialog_look(ui, rows, 11, true);
    EXPECT_EQ(look.selected, 0u);
    EXPECT_EQ(look.window.first, 0u);
    EXPECT_EQ(look.window.end, 3u);
    // No friend can receive: only the closing row.
    ui.friends->friends.clear();
    ui.shop->diamonds = 120;
    look = gift_dialog_look(ui, *shop::exchange_dialog_rows(ui), 0, false);
    EXPECT_TRUE(look.friends.empty());
    EXPECT_EQ(look.window, GiftFriendWindow{});
    EXPECT_EQ(look.cancel, 0u);
    EXPECT_TRUE(look.affordable);
}

TEST(DialogFrame, WidthCappedAndTighterOnASmallScreen) {
    EXPECT_EQ(dialog_frame(1440, 810, 300), (DialogFrame{300, 282, 9, 5, false}));
    EXPECT_EQ(dialog_frame(320, 240, 300), (DialogFrame{300, 288, 6, 3, true}));
    EXPECT_EQ(dialog_frame(250.7f, 600, 300), (DialogFrame{240, 222, 9, 5, false}));
    EXPECT_EQ(gifts_left_text(Lang::Pt, 3), "Presentes que você ainda pode dar nesta semana: 3");
    EXPECT_EQ(gifts_left_text(Lang::Es, 0), "Regalos que aún puedes dar esta semana: 0");
    EXPECT_EQ(exchange_and_buy_word(Lang::En), "and buy");
}

// Two purchases whose dialogs have the same rows (an exchange covers one,
// the balance the other) are two pages: the key tells them apart, as it
// does two gifts.
TEST(ShopDialogs, AnotherPurchaseOrGiftRedrawsTheDialog) {
    engine::World world;
    world.insert_resource(with_balances(640, 35));
    const auto key = [&] {
        std::string out;
        menu::PageKeyInput in;
        in.world = &world;
        shop_page_key(out, in);
        return out;
    };
    auto& ui = world.resource_mut<online_menu::OnlineUi>().bypass_change_detection().shop_ui;
    ui.exchange_dialog = coin_item(900);
    const std::string exchange = key();
    ui.exchange_dialog = coin_item(600);
    EXPECT_NE(key(), exchange);
    ui.exchange_dialog = protocol::purchase_target::Pass{};
    EXPECT_NE(key(), exchange);
    ui.exchange_dialog.reset();
    ui.gift = shop::GiftDialog{0, 0, 4, 120};
    const std::string choosing = key();
    ui.gift = shop::GiftDialog{1, 7, 4, 120};
    EXPECT_NE(key(), choosing);
}

}  // namespace
}  // namespace kestrova::client::shop_screen
