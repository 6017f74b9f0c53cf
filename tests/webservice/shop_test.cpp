// The shop: the view the game reads, and buying, wearing, exchanging and
// gifting, each applied once per idempotency key.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "client/api/reply.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/pass.hpp"
#include "service_fixture.hpp"

namespace kestrova::webservice::testing {
namespace {

using nlohmann::json;
namespace api = client::api;
using protocol::Cosmetic;

// Checks both the status and the body, then falls back to a default view, so a failed step is
// recorded and the test can go on.
protocol::ShopView view_of(const Answer& a) {
    EXPECT_EQ(a.status, 200) << a.body;
    auto v = api::shop_view_from_json(a.body);
    EXPECT_TRUE(v) << a.body;
    return v ? *v : protocol::ShopView{};
}

// Gives "" for a body that is no error record, so an expected code also fails when the request
// succeeded.
std::string error_code(const Answer& a) { return error_of(a.body); }

// The first sold entry of a kind priced in coins (set 0) or diamonds (set 1).
const Cosmetic& sold(protocol::CosmeticSlot slot, std::uint32_t set, std::size_t skip = 0) {
    // The short circuit counts skip down only on entries that match the rest. With skip 1, the
    // first match tests 1 == 0 and leaves 0, and the second match is returned.
    for (const Cosmetic& c : protocol::cosmetic_catalogue())
        if (c.sold && c.slot == slot && c.set == set && skip-- == 0) return c;
    ADD_FAILURE() << "no such entry";
    return protocol::cosmetic_catalogue()[0];
}

// The currency follows from the set, and the price is the one the buyer saw: the service compares
// it with the week's offer and refuses a different one.
std::string buy_body(const Cosmetic& c, std::uint32_t price) {
    return json{{"skin", c.key}, {"currency", c.set == 0 ? "coins" : "diamonds"}, {"price", price}}.dump();
}

// The week's price of an entry as the view offers it.
std::uint32_t offered(const protocol::ShopView& v, std::string_view key) {
    // find_offer gives a null pointer for an entry not on offer; that fails the check and yields 0
    // here.
    const auto* o = protocol::find_offer(v.offers, key);
    EXPECT_TRUE(o) << key;
    return o ? o->price : 0;
}

TEST(ShopView, ANewAccountsViewWithTheWeeksOffers) {
    ServiceFixture f;
    EXPECT_EQ(error_code(f.call("GET", "/api/shop")), "unauthorized");
    const DevAccount ana = *f.service->add_dev_account("Ana");
    const Cosmetic& gone = sold(protocol::CosmeticSlot::Skin, 0);
    f.service->set_shop_disabled({std::string(gone.key)});
    const auto v = view_of(f.call("GET", "/api/shop", {}, ana.token));
    EXPECT_EQ(v.coins, 500u);
    EXPECT_EQ(v.diamonds, 0);
    EXPECT_EQ(v.race, protocol::Race::Humano);
    EXPECT_TRUE(v.owned.empty());
    EXPECT_TRUE(v.races_unlocked.empty());
    EXPECT_EQ(v.gifts_left, std::optional<std::uint8_t>(5));
    EXPECT_EQ(v.disabled, std::vector<std::string>{std::string(gone.key)});
    // The clock has not moved since kStart, so the week's end and the featured items can be worked
    // out here from the same constant the service started with.
    EXPECT_EQ(v.prices_change_at, std::optional<std::int64_t>(protocol::week_end(kStart)));
    EXPECT_EQ(v.offers_end_at, v.prices_change_at);

    // Every sold entry but the withdrawn one, in its currency; the week's
    // featured diamond items at their discount with the list price beside.
    std::vector<std::string> featured;
    // featured_items gives positions in the catalogue, while discounted_price is handed keys,
    // hence the translation.
    for (std::size_t i : protocol::featured_items(static_cast<std::uint64_t>(protocol::week_number(kStart))))
        featured.emplace_back(protocol::cosmetic_catalogue()[i].key);
    std::size_t discounted = 0;
    for (const Cosmetic& c : protocol::cosmetic_catalogue()) {
        const auto* o = protocol::find_offer(v.offers, c.key);
        if (!c.sold || c.key == gone.key) {
            EXPECT_FALSE(o) << c.key;
            continue;
        }
        ASSERT_TRUE(o) << c.key;
        EXPECT_EQ(o->currency, c.set == 0 ? protocol::Currency::Coins : protocol::Currency::Diamonds) << c.key;
        // An empty cut means no discount: the offer then carries the list price and no full price.
        // With a cut, price holds the discounted figure and full the list price.
        const auto cut = protocol::discounted_price(c, featured);
        EXPECT_EQ(o->price, cut.value_or(c.price)) << c.key;
        EXPECT_EQ(o->full, cut ? std::optional<std::uint32_t>(c.price) : std::nullopt) << c.key;
        discounted += cut ? 1 : 0;
    }
    // Without this the loop would also pass in a week where nothing was discounted.
    EXPECT_GT(discounted, 0u);
}

TEST(ShopBuy, ChargesOnceAtTheOffersPriceAndRefusesWhatItCannotSell) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    // grant sets the balances and does not add to them: a new account has 500 coins, yet the sums
    // below start from 600.
    f.service->grant(ana.id, 600, 20);
    const Cosmetic& skin = sold(protocol::CosmeticSlot::Skin, 0);
    const Cosmetic& gem = sold(protocol::CosmeticSlot::Frame, 1);
    const auto before = view_of(f.call("GET", "/api/shop", {}, ana.token));
    const std::uint32_t price = offered(before, skin.key);
    ASSERT_LE(price, 600u);

