// The signed-in player's own account: reading it, the nickname (once every
// thirty days), the birth year (once), a new address confirmed by a code
// sent to it, and deletion confirmed by a code sent to the account's address.

#include <ctime>

#include "protocol/validation.hpp"
#include "webservice/answer_write.hpp"
#include "webservice/body_read.hpp"

namespace kestrova::webservice {

void check_code(Call& c, const std::string& email, std::string_view purpose, std::optional<std::int64_t> account,
                const std::string& typed);

namespace {

constexpr std::string_view kEmailPurpose = "email";

peer::HttpReply account_reply(Call& c) { return answer(account_of(c, c.me())); }

// Keeps the attempt a wrong try cost, then refuses.
template <typename F>
void counting_tries(sql::Transaction& tx, F&& check) {
    try {
        check();
    } catch (const ApiFail&) {
        tx.commit();
        throw;
    }
}

}  // namespace

peer::HttpReply get_me(Call& c) { return account_reply(c); }

peer::HttpReply patch_me(Call& c) {
    const auto nick = protocol::validate_nick(body_of<body::NickGiven>(c).nick);
    if (!nick) fail(400, Refused::NickInvalid);
    const AccountRow me = *c.store.account(c.me());
    if (me.nick_change_at && *me.nick_change_at > c.now)
        fail(429, {.error = Refused::NickCooldown, .retry_after = wait_secs(*me.nick_change_at - c.now)});
    if (auto holder = c.store.account_by_nick(*nick); holder && *holder != c.me()) fail(409, Refused::NickTaken);
    c.store.set_nick(c.me(), *nick, c.now + kNickCooldownSecs);
    return account_reply(c);
}

peer::HttpReply set_birth_year(Call& c) {
    const std::int64_t year = body_of<body::YearGiven>(c).year;
    const std::time_t t = static_cast<std::time_t>(c.now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // Given once: a second year is refused, not a correction.
    if (year < 1900 || year > tm.tm_year + 1900 || c.store.account(c.me())->birth_year)
        fail(400, Refused::BirthYearInvalid);
    c.store.set_birth_year(c.me(), static_cast<std::uint16_t>(year));
    return account_reply(c);
}

peer::HttpReply change_email(Call& c) {
    const auto email = protocol::validate_email(body_of<body::EmailGiven>(c).email);
    if (!email) fail(400, Refused::EmailInvalid);
    if (auto holder = c.store.account_by_email(*email); holder && *holder != c.me()) fail(409, Refused::EmailTaken);
    sql::Transaction tx(c.store.db());
    issue_code(c, *email, kEmailPurpose, c.me());
    tx.commit();
    return no_content();
}

peer::HttpReply confirm_email(Call& c) {
    const auto typed = body_of<body::CodeTyped>(c);
    const auto email = protocol::validate_email(typed.email);
    if (!email) fail(400, Refused::EmailInvalid);
    sql::Transaction tx(c.store.db());
    counting_tries(tx, [&] { check_code(c, *email, kEmailPurpose, c.me(), typed.code); });
    if (auto holder = c.store.account_by_email(*email); holder && *holder != c.me()) fail(409, Refused::EmailTaken);
    c.store.set_email(c.me(), *email);
    tx.commit();
    return account_reply(c);
}

peer::HttpReply delete_me(Call& c) {
    const AccountRow me = *c.store.account(c.me());
    // A development account has no address to send the code to.
    if (!me.email) fail(410, Refused::CodeExpired);
    sql::Transaction tx(c.store.db());
    const std::string typed = body_of<body::CodeGiven>(c).code;
    counting_tries(tx, [&] { check_code(c, *me.email, "login", std::nullopt, typed); });
    // Its clan is handed on (or goes) as when it leaves.
    leave_clan(c.store, c.me(), c.now);
    c.store.delete_account(c.me());
    c.s.presence.erase(c.me());
    tx.commit();
    return no_content();
}

}  // namespace kestrova::webservice
