// The campaign claim: what the three save slots send, and the claims and
// their answers in a test App, against our web service over HTTPS on
// loopback and against made-up refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "base/log.hpp"
#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/menu/menu.hpp"
#include "client/online/online_menu.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/claim.hpp"
#include "client/shop/shop.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "support/scoped_switches.hpp"
#include "support/scratch_dir.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::client::shop {
namespace {

using api::ClaimedNode;

// Builds a run from node ids. `samples` writes medals only and never adds to `cleared`, so a node
// named there alone has a medal without being cleared, a case the merge has to handle.
core::CampaignRun run_of(std::initializer_list<const char*> cleared,
                         std::initializer_list<std::pair<const char*, bool>> samples = {}) {
    core::CampaignRun run;
    for (const char* id : cleared) run.cleared.insert(id);
    for (const auto& [id, sample] : samples) run.medals[id].sample = sample;
    return run;
}

TEST(ClaimGather, SlotsMergeIntoOneSortedList) {
    campaign::Saves saves;
    EXPECT_EQ(gather_claim(saves), ClaimLists{});
    // Cleared in two slots, the sample in the second only: once, with it.
    // A sample medal on a node no slot cleared: sent with it. Cleared
    // without it in the first slot, the medal uncleared in a later one:
    // the first slot's flag stands.
    saves.slots[0] = run_of({"2-1", "1-1", "1-3"}, {{"1-1", false}});
    saves.slots[1] = std::nullopt;
    saves.slots[2] = run_of({"1-1"}, {{"1-1", true}, {"1-2", true}, {"1-3", true}});
    saves.slots[2]->endings = {core::Ending::True, core::Ending::FoolsGold};
    saves.slots[0]->endings = {core::Ending::True};
    const ClaimLists got = gather_claim(saves);
    EXPECT_EQ(got.nodes, (std::vector<ClaimedNode>{{"1-1", true}, {"1-2", true}, {"1-3", false}, {"2-1", false}}));
    // True is in both slots and is sent once. FoolsGold, sent as Ouro, comes first although only
    // the later slot holds it, so the order does not follow the slots.
    EXPECT_EQ(got.endings, (std::vector<api::Ending>{api::Ending::Ouro, api::Ending::Verdadeiro}));
}

TEST(ClaimGather, AtMostThe256SmallestNodesByteWise) {
    campaign::Saves saves;
    saves.slots[1].emplace();
    // The cut follows byte order, not number order. Ids starting with n0 to n5 make 1 + 111 + 111
    // + 11 + 11 + 11 = 256, so n299 is kept while n6 to n9 and n60 to n99, 44 ids, fall out.
    for (int i = 0; i < 300; ++i) saves.slots[1]->cleared.insert("n" + std::to_string(i));
    const ClaimLists got = gather_claim(saves);
    ASSERT_EQ(got.nodes.size(), 256u);
    EXPECT_EQ(got.nodes.front().node, "n0");
    EXPECT_EQ(got.nodes[1].node, "n1");
    EXPECT_EQ(got.nodes[2].node, "n10");  // shorter first on a common prefix, then byte order
    EXPECT_TRUE(std::is_sorted(got.nodes.begin(), got.nodes.end(),
                               [](const ClaimedNode& a, const ClaimedNode& b) { return a.node < b.node; }));
}

TEST(ClaimFingerprint, FnvOverTheTokenAndEachPieceClosedBy0xff) {
    // The empty token and lists: FNV-1a of the one byte 0xff.
    EXPECT_EQ(claim_fingerprint("", {}), (0xcbf29ce484222325ull ^ 0xff) * 0x100000001b3ull);
    // The two lists differ in the sample flag alone. It has to change the fingerprint, or a sample
    // won on a node cleared earlier would look like progress already claimed. The token counts
    // too, so the same progress under another account gives another value.
    const ClaimLists a{{{"1-1", false}}, {}};
    const ClaimLists b{{{"1-1", true}}, {}};
    EXPECT_NE(claim_fingerprint("t", a), claim_fingerprint("t", b));
    EXPECT_NE(claim_fingerprint("t", a), claim_fingerprint("u", a));
    // No length prefix, but the separators keep "1" + "-1" apart from "1-1".
    EXPECT_NE(claim_fingerprint("t", ClaimLists{{{"1-1", false}}, {}}),
              claim_fingerprint("t", ClaimLists{{{"1", false}, {"-1", false}}, {}}));
}

// A client app with the API, online menu and shop plugins and no window, plus a log of the
// requests it makes. Tests set the progress, run frames and then read the log, the claim's state
// and the menu's status. With `canned` set no server is needed.
struct ClaimApp {
    kestrova::testing::ScratchDir dir;
    kestrova::testing::ScopedSwitches env;
    engine::App app;
    std::vector<api::ApiRequest> sent;
    // Set: the answer every request gets, without the network.
    std::optional<api::ApiResult> canned;

