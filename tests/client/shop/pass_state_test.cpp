// The pass state against a made-up service: when it is asked (again), the
// paid track's request, and the answers to both, late ones dropped.
#include <gtest/gtest.h>

#include "client/api/requests.hpp"
#include "client/comp/account_world.hpp"
#include "client/shop/pass.hpp"
#include "client/shop/shop.hpp"

namespace kestrova::client::shop {
namespace {

using comp::testing::AccountWorld;
using comp::testing::failed;
using comp::testing::ok;
using comp::testing::service_error;

protocol::PassView season_view(std::uint8_t level, std::int32_t season = 2) {
    protocol::PassView v;
    v.season = season;
    v.level = level;
    v.xp = level * 1000u + 340u;
    v.coins = 850;
    v.diamonds = 50;
    return v;
}

struct PassWorld : AccountWorld {
    using AccountWorld::AccountWorld;
    shop::PassUi& pass() { return ui().shop_ui.pass; }
    std::vector<std::uint8_t> sounds() {
        std::vector<std::uint8_t> out;
        for (const audio::PlaySfx& s : world().read_messages<audio::PlaySfx>()) out.push_back(s.id);
        return out;
    }
};

TEST(PassState, AskedWhenStaleWithTheOldViewKeptMeanwhile) {
    PassWorld w;
    w.at(10);
    refresh_pass_if_stale(w.world());
    EXPECT_EQ(w.count(api::GetPass::kind), 1u);
    EXPECT_TRUE(w.pass().loading);
    // While it is out, nothing more is asked.
    refresh_pass_if_stale(w.world());
    EXPECT_EQ(w.count(api::GetPass::kind), 1u);
    apply_pass_response(w.world(), {api::GetPass{}, ok(api::reply::Pass{season_view(3)}), w.pass().req});
    EXPECT_FALSE(w.pass().loading);
    EXPECT_EQ(w.pass().fetched, std::optional<float>(10.0f));
    w.at(30.0f);
    refresh_pass_if_stale(w.world());
    EXPECT_EQ(w.count(api::GetPass::kind), 1u);
    w.at(30.1f);
    refresh_pass_if_stale(w.world());
    EXPECT_EQ(w.count(api::GetPass::kind), 2u);
    // A view on screen stays there and the page does not say loading.
    EXPECT_FALSE(w.pass().loading);
    EXPECT_TRUE(w.pass().view);

    PassWorld out(false);
    refresh_pass_if_stale(out.world());
    request_pass_state(out.world());
    EXPECT_EQ(out.count(api::GetPass::kind), 0u);
    EXPECT_EQ(out.pass(), shop::PassUi{});
}

TEST(PassAnswers, NoPassThisSeasonAFailureAndALateAnswer) {
    PassWorld w;
    request_pass_state(w.world());
    const std::uint64_t first = w.pass().req;
    apply_pass_response(w.world(), {api::GetPass{}, failed(api::failure::Network{}), first});
    EXPECT_TRUE(w.pass().failed);
    request_pass_state(w.world());
    apply_pass_response(w.world(), {api::GetPass{}, ok(api::reply::Pass{season_view(4)}), w.pass().req});
    EXPECT_FALSE(w.pass().failed);
    // A failure with a view shown keeps the view and says nothing.
    request_pass_state(w.world());
    apply_pass_response(w.world(), {api::GetPass{}, failed(api::failure::Network{}), w.pass().req});
    EXPECT_FALSE(w.pass().failed);
    EXPECT_TRUE(w.pass().view);
    EXPECT_EQ(w.status(), "<none>");
    // The season has no pass: the view goes even though one was shown.
    request_pass_state(w.world());
    w.pass().confirm = true;
    w.at(5);
    apply_pass_response(w.world(), {api::GetPass{}, service_error(api::ApiErrorCode::PassUnavailable, 404), w.pass().req});
    EXPECT_FALSE(w.pass().view);
    EXPECT_TRUE(w.pass().unavailable);
    EXPECT_FALSE(w.pass().confirm);
    EXPECT_EQ(w.pass().fetched, std::optional<float>(5.0f));
    // A superseded request's answer changes nothing.
    apply_pass_response(w.world(), {api::GetPass{}, ok(api::reply::Pass{season_view(9)}), first});
    EXPECT_FALSE(w.pass().view);
}

TEST(PassPurchase, OneAtATimeAndItsNoticeOrItsError) {
    PassWorld w;
    request_pass_purchase(w.world());
    EXPECT_EQ(w.count(api::BuyPass::kind), 0u);  // no view yet
    w.pass().view = season_view(12);
    w.pass().view->premium = true;
    request_pass_purchase(w.world());
    EXPECT_EQ(w.count(api::BuyPass::kind), 0u);  // owned
    w.pass().view->premium = false;
    w.pass().confirm = true;
    request_pass_purchase(w.world());
    request_pass_purchase(w.world());
    EXPECT_EQ(w.count(api::BuyPass::kind), 1u);
    ASSERT_TRUE(w.pass().buying);
    EXPECT_FALSE(w.pass().confirm);

    w.ui().shop.emplace();
    w.ui().account.emplace();
    auto bought = season_view(12);
    bought.premium = true;
    (void)w.sounds();
    apply_pass_response(w.world(), {api::BuyPass{}, ok(api::reply::Pass{bought}), *w.pass().buying});
    EXPECT_FALSE(w.pass().buying);
    EXPECT_TRUE(w.pass().view->premium);
    EXPECT_EQ(w.status(), "Paid track unlocked! Received: 750 coins, 50 diamonds, Diving Suit and Kelmite frame");
    EXPECT_FALSE(w.status_is_error());
    EXPECT_EQ(w.ui().shop->diamonds, 50);
    EXPECT_EQ(w.ui().account->coins, 850u);
    EXPECT_EQ(w.count(api::GetShop::kind), 1u);
    EXPECT_EQ(w.sounds(), std::vector<std::uint8_t>{18});

    // Another season's purchase has only the heading.
    w.pass().view->premium = false;
    request_pass_purchase(w.world());
    apply_pass_response(w.world(), {api::BuyPass{}, ok(api::reply::Pass{season_view(12, 3)}), *w.pass().buying});
    EXPECT_EQ(w.status(), "Paid track unlocked!");

    // A refusal shows its text and asks the pass and the shop again.
    w.pass().view->premium = false;
    request_pass_purchase(w.world());
    const std::uint64_t id = *w.pass().buying;
    apply_pass_response(w.world(), {api::BuyPass{}, service_error(api::ApiErrorCode::NotEnoughDiamonds), id + 1});
    EXPECT_TRUE(w.pass().buying);  // not that purchase's answer
    const std::size_t passes = w.count(api::GetPass::kind), shops = w.count(api::GetShop::kind);
    apply_pass_response(w.world(), {api::BuyPass{}, service_error(api::ApiErrorCode::NotEnoughDiamonds), id});
    EXPECT_TRUE(w.status_is_error());
    EXPECT_NE(w.status(), "Paid track unlocked!");
    EXPECT_EQ(w.count(api::GetPass::kind), passes + 1);
    EXPECT_EQ(w.count(api::GetShop::kind), shops + 1);
}

}  // namespace
}  // namespace kestrova::client::shop
