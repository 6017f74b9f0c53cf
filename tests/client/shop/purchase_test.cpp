// Buying, wearing, exchanging and gifting on the shop page over a made-up
// service that keeps one account: the two-press buy, the exchange dialog
// that makes up coins and then buys, the Exchange row, the gift dialog, the
// answers' texts, and the answers that arrive stale.

#include "client/shop/purchase.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/menu/actions.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/online/online_menu.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/actions.hpp"
#include "client/shop/page_ops.hpp"
#include "client/shop/shop.hpp"
#include "client/shop/shop_texts.hpp"
#include "engine/app/app.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop {
namespace {

using K = ShopRowKind;
using protocol::Cosmetic;
using protocol::Currency;

// Finds the index of a catalogue item that pick accepts, passing over the first skip matches. The
// && keeps skip from counting down on items that do not match: with skip 1 the first match fails
// the comparison and leaves 0, and the second is returned.
std::size_t first(bool (*pick)(const Cosmetic&), std::size_t skip = 0) {
    const auto c = protocol::cosmetic_catalogue();
    for (std::size_t i = 0; i < c.size(); ++i)
        if (pick(c[i]) && skip-- == 0) return i;
    return 0;
}
// Items of set 0 are offered for coins and those of set 1 for diamonds, the same split that
// offer() makes.
bool coin_skin(const Cosmetic& c) { return c.sold && c.set == 0 && c.slot == protocol::CosmeticSlot::Skin; }
bool gem_frame(const Cosmetic& c) { return c.sold && c.set == 1 && c.slot == protocol::CosmeticSlot::Frame; }
std::string key_of(std::size_t i) { return std::string(protocol::cosmetic_catalogue()[i].key); }

// Builds the failure a service refusal arrives as, to be put in refuse_next ahead of the request
// it should hit.
api::ApiFailure refused(api::ApiErrorCode code) {
    api::failure::Service s;
    s.status = 409;
    s.error.error = code;
    return s;
}

// The page over a service that answers at once from one account's view.
struct Shop {
    engine::App app;
    // The service's side of the account. The page works from its own copy in ui().shop, and the
    // two differ until an answer has been applied.
    protocol::ShopView view;
    // Requests in the order they were asked, refused ones included, as the hook records them
    // before answering.
    std::vector<api::ApiRequest> asked;
    // Fails one request, whichever comes next, and is then empty again.
    std::optional<api::ApiFailure> refuse_next;

    Shop() {
        auto s = settings::default_settings();
        s.lang = Lang::Pt;
        s.account_token = "token";
        app.insert_resource(std::move(s));
        app.init_resource<menu::MenuState>();
        app.add_plugin(api::plugin);
        app.add_plugin(online_menu::plugin);
        app.add_plugin(shop::plugin);
        // The constructor adds no audio plugin, so the two sound messages are registered by hand.
        app.add_message<audio::PlaySfx>();
        app.add_message<audio::PlayVoice>();
        world().resource_mut<menu::MenuState>()->page = menu::MenuPage::Shop;
        view.coins = 600;
        view.diamonds = 20;
        view.gifts_left = 5;
        // Has to come after the plugins, since the Api resource must exist by now. The hook keeps
        // this, so a Shop must not be copied or moved once built.
        world().resource_mut<api::Api>()->answer_hook = [this](const api::ApiRequest& r) {
            asked.push_back(r);
            return std::optional<api::ApiResult>(answer(r));
        };
    }
    engine::World& world() { return app.world(); }
    online_menu::OnlineUi& ui() { return *world().resource_mut<online_menu::OnlineUi>(); }

