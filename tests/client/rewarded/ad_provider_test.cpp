// The rewarded-ad offer played through the stand-in provider against our web
// service over HTTPS on loopback: opening the Diamonds tab asks for the
// offer, the stand-in loads and plays each ad, the service pays it once.

#include "client/rewarded/ad_provider.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/comp/comp.hpp"
#include "client/menu/menu.hpp"
#include "client/online/online_menu.hpp"
#include "client/records/shop_state.hpp"
#include "client/rewarded/rewarded.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "support/scoped_switches.hpp"
#include "support/scratch_dir.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::client::rewarded {
namespace {

struct AdsService {
    kestrova::testing::ScratchDir dir;
    peer::TestCa ca;
    // Members initialise in declaration order, so this must stay below the directory and the
    // authority it uses. The temporary stream closes at the end of its statement, which leaves the
    // file complete before anything reads it.
    std::string ca_file = [this] {
        const auto path = (dir.path() / "ca.pem").string();
        std::ofstream(path) << ca.cert_pem();
        return path;
    }();
    webservice::WebService service{[] {
        webservice::WebServiceOptions o;
        o.start_time = 1'800'000'000;
        o.log_requests = false;
        return o;
    }()};
    peer::Server server{peer::ServerOptions{ca.issue_loopback()}};
    kestrova::testing::ScopedSwitches env;
    engine::App app;
    webservice::DevAccount dev;
    std::vector<std::uint8_t> sent;

