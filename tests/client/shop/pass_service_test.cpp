// The Pass tab against our web service over HTTPS on loopback: a
// development account at level 12 with 500 diamonds opens the tab, reads
// its level and rows, and buys the paid track with two presses; with 499
// diamonds the press opens the not-enough-balance dialog instead.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/menu/actions.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/online/online_menu.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/actions.hpp"
#include "client/shop/pass_texts.hpp"
#include "client/shop/rows.hpp"
#include "client/shop/shop.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "support/scoped_switches.hpp"
#include "support/scratch_dir.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::client::shop {
namespace {

using shop::ShopRow;
using K = shop::ShopRowKind;

// A server and a client app in one fixture. The app is declared after the server and the switches,
// so it is destroyed before them. It is still empty when the constructor's body starts, and gets
// its settings and plugins only after the CA file, the account and the port are known.
struct PassService {
    kestrova::testing::ScratchDir dir;
    peer::TestCa ca;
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

    explicit PassService(std::int32_t diamonds) {
        webservice::mount_web_service(server, service);
        env.set("KESTROVA_CA_FILE", ca_file);
        dev = *service.add_dev_account("Passe");
        // Grants 100 coins, the given diamonds and 12340 XP. At 1000 XP a level that is level 12
        // with 340 XP towards the next.
        service.grant(dev.id, 100, diamonds, {}, {}, 12340);
        settings::Settings s = settings::default_settings();
        s.server_url = "wss://localhost:" + std::to_string(server.port()) + "/ws";
        s.lang = Lang::Pt;
        s.account_token = dev.token;
        app.insert_resource(s);
        app.init_resource<menu::MenuState>();
        app.init_resource<engine::Time>();
        app.add_plugin(api::plugin);
        app.add_plugin(online_menu::plugin);
        app.add_plugin(shop::plugin);
        app.add_message<audio::PlaySfx>();
        world().resource_mut<menu::MenuState>()->page = menu::MenuPage::Shop;
    }
    engine::World& world() { return app.world(); }
    online_menu::OnlineUi& ui() { return *world().resource_mut<online_menu::OnlineUi>(); }
    // Runs frames until `done` holds, giving up after 45 seconds with false. The limit is real
    // time, since the answers come over a real connection.
    template <class Done>
    bool until(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
        while (std::chrono::steady_clock::now() < deadline) {
            app.update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Presses a row through the menu's own action, as a player's press would go, and not by
    // calling the shop directly. The row is named by its kind and id, so the press does not depend
    // on its place in the list.
    void press(ShopRow row) {
        menu::run_menu_action(world(), menu::row_entry(menu::EntryKind::ShopRow, shop::row_tag(row), row.id), 0, true);
    }
    std::string status() { return ui().status ? ui().status->text : ""; }
    // Home → Shop → Pass: the shop's state, then the tab asks for the pass.
    void open_pass_tab() {
        // The shop's state has to be there before the tab is chosen. Choosing tab 2 asks for the
        // pass at once: `loading` is already set with no frame run in between.
        shop::request_shop_state(world());
        ASSERT_TRUE(until([&] { return ui().shop.has_value(); }));
        shop::set_shop_tab(world(), 2);
        ASSERT_TRUE(ui().shop_ui.pass.loading);
        ASSERT_TRUE(until([&] { return ui().shop_ui.pass.view.has_value(); }));
    }
};

TEST(PassService, LevelTwelveReadsItsPassAndBuysThePaidTrackWithTwoPresses) {
    PassService s(500);
    s.open_pass_tab();
    // Refers to the view held by the menu's state, so it is used only for the checks made before
    // the purchase; later ones read the view afresh.
    const protocol::PassView& v = *s.ui().shop_ui.pass.view;
    EXPECT_EQ(v.level, 12);
    EXPECT_EQ(v.xp, 12340u);
    // 12340 - 12 × 1000 leaves 340 of the 1000 XP a level takes, hence 0.34.
    EXPECT_FLOAT_EQ(level_fraction(v), 0.34f);
    EXPECT_EQ(level_progress_text(Lang::Pt, v), "340/1000 XP");
    const auto rows = shop::shop_rows(s.ui(), true);
    // Stops the test here if the list is short, because the checks below index up to row 10. The
    // earlier levels are folded into row 9, so the tiers start at the account's own level, 12.
    ASSERT_GE(rows.size(), 11u);
    EXPECT_EQ(rows[1].kind, K::PassBuy);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const ShopRow& r) { return r.kind == K::PassMission; }), 6);
    EXPECT_EQ(rows[8].kind, K::PassTrackHeader);
    EXPECT_EQ(shop::shop_row_text(rows[9], Lang::Pt, s.ui()), (shop::ShopRowText{"Níveis anteriores (8)", "Ver"}));
    EXPECT_EQ(rows[10], (ShopRow{K::PassTier, 12}));

    // The first press only arms the question; the second sends the purchase. The row shows the
    // ellipsis before another frame runs, so the press itself marks the purchase as under way.
    s.press({K::PassBuy});
    EXPECT_EQ(shop::shop_row_text({K::PassBuy}, Lang::Pt, s.ui()).value, "Comprar por 500 diamantes?");
    s.press({K::PassBuy});
    EXPECT_EQ(shop::shop_row_text({K::PassBuy}, Lang::Pt, s.ui()).value, "\u2026");
    ASSERT_TRUE(s.until([&] { return !s.ui().shop_ui.pass.buying; }));
    EXPECT_EQ(s.status(), "Trilha paga liberada! Recebido: 750 moedas, 50 diamantes, Escafandro e moldura Kelmita");
    EXPECT_TRUE(s.ui().shop_ui.pass.view->premium);
    // The price takes all 500 diamonds and the pass gives 50 back; the coins are the 100 granted
    // plus 750.
    EXPECT_EQ(s.ui().shop->diamonds, 50);
    EXPECT_EQ(s.ui().shop->coins, 850u);
    // The paid track owned: no purchase row.
    EXPECT_NE(shop::shop_rows(s.ui(), true)[1].kind, K::PassBuy);
}

TEST(PassService, ShortOfDiamondsThePressOpensTheExchangeDialog) {
    // One diamond below the price of 500. The first press already opens the dialog, and the
    // purchase question is not armed.
    PassService s(499);
    s.open_pass_tab();
    s.press({K::PassBuy});
    ASSERT_TRUE(s.ui().shop_ui.exchange_dialog.has_value());
    EXPECT_TRUE(std::holds_alternative<protocol::purchase_target::Pass>(*s.ui().shop_ui.exchange_dialog));
    EXPECT_FALSE(s.ui().shop_ui.pass.confirm);
}

}  // namespace
}  // namespace kestrova::client::shop
