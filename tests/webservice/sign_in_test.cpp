// Signing in by e-mail code, the account's own changes and signing out,
// each answer read with the game's own readers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/api/records_account.hpp"
#include "client/api/records_sign_in.hpp"
#include "service_fixture.hpp"

namespace kestrova::webservice::testing {
namespace {

using nlohmann::json;
namespace api = client::api;

// Building the body through json escapes whatever the address holds, so a test can pass an odd one
// without breaking the syntax.
std::string code_body(const std::string& email) { return json{{"email", email}, {"lang", "es"}}.dump(); }
std::string verify_body(const std::string& email, const std::string& code) {
    return json{{"email", email}, {"code", code}}.dump();
}

// The refusal's status and code, and that the code is one the game knows.
void expect_error(const Answer& a, std::uint16_t status, const std::string& code, const std::string& what) {
    // These are EXPECT checks, so a mismatch is reported and the calling test goes on. The body is
    // printed with the status because it names the error that came instead.
    EXPECT_EQ(a.status, status) << what << ": " << a.body;
    EXPECT_EQ(error_of(a.body), code) << what;
    // The last check asks for the code found in the body, not the expected one: a code that test
    // and service agree on still fails if the game has no entry for it.
    EXPECT_TRUE(known_error_code(error_of(a.body))) << what;
}

TEST(SignIn, ANewAddressGetsATicketThenAnAccountAndAKnownOneSignsInAgain) {
    ServiceFixture f;
    ASSERT_EQ(f.call("POST", "/api/auth/code", code_body("Ana@Example.com")).status, 204);
    const auto code = f.service->last_code("ana@example.com");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->size(), 6u);
    // No character outside the ten digits may be found. The code is compared as text throughout,
    // so leading zeros count towards its six characters.
    EXPECT_EQ(code->find_first_not_of("0123456789"), std::string::npos);

    const Answer verified = f.call("POST", "/api/auth/verify", verify_body("ana@example.com", *code));
    ASSERT_EQ(verified.status, 200);
    auto need = api::verify_response_from_json(verified.body);
    ASSERT_TRUE(need) << verified.body;
    // A right code has two possible answers, NeedNick for an unknown address and LoggedIn for a
    // known one, and get_if gives null for the other. The pointer looks into `need`, which must
    // therefore outlive the two sign-ups below.
    const auto* ticket = std::get_if<protocol::verify_response::NeedNick>(&*need);
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->ticket.size(), 43u);
    // The code was used up by that check.
    expect_error(f.call("POST", "/api/auth/verify", verify_body("ana@example.com", *code)), 410, "code_expired",
                 "a used code");

    // The sign-up body carries no address. The one expected in the account further down can come
    // only from what the service tied to the ticket.
    const Answer made = f.call("POST", "/api/auth/signup",
                               json{{"ticket", ticket->ticket}, {"nick", "Ana"}, {"birth_year", 1990}}.dump());
    ASSERT_EQ(made.status, 200) << made.body;
    auto auth = api::auth_response_from_json(made.body);
    ASSERT_TRUE(auth) << made.body;
    EXPECT_EQ(auth->token.size(), 43u);
    EXPECT_EQ(auth->account.nick, "Ana");
    EXPECT_EQ(auth->account.email, "ana@example.com");
    EXPECT_EQ(auth->account.birth_year, 1990);
    // A new account already lists its five modes, with zeros, so a reader need not handle a mode
    // that is absent because it was never played.
    ASSERT_EQ(auth->account.modes.size(), 5u);
    for (const auto& m : auth->account.modes) {
        EXPECT_EQ(m.points, 0) << m.mode;
        EXPECT_EQ(m.games, 0u) << m.mode;
    }
    EXPECT_EQ(auth->account.total, 0);
    // Both are optionals and must be empty, not zero: there is no place before a first game, and
    // no waiting time before a first nickname change.
    EXPECT_FALSE(auth->account.total_position);
    EXPECT_FALSE(auth->account.nick_change_at);
    // The nickname differs from the first one on purpose. With "Ana" again the refusal could be
    // for a taken nickname, and the test would not show that the ticket is spent.
    expect_error(f.call("POST", "/api/auth/signup",
                        json{{"ticket", ticket->ticket}, {"nick", "Ana2"}, {"birth_year", 1990}}.dump()),
                 410, "ticket_invalid", "a used ticket");

    const Answer me = f.call("GET", "/api/me", {}, auth->token);
    ASSERT_EQ(me.status, 200);
    auto account = api::account_from_json(me.body);
    ASSERT_TRUE(account) << me.body;
    // The whole record is compared, so a field that sign-up and /api/me fill differently fails
    // here.
    EXPECT_EQ(*account, auth->account);

