// The transport against a loopback peer that records what arrives: ids,
// headers per token use, the local refusal, the order of finishing, the
// answer hook, the origin, the time-out, and a server that never answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "api_harness.hpp"
#include "client/env.hpp"
#include "peer/server.hpp"

namespace kestrova::client::api::testing {
namespace {

// Every test's peer. The route handlers run on the server's thread while the test reads from its
// own, so seen is touched only with the mutex held.
struct Recorder {
    std::mutex mutex;
    std::vector<peer::HttpRequest> seen;
    // Last, so it goes first: its thread may be recording a request that
    // arrived as the test ended.
    peer::Server server;

    // One handler serves all five methods under /api/. It captures this, which stays valid because
    // the mutex member makes a Recorder neither copyable nor movable.
    Recorder() {
        for (const char* method : {"GET", "POST", "DELETE", "PATCH", "PUT"})
            server.route_prefix(method, "/api/", [this](const peer::HttpRequest& r) {
                {
                    // The lock covers the push alone. The request is stored before its reply, with
                    // any delay, is handed back, so a request still waiting for its answer is
                    // already in the list.
                    std::lock_guard lock(mutex);
                    seen.push_back(r);
                }
                peer::HttpReply reply;
                // A path with no branch below, such as /api/leaderboard, gets a plain 200 with an
                // empty body.
                reply.status = 200;
                if (r.path == "/api/seasons") reply.body = "[]";
                if (r.path == "/api/slow") reply.delay = std::chrono::milliseconds(600);
                // Late and refused at once: the 600 ms let a request submitted afterwards finish
                // first, and the 401 gives that same test a service failure with a real status.
                if (r.path == "/api/me") {
                    reply.delay = std::chrono::milliseconds(600);
                    reply.status = 401;
                    reply.body = R"({"error":"unauthorized"})";
                }
                // Longer than both time-outs tested below, 300 ms and 30 s, so the client gives up
                // before this answer is sent.
                if (r.path == "/api/friends") reply.delay = std::chrono::seconds(40);
                return reply;
            });
    }
    // Returns a copy made under the lock, so a test can sort or search it while the server thread
    // may still be adding to the original.
    std::vector<peer::HttpRequest> requests() {
        std::lock_guard lock(mutex);
        return seen;
    }
    // "ws://127.0.0.1:<port>", a game-server address as the player types it.
    std::string address() const { return "ws://127.0.0.1:" + std::to_string(server.port()); }
};

// The headers the request was built with, without the ones curl adds.
std::vector<std::pair<std::string, std::string>> sent_headers(const peer::HttpRequest& r) {
    // Keeps the order of arrival. The tests compare the whole list, so an extra header, a missing
    // one or a different order fails.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& h : r.headers)
        if (h.name != "Host" && h.name != "Content-Length") out.emplace_back(h.name, h.value);
    return out;
}

// Ids start at 1 and follow the order of submission, whatever order the answers come in.
TEST(ApiTransport, IdsCountUpAndEachKindCarriesTheTokenAsItsUseSays) {
    Recorder peer;
    ApiHarness h;
    h.settings.server_url = peer.address();
    h.settings.account_token = "tok-1";
    EXPECT_EQ(h.submit(GetSeasons{}), 1u);
    EXPECT_EQ(h.submit(GetLeaderboard{}), 2u);
    EXPECT_EQ(h.submit(SendLoginCode{"a@example.com", Lang::Es}), 3u);
    // All three must have finished before the token is taken away, so that signing out can't
    // change what they carry.
    h.wait(3);
    h.settings.account_token.reset();
    EXPECT_EQ(h.submit(GetLeaderboard{core::Mode::Paint, 2, std::nullopt}), 4u);
    // wait(3) and this one together mean all four requests have reached the peer before its list
    // is read.
    h.wait(1);

    using H = std::vector<std::pair<std::string, std::string>>;
    auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 4u);
    // Requests may arrive in any order; sorting by target gives each a fixed index for the checks
    // below.
    std::sort(requests.begin(), requests.end(), [](const auto& a, const auto& b) { return a.target < b.target; });
    // Order of targets: /api/auth/code, /api/leaderboard?board=paint…, /api/leaderboard?board=total…, /api/seasons.
    EXPECT_EQ(sent_headers(requests[0]), (H{{"Accept", "application/json"}, {"Content-Type", "application/json"}}))
        << "a sign-in code never carries the token";
    EXPECT_EQ(requests[0].body, R"({"email":"a@example.com","lang":"es"})");
    // The third argument was nullopt, and nothing stands for it in the query.
    EXPECT_EQ(requests[1].target, "/api/leaderboard?board=paint&page=2");
    EXPECT_EQ(sent_headers(requests[1]), (H{{"Accept", "application/json"}})) << "signed out";
    EXPECT_EQ(sent_headers(requests[2]), (H{{"Accept", "application/json"}, {"Authorization", "Bearer tok-1"}}));
    EXPECT_EQ(sent_headers(requests[3]), (H{{"Accept", "application/json"}})) << "seasons never carry it";
}

TEST(ApiTransport, ARequiredKindWithoutATokenIsRefusedHereAtTheNextDrain) {
    Recorder peer;
    ApiHarness h;
    h.settings.server_url = peer.address();
    // A refused submission still gets an id, which is how its failure event is matched to it.
    const std::uint64_t id = h.submit(GetFriends{});
    // Nothing reaches a consumer inside the submission.
    std::size_t early = 0;
    // Reads the messages without running a frame. Ids begin at 1, so any event of a submission
    // would be counted here.
    for (const ApiEvent& e : h.app.world().read_messages<ApiEvent>()) early += e.id > 0 ? 1 : 0;
    EXPECT_EQ(early, 0u);
    const auto events = h.frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, id);
    EXPECT_EQ(api_kind(events[0].request), 14);
    const ApiFailure s_failure = failure_of(events[0]);
    // get_if returns a pointer into the variant, so the failure needs a named variable that lives
    // as long as s is used.
    const auto* s = std::get_if<failure::Service>(&s_failure);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->error.error, ApiErrorCode::Unauthorized);
    EXPECT_TRUE(peer.requests().empty()) << "no request made";
    // The 0 sits where an HTTP status would be, since no server answered; the 401 in the next test
    // is a refusal the peer did send.
    EXPECT_EQ(event_text(events[0]), "#" + std::to_string(id) + " GetFriends: Service 0 unauthorized");
}

