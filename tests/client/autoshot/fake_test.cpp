// The invented online records and the installer, screen by screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "client/autoshot/fake.hpp"
#include "client/comp/account_world.hpp"
#include "client/net/net.hpp"
#include "client/shop/rows.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/pass.hpp"
#include "support/scoped_switches.hpp"

namespace {

namespace autoshot = kestrova::client::autoshot;
namespace client = kestrova::client;
namespace protocol = kestrova::protocol;
namespace core = kestrova::core;
using client::comp::testing::AccountWorld;

// Lists the switches that the fake records may read. A switch the tests set has to be in this
// list, or a value from the surrounding shell would leak into the tests that leave it unset.
constexpr const char* kSwitches[] = {
    "KELMIT_AUTOSHOT_CLAN",     "KELMIT_AUTOSHOT_FRIENDS", "KELMIT_AUTOSHOT_PRICES",   "KELMIT_AUTOSHOT_BIRTH",
    "KELMIT_AUTOSHOT_SKIN",     "KELMIT_AUTOSHOT_WEAR",    "KELMIT_AUTOSHOT_PART",     "KELMIT_AUTOSHOT_DIAMONDS",
    "KELMIT_AUTOSHOT_SHORT",    "KELMIT_AUTOSHOT_PASS",    "KELMIT_AUTOSHOT_LOGIN",    "KELMIT_AUTOSHOT_FLOW",
    "KELMIT_AUTOSHOT_PROFILE",  "KELMIT_AUTOSHOT_MODES",   "KELMIT_AUTOSHOT_FOUND",    "KELMIT_AUTOSHOT_BOARD",
    "KELMIT_AUTOSHOT_PAGE",     "KELMIT_AUTOSHOT_ROOM",    "KELMIT_AUTOSHOT_SEARCHING", "KELMIT_AUTOSHOT_MAP",
    "KELMIT_AUTOSHOT_GUEST",    "KELMIT_AUTOSHOT_READY",
};

class FakeOnline : public ::testing::Test {
  protected:
    // The show-everything flag of the shop lives outside the test world, and installing the shop
    // screen signed out turns it on. It is put back here and again in TearDown, so neither an
    // earlier test nor a later suite sees it.
    void SetUp() override {
        for (const char* n : kSwitches) env_.unset(n);
        client::shop::set_shop_shows_all(false);
    }
    void TearDown() override { client::shop::set_shop_shows_all(false); }
    kestrova::testing::ScopedSwitches env_;
};

// A world with the online menus and a game-server link, signed out: the
// installer writes the token itself.
struct FakeWorld : AccountWorld {
    FakeWorld() : AccountWorld(false) {
        if (!world().has_resource<client::net::Net>()) app.init_resource<client::net::Net>();
    }
    // Kept beside the world and handed to the installer by reference, so a test can read the token
    // and the looks it wrote there.
    client::settings::Settings settings = client::settings::default_settings();
    void install(std::string_view screen, bool signed_in) {
        autoshot::install_fake_online(world(), settings, screen, signed_in);
    }
    client::net::Net& net() { return *world().resource_mut<client::net::Net>(); }
};

std::int64_t friend_id_armed(FakeWorld& w) { return static_cast<std::int64_t>(w.ui().shop_ui.gift.friend_id); }

TEST_F(FakeOnline, TheAccountCarriesFiveRatingsAndTheirTotal) {
    const protocol::Account a = autoshot::fake_account();
    ASSERT_EQ(a.modes.size(), 5u);
    EXPECT_EQ(a.total, 4281);
    EXPECT_EQ(a.total_position, 4u);
    EXPECT_EQ(a.nick, autoshot::own_fake_nick());
    EXPECT_EQ(a.nick.size(), 3u);
    EXPECT_EQ(a.modes[0].mode, "classic");
    EXPECT_EQ(a.modes[0].position, 41u);
    EXPECT_EQ(a.modes[2].mode, "gold");
    // Gold has no position: the account has no place on that board. The board test below leans on
    // this, as its gold page must show no row and no summary for the player.
    EXPECT_FALSE(a.modes[2].position.has_value());
    EXPECT_EQ(a.birth_year, 1998);
    env_.set("KELMIT_AUTOSHOT_BIRTH", "none");
    EXPECT_FALSE(autoshot::fake_account().birth_year.has_value());
}

TEST_F(FakeOnline, BoardPagesStandThePlayerWhereTheAccountDoes) {
    // Pages hold ten rows, so row i of page p stands at (p - 1) x 10 + i + 1. Place 4 in the total
    // is therefore rows[3] of page 1, and place 41 in classic is rows[0] of page 5; both must
    // agree with fake_account.
    const auto total = autoshot::fake_board_page(kestrova::client::comp::kOverallBoard, 1);
    EXPECT_EQ(total.board, "total");
    ASSERT_EQ(total.rows.size(), 10u);
    EXPECT_EQ(total.rows[0].points, 4911);
    EXPECT_EQ(total.rows[3].position, 4u);
    EXPECT_EQ(total.rows[3].points, 4281);
    EXPECT_EQ(total.rows[3].nick, autoshot::own_fake_nick());
    ASSERT_TRUE(total.me.has_value());
    EXPECT_EQ(total.me->position, 4u);
    EXPECT_EQ(total.pages, 7u);

    const auto gold = autoshot::fake_board_page(2, 1);
    EXPECT_EQ(gold.board, "gold");
    EXPECT_FALSE(gold.me.has_value());
    EXPECT_EQ(gold.rows[0].points, 1500);
    EXPECT_EQ(gold.rows[1].points, 1459);
    EXPECT_TRUE(std::none_of(gold.rows.begin(), gold.rows.end(),
                             [](const protocol::BoardRow& r) { return r.nick == autoshot::own_fake_nick(); }));

    const auto classic5 = autoshot::fake_board_page(0, 5);
    EXPECT_EQ(classic5.page, 5u);
    EXPECT_EQ(classic5.rows[0].position, 41u);
    EXPECT_EQ(classic5.rows[0].points, 747);
    EXPECT_EQ(classic5.rows[0].nick, autoshot::own_fake_nick());
    // Odd positions carry an emblem, even ones none.
    EXPECT_TRUE(classic5.rows[0].clan.has_value());
    EXPECT_FALSE(classic5.rows[1].clan.has_value());
    // Far down a board the points stop at nothing.
    const auto deep = autoshot::fake_board_page(4, 7);
    EXPECT_EQ(deep.rows.back().points, 0);
}

TEST_F(FakeOnline, BoardAndPageSwitchesReadAsTheLeaderboardWants) {
    struct Row {
        const char* text;
        std::uint32_t page;
    };
    // Numbers are held within pages 1 to 7: 0 and -1 become 1, 9 becomes 7, and a number too large
    // for the type still lands on 7 instead of failing. Text that is no number gives page 1, and a
    // leading plus is allowed.
    for (const Row& r : {Row{"0", 1}, Row{"-1", 1}, Row{"+3", 3}, Row{"9", 7}, Row{"abc", 1}, Row{"", 1},
                         Row{"99999999999999999999", 7}})
        EXPECT_EQ(autoshot::fake_board_page_number(std::string_view(r.text)), r.page) << r.text;
    EXPECT_EQ(autoshot::fake_board_page_number(std::nullopt), 1u);
    EXPECT_EQ(autoshot::fake_board_from_key(std::string_view("campaign")), 0);
    EXPECT_EQ(autoshot::fake_board_from_key(std::string_view("total")), kestrova::client::comp::kOverallBoard);
    EXPECT_EQ(autoshot::fake_board_from_key(std::string_view("paint")), 3);
    EXPECT_EQ(autoshot::fake_board_from_key(std::nullopt), 0);
}

TEST_F(FakeOnline, TheThreeFriendsVariants) {
    const auto none = autoshot::fake_friends_view("empty");
    EXPECT_TRUE(none.friends.empty() && none.incoming.empty() && none.outgoing.empty());

    const auto many = autoshot::fake_friends_view("many");
    ASSERT_EQ(many.friends.size(), 40u);
    EXPECT_EQ(many.friends[0].id, 100);
    EXPECT_TRUE(many.friends[0].gift_ok);
    EXPECT_FALSE(many.friends[2].gift_ok);  // 102 is a multiple of 3
    // Index 17 uses nick 1, so the nicks repeat, and the added index tells the friends apart.
    EXPECT_EQ(many.friends[17].nick, std::string(autoshot::fake_nick(1)) + "17");
    EXPECT_TRUE(std::holds_alternative<protocol::presence::Lobby>(many.friends[5].presence));
    EXPECT_TRUE(std::holds_alternative<protocol::presence::Online>(many.friends[6].presence));
    EXPECT_TRUE(std::holds_alternative<protocol::presence::Playing>(many.friends[7].presence));
    EXPECT_TRUE(std::holds_alternative<protocol::presence::Offline>(many.friends[9].presence));
    EXPECT_EQ(many.incoming.size(), 2u);
    EXPECT_EQ(many.outgoing.size(), 1u);

    const auto six = autoshot::fake_friends_view("");
    ASSERT_EQ(six.friends.size(), 6u);
    EXPECT_EQ(six.friends[1].id, 11);
    const auto& full = std::get<protocol::presence::Lobby>(six.friends[4].presence);
    EXPECT_EQ(full.code, "AB2C");
    // A full lobby is worth its own case: members equal to capacity means there is no place to
    // join.
    EXPECT_EQ(full.members, full.capacity);
    EXPECT_FALSE(six.friends[2].gift_ok);
    EXPECT_EQ(six.incoming[0].id, 20);
    EXPECT_EQ(six.outgoing[0].id, 22);
}

TEST_F(FakeOnline, TheFivePassVariants) {
    struct Row {
        const char* variant;
        std::uint8_t level;
        std::uint32_t xp, day_xp;
        bool premium;
    };
    // An empty variant means free. Capped and free share level 11 and 11340 xp and differ in the
    // day's xp, 1000 against 400; among the fields checked here, paid differs from free in the
    // premium flag alone.
    for (const Row& r : {Row{"new", 0, 0, 0, false}, Row{"max", 50, 51200, 1000, true},
                         Row{"capped", 11, 11340, 1000, false}, Row{"paid", 11, 11340, 400, true},
                         Row{"free", 11, 11340, 400, false}, Row{"", 11, 11340, 400, false}}) {
        const auto v = autoshot::fake_pass_view(r.variant);
        EXPECT_EQ(v.level, r.level) << r.variant;
        EXPECT_EQ(v.xp, r.xp) << r.variant;
        EXPECT_EQ(v.day_xp, r.day_xp) << r.variant;
        EXPECT_EQ(v.premium, r.premium) << r.variant;
        EXPECT_EQ(v.season, 2);
        ASSERT_EQ(v.missions.size(), 6u);
    }
    const auto v = autoshot::fake_pass_view("");
    // Both last slots are done at their goal; the others are not.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(v.missions[i].done, i == 2 || i == 5) << i;
        if (v.missions[i].done) {
            EXPECT_EQ(v.missions[i].progress, v.missions[i].goal);
        }
        EXPECT_LE(v.missions[i].progress, v.missions[i].goal);
    }
    EXPECT_EQ(v.missions[3].progress, 2);
    EXPECT_EQ(v.missions[3].period, protocol::MissionPeriod::Weekly);
}