    // Plays the service: it changes the account as the request says and replies with the whole
    // view. It does not check balances, so a purchase the page should have held back would go
    // through and show in the counts.
    api::ApiResult answer(const api::ApiRequest& r) {
        // std::exchange empties refuse_next while taking it, and the early return leaves the
        // account as it was.
        if (refuse_next) return Err(*std::exchange(refuse_next, std::nullopt));
        if (const auto* buy = std::get_if<api::BuyItem>(&r)) {
            if (buy->currency == Currency::Coins)
                view.coins -= buy->price;
            else
                view.diamonds -= static_cast<std::int32_t>(buy->price);
            view.owned.push_back(buy->skin);
        } else if (const auto* ex = std::get_if<api::ExchangeDiamonds>(&r)) {
            // Diamonds are signed because the balance can be below zero, hence the cast; each one
            // exchanged adds 10 coins.
            view.diamonds -= static_cast<std::int32_t>(ex->diamonds);
            view.coins += ex->diamonds * 10;
        } else if (const auto* eq = std::get_if<api::EquipItem>(&r)) {
            // Of the slots, the skin alone is kept in the view; a tombstone request is answered
            // with the account unchanged.
            if (eq->slot == api::CosmeticKind::Skin) view.equipped = eq->skin;
            if (eq->race) view.race = *eq->race;
        } else if (const auto* gift = std::get_if<api::GiftItem>(&r)) {
            view.diamonds -= static_cast<std::int32_t>(gift->price);
            // gifts_left must hold a value here; the constructor sets it to 5.
            view.gifts_left = static_cast<std::uint8_t>(*view.gifts_left - 1);
        }
        // Requests that change nothing, such as GetShop, end here too and get the current view.
        return api::ApiReply{api::reply::Shop{view}};
    }
    // Adds to the service's list only, so the page sees the offer after the next load(). The first
    // offer added is offers[0].
    void offer(std::size_t i, std::uint32_t price) {
        const Cosmetic& c = protocol::cosmetic_catalogue()[i];
        view.offers.push_back({std::string(c.key), c.set == 1 ? Currency::Diamonds : Currency::Coins, price, {}});
    }
    // The view fetched and applied.
    void load() {
        request_shop_state(world());
        settle();
    }
    // Answers applied until nothing more is asked.
    void settle() {
        // An answer applied in one update may ask the next request, as an exchange leads to a
        // purchase and that to wearing the item, so a single update would stop halfway.
        for (int i = 0; i < 6; ++i) app.update();
    }
    // Goes through the menu's own action path, with the row packed into a tag and an id. The
    // defaults are a plain press; a step with confirm false moves the row's value instead.
    void press(ShopRow row, int step = 0, bool confirm = true) {
        menu::run_menu_action(world(), menu::row_entry(menu::EntryKind::ShopRow, row_tag(row), row.id), step, confirm);
    }
    std::string status() { return ui().status ? ui().status->text : ""; }
    // Counts from the start of the test, so a check on one action compares with the count taken
    // before it.
    std::size_t count(std::uint8_t kind) {
        return std::size_t(std::count_if(asked.begin(), asked.end(),
                                         [kind](const api::ApiRequest& r) { return api::api_kind(r) == kind; }));
    }
};

TEST(ShopBuying, TwoPressesBuyOnceAndTheBoughtItemIsWorn) {
    Shop s;
    const std::size_t a = first(coin_skin), b = first(coin_skin, 1);
    s.offer(a, 500);
    s.offer(b, 50);
    s.load();
    s.press({K::Cosmetic, 0, a});
    EXPECT_EQ(shop_row_text({K::Cosmetic, 0, a}, Lang::Pt, s.ui()).value, "Comprar por 500?");
    // Another row between the two presses arms that row instead.
    s.press({K::Cosmetic, 0, b});
    // The press on b took the arming away from a, so this one arms a again and buys nothing.
    s.press({K::Cosmetic, 0, a});
    EXPECT_EQ(s.count(api::BuyItem::kind), 0u);
    // A price moved between the presses arms again.
    s.ui().shop->offers[0].price = 499;
    // The arming was for 500 and the page now says 499, so the press counts as a first one.
    s.press({K::Cosmetic, 0, a});
    EXPECT_EQ(s.count(api::BuyItem::kind), 0u);
    // The service gets the new price as well, since its next answer replaces the page's whole
    // view.
    s.view.offers[0].price = 499;
    s.press({K::Cosmetic, 0, a});
    ASSERT_EQ(s.count(api::BuyItem::kind), 1u);
    s.press({K::Cosmetic, 0, a});  // busy: refused
    // One update applies the purchase, whose text would be gone after settle(): the request to
    // wear the item follows by itself and its answer writes the status again.
    s.app.update();
    EXPECT_EQ(s.status(), cosmetic_name(Lang::Pt, key_of(a)) + " é seu!");
    s.settle();
    EXPECT_EQ(s.count(api::BuyItem::kind), 1u);
    EXPECT_EQ(s.count(api::EquipItem::kind), 1u);
    EXPECT_EQ(s.status(), "Em uso: " + cosmetic_name(Lang::Pt, key_of(a)));
    // 600 coins less the 499 paid.
    EXPECT_EQ(s.ui().shop->coins, 101u);
    EXPECT_EQ(shop_row_text({K::Cosmetic, 0, a}, Lang::Pt, s.ui()).value, "Em uso");
    // The worn skin is also written to the settings, not just to the shop view.
    EXPECT_EQ(s.world().resource<settings::Settings>().looks.skin, std::optional<std::string>(key_of(a)));
    // Wearing what is worn asks nothing; the usual look goes back.
    s.press({K::Cosmetic, 0, a});
    EXPECT_EQ(s.count(api::EquipItem::kind), 1u);
    s.press({K::Usual, 0, 0});
    s.settle();
    EXPECT_EQ(s.status(), "De volta ao mineiro de sempre");
}

TEST(ShopBuying, AShortCoinBalanceIsMadeUpFromDiamondsThenBought) {
    Shop s;
    const std::size_t a = first(coin_skin);
    s.offer(a, 1000);
    // The price is 60 coins over the balance. That is worth 6 diamonds, but an exchange takes at
    // least 10 and there are 9, so the dialog offers nothing but Cancel.
    s.view.coins = 940;
    s.view.diamonds = 9;
    s.load();
    // The dialog moves the selection to its first row and has to bring this one back when it
    // closes.
    s.world().resource_mut<menu::MenuState>()->selected = 5;
    s.press({K::Cosmetic, 0, a});
    ASSERT_TRUE(s.ui().shop_ui.exchange_dialog);
    EXPECT_EQ(exchange_dialog_rows(s.ui()), (std::vector<ShopRow>{{K::ExchangeCancel}}));
    EXPECT_EQ(s.world().resource<menu::MenuState>().selected, 0u);
    s.press({K::ExchangeCancel});
    EXPECT_FALSE(s.ui().shop_ui.exchange_dialog);
    EXPECT_EQ(s.world().resource<menu::MenuState>().selected, 5u);

    // One diamond more reaches the smallest exchange, and the confirm row appears.
    s.view.diamonds = 10;
    s.load();
    s.press({K::Cosmetic, 0, a});
    EXPECT_EQ(exchange_dialog_rows(s.ui()), (std::vector<ShopRow>{{K::ExchangeConfirm}, {K::ExchangeCancel}}));
    // This single press starts the whole chain: the dialog closes at once, the exchange is sent,
    // and its answer leads to the purchase without another press.
    s.press({K::ExchangeConfirm});
    EXPECT_FALSE(s.ui().shop_ui.exchange_dialog);
    s.app.update();
    EXPECT_EQ(s.status(), "Troca feita: 10 diamantes viraram 100 moedas");
    s.settle();
    EXPECT_EQ(s.count(api::BuyItem::kind), 1u);
    // 940 + 100 - 1000 leaves 40, as the 10 diamonds bring more than the 60 coins missing.
    EXPECT_EQ(s.view.coins, 40u);
    EXPECT_EQ(s.view.equipped, std::optional<std::string>(key_of(a)));
}

TEST(ShopBuying, BackClosesTheExchangeDialogThenTheGiftDialogThenThePage) {
    Shop s;
    const std::size_t a = first(coin_skin), gem = first(gem_frame);
    s.offer(a, 1000);
    s.offer(gem, 100);
    s.view.coins = 0;
    s.load();
    // The constructor sets the page directly, so Home is put beneath the shop here to give the
    // last step back somewhere to land.
    s.world().resource_mut<menu::MenuState>()->page = menu::MenuPage::Home;
    menu::push_menu_page(*s.world().resource_mut<menu::MenuState>(), menu::MenuPage::Shop, 0);
    open_gift_dialog(s.world(), gem);
    s.ui().shop_ui.busy = false;
    // Both dialogs are now open, the exchange one on top, and each step back may close just one
    // layer.
    open_exchange_dialog(s.world(), protocol::purchase_target::Item{a, Currency::Coins, 1000});
    menu::menu_back(s.world());
    EXPECT_FALSE(s.ui().shop_ui.exchange_dialog);
    // State 0 is an open gift dialog with no friend armed; 2 is a closed one.
    EXPECT_EQ(s.ui().shop_ui.gift.state, 0);
    menu::menu_back(s.world());
    EXPECT_EQ(s.ui().shop_ui.gift.state, 2);
    EXPECT_EQ(s.world().resource<menu::MenuState>().page, menu::MenuPage::Shop);
    menu::menu_back(s.world());
    EXPECT_EQ(s.world().resource<menu::MenuState>().page, menu::MenuPage::Home);
}

TEST(ShopExchangeRow, StepsByTensAndWrapsThenExchangesOnTheSecondPress) {
    Shop s;
    // Amounts are whole tens within the balance, so 35 diamonds allow 10, 20 and 30.
    s.view.diamonds = 35;
    s.load();
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        // The text is read before the step, so the fourth entry shows the wrap from 30 to 10 and
        // the row is left at 20.
        shown.push_back(*shop_row_text({K::Exchange}, Lang::En, s.ui()).value);
        s.press({K::Exchange}, +1, false);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10 for 100 coins", "20 for 200 coins", "30 for 300 coins",
                                               "10 for 100 coins"}));
    s.press({K::Exchange}, -1, false);
    EXPECT_EQ(exchange_amount(s.ui()), 10u);
    s.press({K::Exchange}, -1, false);
    EXPECT_EQ(exchange_amount(s.ui()), 30u) << "down from 10 wraps to the most";
    // The first press arms the amount last chosen, 30, and the second one exchanges it, leaving 35
    // - 30 = 5.
    s.press({K::Exchange});
    EXPECT_EQ(shop_row_text({K::Exchange}, Lang::Pt, s.ui()).value, "Trocar 30 por 300 moedas?");
    s.press({K::Exchange});
    s.settle();
    EXPECT_EQ(s.view.diamonds, 5);
    EXPECT_EQ(s.status(), "Troca feita: 30 diamantes viraram 300 moedas");

    struct Case {
        std::int32_t diamonds;
        Lang lang;
        const char* text;
    };
    // A negative balance is also below 10, so these cases show that the debt is named first.
    const Case cases[] = {
        {-5, Lang::Pt,
         "Saldo de diamantes negativo (-5): não dá para gastar até comprar mais. Um pacote paga a dívida primeiro"},
        {-5, Lang::En, "Diamond balance is negative (-5): you can't spend until you buy more. A pack pays the debt first"},
        {-5, Lang::Es,
         "Saldo de diamantes negativo (-5): no se puede gastar hasta comprar más. Un paquete paga la deuda primero"},
        {7, Lang::Pt, "Para trocar, você precisa de pelo menos 10 diamantes"},
        {7, Lang::En, "You need at least 10 diamonds to exchange"},
        {7, Lang::Es, "Para cambiar necesitas al menos 10 diamantes"},
    };
    for (const Case& c : cases) {
        // Set on the page's copy alone; the press is answered with a text from there, in the
        // language set on the next line.
        s.ui().shop->diamonds = c.diamonds;
        s.world().resource_mut<settings::Settings>()->lang = c.lang;
        s.press({K::Exchange});
        EXPECT_EQ(s.status(), c.text);
        EXPECT_TRUE(s.ui().status->error);
    }
}