    explicit AdsService(const char* ads_switch = nullptr) {
        webservice::mount_web_service(server, service);
        // The switches go in before the plugins are added, because whether there is an ad provider
        // is already settled when the constructor ends.
        env.set("KESTROVA_CA_FILE", ca_file);
        env.set("KESTROVA_AD_DELAY", "0");
        if (ads_switch) env.set("KESTROVA_ADS", ads_switch);
        dev = *service.add_dev_account("Anuncios");
        settings::Settings s = settings::default_settings();
        s.server_url = "wss://localhost:" + std::to_string(server.port()) + "/ws";
        s.account_token = dev.token;
        app.insert_resource(s);
        app.init_resource<menu::MenuState>();
        app.add_plugin(api::plugin);
        app.add_plugin(online_menu::plugin);
        app.add_plugin(rewarded::plugin);
        app.add_message<audio::PlaySfx>();
        world().resource_mut<api::Api>()->answer_hook =
            [this](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
            // Returning no answer lets the request go on to the service; the hook only listens. It
            // captures this, so the fixture has to stay where it was built.
            sent.push_back(api::api_kind(r));
            return std::nullopt;
        };
    }
    engine::World& world() { return app.world(); }
    online_menu::OnlineUi& ui() { return *world().resource_mut<online_menu::OnlineUi>(); }
    std::size_t count(std::uint8_t kind) const { return static_cast<std::size_t>(std::ranges::count(sent, kind)); }
    template <class Done>
    bool until(Done done) {
        // The limit is real time, since answers come over a socket and not after a known number of
        // frames. The condition is checked after an update, so at least one frame always runs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
        while (std::chrono::steady_clock::now() < deadline) {
            app.update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    void sign_in() {
        comp::send_api_request(world(), api::GetAccount{});
        ASSERT_TRUE(until([&] { return ui().account.has_value(); }));
    }
    void open_diamonds() {
        // This only writes the menu's state. The request for the offer follows from a later
        // update, so callers must pump frames afterwards.
        world().resource_mut<menu::MenuState>()->page = menu::MenuPage::Shop;
        ui().shop_ui.tab = static_cast<std::uint8_t>(shop::ShopTab::Diamonds);
    }
};

TEST(AdProvider, ThreeAdsWatchedOnTheDiamondsTabThenComeBackTomorrow) {
    AdsService s;
    s.sign_in();
    // These frames run signed in but away from the tab, to show that an account alone doesn't
    // trigger the request.
    for (int i = 0; i < 3; ++i) s.app.update();
    EXPECT_EQ(s.count(api::GetAds::kind), 0u) << "asked only where an offer shows";

    s.open_diamonds();
    ASSERT_TRUE(s.until([&] { return s.ui().rewarded.state == kReady; }));
    EXPECT_EQ(s.count(api::GetAds::kind), 1u);
    EXPECT_EQ(s.ui().rewarded.ads, (protocol::AdsView{true, 3, 50}));
    EXPECT_EQ(rewarded_ad_button_text(Lang::Pt, s.ui().rewarded.ads, s.ui().rewarded.state), "Ver anúncio");

    // The counter is unsigned and the loop leaves at 0 before the decrement, so it never wraps to
    // 255. With 2 left the balance is 500 + 50 x 1 = 550, and with none left it is 650.
    for (std::uint8_t left = 2;; --left) {
        start_rewarded_ad(s.world());
        // The state changes within the call, before any update, so the button shows the ellipsis
        // at once.
        EXPECT_EQ(s.ui().rewarded.state, kRequested);
        EXPECT_EQ(rewarded_ad_button_text(Lang::Pt, s.ui().rewarded.ads, s.ui().rewarded.state), "\u2026");
        ASSERT_TRUE(s.until([&] { return s.ui().rewarded.ads->left == left; }));
        EXPECT_EQ(s.ui().account->coins, 500u + 50u * (3u - left));
        EXPECT_EQ(s.ui().status->text, "Ad watched: +50 coins");
        if (left == 0) break;
        // The next ad can start only after it has loaded. After the last one this wait would never
        // end well, hence the break above.
        ASSERT_TRUE(s.until([&] { return s.ui().rewarded.state == kReady; }));
    }
    EXPECT_EQ(s.ui().rewarded.state, kIdle);
    EXPECT_EQ(rewarded_ad_button_text(Lang::Pt, s.ui().rewarded.ads, s.ui().rewarded.state), "Volte amanhã");
    // With no ads left a further start does nothing: the state stays idle and the claims stay at
    // three.
    start_rewarded_ad(s.world());
    EXPECT_EQ(s.ui().rewarded.state, kIdle);
    EXPECT_EQ(s.count(api::ClaimAdReward::kind), 3u);
    // The falling number of ads left came without a second request for the offer.
    EXPECT_EQ(s.count(api::GetAds::kind), 1u) << "staying on the tab asks once";
}

TEST(AdProvider, ARefusedPaymentShowsItsErrorAndDropsThePick) {
    AdsService s;
    s.sign_in();
    s.open_diamonds();
    ASSERT_TRUE(s.until([&] { return s.ui().rewarded.state == kReady; }));
    // The service is switched off only once the client holds a ready ad, so the refusal meets the
    // claim and not the offer.
    s.service.set_ads_enabled(false);
    start_rewarded_ad(s.world());
    ASSERT_TRUE(s.until([&] { return s.ui().rewarded.state == kIdle; }));
    ASSERT_TRUE(s.ui().status);
    EXPECT_TRUE(s.ui().status->error);
    // The balance is still the opening one, so nothing was credited ahead of the service's answer.
    EXPECT_EQ(s.ui().account->coins, 500u);
}

TEST(AdProvider, SwitchedOffNoProviderAndNoOfferEverReady) {
    AdsService s("0");
    EXPECT_FALSE(s.world().has_resource<AdPlayer>());
    s.sign_in();
    s.open_diamonds();
    // Waiting for something that must not happen has no end condition, so a fixed number of frames
    // stands in for it.
    for (int i = 0; i < 20; ++i) s.app.update();
    EXPECT_EQ(s.count(api::GetAds::kind), 0u);
    EXPECT_EQ(s.ui().rewarded.state, kIdle);
}

TEST(AdProvider, TheStandInsWaitAndItsSwitch) {
    StandInAdProvider p(1.5);
    // The first call starts the wait and later ones compare against it. The end is inclusive: 10.0
    // + 1.5 = 11.5 is ready, 11.4 is not.
    EXPECT_FALSE(p.load(10.0));
    EXPECT_FALSE(p.load(11.4));
    EXPECT_TRUE(p.load(11.5));
    // Showing has a wait of its own, apart from the one for loading. After the cancel it counts
    // from 21.0 and is over at 22.5.
    EXPECT_FALSE(p.show(20.0));
    p.cancel();
    EXPECT_FALSE(p.show(21.0)) << "a cancelled ad starts its wait again";
    EXPECT_TRUE(p.show(22.5));
    // Each call makes a new report of 32 lowercase hex digits, so two watched ads are told apart.
    const std::string a = p.report(), b = p.report();
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::ranges::all_of(a, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }));

    // Zero is a valid delay and not a missing one. Negative numbers, 61 and text that isn't a
    // number all fall back to 1 second, the same as no switch.
    const std::pair<std::optional<std::string>, double> cases[] = {
        {std::nullopt, 1.0}, {"0", 0.0}, {"2.5", 2.5}, {"-1", 1.0}, {"61", 1.0}, {"x", 1.0}, {"", 1.0}};
    for (const auto& [text, want] : cases) EXPECT_EQ(ad_delay_from(text), want) << text.value_or("(none)");
}

}  // namespace
}  // namespace kestrova::client::rewarded
