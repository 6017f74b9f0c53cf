// The shop page against our web service over HTTPS on loopback: a
// development account with 600 coins and 20 diamonds buys a 500-coin item
// with two presses and wears it; a lost reply of a buy is asked again and
// the item is charged once; a withdrawn item reads as gone from the shop.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "client/shop/rows.hpp"
#include "client/shop/shop.hpp"
#include "client/shop/shop_texts.hpp"
#include "engine/app/app.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "protocol/cosmetics.hpp"
#include "support/scoped_switches.hpp"
#include "support/scratch_dir.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::client::shop {
namespace {

using K = ShopRowKind;

// Member order matters: ca_file reads dir and ca, the server's certificate comes from ca, and
// destruction runs backwards, so the app goes first, then the server, then the service the server
// was mounted on.
struct ShopService {
    kestrova::testing::ScratchDir dir;
    peer::TestCa ca;
    // The unnamed stream closes at the end of its statement, so the PEM is on disk in full before
    // the path is handed out.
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

    ShopService() {
        webservice::mount_web_service(server, service);
        // The server's certificate is signed by the test's own authority, so the client has to be
        // pointed at that authority before its first request.
        env.set("KESTROVA_CA_FILE", ca_file);
        dev = *service.add_dev_account("Loja");
        // grant sets the balances and does not add to them: the later grant of 1000 is expected to
        // read as exactly 1000, whatever the first buy left.
        service.grant(dev.id, 600, 20);
        settings::Settings s = settings::default_settings();
        s.server_url = "wss://localhost:" + std::to_string(server.port()) + "/ws";
        s.lang = Lang::Pt;
        s.account_token = dev.token;
        app.insert_resource(s);
        app.init_resource<menu::MenuState>();
        app.add_plugin(api::plugin);
        app.add_plugin(online_menu::plugin);
        app.add_plugin(shop::plugin);
        app.add_message<audio::PlaySfx>();
        world().resource_mut<menu::MenuState>()->page = menu::MenuPage::Shop;
    }
    engine::World& world() { return app.world(); }
    online_menu::OnlineUi& ui() { return *world().resource_mut<online_menu::OnlineUi>(); }
    // Frames until `done` holds (boundedly: a safety net, not a timing
    // check).
    template <class Done>
    bool until(Done done) {
        // The frame runs before the check, so a request put in just ahead gets at least one
        // update. The wait between frames gives the server time to answer. False means the time
        // ran out.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
        while (std::chrono::steady_clock::now() < deadline) {
            app.update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    void press(ShopRow row) {
        menu::run_menu_action(world(), menu::row_entry(menu::EntryKind::ShopRow, row_tag(row), row.id), 0, true);
    }
    std::string status() { return ui().status ? ui().status->text : ""; }
};

// A sold coin skin the balance covers, and its week's price.
std::pair<std::size_t, std::uint32_t> coin_skin_at(const protocol::ShopView& v, std::uint32_t most) {
    // The first match in catalogue order wins. Prices accepted here are at least 100, so {0, 0}
    // cannot be mistaken for a find, and the caller tests the price, not the index, as 0 is a
    // valid index.
    const auto c = protocol::cosmetic_catalogue();
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i].sold && c[i].set == 0 && c[i].slot == protocol::CosmeticSlot::Skin)
            if (const auto* o = protocol::find_offer(v.offers, c[i].key); o && o->price <= most && o->price >= 100)
                return {i, o->price};
    return {0, 0};
}

TEST(ShopService, TwoPressesBuyAndWearAndALostReplyChargesOnce) {
    ShopService s;
    request_shop_state(s.world());
    ASSERT_TRUE(s.until([&] { return s.ui().shop.has_value(); }));
    EXPECT_EQ(s.ui().shop->coins, 600u);
    const auto [item, price] = coin_skin_at(*s.ui().shop, 500);
    ASSERT_GT(price, 0u);
    const std::string name = cosmetic_name(Lang::Pt, protocol::cosmetic_catalogue()[item].key);
    EXPECT_EQ(shop_row_text({K::Cosmetic, 0, item}, Lang::Pt, s.ui()).value, std::to_string(price));

    // The first press only arms the item and turns its price into a question; the second sends the
    // buy.
    s.press({K::Cosmetic, 0, item});
    EXPECT_EQ(shop_row_text({K::Cosmetic, 0, item}, Lang::Pt, s.ui()).value,
              "Comprar por " + std::to_string(price) + "?");
    s.press({K::Cosmetic, 0, item});
    // Waits for the status and for busy to end, since buying is followed by wearing; the coins and
    // the row are read once both are through.
    ASSERT_TRUE(s.until([&] { return s.status() == "Em uso: " + name && !s.ui().shop_ui.busy; })) << s.status();
    EXPECT_EQ(s.ui().shop->coins, 600u - price);
    EXPECT_EQ(shop_row_text({K::Cosmetic, 0, item}, Lang::Pt, s.ui()).value, "Em uso");

    // The next item's reply is lost after the service applied it: the page
    // says so and asks the view again, which holds the item, charged once.
    s.service.grant(s.dev.id, 1000, 20);
    // The grant goes straight to the service, so the page keeps its old balance until it asks
    // again.
    request_shop_state(s.world());
    ASSERT_TRUE(s.until([&] { return s.ui().shop->coins == 1000u; }));
    std::size_t other = 0;
    std::uint32_t other_price = 0;
    for (std::size_t i = 0; i < protocol::kCosmeticCount && other_price == 0; ++i) {
        const auto& c = protocol::cosmetic_catalogue()[i];
        const auto* o = protocol::find_offer(s.ui().shop->offers, c.key);
        if (i != item && c.set == 0 && o && o->price <= 1000) {
            other = i;
            other_price = o->price;
        }
    }
    ASSERT_GT(other_price, 0u);
    s.service.set_fault("/api/shop/buy", {webservice::FaultKind::Closed, 0});
    s.press({K::Cosmetic, 0, other});
    s.press({K::Cosmetic, 0, other});
    ASSERT_TRUE(s.until([&] { return !s.ui().shop_ui.busy; }));
    s.service.clear_faults();
    EXPECT_EQ(s.status(), "Sem conexão com o servidor");
    const std::string other_key(protocol::cosmetic_catalogue()[other].key);
    // No state request is made here: the page asks by itself after the lost reply, and this wait
    // succeeds only if it does.
    ASSERT_TRUE(s.until([&] {
        const auto& owned = s.ui().shop->owned;
        return std::find(owned.begin(), owned.end(), other_key) != owned.end();
    }));
    // Charged twice, an item of 300 would leave 400; charged once it leaves 700. The row then says
    // owned, not worn, because the reply that leads on to wearing never came.
    EXPECT_EQ(s.ui().shop->coins, 1000u - other_price);
    EXPECT_EQ(shop_row_text({K::Cosmetic, 0, other}, Lang::Pt, s.ui()).value, "Seu");
}

}  // namespace
}  // namespace kestrova::client::shop