TEST(ShopGifts, ArmOnAFriendSendOnTheSecondPressAndCloseOnTheAnswer) {
    Shop s;
    const std::size_t gem = first(gem_frame);
    s.offer(gem, 100);
    s.view.diamonds = 500;
    s.load();
    protocol::FriendsView friends;
    // C's last field is false, and C gets no row in the dialog.
    friends.friends = {{1, "A", {}, true}, {2, "B", {}, true}, {3, "C", {}, false}};
    s.ui().friends = friends;
    s.world().resource_mut<menu::MenuState>()->selected = 4;
    open_gift_dialog(s.world(), gem);
    EXPECT_EQ(exchange_dialog_rows(s.ui()),
              (std::vector<ShopRow>{{K::GiftFriend, 0, 1}, {K::GiftFriend, 0, 2}, {K::GiftCancel}}));
    s.press({K::GiftFriend, 0, 1});
    EXPECT_EQ(shop_row_text({K::GiftFriend, 0, 1}, Lang::Pt, s.ui()).label, "Dar para A?");
    // The arming moves from A to B, so the gift goes out on the next press, the second on B.
    s.press({K::GiftFriend, 0, 2});
    s.press({K::GiftFriend, 0, 2});
    ASSERT_EQ(s.count(api::GiftItem::kind), 1u);
    // std::get throws for another type, so this also needs the gift to be the last request asked.
    EXPECT_EQ(std::get<api::GiftItem>(s.asked.back()).to, 2);
    s.settle();
    EXPECT_EQ(s.status(), "Presente enviado para B: " + cosmetic_name(Lang::Pt, key_of(gem)));
    EXPECT_EQ(s.ui().shop_ui.gift.state, 2);
    // The selection from before the dialog comes back when the answer closes it, not just on
    // Cancel.
    EXPECT_EQ(s.world().resource<menu::MenuState>().selected, 4u);

    // A refusal closes the dialog too, says why and asks the view again.
    open_gift_dialog(s.world(), gem);
    s.press({K::GiftFriend, 0, 1});
    // Set after the arming press and right before the sending one, so that the gift is the request
    // refused.
    s.refuse_next = refused(api::ApiErrorCode::GiftFriendTooNew);
    const std::size_t views = s.count(api::GetShop::kind);
    s.press({K::GiftFriend, 0, 1});
    s.settle();
    EXPECT_EQ(s.ui().shop_ui.gift.state, 2);
    EXPECT_EQ(s.status(), "A amizade precisa ter 7 dias para receber presente");
    // The refusal is used up by the gift, so the view asked for afterwards is answered normally.
    EXPECT_EQ(s.count(api::GetShop::kind), views + 1);

    // Short of diamonds: disarmed, the dialog stays.
    s.ui().shop->diamonds = 90;
    open_gift_dialog(s.world(), gem);
    s.press({K::GiftFriend, 0, 1});
    s.press({K::GiftFriend, 0, 1});
    // The gift costs 100 and the page shows 90, which leaves 10 missing.
    EXPECT_EQ(s.status(), "Faltam 10 diamantes");
    EXPECT_EQ(s.ui().shop_ui.gift.state, 0);
    s.press({K::GiftCancel});

    s.ui().shop->gifts_left = 0;
    // With no gifts left this week the dialog does not open and the status says why.
    open_gift_dialog(s.world(), gem);
    EXPECT_EQ(s.ui().shop_ui.gift.state, 2);
    EXPECT_EQ(s.status(), "Você já deu os 5 presentes desta semana");
    // Without gifts_left nothing at all, nor for a coin item.
    s.ui().status.reset();
    // Empty is not the same as 0: a used-up allowance has a text, an unknown one stays silent. The
    // status was cleared first so that a new text would be noticed.
    s.ui().shop->gifts_left.reset();
    open_gift_dialog(s.world(), gem);
    EXPECT_EQ(s.ui().shop_ui.gift.state, 2);
    EXPECT_FALSE(s.ui().status);
}