TEST_F(FakeOnline, TheWeeksPicksAreDiscountedUntilTheNextMonday) {
    // Monday 2026-12-14 03:00 UTC starts a week; a moment inside it, and
    // the same moment of the following weeks.
    constexpr std::int64_t kMonday = 1765681200;
    // The field full holds the price before the discount and is set for a discounted offer, so
    // counting it counts the discounts.
    const auto discounted_in = [](const protocol::ShopView& v) {
        return std::count_if(v.offers.begin(), v.offers.end(), [](const protocol::Offer& o) { return o.full; });
    };
    // Which weeks carry a discount is not fixed here, so the test searches up to 400 weeks for one
    // of each kind instead of naming a date. A week with a discount is required; one without may
    // be absent, which is why its checks sit behind an if.
    std::optional<std::int64_t> with, without;
    for (std::int64_t k = 0; k < 400 && (!with || !without); ++k) {
        const std::int64_t at = kMonday + k * 604800 + 1000;
        (discounted_in(autoshot::fake_shop_view(at)) > 0 ? with : without) = at;
    }
    ASSERT_TRUE(with.has_value());
    const auto v = autoshot::fake_shop_view(*with);
    const std::int64_t week = protocol::week_number(*with);
    ASSERT_TRUE(v.offers_end_at.has_value());
    // The 961200 seconds are one week of 604800 plus 356400, which is four days and three hours.
    // Day 0 of Unix time was a Thursday, so four days later is a Monday, and the sum is 03:00 UTC
    // on the Monday that closes the week.
    EXPECT_EQ(*v.offers_end_at, week * 604800 + 961200);
    EXPECT_EQ(*v.offers_end_at % 604800, 961200 % 604800);  // a Monday at 03:00 UTC
    for (const protocol::Offer& o : v.offers)
        if (o.full) {
            EXPECT_EQ(o.currency, protocol::Currency::Diamonds);
            // Thirty percent off, in whole numbers: the multiplication comes first and the
            // division rounds down, so a full price of 125 would cost 87.
            EXPECT_EQ(o.price, *o.full * 70 / 100);
        }
    EXPECT_EQ(v.offers.front().key, "caramelo");
    EXPECT_EQ(v.offers.front().price, 500u);
    EXPECT_EQ(v.coins, 1240u);
    EXPECT_FALSE(v.gifts_left.has_value());
    if (without) {
        const auto plain = autoshot::fake_shop_view(*without);
        EXPECT_EQ(discounted_in(plain), 0);
        EXPECT_FALSE(plain.offers_end_at.has_value());
    }
    // A clock before 1970 counts as its start.
    EXPECT_EQ(autoshot::fake_shop_view(-5), autoshot::fake_shop_view(0));
}

