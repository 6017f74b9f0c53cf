// Signing in by e-mail code: a six-digit code (ten minutes, five tries, five
// codes an address in fifteen minutes), its check, which signs a known
// address in and hands an unknown one a ticket, the account's creation with
// that ticket, and signing out.

#include <algorithm>
#include <ctime>

#include "protocol/validation.hpp"
#include "protocol/wire_keys.hpp"
#include "webservice/answer_write.hpp"
#include "webservice/body_read.hpp"

namespace kestrova::webservice {
namespace {

// Carries a player from an e-mail address to a signed-in account. A code is issued and checked
// under a purpose; a match yields either a token or, for an address without an account, a ticket
// that sign_up trades for one. Codes, tokens and tickets are stored as hashes, so the readable
// value exists only on its way to the player. Refusals leave by exception through fail, which is
// why work inside a transaction is kept only where commit is reached.
constexpr std::string_view kLoginPurpose = "login";

// Callers must go on with the returned address, not the typed one, so that codes and accounts are
// looked up under a single form.
std::string valid_email(const std::string& typed) {
    auto email = protocol::validate_email(typed);
    if (!email) fail(400, Refused::EmailInvalid);
    return *email;
}

// The year in UTC, so around New Year it can differ from the player's own calendar.
std::int64_t this_year(std::int64_t now) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm.tm_year + 1900;
}

// A new token for the account, valid for ninety days.
std::string sign_in(Call& c, std::int64_t account) {
    std::string token = new_secret();
    c.store.insert_token(secret_hash(token), account, c.now, c.now + kTokenLifeSecs);
    return token;
}

void refuse_banned(Call& c, std::int64_t account) {
    auto a = c.store.account(account);
    // A ban ends at the very second it names, since only a later time refuses. An account that is
    // not found passes.
    if (a && a->banned_until && *a->banned_until > c.now) fail(403, {.error = Refused::Banned, .until = *a->banned_until});
}

}  // namespace

void issue_code(Call& c, const std::string& email, std::string_view purpose, std::optional<std::int64_t> account) {
    // The count takes no purpose, so sign-in and address-change codes share one limit.
    const auto [asked, oldest] = c.store.codes_since(email, c.now - kCodeWindowSecs);
    if (asked >= kCodesPerWindow) {
        // The wait lasts until the oldest code leaves the window: asked ten minutes ago in a
        // window of fifteen, it leaves five.
        fail(429, {.error = Refused::RateLimited, .retry_after = wait_secs(oldest + kCodeWindowSecs - c.now)});
    }
    const std::string code = new_code();
    c.store.insert_code(email, purpose, account, code_hash(email, purpose, code), c.now, c.now + kCodeLifeSecs,
                        kCodeTries);
    // Sent before the callers commit, so if sending throws, their commit is not reached.
    c.s.send_code(email, purpose, code);
}

// A try against the address's live code of that purpose; refuses a wrong or
// spent one.
void check_code(Call& c, const std::string& email, std::string_view purpose, std::optional<std::int64_t> account,
                const std::string& typed) {
    // Text that does not normalize is hashed as typed and goes through the same check as any wrong
    // code.
    const std::string code = protocol::normalize_login_code(typed).value_or(typed);
    const CodeCheck check = c.store.check_code(email, purpose, account, code_hash(email, purpose, code), c.now);
    switch (check.outcome) {
        case CodeCheck::Outcome::Match:
            return;
        case CodeCheck::Outcome::Wrong:
            fail(400, {.error = Refused::CodeInvalid, .attempts_left = check.attempts_left});
        case CodeCheck::Outcome::Expired:
            fail(410, Refused::CodeExpired);
    }
}

// Does not look the address up among the accounts, so the answer is the same whether or not it has
// one.
peer::HttpReply send_code(Call& c) {
    const auto asked = body_of<body::CodeAsked>(c);
    const std::string email = valid_email(asked.email);
    const auto& langs = protocol::wire::kLangs;
    if (std::find(langs.begin(), langs.end(), asked.lang) == langs.end()) fail(400, Refused::BadRequest);
    sql::Transaction tx(c.store.db());
    issue_code(c, email, kLoginPurpose, std::nullopt);
    tx.commit();
    return no_content();
}

peer::HttpReply verify_code(Call& c) {
    const auto typed = body_of<body::CodeTyped>(c);
    const std::string email = valid_email(typed.email);
    sql::Transaction tx(c.store.db());
    // A wrong try costs an attempt even though the answer is an error.
    try {
        check_code(c, email, kLoginPurpose, std::nullopt, typed.code);
    } catch (const ApiFail&) {
        tx.commit();
        throw;
    }
    protocol::VerifyResponse out;
    if (auto account = c.store.account_by_email(email)) {
        // Must come before sign_in, so that a banned account gets no token.
        refuse_banned(c, *account);
        out = protocol::verify_response::LoggedIn{sign_in(c, *account), account_of(c, *account)};
    } else {
        const std::string ticket = new_secret();
        // The ticket stands for the checked address: sign_up reads the e-mail from it, not from
        // the form.
        c.store.insert_ticket(secret_hash(ticket), email, c.now + kTicketLifeSecs);
        out = protocol::verify_response::NeedNick{ticket};
    }
    tx.commit();
    return answer(out);
}

// The form is checked before anything is written, and the ticket goes only on success, so a player
// refused for a taken nick can try another with the same ticket until it expires.
peer::HttpReply sign_up(Call& c) {
    const auto form = body_of<body::SignUpForm>(c);
    const std::string ticket_hash = secret_hash(form.ticket);
    const std::string& typed_nick = form.nick;
    const auto& year = form.birth_year;
    auto email = c.store.ticket_email(ticket_hash, c.now);
    if (!email) fail(410, Refused::TicketInvalid);
    const auto nick = protocol::validate_nick(typed_nick);
    if (!nick) fail(400, Refused::NickInvalid);
    // The year is required here, and this range is what lets it fit the 16-bit cast below.
    if (!year || *year < 1900 || *year > this_year(c.now)) fail(400, Refused::BirthYearInvalid);
    if (c.store.account_by_nick(*nick)) fail(409, Refused::NickTaken);
    if (c.store.account_by_email(*email)) fail(409, Refused::EmailTaken);

    sql::Transaction tx(c.store.db());
    const std::int64_t id = c.store.insert_account(*nick, *email, static_cast<std::uint16_t>(*year), c.now,
                                                   c.store.current_season(c.now).id);
    // Deleted in the transaction that creates the account, so the two are kept together.
    c.store.delete_ticket(ticket_hash);
    const protocol::AuthResponse out{sign_in(c, id), account_of(c, id)};
    tx.commit();
    return answer(out);
}

peer::HttpReply log_out(Call& c) {
    const bool all = body_of<body::LogOutAsked>(c).all_devices;
    if (all) {
        c.store.delete_tokens_of(c.me());
        // Noted for the caller only when every token goes; signing out one device leaves the list
        // alone.
        c.signed_out.push_back(c.me());
    } else {
        c.store.delete_token(*c.token_hash);
    }
    return no_content();
}

}  // namespace kestrova::webservice
