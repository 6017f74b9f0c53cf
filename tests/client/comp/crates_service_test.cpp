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
#include "support/scoped_switches.hpp"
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
    kestrova::testing::ScopedSwitches env;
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

// The link cut after the service applied a claim or an opening: the status
// says so, the road and the crates are asked again and show what the
// service holds, and nothing was paid twice.
TEST(CratesService, ALostAnswerOfAClaimOrAnOpeningBringsTheServicesStateBack) {
    CratesService s;
    s.world().resource_mut<settings::Settings>()->lang = Lang::Pt;
    s.service.grant_trophies(s.dev.id, 850);
    send_api_request(s.world(), api::GetTrophyRoad{});
    ASSERT_TRUE(s.until([&] { return s.ui().road.has_value(); }));
    ASSERT_TRUE(s.ui().road->milestones[1].reached);
    ASSERT_FALSE(s.ui().road->milestones[1].claimed);
    const std::size_t roads_before = s.count(api::GetTrophyRoad::kind);

    s.service.set_fault("/api/trophy-road/claim", {webservice::FaultKind::Closed, 0});
    s.ui().trophy_claiming = true;
    send_api_request(s.world(), api::ClaimTrophyRoad{200, protocol::MilestoneScope::Permanent});
    ASSERT_TRUE(s.until([&] { return !s.ui().trophy_claiming; }));
    s.service.clear_faults();
    ASSERT_TRUE(s.ui().status);
    EXPECT_EQ(s.ui().status->text, "Sem conexão com o servidor");
    ASSERT_TRUE(s.until([&] { return s.ui().road->milestones[1].claimed; })) << "the road asked again";
    EXPECT_EQ(s.count(api::GetTrophyRoad::kind), roads_before + 1);
    EXPECT_EQ(s.ui().road->pending_crates, 1u) << "the milestone's wood crate, made once";

    // The crate the claim made, opened with the answer lost: the list is
    // asked again and no longer holds it; opened again, it answers what it
    // held and pays nothing more.
    send_api_request(s.world(), api::GetAccount{});
    ASSERT_TRUE(s.until([&] { return s.ui().account && s.ui().crates.size() == 1; }));
    EXPECT_EQ(s.ui().account->coins, 500u + 100u) << "the 200 milestone's coins, paid once";
    const std::int64_t crate = s.ui().crates[0].id;
    s.service.set_fault("/api/crates/", {webservice::FaultKind::Closed, 0});
    const std::size_t lists_before = s.count(api::GetCrates::kind);
    send_api_request(s.world(), api::OpenCrate{crate});
    ASSERT_TRUE(s.until([&] { return s.count(api::GetCrates::kind) == lists_before + 1; }));
    s.service.clear_faults();
    ASSERT_TRUE(s.until([&] { return s.ui().crates.empty(); })) << "the service opened it";
    EXPECT_EQ(s.ui().account->pending_crates, 0u);
    send_api_request(s.world(), api::OpenCrate{crate});
    s.ui().account.reset();
    send_api_request(s.world(), api::GetAccount{});
    ASSERT_TRUE(s.until([&] { return s.ui().account.has_value(); }));
    EXPECT_EQ(s.ui().account->coins, 600u + 100u) << "a wood crate's coins, paid once";
}

}  // namespace crates_service_test
}  // namespace kestrova::client::comp
