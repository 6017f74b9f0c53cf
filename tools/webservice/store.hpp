#pragma once
// The service's store: accounts, sign-in codes and tickets, tokens, seasons
// and ratings, friends and crates in one SQLite database. Secrets (codes,
// tickets, tokens) are kept only as their SHA-256; nicknames and addresses
// are unique without regard to ASCII case through indexes on their
// lower-cased copies. The caller serialises access (one lock in WebService).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/web_records.hpp"
#include "protocol/wire_keys.hpp"
#include "webservice/sql.hpp"

namespace kestrova::webservice {

namespace sql {
class Checkpoints;
}

// The boards that hold ratings, in Mode order, then the overall one, and
// the campaign's, which no ranked match feeds (it is answered, empty).
inline constexpr const auto& kModeBoards = protocol::wire::kRankedBoards;
inline constexpr std::string_view kTotalBoard = protocol::wire::kTotalBoard;
inline constexpr std::string_view kCampaignBoard = protocol::wire::kCampaignBoard;
inline constexpr std::uint32_t kPageRows = 20;
inline constexpr int kSchemaVersion = 1;
inline constexpr std::uint32_t kStartingCoins = 500;

struct AccountRow {
    std::int64_t id = 0;
    std::string nick;
    std::optional<std::string> email;  // none for a development account
    std::optional<std::uint16_t> birth_year;
    std::optional<std::int64_t> nick_change_at;
    std::optional<std::int64_t> banned_until;
    std::uint32_t coins = 0;
    std::int32_t diamonds = 0;
    protocol::Race race = protocol::Race::Humano;
    std::optional<std::string> skin, dynamite, celebration, frame, tombstone;
    protocol::Stats stats;
};

// One account's season pass: its XP, the paid track, and the match XP of
// the day named by `day`.
struct PassRow {
    std::uint32_t xp = 0;
    bool premium = false;
    std::string day;
    std::uint32_t day_xp = 0;
};

struct MissionRow {
    std::uint16_t progress = 0;
    bool done = false;
};

struct RatingRow {
    std::string board;
    std::int32_t points = 0;
    std::int32_t peak = 0;
    std::int32_t floor = 0;
    std::uint8_t shield = 0;
    std::uint32_t games = 0;
    std::uint32_t wins = 0;
};

struct BoardEntry {
    std::int64_t account = 0;
    std::string nick;
    std::int32_t points = 0;
};

struct ClanRecord {
    std::int64_t id = 0;
    std::string name;
    std::uint8_t icon = 0;
    std::uint8_t color = 0;
    bool open = true;
    std::int64_t owner = 0;
};

struct CodeCheck {
    enum class Outcome { Match, Wrong, Expired } outcome = Outcome::Expired;
    std::uint8_t attempts_left = 0;  // after a wrong try
};

// ASCII letters lowered, everything else as it is: the key under which a
// nickname or an address is unique.
std::string fold_case(std::string_view text);

// One crate as its opening reads it.
struct CrateRow {
    protocol::CrateTier tier = protocol::CrateTier::Wood;
    std::uint32_t coins = 0;
    bool opened = false;
    std::optional<std::string> answer;
};

class ServiceStore {
public:
    // A file path, or ":memory:".
    explicit ServiceStore(const std::string& path);
    ~ServiceStore();

    sql::Db& db() { return db_; }

    // ---- seasons ----
    // The season running at `now`; one is begun when none runs.
    protocol::SeasonInfo current_season(std::int64_t now);
    std::optional<protocol::SeasonInfo> season(std::int32_t id);
    // Ended at `now`, newest first.
    std::vector<protocol::SeasonInfo> ended_seasons(std::int64_t now);
    std::int32_t add_season(std::string_view name, std::int64_t starts_at, std::optional<std::int64_t> ends_at);

    // ---- accounts ----
    std::optional<AccountRow> account(std::int64_t id);
    std::optional<std::int64_t> account_by_nick(std::string_view nick);    // any case
    std::optional<std::int64_t> account_by_email(std::string_view email);  // any case
    // A new account with a zero rating on every board of the season.
    std::int64_t insert_account(std::string_view nick, const std::optional<std::string>& email,
                                std::optional<std::uint16_t> birth_year, std::int64_t now, std::int32_t season);
    void set_nick(std::int64_t id, std::string_view nick, std::int64_t next_change_at);
    void set_nick_change_at(std::int64_t id, std::optional<std::int64_t> at);
    void set_birth_year(std::int64_t id, std::uint16_t year);
    void set_email(std::int64_t id, std::string_view email);
    void set_banned_until(std::int64_t id, std::optional<std::int64_t> until);
    void add_stats(std::int64_t id, const protocol::Stats& more);
    void delete_account(std::int64_t id);
    std::int64_t account_count();

