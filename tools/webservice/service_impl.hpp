#pragma once
// The service's insides, shared by its files: the state behind the lock,
// one request being answered, the way a handler refuses, and the writers of
// the records the answers carry.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "peer/guess_budget.hpp"
#include "protocol/web_refusal.hpp"
#include "webservice/store.hpp"
#include "webservice/turn_lock.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::webservice {

// A refusal's code, as the handlers name it.
using Refused = protocol::ApiErrorCode;

// A code's row outlives its use only to count toward the address's limit; a
// day is far past it.
inline constexpr std::int64_t kCodeKeepSecs = 24LL * 3600;
// The store's housekeeping: how often, and at most how many rows a table.
inline constexpr std::int64_t kSweepSecs = 60;
inline constexpr std::uint32_t kSweepRows = 500;

struct WebService::Impl {
    WebServiceOptions options;
    mutable TurnLock mutex;
    std::unique_ptr<ServiceStore> store;
    std::int64_t offset = 0;  // what advance() added
    std::vector<FaultRule> faults;
    std::map<std::int64_t, protocol::Presence> presence;
    // The codes sent that may still be checked, oldest first, for
    // last_code: each leaves at its code's end, and the oldest beyond
    // kKeptCodes.
    struct SentCode {
        std::string address;  // folded
        std::string code;
        std::int64_t until = 0;
    };
    std::deque<SentCode> sent_codes;
    // Each signed-in account's refused requests: an account refused again
    // and again is answered rate_limited for a while, without its handler.
    std::map<std::int64_t, peer::GuessBudget> refusals;
    std::function<void(std::int64_t)> on_signed_out;
    // When the store's housekeeping runs next.
    std::int64_t next_sweep = 0;
    // Its own lock, never taken under the store's: a sink that is called
    // may call the service back.
    std::mutex notice_mutex;
    std::map<std::uint64_t, WebService::NoticeSink> notice_sinks;
    std::uint64_t last_sink = 0;

    std::int64_t now() const;
    // Sends a code: into the mailbox file (when there is a folder) and
    // sent_codes, and a console line naming neither address nor code.
    void send_code(const std::string& email, std::string_view purpose, const std::string& code);
    // Forgets what has served its time: kept answers and codes a day old,
    // expired tickets. A minute of the clock apart, and at most a batch of
    // rows a table each time, so no request waits long behind it; a batch
    // left full runs again at the next request.
    void sweep(std::int64_t now);
};

// A refusal: the status and the error record the program reads, or the
// body `written` whole where another description wrote it (a level's
// problems).
struct ApiFail {
    std::uint16_t status = 400;
    protocol::ApiError error{};
    std::string written{};
};
[[noreturn]] inline void fail(std::uint16_t status, protocol::ApiError error) { throw ApiFail{status, error}; }
[[noreturn]] inline void fail(std::uint16_t status, Refused code) { fail(status, protocol::ApiError{code}); }
// A refusal's wait in whole seconds, at least one: a client told to wait
// none would ask again at once.
inline std::uint32_t wait_secs(std::int64_t secs) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(secs, 1, UINT32_MAX));
}

// One request being answered.
struct Call {
    Call(WebService::Impl& service, const peer::HttpRequest& request, std::unique_lock<TurnLock>& lock)
        : s(service), store(*service.store), http(request), lock_(lock) {}

    WebService::Impl& s;
    ServiceStore& store;
    const peer::HttpRequest& http;
    std::int64_t now = 0;
    std::vector<std::string> params;          // the path's {} segments, decoded
    std::map<std::string, std::string> query;  // decoded
    std::optional<std::int64_t> account;      // a valid token's account
    std::optional<std::string> token_hash;    // that token's hash
    // Accounts signed out of all their devices by this request, told once
    // its answer is made.
    std::vector<std::int64_t> signed_out;

    // The signed-in account (routes that require one have checked it).
    std::int64_t me() const { return *account; }
    // Told to the account once the request is answered with success.
    void notify(std::int64_t to, protocol::SocialPayload notice) { notices.emplace_back(to, std::move(notice)); }
    std::vector<std::pair<std::int64_t, protocol::SocialPayload>> notices;

    // Long work that touches nothing of the store's (a tape's replay) runs
    // with the store's lock let go, so other requests and the game server
    // are answered meanwhile; what was read of the store before may have
    // changed when it returns.
    template <typename Work>
    auto unlocked(Work&& work) {
        struct Relock {
            std::unique_lock<TurnLock>& lock;
            ~Relock() { lock.lock(); }
        };
        lock_.unlock();
        Relock relock{lock_};
        return work();
    }

private:
    std::unique_lock<TurnLock>& lock_;
};

peer::HttpReply error_reply(const ApiFail& f);
// An answer already written (answer_write.hpp writes records).
peer::HttpReply body_reply(std::uint16_t status, std::string body);
peer::HttpReply no_content();