TEST_F(FakeOnline, AnOfferIsFoundByItsKeyWithItsPlaceInTheCatalogue) {
    const auto v = autoshot::fake_shop_view(0);
    const auto offer = autoshot::fake_offer_price(v, "caramelo");
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->index, 0u);
    EXPECT_EQ(offer->price, 500u);
    EXPECT_FALSE(autoshot::fake_offer_price(v, "nada").has_value());
    const auto totals = autoshot::pass_prize_totals();
    // The 750 coins are the number that the status line must name after the pass is bought in the
    // shop test.
    EXPECT_EQ(totals.coins, 750u);
    EXPECT_EQ(totals.diamonds, 25u);
    EXPECT_EQ(totals.items.size(), 2u);
}

TEST_F(FakeOnline, WearingSkipsWordsThatAreNoItems) {
    // Two skins: both are put on in turn, the last one stays.
    env_.set("KELMIT_AUTOSHOT_WEAR", " saci , xyz , lobisomem");
    FakeWorld skins;
    skins.install("options", false);
    EXPECT_EQ(skins.settings.looks.skin, "lobisomem");
    EXPECT_FALSE(skins.settings.account_token.has_value());
    // Items of two kinds each go in their own slot.
    env_.set("KELMIT_AUTOSHOT_WEAR", "saci,xyz , moldura_ouro ");
    env_.set("KELMIT_AUTOSHOT_SKIN", "");
    FakeWorld kinds;
    kinds.install("options", false);
    EXPECT_EQ(kinds.settings.looks.skin, "saci");  // the skin switch comes first
    EXPECT_EQ(kinds.settings.looks.frame, "moldura_ouro");
}

