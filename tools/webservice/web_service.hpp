#pragma once
// Our web service: accounts signed in by e-mail code, the ranked standings,
// public profiles, friends and crates, under /api/ as JSON, kept in a SQLite
// store. It is the account client's test peer and the local service a
// player signs in to; the game server mounts it beside /ws, so one token
// works on both. Tests drive its clock and make it slow, wrong or silent on
// purpose through the fault knobs.
//
// The server's workers answer the requests; one lock guards the store, so
// the test hooks may be called from any thread, and a long replay lets it go.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "peer/server.hpp"
#include "protocol/looks.hpp"
#include "protocol/room_records.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::webservice {

inline constexpr std::string_view kApiPrefix = "/api/";
inline constexpr std::int64_t kTokenLifeSecs = 90LL * 24 * 3600;
inline constexpr std::int64_t kCodeLifeSecs = 10 * 60;
inline constexpr std::uint8_t kCodeTries = 5;
inline constexpr std::uint32_t kCodesPerWindow = 5;
inline constexpr std::int64_t kCodeWindowSecs = 15 * 60;
inline constexpr std::int64_t kTicketLifeSecs = 30 * 60;
inline constexpr std::int64_t kNickCooldownSecs = 30LL * 24 * 3600;
inline constexpr std::size_t kMaxFriends = 100;
inline constexpr std::size_t kMaxOpenRequests = 50;
// The largest request a client sends: a level with its tape.
inline constexpr std::size_t kMaxBody = 64 * 1024;
// Threads a server answers the service's requests on, off the thread that
// serves its websockets.
inline constexpr std::size_t kServiceWorkers = 4;
inline constexpr std::uint32_t kGiftsPerWeek = 5;
inline constexpr std::int64_t kGiftFriendAgeSecs = 7LL * 24 * 3600;
inline constexpr std::int64_t kGiftWaitSecs = 14LL * 24 * 3600;
// An account publishes levels once it is this old.
inline constexpr std::int64_t kNewAccountSecs = 24LL * 3600;
inline constexpr std::int64_t kMinExchange = 10;
inline constexpr std::int64_t kCoinsPerDiamond = 10;
// The season pass: XP a ranked match gives (more for a win) within the
// day's cap, a finished mission's XP (outside the cap), the paid track.
inline constexpr std::uint32_t kPassMatchXp = 100;
inline constexpr std::uint32_t kPassWinXp = 50;
inline constexpr std::uint32_t kPassDailyXpCap = 1000;
inline constexpr std::uint32_t kPassDailyMissionXp = 250;
inline constexpr std::uint32_t kPassWeeklyMissionXp = 1500;
inline constexpr std::int64_t kPassPrice = 500;
// How long a spending request's answer is kept under its idempotency key.
inline constexpr std::int64_t kAnswerKeepSecs = 24LL * 3600;
// The codes last_code can still tell, at most: a few hundred kilobytes.
inline constexpr std::size_t kKeptCodes = 4096;
// Rewarded ads: views a day (the day ends at midnight in Brasília) and the
// coins one view pays.
inline constexpr std::uint8_t kAdsPerDay = 3;
inline constexpr std::uint32_t kCoinsPerAd = 50;

struct WebServiceOptions {
    // The store, the mailbox and the authority live here; none keeps the
    // store in memory and the codes only for last_code.
    std::optional<std::filesystem::path> folder;
    // The clock's start (Unix seconds); none: the system's time.
    std::optional<std::int64_t> start_time;
    // Each request as a log line (method, path, status, time).
    bool log_requests = true;
    // Catalogue keys withdrawn from the shop.
    std::vector<std::string> shop_disabled;
    // Gifting opens this long after the account first received diamonds.
    std::int64_t gift_wait_secs = kGiftWaitSecs;
    std::int64_t new_account_secs = kNewAccountSecs;
    // How long a challenge's winning tape may take to replay on publishing.
    std::int64_t challenge_check_ms = 10'000;
    // The pass season the service keeps; none: "pass_unavailable".
    std::optional<std::uint32_t> pass_season = 2;
    // Whether rewarded ads are offered at all.
    bool ads_enabled = true;
};

enum class FaultKind : std::uint8_t {
    Slow,          // the answer waits `value` ms
    Status,        // a `value` (5xx) status with an HTML page
    Malformed,     // 200 with the body cut short
    Oversized,     // 200 with a body of `value` MiB
    ExpiredToken,  // every stored token expires at once
    Closed,        // the link is cut without an answer
    Refuse,        // the request is refused with the error `code`, nothing applied
};

struct Fault {
    FaultKind kind = FaultKind::Slow;
    std::uint32_t value = 0;
    std::string code = {};  // Refuse
    friend bool operator==(const Fault&, const Fault&) = default;
};

struct FaultRule {
    std::string path_prefix;
    Fault fault;
    friend bool operator==(const FaultRule&, const FaultRule&) = default;
};

// "KIND:PATH[:VALUE]" with KIND one of slow, status, malformed, oversized,
// expired-token, closed, refuse (its value an error code). An error names
// what is wrong.
Result<FaultRule, std::string> parse_fault(std::string_view text);

// What the game server needs of an account.
struct PlayerInfo {
    std::int64_t id = 0;
    std::string nick;
    std::array<std::int32_t, 5> points{};  // by ranked mode, this season
    std::vector<std::int64_t> friends;
    protocol::Looks looks;
    std::int64_t token_expires = 0;  // when found by its token
    std::optional<std::int64_t> banned_until;
    std::uint32_t coins = 0;
    std::uint32_t pass_xp = 0;  // of the pass season; 0 without one
};