    // ---- secrets ----
    void insert_token(std::string_view hash, std::int64_t account, std::int64_t now, std::int64_t expires_at);
    // The account of a token valid at `now`.
    std::optional<std::int64_t> token_account(std::string_view hash, std::int64_t now);
    std::optional<std::int64_t> token_expires(std::string_view hash);
    void delete_token(std::string_view hash);
    void delete_tokens_of(std::int64_t account);
    void expire_all_tokens(std::int64_t now);

    // Codes asked for an address (any purpose) since `since`, and the oldest
    // of them.
    std::pair<std::uint32_t, std::int64_t> codes_since(std::string_view email, std::int64_t since);
    // A new code supersedes the address's earlier ones of that purpose.
    void insert_code(std::string_view email, std::string_view purpose, std::optional<std::int64_t> account,
                     std::string_view hash, std::int64_t now, std::int64_t expires_at, std::uint8_t attempts);
    // Checks a try against the address's live code of that purpose (for
    // `account` where given); a match uses the code up, a wrong try costs one
    // attempt.
    CodeCheck check_code(std::string_view email, std::string_view purpose, std::optional<std::int64_t> account,
                         std::string_view hash, std::int64_t now);
    void insert_ticket(std::string_view hash, std::string_view email, std::int64_t expires_at);
    std::optional<std::string> ticket_email(std::string_view hash, std::int64_t now);
    void delete_ticket(std::string_view hash);
    // The housekeeping's deletions, at most `most` rows each, by an indexed
    // time: codes asked before `before`, tickets expired before it. Each
    // says how many rows went.
    std::uint32_t forget_codes_before(std::int64_t before, std::uint32_t most);
    std::uint32_t forget_tickets_before(std::int64_t before, std::uint32_t most);

    // ---- ratings and boards ----
    // The five mode ratings of the season, zero where none is stored.
    std::vector<RatingRow> mode_ratings(std::int64_t account, std::int32_t season);
    std::optional<RatingRow> rating(std::int64_t account, std::int32_t season, std::string_view board);
    // Points after a ranked match, one more game, a win or not; the total
    // board follows.
    void record_result(std::int64_t account, std::int32_t season, std::string_view board, std::int32_t points_after,
                       bool won);
    void put_rating(std::int64_t account, std::int32_t season, const RatingRow& row);
    // Sums the five boards into the total board.
    void update_total(std::int64_t account, std::int32_t season);
    // Players with a game on the board.
    std::uint32_t board_size(std::int32_t season, std::string_view board);
    std::vector<BoardEntry> board_page(std::int32_t season, std::string_view board, std::uint32_t offset,
                                       std::uint32_t count);
    // Place by points, earlier accounts first among equals; none without a
    // game on the board.
    std::optional<std::uint32_t> position(std::int64_t account, std::int32_t season, std::string_view board);
    // 1 plus the players with more points.
    std::uint32_t position_for_points(std::int32_t season, std::string_view board, std::int32_t points);
    std::int32_t all_time_peak(std::int64_t account);
    std::vector<std::int32_t> seasons_played(std::int64_t account, std::int64_t now);

    // ---- friends ----
    std::vector<std::int64_t> friends(std::int64_t account);
    bool are_friends(std::int64_t a, std::int64_t b);
    bool request_exists(std::int64_t from, std::int64_t to);
    std::vector<std::int64_t> incoming(std::int64_t account);
    std::vector<std::int64_t> outgoing(std::int64_t account);
    void add_request(std::int64_t from, std::int64_t to, std::int64_t now);
    void delete_request(std::int64_t from, std::int64_t to);
    void add_friends(std::int64_t a, std::int64_t b, std::int64_t now);
    void delete_friends(std::int64_t a, std::int64_t b);

    // ---- crates ----
    std::int64_t insert_crate(std::int64_t account, protocol::CrateTier tier, std::string_view source,
                              std::uint32_t coins, std::int64_t now);
    std::vector<protocol::CrateView> unopened_crates(std::int64_t account);
    // A crate of the account (none for another account's); its opening's
    // answer once opened.
    std::optional<CrateRow> crate_of(std::int64_t account, std::int64_t id);
    void mark_crate_opened(std::int64_t id, std::string_view answer);

    // ---- the shop ----
    std::vector<std::string> owned(std::int64_t account);
    bool owns(std::int64_t account, std::string_view key);
    void add_owned(std::int64_t account, std::string_view key, std::int64_t now);
    std::vector<std::string> worn_emotes(std::int64_t account);
    void set_worn_emotes(std::int64_t account, const std::vector<std::string>& keys);
    std::vector<protocol::Race> races_unlocked(std::int64_t account);
    void unlock_race(std::int64_t account, protocol::Race race);
    // The worn items but the emotes, and the race.
    void set_worn(std::int64_t account, const AccountRow& worn);
    void set_balances(std::int64_t account, std::uint32_t coins, std::int32_t diamonds);
    // When the account first received diamonds; none before.
    std::optional<std::int64_t> diamonds_since(std::int64_t account);
    void mark_diamonds_received(std::int64_t account, std::int64_t now);
    std::optional<std::int64_t> friends_since(std::int64_t a, std::int64_t b);
    std::uint32_t gifts_given(std::int64_t giver, std::int64_t week);
    void record_gift(std::int64_t giver, std::int64_t receiver, std::string_view key, std::int64_t week,
                     std::int64_t now);
    // A spending request's answer under its idempotency key, while younger
    // than `since` allows: its status and the body kept (none for a success
    // whose view is built again).
    std::optional<std::pair<std::uint16_t, std::string>> answered(std::int64_t account, std::string_view key,
                                                                  std::int64_t since);
    void keep_answer(std::int64_t account, std::string_view key, std::int64_t now, std::uint16_t status,
                     std::string_view body);
    std::uint32_t forget_answers_before(std::int64_t before, std::uint32_t most);