TEST_F(FakeOnline, TheClanVariants) {
    // Without a clan the player has a request waiting instead; the requests list is empty once a
    // clan is there, as the owner's case shows.
    const auto none = autoshot::fake_my_clan("none");
    EXPECT_FALSE(none.clan.has_value());
    ASSERT_EQ(none.requests.size(), 1u);
    EXPECT_EQ(none.requests[0].name, "Picaretas de Ouro");
    const auto member = autoshot::fake_my_clan("member");
    ASSERT_TRUE(member.clan.has_value());
    // Owner 2 is somebody else, which makes the player a plain member; the empty variant gives
    // owner 1, the player.
    EXPECT_EQ(member.clan->owner, 2);
    const auto owner = autoshot::fake_my_clan("");
    ASSERT_TRUE(owner.clan.has_value());
    EXPECT_EQ(owner.clan->owner, 1);
    EXPECT_EQ(owner.clan->members.size(), 4u);
    EXPECT_EQ(owner.clan->members[0].nick, autoshot::own_fake_nick());
    EXPECT_TRUE(owner.requests.empty());

    env_.set("KELMIT_AUTOSHOT_CLAN", "none");
    FakeWorld w;
    w.install("clan", true);
    ASSERT_TRUE(w.ui().my_clan.has_value());
    EXPECT_FALSE(w.ui().my_clan->clan.has_value());
    ASSERT_TRUE(w.ui().account.has_value());
    EXPECT_TRUE(w.ui().account->clan.has_value());  // the account's emblem stays
}