TEST(ShopAnswers, FailuresTextsAndStaleAnswers) {
    Shop s;
    const std::size_t a = first(coin_skin);
    s.offer(a, 50);
    s.load();
    // The service withdrew it between the view and the buy.
    s.refuse_next = refused(api::ApiErrorCode::SkinUnavailable);
    s.press({K::Cosmetic, 0, a});
    // The arming press sends nothing, so the refusal waits for this one.
    s.press({K::Cosmetic, 0, a});
    s.settle();
    EXPECT_EQ(s.status(), "Esse visual saiu da loja");
    // A failure has to release busy as well, or later presses would be refused.
    EXPECT_FALSE(s.ui().shop_ui.busy);
    EXPECT_FALSE(s.ui().shop_ui.confirm);

    // A lost reply of an action: its text, and the view asked again.
    s.refuse_next = api::failure::Network{};
    const std::size_t views = s.count(api::GetShop::kind);
    s.press({K::Cosmetic, 0, a});
    s.press({K::Cosmetic, 0, a});
    s.settle();
    EXPECT_EQ(s.status(), "Sem conexão com o servidor");
    EXPECT_EQ(s.count(api::GetShop::kind), views + 1);

    // The shop state unreachable: the offline text only with no view kept.
    s.ui().status.reset();
    s.refuse_next = api::failure::Network{};
    // A view is on screen, so a failed refresh keeps it and writes no status.
    s.load();
    EXPECT_FALSE(s.ui().status);
    // With the view dropped, the same failure has nothing to fall back on and must be told.
    s.ui().shop.reset();
    s.refuse_next = api::failure::Network{};
    s.load();
    EXPECT_EQ(s.status(), "Sem conexão: a loja abre quando o servidor responder");

    // An answer that is not the one waited for changes nothing.
    s.load();
    // Pretends that an action with id 999 is out; no answer with that id comes, so busy has to
    // last to the end.
    s.ui().shop_ui.busy = true;
    s.ui().shop_ui.busy_req = 999;
    const auto before = s.ui().shop;
    s.press({K::Usual, 0, 0});  // refused while busy
    EXPECT_EQ(s.count(api::EquipItem::kind), 0u);
    s.ui().shop_ui.req = 12345;
    // A mark in the service's account: if the late answer were applied, the page would show 1 coin
    // and differ from before.
    s.view.coins = 1;
    request_shop_state(s.world());
    // The request has just stored its own id in req, so it is overwritten again to make the coming
    // answer a stale one.
    s.ui().shop_ui.req = 12345;  // a later request superseded it
    s.settle();
    EXPECT_EQ(s.ui().shop, before);
    // An answer to a view request must not end the wait for an action.
    EXPECT_TRUE(s.ui().shop_ui.busy);
}

