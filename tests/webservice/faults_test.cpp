// The fault knobs: each gives the raw HTTP outcome it promises, only under
// its path, until cleared; and their command-line form.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "service_fixture.hpp"

namespace kestrova::webservice::testing {
namespace {

using nlohmann::json;

TEST(Faults, EachKnobGivesItsOutcomeOnItsPathsOnly) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    // The healthy answer, fetched before any fault is set. The slow, malformed and cleared checks
    // compare with it byte for byte, so nothing in this test may change Ana's account.
    const std::string good = f.call("GET", "/api/me", {}, ana.token).body;

    struct Case {
        const char* what;
        Fault fault;
        std::uint16_t status;  // 0: no answer
        std::function<void(const Answer&)> check;
    };
    // The number beside each kind is read by that kind: milliseconds for Slow, the HTTP status for
    // Status, mebibytes for Oversized (2 gives 2 << 20 = 2097152 bytes). Malformed and Closed use
    // none and carry 0.
    const Case cases[] = {
        {"slow", {FaultKind::Slow, 300}, 200, [&](const Answer& a) { EXPECT_EQ(a.body, good); }},
        {"status", {FaultKind::Status, 503}, 503,
         [](const Answer& a) { EXPECT_NE(a.body.find("<html>"), std::string::npos) << a.body; }},
        {"malformed", {FaultKind::Malformed, 0}, 200,
         [&](const Answer& a) {
             // The cut is at half the length rounded down, so a body of 101 bytes would arrive as
             // its first 50.
             EXPECT_EQ(a.body, good.substr(0, good.size() / 2));
             // With exceptions turned off, parse returns a discarded value for bad JSON instead of
             // throwing.
             EXPECT_TRUE(json::parse(a.body, nullptr, false).is_discarded());
         }},
        {"oversized", {FaultKind::Oversized, 2}, 200,
         [](const Answer& a) { EXPECT_EQ(a.body.size(), std::size_t{2} << 20); }},
        {"closed", {FaultKind::Closed, 0}, 0, [](const Answer& a) { EXPECT_FALSE(a.failure.empty()); }},
    };
    for (const Case& c : cases) {
        f.service->set_fault("/api/me", c.fault);
        // A steady clock, so that setting the system time can't disturb the measure. Only a lower
        // bound is checked below, which a slow machine can't break.
        const auto started = std::chrono::steady_clock::now();
        const Answer a = f.call("GET", "/api/me", {}, ana.token);
        EXPECT_EQ(a.status, c.status) << c.what;
        c.check(a);
        if (c.fault.kind == FaultKind::Slow) {
            EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300)) << "it waited";
        }
        // Asked while the fault is still set; after clear_faults it would prove nothing about
        // paths.
        EXPECT_EQ(f.call("GET", "/api/seasons").status, 200) << c.what << ": another path";
        f.service->clear_faults();
        EXPECT_EQ(f.call("GET", "/api/me", {}, ana.token).body, good) << c.what << ": cleared";
    }
}

TEST(Faults, ExpiringTheTokensSignsEveryoneOutAtOnce) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    const DevAccount bia = *f.service->add_dev_account("Bia");
    // This kind acts on the tokens at the moment it is set. Clearing the faults right after
    // doesn't bring them back, so the 401s below come from the tokens themselves and not from a
    // rule still in force.
    f.service->set_fault("/api/", {FaultKind::ExpiredToken, 0});
    f.service->clear_faults();
    for (const DevAccount* d : {&ana, &bia}) {
        const Answer a = f.call("GET", "/api/friends", {}, d->token);
        EXPECT_EQ(a.status, 401) << d->nick;
        EXPECT_EQ(error_of(a.body), "unauthorized");
    }
    // The leaderboard answers without a token, so it still works although its path lies under the
    // /api/ given to the fault.
    EXPECT_EQ(f.call("GET", "/api/leaderboard?board=total&page=1").status, 200) << "no token, no refusal";
}

TEST(Faults, TheCommandLineFormNamesKindPathAndValue) {
    struct Case {
        const char* text;
        // Empty when the text must be refused.
        std::optional<FaultRule> rule;
    };
    // The text is kind:path:value. Status may leave its value out and then gets 503; slow, with no
    // default, may not. A path has to begin with a slash, which is why "slow:api:10" is refused,
    // and an oversized answer of 0 is refused too.
    const Case cases[] = {
        {"slow:/api/leaderboard:2000", FaultRule{"/api/leaderboard", {FaultKind::Slow, 2000}}},
        {"status:/api/", FaultRule{"/api/", {FaultKind::Status, 503}}},
        {"status:/api/me:500", FaultRule{"/api/me", {FaultKind::Status, 500}}},
        {"malformed:/api/me", FaultRule{"/api/me", {FaultKind::Malformed, 0}}},
        {"oversized:/api/me:9", FaultRule{"/api/me", {FaultKind::Oversized, 9}}},
        {"expired-token:/api/", FaultRule{"/api/", {FaultKind::ExpiredToken, 0}}},
        {"closed:/api/friends", FaultRule{"/api/friends", {FaultKind::Closed, 0}}},
        {"refuse:/api/shop/buy:price_changed", FaultRule{"/api/shop/buy", {FaultKind::Refuse, 0, "price_changed"}}},
        {"refuse:/api/shop/buy", std::nullopt},       // which code?
        {"refuse:/api/shop/buy:Price", std::nullopt},  // codes are snake case
        {"slow:/api/", std::nullopt},          // how slow?
        {"status:/api/:404", std::nullopt},    // a 5xx only
        {"closed:/api/:3", std::nullopt},      // takes no value
        {"late:/api/", std::nullopt},
        {"slow", std::nullopt},
        {"slow:api:10", std::nullopt},
        {"oversized:/api/:0", std::nullopt},
    };
    for (const Case& c : cases) {
        auto parsed = parse_fault(c.text);
        // Compares only whether each side holds a rule, and stops the test on a mismatch, since
        // the next step dereferences both.
        ASSERT_EQ(bool(parsed), bool(c.rule)) << c.text;
        if (c.rule) {
            EXPECT_EQ(*parsed, *c.rule) << c.text;
        }
    }
}

}  // namespace
}  // namespace kestrova::webservice::testing