    // The same address again, in another case: signed in, a second token.
    ASSERT_EQ(f.call("POST", "/api/auth/code", code_body("ANA@example.com")).status, 204);
    const Answer again =
        f.call("POST", "/api/auth/verify", verify_body("ana@example.com", *f.service->last_code("ana@example.com")));
    auto logged = api::verify_response_from_json(again.body);
    ASSERT_TRUE(logged) << again.body;
    // The same request that gave a ticket before must now hold the other alternative, since the
    // address has an account.
    const auto* in = std::get_if<protocol::verify_response::LoggedIn>(&*logged);
    ASSERT_TRUE(in);
    EXPECT_NE(in->token, auth->token);
    EXPECT_EQ(in->account.id, auth->account.id);
    EXPECT_EQ(f.call("GET", "/api/me", {}, auth->token).status, 200) << "the first device stays signed in";
}

TEST(SignIn, WrongCodesCountDownAndTheSixthTryFindsTheCodeSpent) {
    ServiceFixture f;
    ASSERT_EQ(f.call("POST", "/api/auth/code", code_body("bia@example.com")).status, 204);
    const std::string right = *f.service->last_code("bia@example.com");
    // The wrong code must differ from the right one even when the service happens to draw 000000;
    // in that case 111111 is sent.
    const std::string wrong = right == "000000" ? "111111" : "000000";
    // The replies must count 4, 3, 2, 1, 0. The fifth wrong try is thus still answered
    // code_invalid with nothing left, and the change to code_expired shows on the try after it.
    // The default of -1 makes a missing field fail in every round.
    for (int left = 4; left >= 0; --left) {
        const Answer a = f.call("POST", "/api/auth/verify", verify_body("bia@example.com", wrong));
        expect_error(a, 400, "code_invalid", "a wrong code");
        EXPECT_EQ(json::parse(a.body).value("attempts_left", -1), left);
    }
    expect_error(f.call("POST", "/api/auth/verify", verify_body("bia@example.com", right)), 410, "code_expired",
                 "the right code after five wrong ones");
}

TEST(SignIn, CodesExpireAndAnAddressAsksAtMostFiveInFifteenMinutes) {
    ServiceFixture f;
    ASSERT_EQ(f.call("POST", "/api/auth/code", code_body("caio@example.com")).status, 204);
    const std::string first = *f.service->last_code("caio@example.com");
    // The clock moves by exactly the code's life, so the code must be dead at that very second and
    // not one later.
    f.service->advance(kCodeLifeSecs);
    expect_error(f.call("POST", "/api/auth/verify", verify_body("caio@example.com", first)), 410, "code_expired",
                 "ten minutes on");
    EXPECT_FALSE(f.service->last_code("caio@example.com")) << "forgotten with its code";

    // The expired code still counts towards the limit: one request above and four here make five,
    // and the next is the sixth.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(f.call("POST", "/api/auth/code", code_body("caio@example.com")).status, 204);
    const Answer sixth = f.call("POST", "/api/auth/code", code_body("caio@example.com"));
    expect_error(sixth, 429, "rate_limited", "a sixth code");
    // The default of 0 fails the check below if the field is missing. Any wait from one second up
    // to the full window is accepted.
    const auto wait = json::parse(sixth.body).value("retry_after", 0);
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, kCodeWindowSecs);
    EXPECT_EQ(f.call("POST", "/api/auth/code", code_body("other@example.com")).status, 204) << "per address";
    // Waiting exactly as long as the reply said must be enough. A value rounded down by a second
    // would make the next request fail.
    f.service->advance(wait);
    EXPECT_EQ(f.call("POST", "/api/auth/code", code_body("caio@example.com")).status, 204) << "after the wait";
}

TEST(SignIn, SignUpRefusesABadNicknameATakenOneAndABadBirthYear) {
    ServiceFixture f;
    // This account holds "Ana", so that "ANA" in the table below is refused as taken, which also
    // shows that nicknames are compared without regard to case.
    f.sign_up("ana@example.com", "Ana");
    // Nickname and year are json values, not a string and a number, so that a case can send null
    // or a value of the wrong type.
    struct Case {
        json nick;
        json year;
        std::uint16_t status;
        const char* error;
    };
    // The last two rows differ in kind: a null year is read and judged as a bad year, while the
    // year as the string "1990" makes the whole request malformed.
    const Case cases[] = {
        {"ab", 1990, 400, "nick_invalid"},         {"ANA", 1990, 409, "nick_taken"},
        {"Duda", 1899, 400, "birth_year_invalid"}, {"Duda", 2028, 400, "birth_year_invalid"},
        {"Duda", nullptr, 400, "birth_year_invalid"}, {"Duda", "1990", 400, "bad_request"},
    };
    // No sign-up in this loop succeeds, so the address never gets an account and each check of a
    // code keeps returning a ticket. There are six cases with one code each, and without the clock
    // moving on, the sixth request would meet the limit of five.
    for (const Case& c : cases) {
        ASSERT_EQ(f.call("POST", "/api/auth/code", code_body("duda@example.com")).status, 204);
        const Answer v = f.call("POST", "/api/auth/verify",
                                verify_body("duda@example.com", *f.service->last_code("duda@example.com")));
        // A reply without a ticket, such as a sign-in, gives an empty string here and stops the
        // test before a sign-up with no ticket could be mistaken for the refusal under test.
        const std::string ticket = json::parse(v.body).value("ticket", "");
        ASSERT_FALSE(ticket.empty()) << v.body;
        expect_error(f.call("POST", "/api/auth/signup", json{{"ticket", ticket}, {"nick", c.nick}, {"birth_year", c.year}}.dump()),
                     c.status, c.error, c.nick.dump() + " " + c.year.dump());
        f.service->advance(kCodeWindowSecs);  // clear of the code limit
    }
}