TEST(ApiTransport, EventsComeInTheOrderTheRequestsFinished) {
    Recorder peer;
    ApiHarness h;
    h.settings.server_url = peer.address();
    h.settings.account_token = "tok";
    // Submitted first and finished last, so events in order of submission would fail the checks on
    // events[0] and events[1].
    const std::uint64_t slow = h.submit(GetAccount{});   // answered after 600 ms
    const std::uint64_t quick = h.submit(GetSeasons{});
    const auto events = h.wait(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, quick);
    EXPECT_EQ(events[1].id, slow);
    EXPECT_TRUE(std::holds_alternative<reply::Seasons>(*events[0].result));
    const ApiFailure s_failure = failure_of(events[1]);
    const auto* s = std::get_if<failure::Service>(&s_failure);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->status, 401);
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 2u);
    // Looked up by path because the two requests may reach the peer in either order.
    const auto me = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/api/me"; });
    ASSERT_NE(me, requests.end());
    using H = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(sent_headers(*me), (H{{"Accept", "application/json"}, {"Authorization", "Bearer tok"}}))
        << "only Accept and the token";
    EXPECT_TRUE(me->body.empty());
}

TEST(ApiTransport, AHooksAnswerMakesNoRequestAndArrivesWithItsId) {
    Recorder peer;
    ApiHarness h;
    h.settings.server_url = peer.address();
    // Asked for each request: nullopt lets it go to the server, a value becomes its result. Here
    // kind 13, GetSeasons, is answered and the profile passes through.
    h.api().answer_hook = [](const ApiRequest& r) -> std::optional<ApiResult> {
        if (api_kind(r) != 13) return std::nullopt;
        return ApiResult{ApiReply{reply::Seasons{{protocol::SeasonInfo{7, "Made up", 0, std::nullopt}}}}};
    };
    const std::uint64_t profile = h.submit(GetProfile{"Ana"});
    const std::uint64_t id = h.submit(GetSeasons{});
    // Answered here, it is in the very next frame, whether or not the
    // profile's answer has come back from the peer by then.
    std::vector<ApiEvent> events = h.frame();
    // The frame may hold one event or both, so the hooked one is found by its id and not by its
    // place.
    const auto hooked = std::find_if(events.begin(), events.end(), [&](const ApiEvent& e) { return e.id == id; });
    ASSERT_NE(hooked, events.end()) << "answered here, so in the next frame";
    ASSERT_TRUE(hooked->result);
    EXPECT_EQ(std::get<reply::Seasons>(*hooked->result).value[0].id, 7);
    // With both events already in the first frame there is nothing left to wait for; otherwise the
    // one still due must be the profile's.
    if (events.size() < 2) {
        const auto rest = h.wait(1);
        ASSERT_EQ(rest.size(), 1u);
        EXPECT_EQ(rest[0].id, profile);
    }
    // Only the profile reached the peer; the hooked seasons request never left.
    ASSERT_EQ(peer.requests().size(), 1u);
    EXPECT_EQ(peer.requests()[0].target, "/api/profile/Ana");
}