    struct Refusal {
        std::string body;
        const char* code;
    };
    // A price off by one and a currency the item is not sold in both count as a changed price,
    // while an unknown currency or a missing price is a malformed request. The diamond case
    // depends on the week's price: at 20 or less Ana could pay, so its code is left empty.
    const Refusal refusals[] = {
        {buy_body(skin, price + 1), "price_changed"},
        {json{{"skin", skin.key}, {"currency", "diamonds"}, {"price", price}}.dump(), "price_changed"},
        {buy_body(gem, offered(before, gem.key)), offered(before, gem.key) > 20 ? "not_enough_diamonds" : ""},
        {json{{"skin", "nope"}, {"currency", "coins"}, {"price", 1}}.dump(), "skin_unavailable"},
        {json{{"skin", skin.key}, {"currency", "gold"}, {"price", price}}.dump(), "bad_request"},
        {json{{"skin", skin.key}, {"currency", "coins"}}.dump(), "bad_request"},
    };
    // An empty code marks a case to leave out, so that no purchase is made before the balance and
    // the owned items are checked below.
    for (const Refusal& r : refusals)
        if (*r.code) {
            EXPECT_EQ(error_code(f.call("POST", "/api/shop/buy", r.body, ana.token)), r.code) << r.body;
        }

    auto v = view_of(f.call("POST", "/api/shop/buy", buy_body(skin, price), ana.token));
    EXPECT_EQ(v.coins, 600u - price);
    EXPECT_EQ(v.owned, std::vector<std::string>{std::string(skin.key)});
    // Owned already: the view again, nothing charged.
    v = view_of(f.call("POST", "/api/shop/buy", buy_body(skin, price), ana.token));
    EXPECT_EQ(v.coins, 600u - price);

    f.service->set_shop_disabled({std::string(gem.key)});
    EXPECT_EQ(error_code(f.call("POST", "/api/shop/buy", buy_body(gem, offered(before, gem.key)), ana.token)),
              "skin_unavailable");
    // Ana now has no coins and offers a price of 1, and the answer still carries no error, since
    // ownership is decided first.
    f.service->grant(ana.id, 0, 20);
    EXPECT_EQ(error_code(f.call("POST", "/api/shop/buy", buy_body(skin, 1), ana.token)).empty(), true)
        << "owned before the price is looked at";
}

TEST(ShopEquip, WearsOwnedItemsAndFreeEmotesAndGoesBackToTheDefault) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    const Cosmetic& skin = sold(protocol::CosmeticSlot::Skin, 0);
    const Cosmetic& other = sold(protocol::CosmeticSlot::Skin, 0, 1);
    f.service->grant(ana.id, 0, 0, {std::string(skin.key)}, {protocol::Race::Anao});
    const auto equip = [&](json body) { return f.call("POST", "/api/shop/equip", body.dump(), ana.token); };

    EXPECT_EQ(error_code(equip({{"skin", other.key}, {"kind", "skin"}})), "skin_not_owned");
    // Refused although Ana owns the skin, because kind must agree with the item's slot. On the
    // next line an unknown race name is answered as a locked race, not as a malformed request.
    EXPECT_EQ(error_code(equip({{"skin", skin.key}, {"kind", "frame"}})), "bad_request");
    EXPECT_EQ(error_code(equip({{"kind", "skin"}, {"race", "goblin"}})), "race_locked");
    EXPECT_EQ(error_code(equip({{"kind", "hat"}})), "bad_request");