    ClaimApp(std::string server_url = {}, std::optional<std::string> token = "token") {
        settings::Settings s = settings::default_settings();
        // An empty URL keeps the default one, which suits the tests whose requests are answered by
        // the hook or never made.
        if (!server_url.empty()) s.server_url = std::move(server_url);
        s.lang = Lang::Pt;
        s.account_token = std::move(token);
        app.insert_resource(s);
        app.init_resource<menu::MenuState>();
        app.insert_resource(engine::State<AppState>{AppState::Menu});
        app.add_plugin(api::plugin);
        app.add_plugin(online_menu::plugin);
        app.add_plugin(shop::plugin);
        app.add_message<audio::PlaySfx>();
        // Logs each request and then returns `canned`: an empty one lets the request go on to the
        // network, a set one is its answer. The hook keeps `this`, so the struct must stay where
        // it was built; ClaimService builds it in place with emplace.
        world().resource_mut<api::Api>()->answer_hook = [this](const api::ApiRequest& r) {
            sent.push_back(r);
            return canned;
        };
    }
    engine::World& world() { return app.world(); }
    online_menu::OnlineUi& ui() { return *world().resource_mut<online_menu::OnlineUi>(); }
    const ClaimState& claim() { return world().resource<ClaimState>(); }
    float now() { return world().resource<engine::Time>().elapsed_secs(); }
    std::size_t claims() const {
        return static_cast<std::size_t>(std::ranges::count_if(
            sent, [](const api::ApiRequest& r) { return std::holds_alternative<api::ClaimCampaign>(r); }));
    }
    void progress(core::CampaignRun run, std::size_t slot = 0) {
        // The campaign is inserted on the first call only, since a second insert would wipe the
        // slots filled by earlier calls.
        if (!world().has_resource<campaign::Campaign>()) app.insert_resource(campaign::Campaign{});
        world().resource_mut<campaign::Campaign>()->saves.slots[slot] = std::move(run);
    }
    // The wait before the next claim may go.
    void pass_the_wait() { world().resource_mut<ClaimState>()->next_at = 0; }
    // Runs frames until `done` holds and returns false after 45 seconds of real time. A frame runs
    // before the first check, so a condition that already holds still costs one update. The short
    // sleep leaves time for answers that arrive from outside the frame loop.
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

TEST(CampaignClaimApp, NothingIsClaimedSignedOutWithoutACampaignOrProgress) {
    // There is progress here, so the missing token is the one thing that holds the claim back.
    ClaimApp out({}, std::nullopt);
    out.progress(run_of({"1-1"}));
    out.app.update();
    out.app.update();
    EXPECT_EQ(out.claims(), 0u);

    ClaimApp none;
    none.app.update();  // no campaign resource
    none.progress(core::CampaignRun{});  // a slot with nothing done
    none.app.update();
    none.app.update();
    EXPECT_EQ(none.claims(), 0u);
}

// Failures and their waits; each failure is answered at once by the hook.
TEST(CampaignClaimApp, RefusalsBackOffAndABadRequestMarksTheProgressDone) {
    using api::ApiErrorCode;
    // Each refusal carries status 400 whatever its code, so the different waits below can only
    // come from the code and from retry_after.
    const auto refusal = [](ApiErrorCode code, std::optional<std::uint32_t> retry) {
        return api::ApiResult(Err(api::ApiFailure(api::failure::Service{400, api::ApiError{code, retry, {}, {}}})));
    };
    // A retry_after of 2 is raised to 4 seconds and one of 30 is taken as it is; without one, or
    // with no answer at all, the wait is 60. Only bad_request sets `acked`, which stops the same
    // progress from being sent again.
    const struct {
        const char* what;
        api::ApiResult answer;
        float wait;
        bool acked;
    } cases[] = {
        {"rate_limited, retry_after 2", refusal(ApiErrorCode::RateLimited, 2), 4, false},
        {"rate_limited, retry_after 30", refusal(ApiErrorCode::RateLimited, 30), 30, false},
        {"internal, no retry_after", refusal(ApiErrorCode::Internal, std::nullopt), 60, false},
        {"no answer", api::ApiResult(Err(api::ApiFailure(api::failure::Network{}))), 60, false},
        {"bad_request", refusal(ApiErrorCode::BadRequest, std::nullopt), 60, true},
    };
    for (const auto& c : cases) {
        ClaimApp f;
        f.canned = c.answer;
        f.progress(run_of({"1-1"}));
        // `pending` is also false before anything is sent, so the count is needed to tell an
        // answered claim from one not yet made. A timeout shows up in the next check, which names
        // the case.
        f.until([&] { return f.claims() == 1 && !f.claim().pending; });
        EXPECT_EQ(f.claims(), 1u) << c.what;
        // `next_at` is a moment on the app's own clock, not a duration, so the current time is
        // taken off. The tolerance covers the time that passes between the answer and this check.
        EXPECT_NEAR(f.claim().next_at - f.now(), c.wait, 0.5f) << c.what;
        EXPECT_EQ(f.claim().acked.has_value(), c.acked) << c.what;
        EXPECT_FALSE(f.ui().status) << c.what << ": a failed claim shows nothing";
        // Past the wait: claimed again unless marked done.
        f.pass_the_wait();
        // With the wait gone, `acked` alone decides: the count stays at 1 if the progress is
        // marked done and reaches 2 if not.
        f.app.update();
        f.app.update();
        EXPECT_EQ(f.claims(), c.acked ? 1u : 2u) << c.what;
    }
}

// The web service on loopback with a client signed in to it. The order of the members matters: the
// CA file needs `dir` and `ca`, the server's certificate needs `ca`, and `client`, declared last,
// is destroyed first, while the server and the switches it uses still stand.
struct ClaimService {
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
    webservice::DevAccount dev;
    std::optional<ClaimApp> client;

