// The two answers that carry the account token.
#include "client/api/records_sign_in.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/log.hpp"
#include "client/api/read_support.hpp"

namespace kestrova::client::api {
namespace {

using protocol::verify_response::LoggedIn;
using protocol::verify_response::NeedNick;
using test::expect_refused;
using test::Refusal;

// The text starts with its opening brace and has no space before it, so the tests below can add a
// first member by inserting at index 1. It leaves out race and coins, and a row that inserts one
// of them therefore tests that member alone.
const std::string kAccount =
    R"({"id": 7, "nick": "Ana", "email": "ana@example.org", "season": {"id": 3, "name": "Veio", "starts_at": 0},
        "modes": [], "total": 40})";

TEST(SignInJson, TheCodeCheckIsTaggedByStatus) {
    // A row with refused set expects that refusal. A row with read set expects exactly that value.
    // A row with neither must read as LoggedIn and has its fields checked one by one.
    struct Case {
        const char* row;
        std::string body;
        std::optional<protocol::VerifyResponse> read;
        std::optional<Refusal> refused = {};
    };
    // The same three members in two orders. With the status last, the token and the account come
    // by before the reader can know which of the two answers it has.
    const std::string logged_in_first = R"({"status": "logged_in", "token": "tk", "account": )" + kAccount + "}";
    const std::string logged_in_last = R"({"token": "tk", "account": )" + kAccount + R"(, "status": "logged_in"})";
    // Members that the tagged answer does not use are passed over: the account with a text for its
    // id is no obstacle to NeedNick, even when it comes before the status. A used member given
    // twice is refused. When token and account are both missing, the token is the one reported. In
    // array form the tag comes first and is not counted, so ["need_nick"] is refused with 1, the
    // single ticket that should follow.
    const Case cases[] = {
        {"need nick", R"({"status": "need_nick", "ticket": "tt"})", NeedNick{"tt"}},
        {"need nick with a stray account", R"({"status": "need_nick", "ticket": "tt", "account": )" + kAccount + "}",
         NeedNick{"tt"}},
        {"need nick with a broken stray account", R"({"ticket": "tt", "account": {"id": "x"}, "status": "need_nick"})",
         NeedNick{"tt"}},
        {"need nick as an array", R"(["need_nick", "tt"])", NeedNick{"tt"}},
        {"logged in, status first", logged_in_first, {}},
        {"logged in, status last", logged_in_last, {}},
        {"status capitalised", R"({"status": "Logged_in", "token": "tk"})", {},
         Refusal{ReadErrorKind::UnlistedValue, "status"}},
        {"status as an object", R"({"status": {"need_nick": null}, "ticket": "tt"})", {},
         Refusal{ReadErrorKind::WrongType, "status"}},
        {"logged in without account", R"({"status": "logged_in", "token": "tk"})", {},
         Refusal{ReadErrorKind::MissingMember, "account"}},
        {"logged in without both", R"({"status": "logged_in", "ticket": "tt"})", {},
         Refusal{ReadErrorKind::MissingMember, "token"}},
        {"need nick without ticket", R"({"status": "need_nick", "token": "tk"})", {},
         Refusal{ReadErrorKind::MissingMember, "ticket"}},
        {"no status", R"({"ticket": "tt"})", {}, Refusal{ReadErrorKind::MissingMember, "status"}},
        {"status twice", R"({"status": "need_nick", "ticket": "tt", "status": "need_nick"})", {},
         Refusal{ReadErrorKind::RepeatedMember, "status"}},
        {"ticket twice", R"({"status": "need_nick", "ticket": "a", "ticket": "b"})", {},
         Refusal{ReadErrorKind::RepeatedMember, "ticket"}},
        {"an array without its ticket", R"(["need_nick"])", {},
         Refusal{ReadErrorKind::ArrayLength, "VerifyResponse::NeedNick", 1}},
        {"an empty array", R"([])", {}, Refusal{ReadErrorKind::ArrayLength, "VerifyResponse"}},
        {"a broken account", R"({"status": "logged_in", "token": "tk", "account": {"id": 1}})", {},
         Refusal{ReadErrorKind::MissingMember, "nick"}},
    };
    for (const auto& c : cases) {
        auto r = verify_response_from_json(c.body);
        if (c.refused) {
            expect_refused(r, *c.refused, c.row);
            continue;
        }
        // A failed ASSERT returns from the test, so the dereferences below it always have a value.
        // The streamed text is evaluated only on failure, which keeps r.error() from being called
        // on a successful read.
        ASSERT_TRUE(r) << c.row << "\n  " << describe(r.error());
        if (c.read) {
            EXPECT_EQ(*r, *c.read) << c.row;
        } else {
            // The variant is checked before its fields, since get_if gives null when the body was
            // read as NeedNick.
            const auto* in = std::get_if<LoggedIn>(&*r);
            ASSERT_NE(in, nullptr) << c.row;
            EXPECT_EQ(in->token, "tk");
            EXPECT_EQ(in->account.nick, "Ana");
            EXPECT_EQ(in->account.email, "ana@example.org");
        }
    }
    // Both bodies were already asserted to read in the loop. Comparing whole values also covers
    // the account fields that the loop does not look at.
    EXPECT_EQ(*verify_response_from_json(logged_in_first), *verify_response_from_json(logged_in_last));
}