    // ---- clans ----
    std::optional<ClanRecord> clan(std::int64_t id);
    std::optional<std::int64_t> clan_of(std::int64_t account);
    bool clan_name_taken(std::string_view name);  // any case
    // A new open clan with its owner as its first member.
    std::int64_t insert_clan(std::string_view name, std::uint8_t icon, std::uint8_t color, std::int64_t owner,
                             std::int64_t now);
    // Names holding `text` in any case, by name, at most `limit`.
    std::vector<ClanRecord> search_clans(std::string_view text, std::uint32_t limit);
    std::vector<std::int64_t> clan_members(std::int64_t clan);  // in the order they joined
    std::uint32_t clan_size(std::int64_t clan);
    // The member's own join requests go.
    void add_clan_member(std::int64_t clan, std::int64_t account, std::int64_t now);
    void remove_clan_member(std::int64_t account);
    void delete_clan(std::int64_t clan);
    void set_clan_open(std::int64_t clan, bool open);
    void set_clan_owner(std::int64_t clan, std::int64_t account);
    std::vector<std::int64_t> clan_requests(std::int64_t clan);         // the accounts asking, oldest first
    std::vector<std::int64_t> requested_clans(std::int64_t account);   // the clans asked, oldest first
    bool clan_request_exists(std::int64_t clan, std::int64_t account);
    void add_clan_request(std::int64_t clan, std::int64_t account, std::int64_t now);
    void delete_clan_request(std::int64_t clan, std::int64_t account);
    std::optional<std::int64_t> clan_wait(std::int64_t account);  // until when, once set
    void set_clan_wait(std::int64_t account, std::int64_t until);
    std::uint32_t clan_week_wins(std::int64_t clan, std::int64_t week, std::int64_t account);
    std::uint32_t clan_week_total(std::int64_t clan, std::int64_t week);
    void add_clan_week_win(std::int64_t clan, std::int64_t week, std::int64_t account);
    bool clan_tier_received(std::int64_t clan, std::int64_t week, std::int64_t account, std::uint8_t tier);
    void mark_clan_tier_received(std::int64_t clan, std::int64_t week, std::int64_t account, std::uint8_t tier);

    // ---- the season pass ----
    // A pass never written reads as all zero.
    PassRow pass(std::int64_t account, std::uint32_t season);
    void put_pass(std::int64_t account, std::uint32_t season, const PassRow& row);
    MissionRow mission(std::int64_t account, std::uint32_t season, std::string_view period, std::uint8_t slot);
    void put_mission(std::int64_t account, std::uint32_t season, std::string_view period, std::uint8_t slot,
                     const MissionRow& row);
    // ---- rewarded ads ----
    std::uint32_t ad_views_on(std::int64_t account, std::int64_t day);
    // The answer a view's ticket got when it was paid; none for a new one.
    std::optional<std::string> ad_view_answer(std::int64_t account, std::string_view ticket);
    void record_ad_view(std::int64_t account, std::string_view ticket, std::int64_t day, std::int64_t now,
                        std::string_view answer);

    // ---- the campaign claim ----
    // Records that `what` ("node:…", "sample:…", "ending:…") is paid; false
    // when it already was.
    bool mark_campaign_paid(std::int64_t account, std::string_view what, std::int64_t now);

    // ---- the trophy road ----
    // A permanent milestone is claimed once (its season 0), a seasonal one
    // once a season.
    bool trophy_claimed(std::int64_t account, std::int32_t trophies, bool seasonal, std::int32_t season);
    void mark_trophy_claimed(std::int64_t account, std::int32_t trophies, bool seasonal, std::int32_t season,
                             std::int64_t now);
    // The best of the five mode boards' peaks in the season.
    std::int32_t season_peak(std::int64_t account, std::int32_t season);

    // ---- meta ----
    std::optional<std::int64_t> meta(std::string_view key);
    void set_meta(std::string_view key, std::int64_t value);

private:
    void create_clan_tables();
    void create_trophy_tables();
    sql::Db db_;
    // A file's log copied back off the requests' path; none in memory.
    std::unique_ptr<sql::Checkpoints> checkpoints_;
};

}  // namespace kestrova::webservice