struct RankedMatch {
    std::string key;  // the game server's, shared by the match's people
    std::int64_t account = 0;
    std::size_t mode = 0;
    std::int32_t points_after = 0;
    bool won = false;
    std::uint32_t coins = 0;
    std::uint32_t pass_xp = 0;
};

struct RankedTotals {
    std::uint32_t coins = 0;
    std::uint32_t pass_xp = 0;  // of the pass season; 0 without one
};

struct DevAccount {
    std::int64_t id = 0;
    std::string nick;
    std::string token;  // the only copy: shown once, kept as its hash
};

class WebService {
public:
    // Opens (or makes) the store; throws when it cannot be opened.
    explicit WebService(WebServiceOptions options = {});
    ~WebService();
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // Answers one request under /api/.
    peer::HttpReply handle(const peer::HttpRequest& request);
    // Told, after the answer and outside the service's lock, of each account
    // that signed out of all its devices: a game server beside the service
    // ends that account's links.
    void on_signed_out_everywhere(std::function<void(std::int64_t account)> hook);

    // ---- the clock ----
    std::int64_t now() const;
    void advance(std::int64_t seconds);

    // ---- faults ----
    void set_fault(std::string path_prefix, Fault fault);
    void clear_faults();

    // ---- what tests and the game server use ----
    // The last code sent to the address while it may still be checked, of
    // the last kKeptCodes sent (tests read it here instead of the mailbox).
    std::optional<std::string> last_code(std::string_view email) const;
    Result<DevAccount, std::string> add_dev_account(std::string_view nick);
    // Both ways; false when either account is missing.
    bool make_friends(std::int64_t a, std::int64_t b);
    // The next nickname change waits until then.
    void set_nick_change_at(std::int64_t account, std::optional<std::int64_t> at);
    void set_banned_until(std::int64_t account, std::optional<std::int64_t> until);
    void set_presence(std::int64_t account, protocol::Presence presence);
    // Who hears, at once, what another player's request did to an account
    // (a friend request, an accepted one, a gift): the game servers, which
    // tell the account's programs. A sink is called on a request's worker
    // once its answer is made, outside the store's lock; once removed, it
    // is called no more.
    using NoticeSink = std::function<void(std::int64_t account, const protocol::SocialPayload& notice)>;
    std::uint64_t add_notice_sink(NoticeSink sink);
    void remove_notice_sink(std::uint64_t id);
    // A ranked result on a mode board (protocol::wire::kRankedBoards): the
    // points after the match, one more game, a win or not; the place (1
    // first, 0 not known) and the eliminations count for the pass too,
    // which gains the match's XP and mission progress.
    void record_ranked_result(std::int64_t account, std::string_view board, std::int32_t points_after, bool won,
                              std::uint8_t place = 0, std::uint32_t kills = 0);
    // A ranked match the game server played, by its rule: the points after
    // it on a mode board (0 classic … 4 battle royale), one more game, a win
    // or not, the coins and the pass XP it gave (each level reached delivers
    // its rewards), in one transaction and once per (match key, account):
    // the same match again changes nothing. The balance and pass XP the
    // account then holds; none for an account the store lacks.
    std::optional<RankedTotals> record_ranked_match(const RankedMatch& match);
    // The development grant: pass XP gained (its levels' rewards delivered)
    // and progress on every mission of the day and the week, then the
    // balances set, the items owned (unknown keys skipped), the races
    // unlocked; diamonds above 0 count as received now.
    void grant(std::int64_t account, std::uint32_t coins, std::int32_t diamonds,
               const std::vector<std::string>& items = {}, const std::vector<protocol::Race>& races = {},
               std::uint32_t pass_xp = 0, std::uint16_t mission_progress = 0);
    // The development grant of trophies: this season's classic board at
    // `points` (its peak at least that), with no match counted and no pass
    // XP, so the trophy road lights up to it.
    void grant_trophies(std::int64_t account, std::int32_t points);
    void set_shop_disabled(std::vector<std::string> keys);
    void set_gift_wait(std::int64_t secs);
    // None: the service keeps no pass ("pass_unavailable").
    void set_pass_season(std::optional<std::uint32_t> season);
    void set_ads_enabled(bool on);
    std::int64_t give_crate(std::int64_t account, protocol::CrateTier tier, std::string_view source,
                            std::uint32_t coins);
    // Three seasons (the last running) and n made-up players with ratings,
    // past results and statistics; once per store.
    void seed_demo(std::size_t players);
    // A few community levels, their plays and votes; once per store. With
    // `at_least` above their number, more levels in the same way (further
    // arenas, worlds and challenges under codes and names of their own), so
    // a list runs over several pages.
    void seed_levels(std::size_t at_least = 0);
    // Holds a level back from every list (moderation) or lets it back in;
    // false for an unknown code.
    bool set_level_hidden(std::string_view code, bool hidden);

    std::optional<PlayerInfo> player_by_token(std::string_view token);
    std::optional<PlayerInfo> player_by_id(std::int64_t id);
    std::optional<std::int64_t> account_by_nick(std::string_view nick);
    // 1 plus the players with more points on that mode's board this season.
    std::uint32_t board_position(std::size_t mode, std::int32_t points);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Registers the service's routes (every method under /api/) on the server,
// their bodies bounded by kMaxBody.
void mount_web_service(peer::Server& server, WebService& service);

// The folder the programs keep their store in unless told:
// $XDG_DATA_HOME/kestrova-server (~/.local/share when unset).
std::filesystem::path default_folder();

// Fills `out` from the system's random source; a source that fails ends the
// program rather than hand out guessable secrets.
void random_bytes(std::uint8_t* out, std::size_t n);

// A new secret: 32 bytes from the system's random source as 43 base64url
// characters; and the hex SHA-256 under which one is kept.
std::string new_secret();
std::string secret_hash(std::string_view secret);

}  // namespace kestrova::webservice