TEST_F(FakeOnline, SignedOutScreensChangeOnlyWhatTheyShow) {
    {
        env_.set("KELMIT_AUTOSHOT_DIAMONDS", "900");
        FakeWorld w;
        // The world starts with a shop in place, so the check below proves that the installer
        // takes it away and not that it was empty from the start.
        w.ui().shop = protocol::ShopView{};
        w.install("shop", false);
        EXPECT_FALSE(w.ui().shop.has_value());
        EXPECT_FALSE(w.ui().account.has_value());
        EXPECT_EQ(w.settings.looks.skin, "caramelo");
        EXPECT_TRUE(client::shop::shop_shows_all());
        env_.unset("KELMIT_AUTOSHOT_DIAMONDS");
    }
    {
        env_.set("KELMIT_AUTOSHOT_MODES", "paint");
        env_.set("KELMIT_AUTOSHOT_WEAR", "saci");
        FakeWorld w;
        // Copied before the install, so the comparison after it shows the ranked state was left
        // alone although the modes switch is set.
        const auto ranked = w.ui().ranked;
        w.install("ranked", false);
        EXPECT_EQ(w.ui().ranked, ranked);
        EXPECT_EQ(w.ui().shop_ui, client::shop::ShopUi{});
        EXPECT_FALSE(w.ui().account.has_value());
        EXPECT_FALSE(w.ui().friends.has_value());
        EXPECT_FALSE(w.net().queue_status.has_value());
        EXPECT_FALSE(w.settings.account_token.has_value());
        // The worn item is the one thing that does change: wearing works without an account.
        EXPECT_NE(w.settings.looks, client::settings::default_settings().looks);
    }
}

TEST_F(FakeOnline, TheKeptInviteShowsOnTheOnlineAndFriendsPagesOnly) {
    struct Row {
        const char* screen;
        const char* friends;
        bool kept;
    };
    // The invite needs both the right page and a friends list that is not empty: the friends page
    // with the empty variant drops it.
    for (const Row& r : {Row{"online", "", true}, Row{"friends", "", true}, Row{"friends", "empty", false},
                         Row{"clan", "", false}, Row{"shop", "", false}}) {
        env_.set("KELMIT_AUTOSHOT_FRIENDS", r.friends);
        FakeWorld w;
        w.install(r.screen, true);
        EXPECT_EQ(w.ui().kept_invites.size(), r.kept ? 1u : 0u) << r.screen << " " << r.friends;
        if (r.kept) {
            EXPECT_EQ(w.ui().kept_invites[0].code, "K7MP");
            EXPECT_EQ(w.ui().kept_invites[0].mode, core::Mode::BattleRoyale);
        }
        // value_or keeps a missing token from being dereferenced and makes it fail as length 0.
        EXPECT_EQ(w.settings.account_token.value_or("").size(), 5u);
    }
}

