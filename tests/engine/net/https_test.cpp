/*
 * Runs start_http_exchange against peer servers started inside the test and checks both ends: what
 * the peer received and what outcome came back. The fixture's tests talk TLS to a peer signed by a
 * test authority, while the plain tests start their own peer::Server without one. Route handlers
 * write to shared state such as Seen, and the test thread reads it once the outcome has arrived
 * through a channel. Since a handler records the request before it builds its reply, a successful
 * outcome means the record is already there.
 */
#include "engine/net/https.hpp"

#include <gtest/gtest.h>

#include <mutex>

#include "base/log.hpp"
#include "engine/net/secret_route.hpp"
#include "net_fixture.hpp"

namespace kestrova::engine::net {
namespace {

using testing::next;

// Records what reached the peer, for the test thread to read.
struct Seen {
    // Handlers add requests from the peer's side while the test thread reads them, so both methods
    // take this lock.
    std::mutex mutex;
    std::vector<peer::HttpRequest> requests;
    void add(const peer::HttpRequest& r) {
        std::lock_guard lock(mutex);
        requests.push_back(r);
    }
    // Returns a copy, so the caller holds nothing that a later add could move. At least one
    // request must have been recorded, because back() on an empty vector is undefined; the tests
    // call it only after an exchange succeeded.
    peer::HttpRequest last() {
        std::lock_guard lock(mutex);
        return requests.back();
    }
};

// GoogleTest builds a new fixture object for each test, so routes and recorded requests never
// carry over from one test to the next.
class Https : public ::testing::Test {
protected:
    testing::TlsPeer peer;
    Seen seen;

    // Names the test authority's file as the one to trust and leaves the other settings at their
    // defaults. The file is removed with the fixture's peer, so the options are of use only while
    // the fixture lives.
    HttpOptions options() const { return HttpOptions{peer.ca_file.path()}; }