    auto v = view_of(equip({{"skin", skin.key}, {"kind", "skin"}}));
    EXPECT_EQ(v.equipped, std::optional<std::string>(skin.key));
    // A null skin takes the worn one off, and the race is changed by the same request.
    v = view_of(equip({{"skin", nullptr}, {"kind", "skin"}, {"race", "anao"}}));
    EXPECT_EQ(v.equipped, std::nullopt);
    EXPECT_EQ(v.race, protocol::Race::Anao);
    EXPECT_EQ(v.races_unlocked, std::vector<protocol::Race>{protocol::Race::Anao});

    // A free emote goes to the front of the wheel, pushing the fifth out.
    v = view_of(equip({{"skin", "emote_gg"}, {"kind", "emote"}}));
    EXPECT_EQ(v.emotes, (std::vector<std::string>{"emote_gg", "emote_oi", "emote_boa", "emote_ops"}));
    // Leaving the skin out for this kind empties the whole wheel, not one place in it.
    v = view_of(equip({{"kind", "emote"}}));
    EXPECT_TRUE(v.emotes.empty());
    // The account answer carries the same worn skin.
    EXPECT_EQ(json::parse(f.call("GET", "/api/me", {}, ana.token).body)["skin"], nullptr);
}

TEST(ShopExchange, TenCoinsPerDiamondFromTen) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    f.service->grant(ana.id, 5, 35);
    const auto exchange = [&](int d) {
        return f.call("POST", "/api/shop/exchange", json{{"diamonds", d}}.dump(), ana.token);
    };
    // Nine is one below the least amount and 36 one above the balance of 35, so each refusal sits
    // right at its limit.
    EXPECT_EQ(error_code(exchange(9)), "bad_request");
    EXPECT_EQ(error_code(exchange(36)), "not_enough_diamonds");
    const auto v = view_of(exchange(30));
    // 30 diamonds give 300 coins on top of the 5 granted, and 35 - 30 leaves 5 diamonds.
    EXPECT_EQ(v.coins, 305u);
    EXPECT_EQ(v.diamonds, 5);
    // The diamond balance is signed and can be below zero; even the smallest exchange is refused
    // from there.
    f.service->grant(ana.id, 0, -20);
    EXPECT_EQ(error_code(exchange(10)), "not_enough_diamonds");
}

TEST(ShopGift, OnlyToAWeekOldFriendFiveAWeekAndNeverWhatTheyOwn) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    const DevAccount bia = *f.service->add_dev_account("Bia");
    const DevAccount caio = *f.service->add_dev_account("Caio");
    f.service->grant(ana.id, 0, 5000);
    const Cosmetic& gem = sold(protocol::CosmeticSlot::Frame, 1);
    const Cosmetic& coin_item = sold(protocol::CosmeticSlot::Skin, 0);
    const std::uint32_t price = offered(view_of(f.call("GET", "/api/shop", {}, ana.token)), gem.key);
    const auto gift = [&](const Cosmetic& c, std::int64_t to, std::uint32_t p) {
        return f.call("POST", "/api/shop/gift", json{{"skin", c.key}, {"to", to}, {"price", p}}.dump(), ana.token);
    };
    // What the receivers' programs are told: each gift given, once; nothing
    // of the refused ones.
    std::vector<std::pair<std::int64_t, protocol::SocialPayload>> told;
    f.service->add_notice_sink([&](std::int64_t to, const protocol::SocialPayload& n) { told.emplace_back(to, n); });

    // The refusals come in the order their causes are removed: no friendship, then one too new,
    // then diamonds received too recently. Each step leaves the next cause as the one that
    // answers.
    EXPECT_EQ(error_code(gift(gem, bia.id, price)), "not_found");
    f.service->make_friends(ana.id, bia.id);
    f.service->make_friends(ana.id, caio.id);
    EXPECT_EQ(error_code(gift(gem, bia.id, price)), "gift_friend_too_new");
    f.service->advance(7 * 24 * 3600);
    EXPECT_EQ(error_code(gift(gem, bia.id, price)), "gift_not_allowed") << "diamonds received a week ago";
    // Fourteen days after the grant and the friendship both waits are over; at exactly seven the
    // one for diamonds still held.
    f.service->advance(7 * 24 * 3600);
    EXPECT_EQ(error_code(gift(coin_item, bia.id, coin_item.price)), "skin_unavailable");
    EXPECT_EQ(error_code(gift(gem, bia.id, price + 1)), "price_changed");

    // The clock has passed into a later week, so the price taken at the start may be out of date
    // and the offers are read again.
    const auto before = view_of(f.call("GET", "/api/shop", {}, ana.token));
    const auto v = view_of(gift(gem, bia.id, offered(before, gem.key)));
    EXPECT_EQ(v.diamonds, before.diamonds - static_cast<std::int32_t>(offered(before, gem.key)));
    EXPECT_EQ(v.gifts_left, std::optional<std::uint8_t>(4));
    EXPECT_EQ(view_of(f.call("GET", "/api/shop", {}, bia.token)).owned, std::vector<std::string>{std::string(gem.key)});
    EXPECT_EQ(error_code(gift(gem, bia.id, offered(before, gem.key))), "gift_owned");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], (std::pair<std::int64_t, protocol::SocialPayload>{
                           bia.id, protocol::social_notice::Gift{"Ana", std::string(gem.key)}}));

    // Four more this week, then the limit.
    for (std::size_t i = 1; i <= 4; ++i) {
        // Index 0 was the frame given to Bia, so 1 to 4 pick new ones, and gifts_left goes 3, 2,
        // 1, 0.
        const Cosmetic& next = sold(protocol::CosmeticSlot::Frame, 1, i);
        const std::uint32_t p = offered(before, next.key);
        EXPECT_EQ(view_of(gift(next, caio.id, p)).gifts_left, std::optional<std::uint8_t>(4 - i)) << next.key;
    }
    const Cosmetic& sixth = sold(protocol::CosmeticSlot::Emote, 1);
    EXPECT_EQ(error_code(gift(sixth, caio.id, offered(before, sixth.key))), "gift_limit");
    // One gift to Bia and four to Caio; the sixth was refused and must tell nobody.
    EXPECT_EQ(told.size(), 5u);

    // A single diamond is left so that, once the new week lifts the limit, the price is what
    // refuses the gift.
    f.service->grant(ana.id, 0, 1);
    f.service->advance(7 * 24 * 3600);
    const auto now = view_of(f.call("GET", "/api/shop", {}, ana.token));
    EXPECT_EQ(now.gifts_left, std::optional<std::uint8_t>(5)) << "a new week";
    EXPECT_EQ(error_code(gift(sixth, caio.id, offered(now, sixth.key))), "not_enough_diamonds");
}