TEST_F(FakeOnline, TheShopScreenByItsSwitches) {
    // PART picks the tab, pass giving 2 and showcase 1. Asking to buy raises the shop's diamonds
    // to 600 while the account keeps the -20 of the switch, so the two amounts are checked apart.
    env_.set("KELMIT_AUTOSHOT_PART", "pass");
    env_.set("KELMIT_AUTOSHOT_PASS", "ask");
    env_.set("KELMIT_AUTOSHOT_DIAMONDS", "-20");
    FakeWorld w;
    w.install("shop", true);
    ASSERT_TRUE(w.ui().shop.has_value());
    EXPECT_EQ(w.ui().shop_ui.tab, 2);
    EXPECT_EQ(w.ui().shop->diamonds, 600);  // asked to buy: enough for the pass
    EXPECT_EQ(w.ui().account->diamonds, -20);
    EXPECT_TRUE(w.ui().shop_ui.pass.confirm);
    ASSERT_TRUE(w.ui().shop_ui.pass.view.has_value());
    EXPECT_FALSE(w.ui().shop_ui.pass.view->premium);

    env_.set("KELMIT_AUTOSHOT_PASS", "bought");
    FakeWorld bought;
    bought.install("shop", true);
    ASSERT_TRUE(bought.ui().shop_ui.pass.view.has_value());
    EXPECT_TRUE(bought.ui().shop_ui.pass.view->premium);
    ASSERT_TRUE(bought.ui().status.has_value());
    EXPECT_FALSE(bought.ui().status->error);
    EXPECT_NE(bought.ui().status->text.find("750"), std::string::npos);

    env_.set("KELMIT_AUTOSHOT_PASS", "none");
    FakeWorld none;
    none.install("shop", true);
    EXPECT_TRUE(none.ui().shop_ui.pass.unavailable);
    EXPECT_FALSE(none.ui().shop_ui.pass.view.has_value());

    env_.unset("KELMIT_AUTOSHOT_PASS");
    env_.set("KELMIT_AUTOSHOT_PART", "showcase");
    env_.set("KELMIT_AUTOSHOT_SHORT", "caramelo");
    FakeWorld item;
    item.install("shop", true);
    EXPECT_EQ(item.ui().shop_ui.tab, 1);
    ASSERT_TRUE(item.ui().shop_ui.exchange_dialog.has_value());
    // get_if takes a pointer to the variant, hence the dereference of the optional followed by the
    // address. It gives null when the dialog is for something other than an item, which the assert
    // catches.
    const auto* target = std::get_if<protocol::purchase_target::Item>(&*item.ui().shop_ui.exchange_dialog);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->skin, 0u);
    EXPECT_EQ(target->price, 500u);
}

TEST_F(FakeOnline, TheLeaderboardScreenDropsThePlayersRowWhenSignedOut) {
    env_.set("KELMIT_AUTOSHOT_BOARD", "total");
    env_.set("KELMIT_AUTOSHOT_PAGE", "+3");
    FakeWorld in;
    in.install("leaderboard", true);
    // A reference into the first world, which has to outlive it; the second world below is a
    // separate one.
    const auto& b = in.ui().board;
    EXPECT_EQ(b.board, kestrova::client::comp::kOverallBoard);
    EXPECT_EQ(b.page, 3u);
    ASSERT_EQ(b.top.size(), 3u);
    // top holds the first three places of the board, whatever page data shows; page 3 opens at
    // position 21.
    EXPECT_EQ(b.top[0].position, 1u);
    ASSERT_EQ(b.seasons.size(), 3u);
    for (const auto& s : b.seasons)
        if (s.ends_at) {
            EXPECT_GT(*s.ends_at, s.starts_at) << s.name;
        }
    ASSERT_TRUE(b.data.has_value());
    EXPECT_EQ(b.data->rows[0].position, 21u);
    EXPECT_TRUE(b.data->me.has_value());
    FakeWorld out;
    // The board and page switches are still set, so the same page is built, now without the
    // player's own summary.
    out.install("leaderboard", false);
    ASSERT_TRUE(out.ui().board.data.has_value());
    EXPECT_FALSE(out.ui().board.data->me.has_value());
}

TEST_F(FakeOnline, TheGiftSceneArmsTheSecondFriendWhoMayReceive) {
    struct Row {
        const char* friends;
        std::int64_t armed;  // 0: only the dialog
    };
    const std::size_t item = *protocol::cosmetic_exists("lobisomem");
    // In the default list the second friend has id 11. In the long list 100 and 101 may both
    // receive, since neither is a multiple of 3, so the second is 101. An empty list has nobody to
    // arm, so the dialog stays at state 0.
    for (const Row& r : {Row{"", 11}, Row{"many", 101}, Row{"empty", 0}}) {
        FakeWorld w;
        w.install("shop", true);
        autoshot::fake_gift_scene(w.world(), r.friends, item);
        const auto& gift = w.ui().shop_ui.gift;
        EXPECT_EQ(w.ui().shop->gifts_left, 3) << r.friends;
        EXPECT_EQ(gift.skin, item) << r.friends;
        if (r.armed == 0) {
            EXPECT_EQ(gift.state, 0) << r.friends;
        } else {
            EXPECT_EQ(gift.state, 1) << r.friends;
            EXPECT_EQ(friend_id_armed(w), r.armed) << r.friends;
            // The armed friend is the second in both lists, so the menu's cursor stands on row 1.
            EXPECT_EQ(w.menu_state().selected, 1u);
        }
    }
}

}  // namespace