    // Turns the asynchronous call into a blocking one: the sender itself is the completion, and
    // next waits on the other end. A completion that never comes fails the test after kPatience
    // (20 s) by an exception instead of hanging it.
    HttpOutcome exchange(HttpRequest request, HttpOptions opts) {
        auto [tx, rx] = channel<HttpOutcome>();
        start_http_exchange(std::move(request), std::move(opts), std::move(tx));
        return next(rx);
    }
};

// The method stays at the request's default; a caller that wants another one sets it afterwards.
HttpRequest get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

peer::HttpReply reply(std::uint16_t status, std::string body) {
    peer::HttpReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

// Names of the headers as they arrived, without the ones curl adds itself.
std::vector<peer::Header> callers_headers(const peer::HttpRequest& r) {
    std::vector<peer::Header> out;
    // Names are compared exactly, case included. Order and duplicates survive, so comparing the
    // result with a list also checks the order of the headers.
    for (const auto& h : r.headers)
        if (h.name != "Host" && h.name != "Content-Length") out.push_back(h);
    return out;
}

TEST_F(Https, RequestArrivesWithItsMethodHeadersAndBodyAndTheAnswerComesBack) {
    struct Case {
        HttpMethod method;
        const char* name;
        std::string body;
        std::uint16_t status;
    };
    const Case cases[] = {
        {HttpMethod::Get, "GET", "", 200},
        {HttpMethod::Post, "POST", R"({"email":"a@b.c"})", 201},
        {HttpMethod::Put, "PUT", R"({"x":1})", 200},
        {HttpMethod::Delete, "DELETE", "", 204},
        {HttpMethod::Patch, "PATCH", R"({"y":2})", 200},
        {HttpMethod::Get, "GET", "", 404},  // any status is handed back
        {HttpMethod::Post, "POST", std::string(100000, 'z'), 500},
    };
    for (const auto& c : cases) {
        // The path carries both method and status, so two cases with the same method do not share
        // a route: GET with 200 becomes /v1/GET/200 and GET with 404 becomes /v1/GET/404.
        const std::string path = std::string("/v1/") + c.name + "/" + std::to_string(c.status);
        // The route stays registered after this turn of the loop, so the handler keeps its own
        // copy of c.
        peer.server.route(c.name, path, [&, c](const peer::HttpRequest& r) {
            seen.add(r);
            auto answer = reply(c.status, "answer to " + r.body);
            answer.headers = {{"Content-Type", "application/json"}};
            return answer;
        });
        HttpRequest request = get(peer.server.url("https", path));
        request.method = c.method;
        request.headers = {{"Accept", "application/json"}};
        request.body = c.body;
        // With a body the caller's order is Accept, Content-Type, Authorization; without one it is
        // Accept, Authorization. The comparison below expects exactly that.
        if (!c.body.empty()) request.headers.push_back({"Content-Type", "application/json"});
        request.headers.push_back({"Authorization", "Bearer tok-123"});

        auto outcome = exchange(request, options());
        ASSERT_TRUE(outcome) << c.name << ": " << outcome.error().message;
        EXPECT_EQ(outcome->status, c.status) << c.name;
        // A 204 answer has no body in HTTP, so the text the handler sets must not show up at the
        // client.
        EXPECT_EQ(outcome->body, c.status == 204 ? "" : "answer to " + c.body) << c.name;

        const auto got = seen.last();
        EXPECT_EQ(got.method, c.name);
        EXPECT_EQ(got.body, c.body) << c.name;
        // Comparing whole lists also fails on a header the client library adds by itself, such as
        // Expect before a large body.
        std::vector<peer::Header> expected;
        for (const auto& h : request.headers) expected.push_back({h.name, h.value});
        EXPECT_EQ(callers_headers(got), expected) << c.name << ": exactly the caller's headers, in order";
    }
}

TEST_F(Https, APrefixRouteTakesEveryPathUnderItAndAnExactRouteWins) {
    peer.server.route_prefix("GET", "/api/", [](const peer::HttpRequest& r) { return reply(200, "api " + r.path); });
    peer.server.route_prefix("GET", "/api/profile/", [](const peer::HttpRequest& r) { return reply(200, "profile " + r.path); });
    peer.server.route("GET", "/api/profile/me", [](const peer::HttpRequest&) { return reply(200, "exact"); });
    struct Case {
        const char* path;
        std::uint16_t status;
        const char* body;
    };
    // The profile path lies under both prefixes, and the narrower one must answer. Its reply also
    // shows that r.path drops the query and keeps %20 undecoded. "/apix" begins with the same
    // letters but lacks the slash that ends "/api/", so no route takes it.
    const Case cases[] = {
        {"/api/seasons", 200, "api /api/seasons"},
        {"/api/profile/Ana%20B?x=1", 200, "profile /api/profile/Ana%20B"},
        {"/api/profile/me", 200, "exact"},
        {"/apix", 404, "not found"},
    };
    for (const Case& c : cases) {
        auto outcome = exchange(get(peer.server.url("https", c.path)), options());
        ASSERT_TRUE(outcome) << c.path;
        EXPECT_EQ(outcome->status, c.status) << c.path;
        EXPECT_EQ(outcome->body, c.body) << c.path;
    }
    // The same path answered 200 to GET above, so only the method can be the cause of the 404.
    auto posted = exchange(HttpRequest{HttpMethod::Post, peer.server.url("https", "/api/seasons"), {}, "{}"}, options());
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 404) << "a prefix route is for its method only";
}

TEST_F(Https, TransportFailuresAreReportedNotAnswered) {
    // The 30 s delay is longer than both the case's 500 ms time-out and the 20 s that next waits,
    // so only the request's own time-out can produce an outcome here.
    peer.server.route("GET", "/slow", [](const peer::HttpRequest&) {
        auto late = reply(200, "late");
        late.delay = std::chrono::seconds(30);
        return late;
    });
    peer.server.route("GET", "/cut", [](const peer::HttpRequest&) {
        auto cut = reply(200, "");
        cut.drop = true;
        return cut;
    });
    // 5000 bytes exceed the 4096 set in the size case. The authority file case uses the same
    // route, but there the error must name the file.
    peer.server.route("GET", "/big", [](const peer::HttpRequest&) { return reply(200, std::string(5000, 'b')); });

    struct Case {
        const char* what;
        std::string url;
        HttpOptions options;
        std::chrono::milliseconds timeout;
        // An empty string is found in any message, so those cases require only that there is a
        // message at all.
        std::string message_part;
    };
    // The ftp case aims at the port of the running server, so a closed port cannot be the cause of
    // its failure.
    const auto port = peer.server.port();
    const Case cases[] = {
        // curl words a time-out by the stage it was in ("timed out", or "timeout" during the
        // TLS handshake on a busy machine); both are the same failure.
        {"time-out", peer.server.url("https", "/slow"), options(), std::chrono::milliseconds(500), "time"},
        {"link cut", peer.server.url("https", "/cut"), options(), std::chrono::seconds(20), ""},
        {"answer too large", peer.server.url("https", "/big"), HttpOptions{peer.ca_file.path(), 4096},
         std::chrono::seconds(20), "resposta acima de 4096 bytes"},
        {"nothing listening", "https://127.0.0.1:1/", options(), std::chrono::seconds(20), ""},
        {"unreadable authority file", peer.server.url("https", "/big"), HttpOptions{"/nonexistent/ca.pem"},
         std::chrono::seconds(20), "/nonexistent/ca.pem"},
        {"not http", "ftp://127.0.0.1:" + std::to_string(port) + "/", options(), std::chrono::seconds(20), ""},
    };
    for (const auto& c : cases) {
        HttpRequest request = get(c.url);
        request.timeout = c.timeout;
        auto outcome = exchange(request, c.options);
        // The status is read only when the assertion fails, which is when the outcome holds a
        // value.
        ASSERT_FALSE(outcome) << c.what << " gave status " << outcome->status;
        EXPECT_FALSE(outcome.error().message.empty()) << c.what;
        EXPECT_NE(outcome.error().message.find(c.message_part), std::string::npos)
            << c.what << ": " << outcome.error().message;
    }
}

TEST(HttpsPlain, RedirectIsHandedBackNotFollowed) {
    peer::Server server;
    // Both handlers count here: a followed redirect would make it 2. It is atomic because the
    // handlers and the final check run on different threads.
    std::atomic<int> hits{0};
    server.route("GET", "/moved", [&](const peer::HttpRequest&) {
        ++hits;
        auto moved = reply(302, "");
        moved.headers = {{"Location", "/elsewhere"}};
        return moved;
    });
    server.route("GET", "/elsewhere", [&](const peer::HttpRequest&) {
        ++hits;
        return reply(200, "followed");
    });
    auto [tx, rx] = channel<HttpOutcome>();
    HttpRequest request = get(server.url("http", "/moved"));
    request.headers = {{"Authorization", "Bearer secret"}};
    start_http_exchange(request, HttpOptions{}, std::move(tx));
    auto outcome = next(rx);
    ASSERT_TRUE(outcome) << outcome.error().message;
    EXPECT_EQ(outcome->status, 302);
    EXPECT_EQ(hits, 1);
}

// The token goes over plain http only to this machine by name or dotted
// address. "2130706433" is 127.0.0.1 written as one number: it reaches the
// same loopback peer, but it is not a name the rule trusts, so it stands for
// any other host here.
TEST(HttpsPlain, TokenNeverLeavesOverPlainHttpToAnotherHost) {
    peer::Server server;
    Seen seen;
    server.route("GET", "/me", [&](const peer::HttpRequest& r) {
        seen.add(r);
        return reply(200, "ok");
    });
    const std::string port = std::to_string(server.port());
    struct Case {
        std::string url;
        // Whether the Authorization header is expected to reach the peer.
        bool bearer;
    };
    const Case cases[] = {
        {server.url("http", "/me"), true},
        {"http://localhost:" + port + "/me", true},
        {"http://2130706433:" + port + "/me", false},
    };
    for (const Case& c : cases) {
        auto [tx, rx] = channel<HttpOutcome>();
        HttpRequest request = get(c.url);
        request.headers = {{"Authorization", "Bearer secret"}, {"Accept", "application/json"}};
        start_http_exchange(request, HttpOptions{}, std::move(tx));
        auto outcome = next(rx);
        ASSERT_TRUE(outcome) << c.url << ": " << outcome.error().message;
        const peer::HttpRequest arrived = seen.last();
        // In the refused case the exchange still succeeds and Accept still arrives: the token
        // alone is held back, the request is not.
        EXPECT_EQ(arrived.header("Authorization").has_value(), c.bearer) << c.url;
        EXPECT_EQ(arrived.header("Accept"), std::optional<std::string>("application/json")) << c.url;
    }
}

// A URL's user information ("user:password@") never reaches the log, here
// in the warning that the token stays home.
TEST(HttpsPlain, CredentialsInAUrlNeverReachTheLog) {
    peer::Server server;
    server.route("GET", "/me", [](const peer::HttpRequest&) { return reply(200, "ok"); });
    const std::string host = "2130706433:" + std::to_string(server.port());
    auto [tx, rx] = channel<HttpOutcome>();
    HttpRequest request = get("http://player:hunter2@" + host + "/me");
    request.headers = {{"Authorization", "Bearer secret"}};
    // The capture opens before the exchange starts and closes after its outcome, so a warning
    // written at any point between them is caught. It is closed before the first assertion, which
    // could otherwise leave the test with the capture still on.
    log::begin_capture();
    start_http_exchange(request, HttpOptions{}, std::move(tx));
    const auto outcome = next(rx);
    const std::string lines = log::end_capture();
    ASSERT_TRUE(outcome) << outcome.error().message;
    // The newline straight after the host shows that the line ends there, without the path.
    EXPECT_NE(lines.find("the account token is not sent without TLS to " + host + "\n"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("hunter2"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("player"), std::string::npos) << lines;

    struct Case {
        const char* url;
        const char* logged;
    };
    // User information is looked for only before the first slash of the path, and it ends at the
    // last "@" there: "a@b@h" leaves "h". An "@" in the path, query or fragment stays, and an
    // address without a scheme is stripped too.
    const Case cases[] = {
        {"http://player:hunter2@h:81/a?b#c", "http://h:81/a?b#c"},
        {"wss://a@b@h/ws", "wss://h/ws"},
        {"player:hunter2@h/ws", "h/ws"},
        {"https://h/a@b?c=d@e#f@g", "https://h/a@b?c=d@e#f@g"},
        {"ws://[::1]:8443/p", "ws://[::1]:8443/p"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(url_for_log(c.url), c.logged) << c.url;
}

TEST_F(Https, ManyExchangesInFlightEachCompleteOnce) {
    // r.target includes the query, so each answer tells which request it belongs to.
    peer.server.route("GET", "/n", [](const peer::HttpRequest& r) { return reply(200, r.target); });
    auto [tx, rx] = channel<std::pair<int, HttpOutcome>>();
    constexpr int kCount = 16;
    // Each completion owns a copy of the sender and its index, because outcomes may arrive in any
    // order.
    for (int i = 0; i < kCount; ++i)
        start_http_exchange(get(peer.server.url("https", "/n?i=" + std::to_string(i))), options(), [i, tx](HttpOutcome o) { tx.send({i, std::move(o)}); });
    // The test's own sender must go as well, or the channel could never report itself closed at
    // the end.
    tx.reset();
    std::vector<int> count(kCount, 0);
    for (int k = 0; k < kCount; ++k) {
        auto [i, outcome] = next(rx);
        ASSERT_TRUE(outcome) << outcome.error().message;
        EXPECT_EQ(outcome->body, "/n?i=" + std::to_string(i));
        ++count[i];
    }
    // Exactly kCount outcomes were taken, so an exchange that completed twice would show as a 2
    // beside a 0 for one that was crowded out.
    EXPECT_EQ(count, std::vector<int>(kCount, 1));
    // A completion may be destroyed a moment after it sends, so this waits for the close instead
    // of checking once.
    EXPECT_TRUE(testing::eventually([&] { return rx.closed(); })) << "every completion let go of its sender";
}

}  // namespace
}  // namespace kestrova::engine::net