TEST(ShopIdempotency, OneKeyIsAppliedOnceEvenWhenTheAnswerWasLost) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    f.service->grant(ana.id, 600, 40);
    const auto exchange = [&](const std::string& key) {
        return f.call("POST", "/api/shop/exchange", json{{"diamonds", 10}}.dump(), ana.token, key);
    };
    // The balance goes from 40 to 30 on the first call only; a second application would leave 20.
    const Answer first = exchange("k1");
    const Answer again = exchange("k1");
    EXPECT_EQ(again.status, first.status);
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(view_of(f.call("GET", "/api/shop", {}, ana.token)).diamonds, 30);
    // A refusal is kept as well: the same key is refused again even once
    // the balance would cover it.
    const Answer short_of = f.call("POST", "/api/shop/exchange", json{{"diamonds", 50}}.dump(), ana.token, "k2");
    EXPECT_EQ(error_code(short_of), "not_enough_diamonds");
    // Sixty would now cover the 50 asked for, so it is the kept answer that refuses. The exchange
    // under k3 then takes 10 and leaves 50.
    f.service->grant(ana.id, 600, 60);
    EXPECT_EQ(error_code(f.call("POST", "/api/shop/exchange", json{{"diamonds", 50}}.dump(), ana.token, "k2")),
              "not_enough_diamonds");
    EXPECT_EQ(view_of(exchange("k3")).diamonds, 50);

    // Applied, then the link cut: the item is owned once, charged once, and
    // the retry under the same key is answered without a second charge.
    const Cosmetic& skin = sold(protocol::CosmeticSlot::Skin, 0);
    f.service->set_fault("/api/shop/buy", {FaultKind::Closed, 0});
    EXPECT_EQ(f.call("POST", "/api/shop/buy", buy_body(skin, skin.price), ana.token, "b1").status, 0);
    // The fault must go before the retry, or that answer would be cut as well.
    f.service->clear_faults();
    const auto v = view_of(f.call("POST", "/api/shop/buy", buy_body(skin, skin.price), ana.token, "b1"));
    EXPECT_EQ(v.coins, 600u + 100u - skin.price);
    EXPECT_EQ(v.owned, std::vector<std::string>{std::string(skin.key)});
    // A refusal knob answers before anything is applied.
    f.service->set_fault("/api/shop/exchange", {FaultKind::Refuse, 0, "not_enough_diamonds"});
    EXPECT_EQ(error_code(exchange("r1")), "not_enough_diamonds");
    f.service->clear_faults();
    EXPECT_EQ(view_of(f.call("GET", "/api/shop", {}, ana.token)).diamonds, 50);
    // A day later the key is forgotten (and the item is owned, so nothing
    // is charged).
    f.service->advance(25 * 3600);
    EXPECT_EQ(view_of(f.call("POST", "/api/shop/buy", buy_body(skin, skin.price), ana.token, "b1")).coins,
              600u + 100u - skin.price);
}