TEST(ApiTransport, TheOriginIsTheServerAddresssHostWithTheSchemeItImplies) {
    struct Case {
        const char* server;
        const char* url;
    };
    const Case cases[] = {
        {"wss://host:9/x", "https://host:9/api/seasons"},
        {"host:9", "http://host:9/api/seasons"},
        {"https://Example.Test/ws?x", "https://Example.Test/api/seasons"},
    };
    for (const Case& c : cases) {
        // Builds the request only, without sending it, so these hosts are never contacted.
        auto r = build_api_http_request(env::api_base_url(c.server), std::nullopt, GetSeasons{});
        ASSERT_TRUE(r) << c.server;
        EXPECT_EQ(r->url, c.url) << c.server;
        EXPECT_EQ(r->timeout, std::chrono::seconds(30));
    }
    EXPECT_FALSE(build_api_http_request("https://h", std::nullopt, GetFriends{})) << "no token, no request";
}

TEST(ApiTransport, TheTimeOutSwitchTakesWholeMillisecondsAboveZero) {
    using std::chrono::milliseconds;
    struct Case {
        std::optional<std::string> value;
        std::optional<milliseconds> timeout;
    };
    // Leading zeros are accepted, so 000250 is 250 ms. A sign, fraction, unit or space refuses the
    // whole value, and one too large is refused rather than clamped.
    const Case cases[] = {
        {"1500", milliseconds(1500)}, {"1", milliseconds(1)}, {"000250", milliseconds(250)},
        {std::nullopt, std::nullopt}, {"", std::nullopt}, {"0", std::nullopt}, {"-5", std::nullopt},
        {"1.5", std::nullopt}, {"15s", std::nullopt}, {" 15", std::nullopt}, {"99999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(api_timeout_from(c.value), c.timeout) << c.value.value_or("(none)");
}

TEST(ApiTransport, ASilentServerEndsAsNetworkAtTheTimeOutSet) {
    Recorder peer;
    ApiHarness h;
    // Set before the submission, so that the request goes out with it.
    h.api().timeout = std::chrono::milliseconds(300);
    h.settings.server_url = peer.address();
    h.settings.account_token = "tok";
    h.submit(GetFriends{});  // the recorder holds it for 40 s
    // Waited for less than the 30 s of the default.
    const auto events = h.wait(1, std::chrono::seconds(20));
    // Were the 300 ms ignored, the 20 s wait would end before the 30 s default and leave no event
    // to count.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<failure::Network>(failure_of(events[0])));
}

// Runs for the full default time-out, so this test takes about half a minute by design.
TEST(ApiTransport, ASilentServerEndsAsNetworkAfterThirtySeconds) {
    Recorder peer;
    ApiHarness h;
    h.settings.server_url = peer.address();
    h.settings.account_token = "tok";
    const ApiEvent e = h.one(GetFriends{});  // the recorder holds it for 40 s
    EXPECT_TRUE(std::holds_alternative<failure::Network>(failure_of(e)));
}

}  // namespace
}  // namespace kestrova::client::api::testing
