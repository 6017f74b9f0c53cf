// Hostile and broken requests: each gets a clear error, leaves the store
// as it was and leaves the service answering.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "service_fixture.hpp"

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

}  // namespace
}  // namespace kestrova::webservice::testing