    ClaimService() {
        webservice::mount_web_service(server, service);
        // The CA file is named before the client exists, so the client's connections can accept
        // the test certificate. The client is optional because its URL and token are known only
        // once the server has its port and the account is made.
        env.set("KESTROVA_CA_FILE", ca_file);
        dev = *service.add_dev_account("Campanha");
        client.emplace("wss://localhost:" + std::to_string(server.port()) + "/ws", dev.token);
    }
    ClaimApp& c() { return *client; }
    // Waits for the first claim and its answer; without the count it would be true on the first
    // frame before a claim went out.
    bool answered() {
        return c().until([&] { return c().claims() > 0 && !c().claim().pending; });
    }
};

TEST(CampaignClaimService, ClaimedOncePerChangeShownOnHomeAndPaidOnce) {
    ClaimService s;
    // Gives the menu an account record, where the balance brought back by the claim is read below.
    s.c().ui().account = protocol::Account{};
    // Two levels pay 40 coins, 20 each, on a starting balance of 500, which makes the 540 checked
    // below.
    s.c().progress(run_of({"1-1", "1-2"}));
    log::begin_capture();
    ASSERT_TRUE(s.answered());
    const std::string logged = log::end_capture();
    EXPECT_EQ(s.c().claims(), 1u);
    ASSERT_TRUE(s.c().ui().status);
    EXPECT_EQ(s.c().ui().status->text, "+40 moedas da Campanha");
    EXPECT_FALSE(s.c().ui().status->error);
    EXPECT_NE(logged.find("campanha: +40 moedas (saldo 540)"), std::string::npos) << logged;
    EXPECT_EQ(s.c().ui().account->coins, 540u);
    // Unchanged progress: nothing more, however long.
    s.c().pass_the_wait();
    for (int i = 0; i < 5; ++i) s.c().app.update();
    EXPECT_EQ(s.c().claims(), 1u);
    // Signed out and in again: claimed afresh, and the service pays nothing twice.
    reset_shop(s.c().world());
    s.c().ui().status.reset();
    ASSERT_TRUE(s.c().until([&] { return s.c().claims() == 2 && !s.c().claim().pending; }));
    EXPECT_FALSE(s.c().ui().status) << "gained 0 shows nothing";
    // A new level while a match is on: paid, logged, not shown.
    s.c().world().resource_mut<engine::State<AppState>>()->value = AppState::InGame;
    s.c().pass_the_wait();
    // Progress in another slot counts as a change too. Only the new level is paid: 540 + 20 = 560.
    s.c().world().resource_mut<campaign::Campaign>()->saves.slots[1] = run_of({"1-3"});
    ASSERT_TRUE(s.c().until([&] { return s.c().claims() == 3 && !s.c().claim().pending; }));
    EXPECT_FALSE(s.c().ui().status);
    EXPECT_EQ(s.c().ui().account->coins, 560u);
}

TEST(CampaignClaimService, AnEndingBringsItsCrateAndTheCratesAreAskedFor) {
    ClaimService s;
    core::CampaignRun run = run_of({"1-1"});
    run.endings = {core::Ending::FoolsGold};
    s.c().progress(run);
    ASSERT_TRUE(s.answered());
    // The crates come from a request of their own, so an answered claim does not mean they are
    // here yet. The count below shows that they were asked for just once.
    ASSERT_TRUE(s.c().until([&] { return !s.c().ui().crates.empty(); }));
    EXPECT_EQ(s.c().ui().crates.front().tier, protocol::CrateTier::Gold);
    EXPECT_EQ(std::ranges::count_if(s.c().sent, [](const api::ApiRequest& r) {
                  return std::holds_alternative<api::GetCrates>(r);
              }),
              1);
}

}  // namespace
}  // namespace kestrova::client::shop