TEST(SignInJson, TheNewAccountsAnswer) {
    auto r = auth_response_from_json(R"({"token": "tk", "account": )" + kAccount + "}");
    ASSERT_TRUE(r) << describe(r.error());
    EXPECT_EQ(r->token, "tk");
    EXPECT_EQ(r->account.id, 7);
    // The array form gives the values by place, token first and then account, and must equal what
    // the object form gave.
    auto array = auth_response_from_json("[\"tk\", " + kAccount + "]");
    ASSERT_TRUE(array) << describe(array.error());
    EXPECT_EQ(*array, *r);

    std::string bad_race = kAccount;
    // The account now begins {"race": "elfo", "id": 7. The refusal names the inner member, race,
    // and not the account that holds it. Without the insertion the same account reads, so a
    // missing race is accepted where an unknown one is not.
    bad_race.insert(1, R"("race": "elfo", )");
    expect_refused(auth_response_from_json(R"({"token": "tk", "account": )" + bad_race + "}"),
                   {ReadErrorKind::UnlistedValue, "race"}, "unknown race");
    expect_refused(auth_response_from_json(R"({"account": )" + kAccount + "}"),
                   {ReadErrorKind::MissingMember, "token"}, "no token");
    expect_refused(auth_response_from_json(R"(["tk"])"), {ReadErrorKind::ArrayLength, "AuthResponse", 2}, "one value");
}

TEST(SignInJson, ARefusedAnswerLogsNoSecret) {
    // Each value is distinctive enough to be searched for in the log as plain text.
    const std::string secrets[] = {"tok-3f9a1c", "tik-77e2b0", "someone@example.org"};
    std::string account = kAccount;
    account.replace(account.find("ana@example.org"), 15, secrets[2]);
    account.insert(1, R"("coins": null, )");
    // Every body has to fail in both readers, because the loop expects a refusal from each. A body
    // that one of them could read would also break the count of two log lines.
    const std::string bodies[] = {
        // a member of the account is refused
        R"({"status": "logged_in", "token": "tok-3f9a1c", "ticket": "tik-77e2b0", "account": )" + account + "}",
        // texts where other values belong
        R"({"status": "logged_in", "token": "tok-3f9a1c", "account": "someone@example.org", "x": "tik-77e2b0"})",
        R"(["need_nick", "tik-77e2b0", "tok-3f9a1c"])",
        R"({"status": "need_nick", "ticket": "tik-77e2b0", "ticket": "tok-3f9a1c someone@example.org"})",
        R"({"status": "logged_in", "token": "tok-3f9a1c", "account": )" + account + " x",
    };
    for (const auto& body : bodies) {
        log::begin_capture();
        EXPECT_FALSE(verify_response_from_json(body)) << body;
        EXPECT_FALSE(auth_response_from_json(body)) << body;
        const std::string lines = log::end_capture();
        // Two refused reads give one line each, so two line ends. The count also keeps the search
        // below from passing merely because nothing was logged.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
        for (const auto& secret : secrets) EXPECT_EQ(lines.find(secret), std::string::npos) << secret << "\n" << lines;
    }
}

}  // namespace
}  // namespace kestrova::client::api
