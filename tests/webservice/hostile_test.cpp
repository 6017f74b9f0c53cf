// Hostile and broken requests: each gets a clear error, leaves the store
// as it was and leaves the service answering.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/log.hpp"
#include "service_fixture.hpp"
#include "support/raw_link.hpp"

namespace kestrova::webservice::testing {
namespace {

using nlohmann::json;

TEST(Hostile, BadRequestsAreRefusedAndChangeNothing) {
    ServiceFixture f;
    const std::string token = f.sign_up("ana@example.com", "Ana");
    const std::string before = f.call("GET", "/api/me", {}, token).body;
    struct Case {
        const char* what;
        std::string method, path, body;
        bool with_token;
        std::uint16_t status;
        const char* error;
    };
    const Case cases[] = {
        {"a nickname of quotes and SQL", "PATCH", "/api/me", R"({"nick":"x'); DROP TABLE accounts;--"})", true, 400,
         "nick_invalid"},
        {"SQL in a friend's nickname", "POST", "/api/friends", R"({"nick":"' OR '1'='1"})", true, 404, "not_found"},
        {"SQL in an address", "POST", "/api/auth/code", R"({"email":"' OR 1=1; --","lang":"pt"})", false, 400,
         "email_invalid"},
        {"a profile path with %2F", "GET", "/api/profile/Ana%2F..%2Fme", "", false, 404, "not_found"},
        {"a profile path with ..", "GET", "/api/profile/..", "", false, 404, "not_found"},
        {"a broken escape", "GET", "/api/profile/Ana%2", "", false, 400, "bad_request"},
        {"100 KiB of body", "PATCH", "/api/me", "{\"nick\":\"" + std::string(100 * 1024, 'a') + "\"}", true, 413,
         "bad_request"},
        {"a body that is no JSON", "POST", "/api/auth/verify", "email=ana@example.com&code=123456", false, 400,
         "bad_request"},
        {"a JSON array for a body", "POST", "/api/logout", "[true]", true, 400, "bad_request"},
        {"an integer past 64 bits", "POST", "/api/me/birth-year", R"({"year":123456789012345678901234567890})", true,
         400, "bad_request"},
        {"an id past 64 bits", "POST", "/api/friends/18446744073709551616/accept", "", true, 400, "bad_request"},
        {"a year with a fraction", "POST", "/api/me/birth-year", R"({"year":1990.5})", true, 400, "bad_request"},
        {"an unknown route", "GET", "/api/shops", "", true, 404, "not_found"},
        {"a route under another method", "DELETE", "/api/me", "", true, 404, "not_found"},
        {"a token of SQL", "GET", "/api/me", "", false, 401, "unauthorized"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> t;
        if (c.with_token) t = token;
        if (std::string_view(c.what) == "a token of SQL") t = "' OR 1=1 --";
        const Answer a = f.call(c.method, c.path, c.body, t);
        EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body.substr(0, 200);
        EXPECT_EQ(error_of(a.body), c.error) << c.what;
    }
    EXPECT_EQ(f.call("GET", "/api/me", {}, token).body, before) << "the store is as it was";
    const Answer board = f.call("GET", "/api/leaderboard?board=total&page=1");
    EXPECT_EQ(board.status, 200) << "still answering";
}

TEST(Hostile, TextsAreStoredAndAnsweredAsTheyCameNeverAsSql) {
    ServiceFixture f;
    // The nickname rule lets quotes and spaces through: SQL-looking text
    // stays a nickname.
    const std::string token = f.sign_up("o'brien@example.com", "Zé' OR 'x");
    ASSERT_EQ(token.size(), 43u);
    f.sign_up("bia@example.com", "Bia");
    const Answer me = f.call("GET", "/api/me", {}, token);
    EXPECT_EQ(json::parse(me.body)["nick"], "Zé' OR 'x");
    EXPECT_EQ(json::parse(me.body)["email"], "o'brien@example.com");
    const Answer profile = f.call("GET", "/api/profile/Z%C3%A9%27%20or%20%27X");
    EXPECT_EQ(profile.status, 200) << profile.body;
    EXPECT_EQ(error_of(f.call("GET", "/api/profile/x%27%20OR%20%271%27%3D%271").body), "not_found");
}

// The service's bodies are bounded by its largest request: one past it is
// refused from its length alone, unread, and one never finished is cut.
TEST(Hostile, BodiesPastTheLimitAreRefusedUnreadAndUnfinishedOnesCut) {
    using namespace std::chrono_literals;
    using kestrova::testing::RawLink;
    WebServiceOptions o;
    o.start_time = kStart;
    WebService service(std::move(o));
    peer::ServerOptions so;  // plain, so raw bytes reach it
    so.deadlines.body = 300ms;
    peer::Server server(so);
    mount_web_service(server, service);
    const auto head = [](std::size_t length) {
        return "PATCH /api/me HTTP/1.1\r\nHost: a\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(length) + "\r\n\r\n";
    };
    RawLink huge(server.port());
    ASSERT_TRUE(huge.send(head(16u << 20)));
    EXPECT_EQ(kestrova::testing::http_status(huge.read_head(5s)), 413) << "answered before any of the body";
    const std::string body = huge.rest() + huge.read_for(2s);
    EXPECT_EQ(error_of(body), "bad_request") << body;

    std::vector<std::unique_ptr<RawLink>> unfinished;
    for (int i = 0; i < 40; ++i) {
        unfinished.push_back(std::make_unique<RawLink>(server.port()));
        ASSERT_TRUE(unfinished.back()->send(head(kMaxBody) + std::string(1000, '{')));
    }
    for (auto& link : unfinished) EXPECT_TRUE(link->ended_within(300ms + 3s)) << "cut at the body's deadline";
}

// An account refused again and again is answered rate_limited for a time
// that doubles, and the log says so once a hold begins; others go on.
TEST(Hostile, AnAccountRefusedAgainAndAgainWaits) {
    ServiceFixture f;
    const std::string ana = f.sign_up("ana@example.com", "Ana");
    const std::string bia = f.sign_up("bia@example.com", "Bia");
    f.service->advance(kNewAccountSecs);
    log::begin_capture();
    // Friends who are not there and levels that are no map, publishing
    // included: twenty refusals at once are let through, each answered.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(error_of(f.call("POST", "/api/friends", R"({"nick":"Ninguem"})", ana).body), "not_found");
        EXPECT_EQ(f.call("POST", "/api/levels", R"({"nome":"x"})", ana).status, 400);
    }
    const Answer held = f.call("GET", "/api/me", {}, ana);
    EXPECT_EQ(held.status, 429);
    EXPECT_EQ(error_of(held.body), "rate_limited");
    EXPECT_EQ(nlohmann::json::parse(held.body).value("retry_after", 0), 2);
    EXPECT_NE(log::end_capture().find("conta " + std::to_string(f.id_of("Ana")) + " com pedidos recusados demais"),
              std::string::npos);
    EXPECT_EQ(f.call("GET", "/api/me", {}, bia).status, 200) << "another account goes on";
    // One more try after the hold; refused again, the next hold is twice as
    // long.
    f.service->advance(2);
    EXPECT_EQ(error_of(f.call("POST", "/api/friends", R"({"nick":"Ninguem"})", ana).body), "not_found");
    EXPECT_EQ(nlohmann::json::parse(f.call("GET", "/api/me", {}, ana).body).value("retry_after", 0), 4);
    // Quiet for a minute past it, the account is as new.
    f.service->advance(4 + 60);
    EXPECT_EQ(f.call("GET", "/api/me", {}, ana).status, 200);
}

}  // namespace
}  // namespace kestrova::webservice::testing
