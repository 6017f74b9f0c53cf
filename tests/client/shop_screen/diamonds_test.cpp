// The Diamonds tab's cards: what they show from the shop state and the ad
// offer, their widths, the note under them, and the offer's own rules.
#include "client/shop_screen/diamonds.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/records/online_ui.hpp"
#include "client/rewarded/rewarded.hpp"
#include "client/ui/text.hpp"
#include "client/ui/widget_test_support.hpp"
#include "protocol/web_records.hpp"

namespace {

namespace client = kestrova::client;
namespace protocol = kestrova::protocol;
namespace rewarded = client::rewarded;
using namespace client::shop_screen;
using namespace widget_test;
using client::shop::ShopRow;
using client::shop::ShopRowKind;

// The context keeps a pointer to online, not a copy, so a test may change online after calling
// context() and the next look reads the new state. The fixture must outlive each context it hands
// out.
class DiamondsTab : public WidgetWorld {
  protected:
    // The default rows put the exchange card at index 1 and the ad card at index 2. The cursor
    // starts at 1, so looks come out selected unless a test moves it.
    ShopPanelContext context(std::vector<ShopRow> rows = {{ShopRowKind::Tabs}, {ShopRowKind::Exchange},
                                                          {ShopRowKind::RewardedAd}}) {
        ShopPanelContext c;
        c.assets = &assets;
        c.online = &online;
        c.signed_in = true;
        c.language = client::Lang::En;
        c.rows = std::move(rows);
        c.cursor = 1;
        return c;
    }
    // Emplacing replaces the whole shop view, so anything else set in it is lost. A test that
    // skips this call has no view, which differs from a view holding 0 diamonds.
    void diamonds(std::int32_t d) {
        online.shop.emplace();
        online.shop->diamonds = d;
    }
    bool shows(engine::Entity e, const std::string& t) const {
        const auto all = texts(e);
        return std::ranges::find(all, t) != all.end();
    }
    client::online_menu::OnlineUi online;
};

// The amount shown is the choice brought into what the balance allows, in tens and never under 10:
// with 57 held, a choice of 80 becomes 50 and a choice of 0 becomes 10. Coins are ten times the
// amount. With 9 held the card still shows 10 for 100, but the exchange is off.
TEST_F(DiamondsTab, ExchangeCardFollowsTheBalanceTheChoiceAndTheArmedAmount) {
    struct Case {
        const char* what;
        std::optional<std::int32_t> diamonds;
        std::uint32_t chosen;
        std::optional<std::uint32_t> armed;
        ExchangeCardLook look;
        std::string label;
        std::uint32_t face;
    };
    const Case cases[] = {
        {"no view", std::nullopt, 40, std::nullopt, {10, 100, false, false, true}, "", 2467},
        {"57, chose 80", 57, 80, std::nullopt, {50, 500, true, false, true}, "Exchange", 2466},
        {"57, chose 0", 57, 0, std::nullopt, {10, 100, true, false, true}, "Exchange", 2466},
        {"9 diamonds", 9, 30, std::nullopt, {10, 100, false, false, true}, "Exchange", 2467},
        {"armed for another amount", 57, 40, 30, {40, 400, true, false, true}, "Exchange", 2466},
        {"armed", 57, 30, 30, {30, 300, true, true, true}, "Exchange 30 for 300 coins?", 2466},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Clears the view and the pending confirmation, which would otherwise carry over from the
        // previous case.
        online = {};
        if (k.diamonds) diamonds(*k.diamonds);
        online.shop_ui.exchange_amount = k.chosen;
        // A confirmation counts for its own amount: armed at 30 while the card shows 40, the label
        // stays the plain one, so the question never names a different sum from the card.
        if (k.armed) online.shop_ui.confirm = protocol::shop_deal::Exchange{*k.armed};
        const ShopPanelContext c = context();
        const ExchangeCardLook look = exchange_card_look(c);
        EXPECT_EQ(look, k.look);
        // The look is the same with no view and with 9 diamonds, so the label needs to be told
        // separately whether a view is loaded: it is empty in the first case and reads Exchange in
        // the second.
        EXPECT_EQ(exchange_button_label(look, k.diamonds.has_value(), client::Lang::En), k.label);
        EXPECT_EQ(exchange_button_face(look), k.face);
    }
    // Off the card, the armed question sits on the armed face.
    diamonds(57);
    online.shop_ui.exchange_amount = 30;
    online.shop_ui.confirm = protocol::shop_deal::Exchange{30};
    ShopPanelContext c = context();
    c.cursor = 2;
    EXPECT_EQ(exchange_button_face(exchange_card_look(c)), 2465u);
    c.cursor = 1;
    // The same context sees this reset through its pointer, so it needs no rebuilding.
    online.shop_ui.confirm.reset();
    EXPECT_EQ(exchange_card_look(c).armed, false);
}

// An ad can start only when the offer is switched on, has some left today and is in the ready
// state. A missing offer or none left gives the tomorrow text; an offer with some left that cannot
// start yet gives the ellipsis.
TEST_F(DiamondsTab, AdCardByOffer) {
    using Ads = protocol::AdsView;
    struct Case {
        const char* what;
        std::optional<Ads> ads;
        std::uint8_t state;
        bool available;
        std::string button;
        std::string text;
    };
    // Two cases share this text because a missing offer reads as 50 coins with none left.
    const std::string none = "Watch an ad to the end and get 50 coins. Up to 3 a day; left today: 0";
    const Case cases[] = {
        {"no offer", std::nullopt, rewarded::kIdle, false, "Come back tomorrow", none},
        {"ready", Ads{true, 2, 60}, rewarded::kReady, true, "Watch ad",
         "Watch an ad to the end and get 60 coins. Up to 3 a day; left today: 2"},
        {"offered, not loaded", Ads{true, 2, 50}, rewarded::kOffered, false, "\u2026", ""},
        {"requested", Ads{true, 2, 50}, rewarded::kRequested, false, "\u2026", ""},
        {"switched off", Ads{false, 2, 50}, rewarded::kReady, false, "\u2026", ""},
        {"none left", Ads{true, 0, 50}, rewarded::kReady, false, "Come back tomorrow", none},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        online.rewarded = {k.ads, 0, k.state};
        const AdCardLook look = ad_card_look(context());
        EXPECT_EQ(look.available, k.available);
        EXPECT_EQ(look.button, k.button);
        EXPECT_EQ(ad_button_face(look), k.available ? 138u : 2467u);  // the cursor is on the exchange card
        if (!k.text.empty()) {
            EXPECT_EQ(ad_card_text(look, client::Lang::En), k.text);
        }
    }
    // The state is ready here, yet the missing offer decides the text.
    EXPECT_EQ(rewarded::rewarded_ad_button_text(client::Lang::Pt, std::nullopt, rewarded::kReady), "Volte amanhã");
    EXPECT_EQ(rewarded::rewarded_ad_button_text(client::Lang::Es, protocol::AdsView{true, 1, 50}, rewarded::kReady),
              "Ver anuncio");
}

TEST_F(DiamondsTab, AnOpenOverlayTakesTheSelectedFaceFromBothCards) {
    diamonds(57);
    online.rewarded = {protocol::AdsView{true, 2, 50}, 0, rewarded::kReady};
    ShopPanelContext c = context();
    EXPECT_TRUE(exchange_card_look(c).selected);
    c.cursor = 2;
    EXPECT_TRUE(ad_card_look(c).selected);
    // The cursor is set to each card's own index while the overlay is open, so a look that
    // compared the cursor alone would wrongly come out selected.
    for (const ShopRowKind overlay : {ShopRowKind::ExchangeConfirm, ShopRowKind::GiftFriend}) {
        c.dialog_rows = {{overlay}};
        c.cursor = 1;
        EXPECT_FALSE(exchange_card_look(c).selected);
        c.cursor = 2;
        EXPECT_FALSE(ad_card_look(c).selected);
    }
    // A cursor past the rows selects nothing.
    c.dialog_rows.clear();
    // Nine lies past the three rows, so the looks must check the range before reading a row.
    c.cursor = 9;
    EXPECT_FALSE(exchange_card_look(c).selected);
}

TEST_F(DiamondsTab, WidthsStackOrSideBySide) {
    // Cards stack below 280. Stacked text gets the width less 16 whichever flag is passed (279 -
    // 16 = 263); side by side the flag picks the share, 117.6 or 168 of 280.
    EXPECT_FALSE(card_side_by_side(279));
    EXPECT_FLOAT_EQ(card_text_width(true, 279), 263);
    EXPECT_FLOAT_EQ(card_text_width(false, 279), 263);
    EXPECT_TRUE(card_side_by_side(280));
    EXPECT_FLOAT_EQ(card_text_width(true, 280), 117.6f);
    EXPECT_FLOAT_EQ(card_text_width(false, 280), 168);

    ShopLayout wide;
    wide.content_width = 560;
    wide.card_gap = 4;
    EXPECT_FLOAT_EQ(diamonds_card_widths(wide, false).exchange, 548);
    EXPECT_FLOAT_EQ(diamonds_card_widths(wide, false).ad, 0);
    EXPECT_FLOAT_EQ(diamonds_card_widths(wide, true).exchange, 272);  // floor((560 - 12 - 4) / 2)
    // An odd width leaves 545 for two cards, and 272.5 is floored to 272.
    wide.content_width = 561;
    EXPECT_FLOAT_EQ(diamonds_card_widths(wide, true).ad, 272);
}

// Zero diamonds still gets the note, because the view is loaded; without a view the balance is
// unknown and nothing is said.
TEST_F(DiamondsTab, MinimumNoteUnderTenDiamondsOfALoadedView) {
    EXPECT_TRUE(diamonds_notes(std::nullopt, client::Lang::En).empty());
    diamonds(9);
    const auto nine = diamonds_notes(online.shop, client::Lang::En);
    ASSERT_EQ(nine.size(), 1u);
    EXPECT_EQ(nine[0].text, "You need at least 10 diamonds to exchange");
    diamonds(0);
    EXPECT_EQ(diamonds_notes(online.shop, client::Lang::Pt).at(0).text,
              "Para trocar, você precisa de pelo menos 10 diamantes");
    diamonds(10);
    EXPECT_TRUE(diamonds_notes(online.shop, client::Lang::En).empty());
}

TEST_F(DiamondsTab, CardsAsSpawned) {
    // No view: 10 = 100, no arrows, an empty button; the card is built.
    const ShopPanelContext bare = context();
    const auto dim = build([&](engine::ChildSpawner& p) { build_exchange_card(p, bare, 300); });
    const auto card = only_child(dim);
    EXPECT_EQ(px(node(card).width), 300);
    EXPECT_EQ(node(card).flex_direction, eui::FlexDirection::Row);
    EXPECT_TRUE(shows(card, "10"));
    EXPECT_TRUE(shows(card, "100"));
    EXPECT_TRUE(shows(card, ""));
    // Counted rather than written as a number, so the check below depends on the two added arrows
    // and not on what else the last child holds.
    const std::size_t without_arrows = kids(kids(card).back()).size();

    // The bare context shares this state, so its card has to be built before the view is filled
    // in.
    diamonds(57);
    online.shop_ui.exchange_amount = 80;
    const ShopPanelContext c = context();
    const auto live = build([&](engine::ChildSpawner& p) { build_exchange_card(p, c, 279); });
    const auto stacked = only_child(live);
    EXPECT_EQ(node(stacked).flex_direction, eui::FlexDirection::Column);
    EXPECT_TRUE(shows(stacked, "50"));
    EXPECT_TRUE(shows(stacked, "500"));
    EXPECT_TRUE(shows(stacked, "Exchange"));
    EXPECT_EQ(kids(kids(stacked).back()).size(), without_arrows + 2);  // the two arrows

    // Without their rows neither card is built.
    const ShopPanelContext no_rows = context({{ShopRowKind::Tabs}});
    // A view with 57 diamonds is loaded by now, so it is the missing rows that keep both cards
    // away.
    const auto nothing = build([&](engine::ChildSpawner& p) {
        build_exchange_card(p, no_rows, 300);
        build_rewarded_ad_card(p, no_rows, 300);
    });
    EXPECT_TRUE(kids(nothing).empty());

    // No offer was set, yet the card is built, with the default 50 coins.
    const auto ad = build([&](engine::ChildSpawner& p) { build_rewarded_ad_card(p, c, 300); });
    EXPECT_TRUE(shows(ad, "+50"));
    EXPECT_TRUE(shows(ad, "Come back tomorrow"));
}

// This test works on the OnlineUi resource in the world, not on the fixture's member, since
// starting an ad takes the world.
TEST_F(DiamondsTab, StartingAnAdNeedsASignedInPlayerAndAReadyOffer) {
    world.init_resource<client::online_menu::OnlineUi>();
    auto& ui = *world.resource_mut<client::online_menu::OnlineUi>();
    ui.rewarded = {protocol::AdsView{true, 1, 50}, 0, rewarded::kReady};
    rewarded::start_rewarded_ad(world);
    EXPECT_EQ(world.resource<client::online_menu::OnlineUi>().rewarded.state, rewarded::kReady);  // signed out

    world.resource_mut<client::online_menu::OnlineUi>()->account.emplace();
    struct Case {
        protocol::AdsView ads;
        std::uint8_t state, after;
    };
    const Case cases[] = {
        {{true, 1, 50}, rewarded::kReady, rewarded::kRequested},
        {{true, 1, 50}, rewarded::kOffered, rewarded::kOffered},
        {{true, 0, 50}, rewarded::kReady, rewarded::kReady},
        {{false, 2, 50}, rewarded::kReady, rewarded::kReady},
    };
    for (const Case& k : cases) {
        // Set afresh for each case, as a successful start leaves the state at requested.
        world.resource_mut<client::online_menu::OnlineUi>()->rewarded = {k.ads, 0, k.state};
        rewarded::start_rewarded_ad(world);
        EXPECT_EQ(world.resource<client::online_menu::OnlineUi>().rewarded.state, k.after);
    }
}

}  // namespace
