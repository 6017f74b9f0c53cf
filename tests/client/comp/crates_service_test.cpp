// The crates against our web service over HTTPS on loopback: an account
// given two crates learns of them from its account record, asks for the
// list by itself, and counts them.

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
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "support/scoped_env.hpp"
#include "support/scratch_dir.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::client::comp {
namespace crates_service_test {

struct CratesService {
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
    kestrova::testing::ScopedEnv env;
    engine::App app;
    webservice::DevAccount dev;
    std::vector<std::uint8_t> sent;

    CratesService() {
        webservice::mount_web_service(server, service);
        env.set("KESTROVA_CA_FILE", ca_file);
        dev = *service.add_dev_account("Caixas");
        settings::Settings s = settings::default_settings();
        s.server_url = "wss://localhost:" + std::to_string(server.port()) + "/ws";
        s.account_token = dev.token;
        app.insert_resource(s);
        app.init_resource<menu::MenuState>();
        app.add_plugin(api::plugin);
        app.add_plugin(online_menu::plugin);
        app.add_message<audio::PlaySfx>();
        // Only watches: every request still goes to the service.
        world().resource_mut<api::Api>()->answer_hook =
            [this](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
            sent.push_back(api::api_kind(r));
            return std::nullopt;
        };
    }
    engine::World& world() { return app.world(); }
    online_menu::OnlineUi& ui() { return *world().resource_mut<online_menu::OnlineUi>(); }
    std::size_t count(std::uint8_t kind) const {
        return static_cast<std::size_t>(std::ranges::count(sent, kind));
    }
    // Frames until `done` holds (boundedly: a safety net, not a timing check).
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
};

TEST(CratesService, TheAccountsPendingCratesBringTheListByItself) {
    CratesService s;
    const std::int64_t first = s.service.give_crate(s.dev.id, protocol::CrateTier::Wood, "trophy_road", 20);
    const std::int64_t second = s.service.give_crate(s.dev.id, protocol::CrateTier::Gold, "trophy_road", 80);

    send_api_request(s.world(), api::GetAccount{});
    ASSERT_TRUE(s.until([&] { return s.ui().account && s.ui().crates.size() == 2; }));
    EXPECT_EQ(s.count(api::GetCrates::kind), 1u) << "asked once, by the account's answer";
    EXPECT_EQ(s.ui().account->pending_crates, 2u);
    EXPECT_EQ(s.ui().crates[0].id, first);
    EXPECT_EQ(s.ui().crates[1].id, second);

    // The list asked for directly sets the count the account shows.
    s.ui().account->pending_crates = 0;
    send_api_request(s.world(), api::GetCrates{});
    ASSERT_TRUE(s.until([&] { return s.ui().account->pending_crates == 2; }));
    EXPECT_EQ(s.ui().crates.size(), 2u);
}

}  // namespace crates_service_test
}  // namespace kestrova::client::comp