TEST(ShopAnswers, TheRaceAndTheDefaultsReadInTheThreeLanguages) {
    Shop s;
    s.load();
    struct Case {
        std::optional<protocol::Race> race;
        api::CosmeticKind kind;
        Lang lang;
        const char* text;
    };
    // The name of the race stays "Anão" in the three languages while the words around it change.
    // An empty race stands for a request with no item, which brings the default for that kind.
    const Case cases[] = {
        {protocol::Race::Anao, api::CosmeticKind::Skin, Lang::Pt, "Em uso: Anão"},
        {protocol::Race::Anao, api::CosmeticKind::Skin, Lang::En, "Now wearing: Anão"},
        {protocol::Race::Anao, api::CosmeticKind::Skin, Lang::Es, "En uso: Anão"},
        {std::nullopt, api::CosmeticKind::Tombstone, Lang::Pt, "Sem lápide na arena"},
        {std::nullopt, api::CosmeticKind::Tombstone, Lang::En, "No tombstone in the arena"},
        {std::nullopt, api::CosmeticKind::Tombstone, Lang::Es, "Sin lápida en la arena"},
    };
    for (const Case& c : cases) {
        s.world().resource_mut<settings::Settings>()->lang = c.lang;
        // A race has its own entry point, so in those cases the kind is not used.
        if (c.race)
            pick_race(s.world(), static_cast<std::uint8_t>(*c.race));
        else
            send_equip_request(s.world(), std::nullopt, static_cast<std::uint8_t>(c.kind));
        s.settle();
        EXPECT_EQ(s.status(), c.text);
    }
    // The tombstone requests that came after the race left it in place.
    EXPECT_EQ(s.world().resource<settings::Settings>().looks.race, protocol::Race::Anao);
}