TEST(SignIn, TheNicknameChangesOnceEveryThirtyDaysAndTheBirthYearOnce) {
    ServiceFixture f;
    const std::string token = f.sign_up("ana@example.com", "Ana");
    f.sign_up("bia@example.com", "Bia");

    const Answer changed = f.call("PATCH", "/api/me", R"({"nick":"Aninha"})", token);
    ASSERT_EQ(changed.status, 200) << changed.body;
    auto account = api::account_from_json(changed.body);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->nick, "Aninha");
    // The time can be compared exactly because the service's clock stands at kStart until the test
    // advances it.
    EXPECT_EQ(account->nick_change_at, kStart + kNickCooldownSecs);

    const Answer soon = f.call("PATCH", "/api/me", R"({"nick":"Anita"})", token);
    expect_error(soon, 429, "nick_cooldown", "a second change");
    // No time has passed since the change, so the whole cooldown is still to wait.
    EXPECT_EQ(json::parse(soon.body).value("retry_after", 0), kNickCooldownSecs);

    f.service->advance(kNickCooldownSecs);
    // At exactly the end of the cooldown the nickname itself is judged again. This refusal must
    // not start a new cooldown, or the change to "Anita" that follows would be answered 429.
    expect_error(f.call("PATCH", "/api/me", R"({"nick":"bia"})", token), 409, "nick_taken", "another's nickname");
    const Answer later = f.call("PATCH", "/api/me", R"({"nick":"Anita"})", token);
    EXPECT_EQ(later.status, 200) << later.body;

    // A development account is used because it still has no birth year, which leaves its one
    // change open.
    const std::string dev = f.service->add_dev_account("Zeca")->token;
    // A refused year must not use up the single change: 1850 fails and 2001 is still accepted
    // after it.
    expect_error(f.call("POST", "/api/me/birth-year", R"({"year":1850})", dev), 400, "birth_year_invalid", "1850");
    const Answer year = f.call("POST", "/api/me/birth-year", R"({"year":2001})", dev);
    ASSERT_EQ(year.status, 200) << year.body;
    EXPECT_EQ(api::account_from_json(year.body)->birth_year, 2001);
    // 2002 would be a fine year by itself. It is refused because one is already set, with the same
    // error code as a year out of range.
    expect_error(f.call("POST", "/api/me/birth-year", R"({"year":2002})", dev), 400, "birth_year_invalid",
                 "a second year");
}

TEST(SignIn, ANewAddressIsConfirmedByTheCodeSentToIt) {
    ServiceFixture f;
    const std::string token = f.sign_up("ana@example.com", "Ana");
    f.sign_up("bia@example.com", "Bia");
    // Both refusals come at the request, before any code is entered, and must leave the account
    // able to ask for a proper address next.
    expect_error(f.call("POST", "/api/me/email", R"({"email":"bia@example.com"})", token), 409, "email_taken",
                 "another's address");
    expect_error(f.call("POST", "/api/me/email", R"({"email":"nope"})", token), 400, "email_invalid", "no address");
    ASSERT_EQ(f.call("POST", "/api/me/email", R"({"email":"ana.nova@example.com"})", token).status, 204);
    // The code is looked up under the new address, not the account's present one: reading it
    // proves that the new mailbox belongs to the player.
    const std::string code = *f.service->last_code("ana.nova@example.com");
    // This step needs the account's token as well as the address and code, since the token says
    // whose address is to change.
    const Answer confirmed = f.call("POST", "/api/me/email/verify",
                                    verify_body("ana.nova@example.com", code), token);
    ASSERT_EQ(confirmed.status, 200) << confirmed.body;
    EXPECT_EQ(api::account_from_json(confirmed.body)->email, "ana.nova@example.com");
    // The new address signs in; the old one is free.
    EXPECT_EQ(f.sign_in("ana.nova@example.com").size(), 43u);
}