// ---- records ----
std::vector<protocol::ModeRating> mode_ratings(ServiceStore& store, std::int64_t account, std::int32_t season);
protocol::Account account_of(Call& c, std::int64_t account);

// ---- handlers, one per route ----
peer::HttpReply send_code(Call& c);
peer::HttpReply verify_code(Call& c);
peer::HttpReply sign_up(Call& c);
peer::HttpReply log_out(Call& c);
peer::HttpReply get_me(Call& c);
peer::HttpReply patch_me(Call& c);
peer::HttpReply set_birth_year(Call& c);
peer::HttpReply change_email(Call& c);
peer::HttpReply confirm_email(Call& c);
peer::HttpReply delete_me(Call& c);
peer::HttpReply get_leaderboard(Call& c);
peer::HttpReply get_profile(Call& c);
peer::HttpReply get_seasons(Call& c);
peer::HttpReply get_friends(Call& c);
peer::HttpReply add_friend(Call& c);
peer::HttpReply accept_friend(Call& c);
peer::HttpReply remove_friend(Call& c);
peer::HttpReply get_crates(Call& c);
peer::HttpReply open_crate(Call& c);
peer::HttpReply get_shop(Call& c);
peer::HttpReply shop_buy(Call& c);
peer::HttpReply shop_equip(Call& c);
peer::HttpReply shop_exchange(Call& c);
peer::HttpReply shop_gift(Call& c);
peer::HttpReply get_my_clan(Call& c);
peer::HttpReply create_clan(Call& c);
peer::HttpReply search_clans(Call& c);
peer::HttpReply join_clan(Call& c);
peer::HttpReply cancel_clan_request(Call& c);
peer::HttpReply leave_my_clan(Call& c);
peer::HttpReply accept_clan_member(Call& c);
peer::HttpReply remove_clan_member(Call& c);
peer::HttpReply set_clan_open(Call& c);
peer::HttpReply get_trophy_road(Call& c);
peer::HttpReply claim_trophy(Call& c);
peer::HttpReply get_levels(Call& c);
peer::HttpReply get_level(Call& c);
peer::HttpReply get_my_levels(Call& c);
peer::HttpReply post_level(Call& c);
peer::HttpReply put_level(Call& c);
peer::HttpReply delete_level_route(Call& c);
peer::HttpReply post_level_report(Call& c);
peer::HttpReply post_level_play(Call& c);
peer::HttpReply post_level_vote(Call& c);

// What the players' votes suggest of a level: the mean difficulty of those
// who gave one, rounded, and the (at most three) tags most voted.
struct LevelSuggestion {
    std::optional<std::int32_t> difficulty;
    std::vector<std::string> tags;
};
LevelSuggestion level_suggestion(sql::Db& db, std::string_view code);

// Leaving a clan: the 24-hour wait begins; an owner hands the clan on, the
// last member takes it away.
void leave_clan(ServiceStore& store, std::int64_t account, std::int64_t now);
// A member's ranked win counts for the clan's week, and hands the member
// every tier reached that they have not received.
void clan_ranked_win(ServiceStore& store, std::int64_t account, std::int64_t now);

peer::HttpReply get_pass(Call& c);
peer::HttpReply pass_buy(Call& c);

// A spending route, in one transaction and once per idempotency key: what
// it applies (or refuses), then the view it answers with, written.
peer::HttpReply once(Call& c, void (*apply)(Call&), std::string (*view)(Call&));

// ---- the season pass ----
// One ranked match as the pass counts it: its mode (0..4), the win, the
// place (1 first, 0 not known) and the miners eliminated.
struct PassMatch {
    std::uint8_t mode = 0;
    bool won = false;
    std::uint8_t place = 0;
    std::uint32_t kills = 0;
};
// Match XP within the day's cap and the missions' progress; nothing while
// the service has no pass season. The caller holds the lock and a
// transaction.
void pass_record_match(WebService::Impl& s, std::int64_t account, const PassMatch& match, std::int64_t now);
// The development grant's XP (each level's rewards delivered) and progress
// on every mission of the day and the week.
void pass_grant(WebService::Impl& s, std::int64_t account, std::uint32_t xp, std::uint16_t progress,
                std::int64_t now);
// A ranked match's pass XP as the game server worked it out: paid whole,
// and counted in the day's XP.
void pass_grant_match(WebService::Impl& s, std::int64_t account, std::uint32_t xp, std::int64_t now);
peer::HttpReply get_ads(Call& c);
peer::HttpReply ads_reward(Call& c);
peer::HttpReply campaign_claim(Call& c);

// Percent-decoding of a path segment or query value; none for a broken
// escape.
std::optional<std::string> percent_decode(std::string_view text, bool plus_is_space);

// The code's hash binds it to its address and purpose.
std::string code_hash(std::string_view email, std::string_view purpose, std::string_view code);
std::string new_code();
// Issues a code unless the address asked too often (rate_limited).
void issue_code(Call& c, const std::string& email, std::string_view purpose, std::optional<std::int64_t> account);

}  // namespace kestrova::webservice