TEST(ExchangeQuote, WhatTheDialogSaysAboutAPurchase) {
    using protocol::purchase_target::Item;
    using protocol::purchase_target::Pass;
    struct Case {
        std::uint32_t coins;
        std::int32_t diamonds;
        Purchase purchase;
        ExchangeQuote quote;
    };
    const Item coin_item{0, Currency::Coins, 1000};
    // Exchange holds the diamonds to give and the coins missing; Short holds what the price lacks
    // and the diamonds lacking. 1000 - 899 is 101 coins, rounded up to 11 diamonds; 1000 - 995 is
    // 5, raised to the least exchange of 10, so 9 diamonds are 1 short. A price in diamonds has no
    // exchange: at -20, an item for 150 lacks 170 in both fields.
    const Case cases[] = {
        {995, 10, coin_item, quote::Exchange{10, 5}},
        {995, 9, coin_item, quote::Short{5, 1}},
        {0, 100, coin_item, quote::Exchange{100, 1000}},
        {0, 99, coin_item, quote::Short{1000, 1}},
        {0, 499, Pass{}, quote::Short{1, 1}},
        {0, 500, Pass{}, quote::Covered{}},
        {0, -20, Item{0, Currency::Diamonds, 150}, quote::Short{170, 170}},
        {1000, 0, coin_item, quote::Covered{}},
        {899, 11, coin_item, quote::Exchange{11, 101}},
    };
    for (const Case& c : cases) {
        online_menu::OnlineUi ui;
        // The view must exist before its balances can be set; a fresh ui for each case keeps one
        // balance from leaking into the next.
        ui.shop = protocol::ShopView{};
        ui.shop->coins = c.coins;
        ui.shop->diamonds = c.diamonds;
        EXPECT_EQ(exchange_quote(ui, c.purchase), c.quote) << c.coins << " " << c.diamonds;
    }
}

}  // namespace
}  // namespace kestrova::client::shop