TEST(SignIn, SigningOutEndsThisDeviceOrEveryOne) {
    ServiceFixture f;
    const std::string first = f.sign_up("ana@example.com", "Ana");
    const std::string second = f.sign_in("ana@example.com");
    const std::string third = f.sign_in("ana@example.com");

    EXPECT_EQ(f.call("POST", "/api/logout", R"({"all_devices":false})", first).status, 204);
    expect_error(f.call("GET", "/api/me", {}, first), 401, "unauthorized", "the device signed out");
    // The other devices must not notice: the tokens are separate sign-ins of one account, and the
    // first call ends just the one it was made with.
    EXPECT_EQ(f.call("GET", "/api/me", {}, second).status, 200);

    EXPECT_EQ(f.call("POST", "/api/logout", R"({"all_devices":true})", second).status, 204);
    expect_error(f.call("GET", "/api/me", {}, second), 401, "unauthorized", "all devices, this one");
    // The third token never signed itself out, so its refusal can come only from the second
    // device's call.
    expect_error(f.call("GET", "/api/me", {}, third), 401, "unauthorized", "all devices, another");
}

TEST(SignIn, TokensLastNinetyDaysAndEveryAccountRequestNeedsOne) {
    ServiceFixture f;
    const std::string token = f.sign_up("ana@example.com", "Ana");
    expect_error(f.call("GET", "/api/me"), 401, "unauthorized", "no token");
    // The invented token has the length of a real one, so it is refused for being unknown and not
    // for its size.
    expect_error(f.call("GET", "/api/me", {}, std::string(43, 'A')), 401, "unauthorized", "a made-up token");
    expect_error(f.call("GET", "/api/friends", {}, ""), 401, "unauthorized", "an empty token");
    f.service->advance(kTokenLifeSecs - 1);
    // One second before the end the token still works, and one second later it does not. This
    // request in between also shows that using a token does not lengthen its life.
    EXPECT_EQ(f.call("GET", "/api/me", {}, token).status, 200);
    f.service->advance(1);
    expect_error(f.call("GET", "/api/me", {}, token), 401, "unauthorized", "ninety days on");
}

TEST(SignIn, ABannedAccountIsRefusedWithTheEndOfItsBan) {
    ServiceFixture f;
    const std::string token = f.sign_up("ana@example.com", "Ana");
    f.service->set_banned_until(f.id_of("Ana"), kStart + 3600);
    // The token stays a good one during the ban, hence 403 and not the 401 of an unknown token.
    // The same token works again below once the ban is over.
    const Answer refused = f.call("GET", "/api/me", {}, token);
    expect_error(refused, 403, "banned", "banned");
    // The 64-bit default sets the type that value() reads; a plain 0 would read the time as an
    // int.
    EXPECT_EQ(json::parse(refused.body).value("until", std::int64_t{0}), kStart + 3600);
    // The ban is over at the very second given as its end.
    f.service->advance(3600);
    EXPECT_EQ(f.call("GET", "/api/me", {}, token).status, 200);
}

TEST(SignIn, AnAccountIsDeletedWithACodeOfItsAddress) {
    ServiceFixture f;
    const std::string token = f.sign_up("ana@example.com", "Ana");
    const std::string bia = f.sign_up("bia@example.com", "Bia");
    // Bia's request to Ana is made first so that the deletion has something to remove from another
    // account's list.
    ASSERT_EQ(f.call("POST", "/api/friends", R"({"nick":"Ana"})", bia).status, 200);

    ASSERT_EQ(f.call("POST", "/api/auth/code", code_body("ana@example.com")).status, 204);
    const std::string code = *f.service->last_code("ana@example.com");
    // Bia has asked for no code since signing up, so there is none to compare with and the answer
    // is code_expired, not code_invalid. Ana's pending code must survive this call, as the next
    // one uses it.
    expect_error(f.call("POST", "/api/me/delete", R"({"code":"000000"})", bia), 410, "code_expired",
                 "another account's code");
    // The code is asked for through the ordinary sign-in request; deletion accepts it together
    // with the account's token.
    EXPECT_EQ(f.call("POST", "/api/me/delete", json{{"code", code}}.dump(), token).status, 204);
    expect_error(f.call("GET", "/api/me", {}, token), 401, "unauthorized", "a deleted account's token");
    expect_error(f.call("GET", "/api/profile/Ana"), 404, "not_found", "a deleted account's profile");
    const Answer friends = f.call("GET", "/api/friends", {}, bia);
    EXPECT_EQ(json::parse(friends.body)["outgoing"].size(), 0u) << "its requests went with it";
    // The address and the nickname are free again.
    EXPECT_EQ(f.sign_up("ana@example.com", "Ana").size(), 43u);
}

}  // namespace
}  // namespace kestrova::webservice::testing