// Every spending route applied with its answer lost, then delivered again
// under the same key (the game's retry, or a proxy's): answered as the
// first time, applied once; and a refusal by code applies nothing.
TEST(ShopIdempotency, EachSpendingRouteIsAppliedOnceThroughALostAnswerAndARepeatedKey) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    const DevAccount bia = *f.service->add_dev_account("Bia");
    // With no wait on received diamonds, the grant below can be spent on a gift at once; the eight
    // days are for the friendship, which must be a week old.
    f.service->set_gift_wait(0);
    f.service->make_friends(ana.id, bia.id);
    f.service->advance(8 * 24 * 3600);
    f.service->grant(ana.id, 4000, 2000);
    const auto shop = [&](const DevAccount& who) { return view_of(f.call("GET", "/api/shop", {}, who.token)); };
    // Prices are read after the last move of the clock, so they hold for the rest of the test.
    const auto week = shop(ana);
    const Cosmetic& skin = sold(protocol::CosmeticSlot::Skin, 0);
    const Cosmetic& gem = sold(protocol::CosmeticSlot::Frame, 1);
    const Cosmetic& gift = sold(protocol::CosmeticSlot::Frame, 1, 1);
    const std::uint32_t skin_price = offered(week, skin.key), gem_price = offered(week, gem.key),
                        gift_price = offered(week, gift.key);

    struct Case {
        const char* what;
        const char* path;
        std::string body;
    };
    const Case cases[] = {
        {"buy", "/api/shop/buy", buy_body(skin, skin_price)},
        {"buy with diamonds", "/api/shop/buy", buy_body(gem, gem_price)},
        {"gift", "/api/shop/gift", json{{"skin", gift.key}, {"to", bia.id}, {"price", gift_price}}.dump()},
        {"exchange", "/api/shop/exchange", json{{"diamonds", 30}}.dump()},
        {"pass", "/api/pass/buy", json::object().dump()},
    };
    // Each case gets its own key, lost-0 to lost-4, because an answer is kept by account and key,
    // and a shared key could bring back an earlier case's answer.
    int n = 0;
    for (const Case& c : cases) {
        const std::string key = "lost-" + std::to_string(n++);
        f.service->set_fault(c.path, {FaultKind::Closed, 0});
        EXPECT_EQ(f.call("POST", c.path, c.body, ana.token, key).status, 0) << c.what;
        f.service->clear_faults();
        const Answer again = f.call("POST", c.path, c.body, ana.token, key);
        EXPECT_EQ(again.status, 200) << c.what << ": " << again.body;
        EXPECT_EQ(f.call("POST", c.path, c.body, ana.token, key).body, again.body) << c.what << ": delivered twice";
    }
    const auto after = shop(ana);
    EXPECT_EQ(after.coins, 4000u - skin_price + 300u) << "one buy, one exchange of 30";
    // The pass costs 500 diamonds; each charge appears once although each request was delivered
    // three times.
    EXPECT_EQ(after.diamonds, 2000 - static_cast<std::int32_t>(gem_price + gift_price) - 30 - 500)
        << "one diamond buy, one gift, one exchange, one pass";
    EXPECT_EQ(after.owned.size(), 2u) << "the skin and the frame, each once";
    EXPECT_EQ(after.gifts_left, std::optional<std::uint8_t>(4)) << "one gift counted";
    const auto bias = shop(bia);
    EXPECT_NE(std::ranges::find(bias.owned, std::string(gift.key)), bias.owned.end());

    // A refusal knob answers its code and applies nothing.
    f.service->set_fault("/api/shop/buy", {FaultKind::Refuse, 0, "price_changed"});
    // An item Ana does not own: a skin already owned would leave the balance unchanged with or
    // without the knob.
    const Cosmetic& other = sold(protocol::CosmeticSlot::Skin, 0, 1);
    EXPECT_EQ(error_code(f.call("POST", "/api/shop/buy", buy_body(other, offered(week, other.key)), ana.token, "r")),
              "price_changed");
    f.service->clear_faults();
    EXPECT_EQ(shop(ana).coins, after.coins);
    EXPECT_EQ(shop(ana).owned.size(), 2u);
}

}  // namespace
}  // namespace kestrova::webservice::testing
