/*
 * Turns the service's lasting state into typed calls over one SQLite connection: a method prepares
 * a statement, binds its numbered parameters and copies the columns into plain structs by
 * position. The constructor lays down the tables that the statements rely on. Nothing here reads a
 * clock, so the caller's time arguments decide which season, token, code or ticket counts as
 * current. Match results flow from record_result through put_rating into update_total, and the
 * board queries then rank the stored rows. Row ids and change counts are read back from the
 * connection, so they must be fetched before another write runs on it.
 */
#include "webservice/store.hpp"

#include <algorithm>

#include "webservice/sql_checkpoints.hpp"

namespace kestrova::webservice {
namespace {

constexpr const char* kSchema = R"sql(
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS seasons (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, starts_at INTEGER NOT NULL, ends_at INTEGER);
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  nick TEXT NOT NULL, nick_key TEXT NOT NULL,
  email TEXT, email_key TEXT,
  birth_year INTEGER, nick_change_at INTEGER, banned_until INTEGER,
  created_at INTEGER NOT NULL,
  coins INTEGER NOT NULL DEFAULT 0, diamonds INTEGER NOT NULL DEFAULT 0,
  race INTEGER NOT NULL DEFAULT 0,
  skin TEXT, dynamite TEXT, celebration TEXT, frame TEXT, tombstone TEXT,
  games INTEGER NOT NULL DEFAULT 0, wins INTEGER NOT NULL DEFAULT 0,
  kills INTEGER NOT NULL DEFAULT 0, deaths INTEGER NOT NULL DEFAULT 0);
CREATE UNIQUE INDEX IF NOT EXISTS accounts_nick ON accounts (nick_key);
CREATE UNIQUE INDEX IF NOT EXISTS accounts_email ON accounts (email_key);
CREATE TABLE IF NOT EXISTS tokens (
  hash TEXT PRIMARY KEY,
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_account ON tokens (account);
CREATE TABLE IF NOT EXISTS codes (
  id INTEGER PRIMARY KEY, email_key TEXT NOT NULL, purpose TEXT NOT NULL, account INTEGER,
  hash TEXT NOT NULL, created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL,
  attempts_left INTEGER NOT NULL, live INTEGER NOT NULL DEFAULT 1);
CREATE INDEX IF NOT EXISTS codes_email ON codes (email_key, created_at);
CREATE INDEX IF NOT EXISTS codes_created ON codes (created_at);
CREATE TABLE IF NOT EXISTS tickets (hash TEXT PRIMARY KEY, email TEXT NOT NULL, expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS tickets_expires ON tickets (expires_at);
CREATE TABLE IF NOT EXISTS ratings (
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  season INTEGER NOT NULL, board TEXT NOT NULL,
  points INTEGER NOT NULL DEFAULT 0, peak INTEGER NOT NULL DEFAULT 0, floor INTEGER NOT NULL DEFAULT 0,
  shield INTEGER NOT NULL DEFAULT 0, games INTEGER NOT NULL DEFAULT 0, wins INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (account, season, board));
CREATE INDEX IF NOT EXISTS ratings_board ON ratings (season, board, points DESC, account) WHERE games > 0;
CREATE TABLE IF NOT EXISTS friends (
  a INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  b INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  since INTEGER NOT NULL, PRIMARY KEY (a, b));
CREATE TABLE IF NOT EXISTS friend_requests (
  from_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  to_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  at INTEGER NOT NULL, PRIMARY KEY (from_id, to_id));
CREATE INDEX IF NOT EXISTS friend_requests_to ON friend_requests (to_id);
CREATE TABLE IF NOT EXISTS crates (
  id INTEGER PRIMARY KEY,
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  tier INTEGER NOT NULL, source TEXT NOT NULL, coins INTEGER NOT NULL,
  created_at INTEGER NOT NULL, opened INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS crate_answers (
  crate INTEGER PRIMARY KEY REFERENCES crates (id) ON DELETE CASCADE, answer TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS owned (
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  key TEXT NOT NULL, since INTEGER NOT NULL, PRIMARY KEY (account, key));
CREATE TABLE IF NOT EXISTS worn_emotes (
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  position INTEGER NOT NULL, key TEXT NOT NULL, PRIMARY KEY (account, position));
CREATE TABLE IF NOT EXISTS races_unlocked (
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  race INTEGER NOT NULL, PRIMARY KEY (account, race));
CREATE TABLE IF NOT EXISTS diamonds_since (
  account INTEGER PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE, at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS gifts (
  id INTEGER PRIMARY KEY,
  giver INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  receiver INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  key TEXT NOT NULL, week INTEGER NOT NULL, at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS gifts_giver ON gifts (giver, week);
CREATE TABLE IF NOT EXISTS pass (
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  season INTEGER NOT NULL, xp INTEGER NOT NULL DEFAULT 0, premium INTEGER NOT NULL DEFAULT 0,
  day TEXT NOT NULL DEFAULT '', day_xp INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (account, season));
CREATE TABLE IF NOT EXISTS pass_missions (
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  season INTEGER NOT NULL, period TEXT NOT NULL, slot INTEGER NOT NULL,
  progress INTEGER NOT NULL DEFAULT 0, done INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (account, season, period, slot));
CREATE TABLE IF NOT EXISTS ad_views (
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  ticket TEXT NOT NULL, day INTEGER NOT NULL, at INTEGER NOT NULL, answer TEXT NOT NULL,
  PRIMARY KEY (account, ticket));
CREATE INDEX IF NOT EXISTS ad_views_day ON ad_views (account, day);
CREATE TABLE IF NOT EXISTS campaign_paid (
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  what TEXT NOT NULL, at INTEGER NOT NULL, PRIMARY KEY (account, what));
CREATE TABLE IF NOT EXISTS answered (
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  key TEXT NOT NULL, at INTEGER NOT NULL, status INTEGER NOT NULL, body TEXT NOT NULL,
  PRIMARY KEY (account, key));
CREATE INDEX IF NOT EXISTS answered_at ON answered (at);
CREATE TABLE IF NOT EXISTS levels (
  code TEXT PRIMARY KEY, author INTEGER REFERENCES accounts (id) ON DELETE SET NULL, author_nick TEXT NOT NULL,
  name TEXT NOT NULL, description TEXT NOT NULL, body TEXT NOT NULL, key TEXT NOT NULL, kind TEXT NOT NULL,
  modes TEXT NOT NULL, tricks TEXT NOT NULL, symmetric INTEGER NOT NULL, slots INTEGER NOT NULL, preview TEXT NOT NULL,
  difficulty INTEGER, tags TEXT NOT NULL, featured INTEGER NOT NULL, published INTEGER NOT NULL,
  updated INTEGER NOT NULL, hidden INTEGER NOT NULL, based_on TEXT);
CREATE TABLE IF NOT EXISTS level_plays (
  code TEXT NOT NULL REFERENCES levels (code) ON DELETE CASCADE, account INTEGER NOT NULL, result TEXT NOT NULL,
  seconds INTEGER NOT NULL, at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS level_plays_by_code ON level_plays (code, at);
CREATE TABLE IF NOT EXISTS level_votes (
  code TEXT NOT NULL REFERENCES levels (code) ON DELETE CASCADE, account INTEGER NOT NULL, stars INTEGER NOT NULL,
  difficulty INTEGER, tags TEXT NOT NULL, PRIMARY KEY (code, account));
CREATE TABLE IF NOT EXISTS level_reports (
  code TEXT NOT NULL REFERENCES levels (code) ON DELETE CASCADE, account INTEGER NOT NULL, reason TEXT NOT NULL,
  at INTEGER NOT NULL, PRIMARY KEY (code, account));
)sql";

// Expects the columns id, name, starts_at, ends_at in that order; the season queries below share
// it, so a change to one select list has to be made in each of them and here. A NULL ends_at stays
// empty and means the season has no set end.
protocol::SeasonInfo read_season(const sql::Query& q) {
    protocol::SeasonInfo s;
    s.id = static_cast<std::int32_t>(q.integer(0));
    s.name = q.text(1);
    s.starts_at = q.integer(2);
    s.ends_at = q.opt_integer(3);
    return s;
}

// Runs an already bound query to its end and keeps column 0 of each row in the query's own order.
// No rows give an empty vector.
std::vector<std::int64_t> ids(sql::Query& q) {
    std::vector<std::int64_t> out;
    while (q.step()) out.push_back(q.integer(0));
    return out;
}

}  // namespace

// Only the bytes A to Z change, so the result has the same length and the bytes of UTF-8 letters
// outside ASCII pass through: "PÉREZ" becomes "pÉrez". Stored keys were made by this function, so
// changing its rule would make lookups miss existing rows.
std::string fold_case(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// Opens the database, sets up its journal, creates the tables and then checks the version, in that
// order. A throw from here means no store exists; the members already built are destroyed.
ServiceStore::ServiceStore(const std::string& path) : db_(path) {
    if (path != ":memory:") {
        db_.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
        checkpoints_ = std::make_unique<sql::Checkpoints>(db_, path);
    }
    // The tables must exist before the version is read, because the version itself is a row in
    // meta.
    db_.exec(kSchema);
    create_clan_tables();
    create_trophy_tables();
    // A new database has no version row and is stamped with the current one. A stored number that
    // differs in either direction stops the opening: with kSchemaVersion at 1, a file marked 2
    // throws. Nothing is converted here.
    const auto version = meta("schema_version");
    if (!version) {
        set_meta("schema_version", kSchemaVersion);
    } else if (*version != kSchemaVersion) {
        throw sql::Error(path + ": schema version " + std::to_string(*version) + ", this service reads " +
                         std::to_string(kSchemaVersion));
    }
}

// Defined here and not in the header because the header only forward-declares sql::Checkpoints,
// and unique_ptr needs the complete type to delete it. checkpoints_ is declared after db_, so it
// is destroyed first, while the connection it was given still exists.
ServiceStore::~ServiceStore() = default;

// ---- seasons ----

protocol::SeasonInfo ServiceStore::current_season(std::int64_t now) {
    {
        // A season covers its start but not its end: one from 100 to 200 runs at 100 and at 199,
        // not at 200. If several overlap, the latest start wins, then the higher id. The inner
        // block ends the query's life before any insert below.
        auto q = db_.query(
            "SELECT id, name, starts_at, ends_at FROM seasons WHERE starts_at <= ?1 AND (ends_at IS NULL OR ends_at > "
            "?1) ORDER BY starts_at DESC, id DESC LIMIT 1");
        q.bind(1, now);
        if (q.step()) return read_season(q);
    }
    // Reached when no season runs at now, so a read can write. The new season starts at now with
    // no end, and the query above will find it on the next call. Its number is the highest id plus
    // one, or 1 in an empty table; it serves the name, while the id proper comes from the insert.
    std::int64_t next = 1;
    {
        auto q = db_.query("SELECT COALESCE(MAX(id), 0) + 1 FROM seasons");
        if (q.step()) next = q.integer(0);
    }
    const std::int32_t id = add_season("Temporada " + std::to_string(next), now, std::nullopt);
    return *season(id);
}

std::optional<protocol::SeasonInfo> ServiceStore::season(std::int32_t id) {
    auto q = db_.query("SELECT id, name, starts_at, ends_at FROM seasons WHERE id = ?1");
    q.bind(1, std::int64_t{id});
    if (!q.step()) return std::nullopt;
    return read_season(q);
}

// Seasons without an end are left out. The test ends_at <= now is the exact complement of the one
// in current_season, so a season counts as ended from the very moment it stops running.
std::vector<protocol::SeasonInfo> ServiceStore::ended_seasons(std::int64_t now) {
    auto q = db_.query(
        "SELECT id, name, starts_at, ends_at FROM seasons WHERE ends_at IS NOT NULL AND ends_at <= ?1 "
        "ORDER BY ends_at DESC, id DESC");
    q.bind(1, now);
    std::vector<protocol::SeasonInfo> out;
    while (q.step()) out.push_back(read_season(q));
    return out;
}

// Does not look at other seasons: neither overlap nor an end before the start is checked, and a
// running season is not closed. An empty ends_at leaves the season open until something sets its
// end.
std::int32_t ServiceStore::add_season(std::string_view name, std::int64_t starts_at,
                                      std::optional<std::int64_t> ends_at) {
    db_.query("INSERT INTO seasons (name, starts_at, ends_at) VALUES (?1, ?2, ?3)")
        .bind(1, name)
        .bind(2, starts_at)
        .bind(3, ends_at)
        .run();
    return static_cast<std::int32_t>(db_.last_insert_id());
}

// ---- accounts ----

std::optional<AccountRow> ServiceStore::account(std::int64_t id) {
    // The column numbers below follow this select list, so a column inserted in the middle shifts
    // all the later reads.
    auto q = db_.query(
        "SELECT id, nick, email, birth_year, nick_change_at, banned_until, coins, diamonds, race, skin, dynamite, "
        "celebration, frame, tombstone, games, wins, kills, deaths FROM accounts WHERE id = ?1");
    q.bind(1, id);
    if (!q.step()) return std::nullopt;
    AccountRow a;
    a.id = q.integer(0);
    a.nick = q.text(1);
    a.email = q.opt_text(2);
    if (auto y = q.opt_integer(3)) a.birth_year = static_cast<std::uint16_t>(*y);
    a.nick_change_at = q.opt_integer(4);
    a.banned_until = q.opt_integer(5);
    a.coins = static_cast<std::uint32_t>(q.integer(6));
    a.diamonds = static_cast<std::int32_t>(q.integer(7));
    // Holds the stored number within 0 to 3 before the cast, so the enum does not take a value
    // outside that range: a stored 7 reads as 3, a negative one as 0.
    a.race = static_cast<protocol::Race>(std::clamp<std::int64_t>(q.integer(8), 0, 3));
    a.skin = q.opt_text(9);
    a.dynamite = q.opt_text(10);
    a.celebration = q.opt_text(11);
    a.frame = q.opt_text(12);
    a.tombstone = q.opt_text(13);
    a.stats = {static_cast<std::uint32_t>(q.integer(14)), static_cast<std::uint32_t>(q.integer(15)),
               static_cast<std::uint32_t>(q.integer(16)), static_cast<std::uint32_t>(q.integer(17))};
    return a;
}

// The unique index on nick_key means at most one row can match, so the first step settles it. The
// nickname is folded the same way as when it was stored.
std::optional<std::int64_t> ServiceStore::account_by_nick(std::string_view nick) {
    auto q = db_.query("SELECT id FROM accounts WHERE nick_key = ?1");
    q.bind(1, fold_case(nick));
    if (!q.step()) return std::nullopt;
    return q.integer(0);
}

std::optional<std::int64_t> ServiceStore::account_by_email(std::string_view email) {
    auto q = db_.query("SELECT id FROM accounts WHERE email_key = ?1");
    q.bind(1, fold_case(email));
    if (!q.step()) return std::nullopt;
    return q.integer(0);
}

// Writes the account and then its starting ratings. A nickname or address that differs from a
// taken one only in ASCII case collides with the unique indexes.
std::int64_t ServiceStore::insert_account(std::string_view nick, const std::optional<std::string>& email,
                                          std::optional<std::uint16_t> birth_year, std::int64_t now,
                                          std::int32_t season) {
    // Without an address the key stays empty too and is stored as NULL. An empty string in its
    // place would be a real value, and the unique index would then allow just one such account.
    std::optional<std::string> email_key;
    if (email) email_key = fold_case(*email);
    std::optional<std::int64_t> year;
    if (birth_year) year = *birth_year;
    db_.query(
           "INSERT INTO accounts (nick, nick_key, email, email_key, birth_year, created_at, coins) VALUES (?1, ?2, ?3, "
           "?4, ?5, ?6, ?7)")
        .bind(1, nick)
        .bind(2, fold_case(nick))
        .bind(3, email)
        .bind(4, email_key)
        .bind(5, year)
        .bind(6, now)
        .bind(7, std::int64_t{kStartingCoins})
        .run();
    // Must be read before the ratings go in, since those inserts move the connection's last row
    // id.
    const std::int64_t id = db_.last_insert_id();
    // These rows have zero games, so they give the account a rating to read without putting it on
    // a board or counting it in board_size.
    for (std::string_view board : kModeBoards) put_rating(id, season, RatingRow{std::string(board)});
    put_rating(id, season, RatingRow{std::string(kTotalBoard)});
    return id;
}

// nick and nick_key change in one statement so that the shown name and its lookup key cannot drift
// apart. The same call stores when the next change is allowed; the caller has to check that time,
// as this method does not.
void ServiceStore::set_nick(std::int64_t id, std::string_view nick, std::int64_t next_change_at) {
    db_.query("UPDATE accounts SET nick = ?2, nick_key = ?3, nick_change_at = ?4 WHERE id = ?1")
        .bind(1, id)
        .bind(2, nick)
        .bind(3, fold_case(nick))
        .bind(4, next_change_at)
        .run();
}

// An empty value clears the waiting time without touching the nickname.
void ServiceStore::set_nick_change_at(std::int64_t id, std::optional<std::int64_t> at) {
    db_.query("UPDATE accounts SET nick_change_at = ?2 WHERE id = ?1").bind(1, id).bind(2, at).run();
}

void ServiceStore::set_birth_year(std::int64_t id, std::uint16_t year) {
    db_.query("UPDATE accounts SET birth_year = ?2 WHERE id = ?1").bind(1, id).bind(2, std::int64_t{year}).run();
}

// As with the nickname, the address and its folded key have to move together, or account_by_email
// would still find the old one.
void ServiceStore::set_email(std::int64_t id, std::string_view email) {
    db_.query("UPDATE accounts SET email = ?2, email_key = ?3 WHERE id = ?1")
        .bind(1, id)
        .bind(2, email)
        .bind(3, fold_case(email))
        .run();
}

void ServiceStore::set_banned_until(std::int64_t id, std::optional<std::int64_t> until) {
    db_.query("UPDATE accounts SET banned_until = ?2 WHERE id = ?1").bind(1, id).bind(2, until).run();
}

// The addition happens inside the UPDATE, so the caller passes just the increase and not new
// totals: 10 games plus more.games of 1 gives 11. An unknown id matches no row and changes
// nothing.
void ServiceStore::add_stats(std::int64_t id, const protocol::Stats& more) {
    db_.query(
           "UPDATE accounts SET games = games + ?2, wins = wins + ?3, kills = kills + ?4, deaths = deaths + ?5 "
           "WHERE id = ?1")
        .bind(1, id)
        .bind(2, std::int64_t{more.games})
        .bind(3, std::int64_t{more.wins})
        .bind(4, std::int64_t{more.kills})
        .bind(5, std::int64_t{more.deaths})
        .run();
}

// Tables that reference accounts with ON DELETE CASCADE are emptied of this account by the first
// statement. codes has no such reference, so its rows need the second. This matters because SQLite
// may give a freed id to a later account.
void ServiceStore::delete_account(std::int64_t id) {
    db_.query("DELETE FROM accounts WHERE id = ?1").bind(1, id).run();
    db_.query("DELETE FROM codes WHERE account = ?1").bind(1, id).run();
}

std::int64_t ServiceStore::account_count() {
    auto q = db_.query("SELECT COUNT(*) FROM accounts");
    // COUNT without GROUP BY yields one row even for an empty table, which is why the result of
    // step is not tested here or in the other counts.
    q.step();
    return q.integer(0);
}

// ---- secrets ----

void ServiceStore::insert_token(std::string_view hash, std::int64_t account, std::int64_t now,
                                std::int64_t expires_at) {
    db_.query("INSERT INTO tokens (hash, account, created_at, expires_at) VALUES (?1, ?2, ?3, ?4)")
        .bind(1, hash)
        .bind(2, account)
        .bind(3, now)
        .bind(4, expires_at)
        .run();
}

// The expiry moment itself is already too late: a token with expires_at 1000 is accepted at 999
// and refused at 1000. Unknown and expired tokens give the same empty result.
std::optional<std::int64_t> ServiceStore::token_account(std::string_view hash, std::int64_t now) {
    auto q = db_.query("SELECT account FROM tokens WHERE hash = ?1 AND expires_at > ?2");
    q.bind(1, hash).bind(2, now);
    if (!q.step()) return std::nullopt;
    return q.integer(0);
}

// Takes no time and so reports the expiry of a token that has already run out; a value here does
// not mean the token still works.
std::optional<std::int64_t> ServiceStore::token_expires(std::string_view hash) {
    auto q = db_.query("SELECT expires_at FROM tokens WHERE hash = ?1");
    q.bind(1, hash);
    if (!q.step()) return std::nullopt;
    return q.integer(0);
}

void ServiceStore::delete_token(std::string_view hash) {
    db_.query("DELETE FROM tokens WHERE hash = ?1").bind(1, hash).run();
}

void ServiceStore::delete_tokens_of(std::int64_t account) {
    db_.query("DELETE FROM tokens WHERE account = ?1").bind(1, account).run();
}

// Moves later expiries down to now instead of deleting the rows. token_account asks for an expiry
// after now, so they stop working at once. Tokens that had already expired keep their earlier
// time.
void ServiceStore::expire_all_tokens(std::int64_t now) {
    db_.query("UPDATE tokens SET expires_at = ?1 WHERE expires_at > ?1").bind(1, now).run();
}

// Counts rows whatever their state, so used, superseded and expired codes still weigh in. The
// lower bound is exclusive. With no rows the pair is 0 and 0, so the second value has meaning only
// when the count is above zero.
std::pair<std::uint32_t, std::int64_t> ServiceStore::codes_since(std::string_view email, std::int64_t since) {
    auto q = db_.query("SELECT COUNT(*), COALESCE(MIN(created_at), 0) FROM codes WHERE email_key = ?1 AND created_at > ?2");
    q.bind(1, fold_case(email)).bind(2, since);
    q.step();
    return {static_cast<std::uint32_t>(q.integer(0)), q.integer(1)};
}

void ServiceStore::insert_code(std::string_view email, std::string_view purpose, std::optional<std::int64_t> account,
                               std::string_view hash, std::int64_t now, std::int64_t expires_at,
                               std::uint8_t attempts) {
    // Has to run before the insert, or the new code would be retired with the old ones. Earlier
    // rows are marked and not deleted, because codes_since still has to count them.
    db_.query("UPDATE codes SET live = 0 WHERE email_key = ?1 AND purpose = ?2").bind(1, fold_case(email)).bind(2, purpose).run();
    db_.query(
           "INSERT INTO codes (email_key, purpose, account, hash, created_at, expires_at, attempts_left) VALUES "
           "(?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .bind(1, fold_case(email))
        .bind(2, purpose)
        .bind(3, account)
        .bind(4, hash)
        .bind(5, now)
        .bind(6, expires_at)
        .bind(7, std::int64_t{attempts})
        .run();
}

// The subquery carries the limit, since SQLite accepts LIMIT directly on DELETE only in builds
// with that option. A return equal to most suggests more rows may be waiting. Removed rows no
// longer count in codes_since, so before should lie earlier than any window still asked about
// there.
std::uint32_t ServiceStore::forget_codes_before(std::int64_t before, std::uint32_t most) {
    db_.query("DELETE FROM codes WHERE id IN (SELECT id FROM codes WHERE created_at < ?1 LIMIT ?2)")
        .bind(1, before)
        .bind(2, std::int64_t{most})
        .run();
    return static_cast<std::uint32_t>(db_.changes());
}

// Finds the one usable code and then either spends it or charges an attempt. The default result,
// Expired with no attempts left, stands for every case without a usable code: none asked, retired,
// out of time, out of attempts or meant for another account.
CodeCheck ServiceStore::check_code(std::string_view email, std::string_view purpose,
                                   std::optional<std::int64_t> account, std::string_view hash, std::int64_t now) {
    std::int64_t id = 0;
    std::string stored;
    std::int64_t attempts = 0;
    {
        auto q = db_.query(
            "SELECT id, hash, attempts_left, account FROM codes WHERE email_key = ?1 AND purpose = ?2 AND live = 1 "
            "AND expires_at > ?3 AND attempts_left > 0 ORDER BY created_at DESC, id DESC LIMIT 1");
        q.bind(1, fold_case(email)).bind(2, purpose).bind(3, now);
        if (!q.step()) return {};
        // When the caller names an account, a code stored for a different one, or for none, is
        // turned away before the hashes are compared, so it costs no attempt. Without a named
        // account the stored one is not looked at.
        if (account && q.opt_integer(3) != account) return {};
        id = q.integer(0);
        stored = q.text(1);
        attempts = q.integer(2);
    }
    // A match retires the code, so the same code cannot match twice. The attempts reported are
    // those left before this try, since a match takes none.
    if (stored == hash) {
        db_.query("UPDATE codes SET live = 0 WHERE id = ?1").bind(1, id).run();
        return {CodeCheck::Outcome::Match, static_cast<std::uint8_t>(attempts)};
    }
    // The query required attempts_left above 0, so the subtraction cannot go below zero. With 3
    // attempts, wrong tries report 2, 1 and 0; a fourth finds no usable row and gets Expired, even
    // with the right code.
    db_.query("UPDATE codes SET attempts_left = attempts_left - 1 WHERE id = ?1").bind(1, id).run();
    return {CodeCheck::Outcome::Wrong, static_cast<std::uint8_t>(attempts - 1)};
}

// A second ticket under the same hash replaces the first, address and expiry included. The address
// is kept as given, not folded.
void ServiceStore::insert_ticket(std::string_view hash, std::string_view email, std::int64_t expires_at) {
    db_.query("INSERT OR REPLACE INTO tickets (hash, email, expires_at) VALUES (?1, ?2, ?3)")
        .bind(1, hash)
        .bind(2, email)
        .bind(3, expires_at)
        .run();
}

// Reading does not use the ticket up: it answers until it expires or delete_ticket removes it.
std::optional<std::string> ServiceStore::ticket_email(std::string_view hash, std::int64_t now) {
    auto q = db_.query("SELECT email FROM tickets WHERE hash = ?1 AND expires_at > ?2");
    q.bind(1, hash).bind(2, now);
    if (!q.step()) return std::nullopt;
    return q.text(0);
}

void ServiceStore::delete_ticket(std::string_view hash) {
    db_.query("DELETE FROM tickets WHERE hash = ?1").bind(1, hash).run();
}

std::uint32_t ServiceStore::forget_tickets_before(std::int64_t before, std::uint32_t most) {
    // tickets is keyed by its hash text, so the batch is picked by SQLite's hidden rowid.
    // Declaring the table WITHOUT ROWID would break this statement.
    db_.query("DELETE FROM tickets WHERE rowid IN (SELECT rowid FROM tickets WHERE expires_at < ?1 LIMIT ?2)")
        .bind(1, before)
        .bind(2, std::int64_t{most})
        .run();
    return static_cast<std::uint32_t>(db_.changes());
}

// ---- ratings and boards ----

std::optional<RatingRow> ServiceStore::rating(std::int64_t account, std::int32_t season, std::string_view board) {
    // An empty result means no row is stored, which differs from a stored row of zeros;
    // mode_ratings hides that difference and this method does not.
    auto q = db_.query(
        "SELECT points, peak, floor, shield, games, wins FROM ratings WHERE account = ?1 AND season = ?2 AND board = "
        "?3");
    q.bind(1, account).bind(2, std::int64_t{season}).bind(3, board);
    if (!q.step()) return std::nullopt;
    RatingRow r;
    r.board = std::string(board);
    r.points = static_cast<std::int32_t>(q.integer(0));
    r.peak = static_cast<std::int32_t>(q.integer(1));
    r.floor = static_cast<std::int32_t>(q.integer(2));
    r.shield = static_cast<std::uint8_t>(q.integer(3));
    r.games = static_cast<std::uint32_t>(q.integer(4));
    r.wins = static_cast<std::uint32_t>(q.integer(5));
    return r;
}

// The result has one entry per board in the order of kModeBoards, stored or not, so callers may go
// by index. Filled-in rows are not written back.
std::vector<RatingRow> ServiceStore::mode_ratings(std::int64_t account, std::int32_t season) {
    std::vector<RatingRow> out;
    for (std::string_view board : kModeBoards) {
        auto r = rating(account, season, board);
        out.push_back(r ? *r : RatingRow{std::string(board)});
    }
    return out;
}

// Replaces the whole row, so a field the caller leaves at its default is stored as that default.
// To change part of a rating, read it first, as record_result does.
void ServiceStore::put_rating(std::int64_t account, std::int32_t season, const RatingRow& row) {
    db_.query(
           "INSERT OR REPLACE INTO ratings (account, season, board, points, peak, floor, shield, games, wins) VALUES "
           "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
        .bind(1, account)
        .bind(2, std::int64_t{season})
        .bind(3, row.board)
        .bind(4, std::int64_t{row.points})
        .bind(5, std::int64_t{row.peak})
        .bind(6, std::int64_t{row.floor})
        .bind(7, std::int64_t{row.shield})
        .bind(8, std::int64_t{row.games})
        .bind(9, std::int64_t{row.wins})
        .run();
}

// Starts from the stored row so that floor and shield survive the rewrite. points_after is the new
// standing and not a difference. The peak does not fall: from 120 points with peak 150, a result
// of 160 raises the peak to 160, and a later 140 leaves it there.
void ServiceStore::record_result(std::int64_t account, std::int32_t season, std::string_view board,
                                 std::int32_t points_after, bool won) {
    RatingRow r = rating(account, season, board).value_or(RatingRow{std::string(board)});
    r.points = points_after;
    r.peak = std::max(r.peak, points_after);
    r.games += 1;
    r.wins += won ? 1 : 0;
    put_rating(account, season, r);
    // Must follow put_rating, because update_total reads the mode rows back from the database.
    update_total(account, season);
}

void ServiceStore::update_total(std::int64_t account, std::int32_t season) {
    // Begins with the stored total to keep its peak, floor and shield; points, games and wins are
    // worked out afresh, so repeated calls do not add up twice.
    RatingRow total = rating(account, season, kTotalBoard).value_or(RatingRow{std::string(kTotalBoard)});
    std::int64_t points = 0;
    std::uint32_t games = 0, wins = 0;
    for (const RatingRow& r : mode_ratings(account, season)) {
        points += r.points;
        games += r.games;
        wins += r.wins;
    }
    // The sum is taken in 64 bits and held to the 32-bit range before the cast, so large ratings
    // cannot wrap around.
    total.points = static_cast<std::int32_t>(std::clamp<std::int64_t>(points, INT32_MIN, INT32_MAX));
    // The peak is the best sum reached at one time, not the sum of the boards' peaks. Boards at
    // 100 and 50 give 150; if the first drops to 80, the total is 130 and its peak stays 150.
    total.peak = std::max(total.peak, total.points);
    total.games = games;
    total.wins = wins;
    put_rating(account, season, total);
}

std::uint32_t ServiceStore::board_size(std::int32_t season, std::string_view board) {
    auto q = db_.query("SELECT COUNT(*) FROM ratings WHERE season = ?1 AND board = ?2 AND games > 0");
    q.bind(1, std::int64_t{season}).bind(2, board);
    q.step();
    return static_cast<std::uint32_t>(q.integer(0));
}

// offset counts rows, not pages: offset 20 with count 20 gives places 21 to 40, and an offset past
// the end gives an empty list. The outer ORDER BY repeats the inner one because a join does not
// promise to keep a subquery's order.
std::vector<BoardEntry> ServiceStore::board_page(std::int32_t season, std::string_view board, std::uint32_t offset,
                                                 std::uint32_t count) {
    auto q = db_.query(
        // The rows skipped over come from the board's index alone; only the
        // page's rows are joined to their accounts.
        "SELECT r.account, a.nick, r.points FROM (SELECT account, points FROM ratings "
        "WHERE season = ?1 AND board = ?2 AND games > 0 ORDER BY points DESC, account ASC LIMIT ?3 OFFSET ?4) r "
        "JOIN accounts a ON a.id = r.account ORDER BY r.points DESC, r.account ASC");
    q.bind(1, std::int64_t{season}).bind(2, board).bind(3, std::int64_t{count}).bind(4, std::int64_t{offset});
    std::vector<BoardEntry> out;
    while (q.step()) out.push_back({q.integer(0), q.text(1), static_cast<std::int32_t>(q.integer(2))});
    return out;
}

std::optional<std::uint32_t> ServiceStore::position(std::int64_t account, std::int32_t season,
                                                    std::string_view board) {
    auto mine = rating(account, season, board);
    if (!mine || mine->games == 0) return std::nullopt;
    // Counts those ahead under the same order as board_page, so place p is found at offset p - 1.
    // Take account 4 with 300 points and accounts 2 and 9 with 250 each: for account 9 both others
    // are ahead, so its place is 3, while account 2 is at 2.
    auto q = db_.query(
        "SELECT COUNT(*) FROM ratings WHERE season = ?1 AND board = ?2 AND games > 0 AND (points > ?3 OR (points = "
        "?3 AND account < ?4))");
    q.bind(1, std::int64_t{season}).bind(2, board).bind(3, std::int64_t{mine->points}).bind(4, account);
    q.step();
    return static_cast<std::uint32_t>(q.integer(0) + 1);
}

// Needs no account and shares places among equals: with 300, 250 and 250 on the board, 250 points
// give place 2, where position would tell the two apart as 2 and 3. An empty board gives 1.
std::uint32_t ServiceStore::position_for_points(std::int32_t season, std::string_view board, std::int32_t points) {
    auto q = db_.query("SELECT COUNT(*) FROM ratings WHERE season = ?1 AND board = ?2 AND games > 0 AND points > ?3");
    q.bind(1, std::int64_t{season}).bind(2, board).bind(3, std::int64_t{points});
    q.step();
    return static_cast<std::uint32_t>(q.integer(0) + 1);
}

std::int32_t ServiceStore::all_time_peak(std::int64_t account) {
    // Looks across all seasons and yields 0 for an account without ratings. The total board is
    // left out because its peak is a sum. Its name is written into the SQL, so it has to stay
    // equal to kTotalBoard.
    auto q = db_.query("SELECT COALESCE(MAX(peak), 0) FROM ratings WHERE account = ?1 AND board <> 'total'");
    q.bind(1, account);
    q.step();
    return static_cast<std::int32_t>(q.integer(0));
}

// DISTINCT is needed because a season joins once for each board played, the total included.
// Seasons where the account has just its zero ratings do not count, nor does one still running.
std::vector<std::int32_t> ServiceStore::seasons_played(std::int64_t account, std::int64_t now) {
    auto q = db_.query(
        "SELECT DISTINCT s.id FROM seasons s JOIN ratings r ON r.season = s.id WHERE r.account = ?1 AND r.games > 0 "
        "AND s.ends_at IS NOT NULL AND s.ends_at <= ?2 ORDER BY s.ends_at DESC, s.id DESC");
    q.bind(1, account).bind(2, now);
    std::vector<std::int32_t> out;
    while (q.step()) out.push_back(static_cast<std::int32_t>(q.integer(0)));
    return out;
}

// ---- friends ----

std::vector<std::int64_t> ServiceStore::friends(std::int64_t account) {
    // A friendship is stored as two mirrored rows, so looking at column a alone finds all of an
    // account's friends. Sorting by nick_key keeps upper and lower case ASCII letters together.
    auto q = db_.query(
        "SELECT f.b FROM friends f JOIN accounts a ON a.id = f.b WHERE f.a = ?1 ORDER BY a.nick_key");
    q.bind(1, account);
    return ids(q);
}

// One direction is enough to ask, given that add_friends writes both rows and delete_friends
// removes both.
bool ServiceStore::are_friends(std::int64_t a, std::int64_t b) {
    auto q = db_.query("SELECT 1 FROM friends WHERE a = ?1 AND b = ?2");
    q.bind(1, a).bind(2, b);
    return q.step();
}

bool ServiceStore::request_exists(std::int64_t from, std::int64_t to) {
    auto q = db_.query("SELECT 1 FROM friend_requests WHERE from_id = ?1 AND to_id = ?2");
    q.bind(1, from).bind(2, to);
    return q.step();
}

// Ordered by the time of asking, with the id settling equal times so that the list is stable
// between calls.
std::vector<std::int64_t> ServiceStore::incoming(std::int64_t account) {
    auto q = db_.query("SELECT from_id FROM friend_requests WHERE to_id = ?1 ORDER BY at, from_id");
    q.bind(1, account);
    return ids(q);
}

std::vector<std::int64_t> ServiceStore::outgoing(std::int64_t account) {
    auto q = db_.query("SELECT to_id FROM friend_requests WHERE from_id = ?1 ORDER BY at, to_id");
    q.bind(1, account);
    return ids(q);
}

// Asking again while a request stands leaves the first one and its time in place, so it keeps its
// position in the lists.
void ServiceStore::add_request(std::int64_t from, std::int64_t to, std::int64_t now) {
    db_.query("INSERT OR IGNORE INTO friend_requests (from_id, to_id, at) VALUES (?1, ?2, ?3)")
        .bind(1, from)
        .bind(2, to)
        .bind(3, now)
        .run();
}

void ServiceStore::delete_request(std::int64_t from, std::int64_t to) {
    db_.query("DELETE FROM friend_requests WHERE from_id = ?1 AND to_id = ?2").bind(1, from).bind(2, to).run();
}

void ServiceStore::add_friends(std::int64_t a, std::int64_t b, std::int64_t now) {
    // Goes through the pair in both orders, writing each mirrored row and clearing a request in
    // that direction, so two people who asked each other are left with none pending. If they are
    // friends already, OR IGNORE keeps the original since.
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        db_.query("INSERT OR IGNORE INTO friends (a, b, since) VALUES (?1, ?2, ?3)").bind(1, x).bind(2, y).bind(3, now).run();
        delete_request(x, y);
    }
}

// Covers both mirrored rows in one statement, so the arguments may come in either order and no
// half of a friendship remains.
void ServiceStore::delete_friends(std::int64_t a, std::int64_t b) {
    db_.query("DELETE FROM friends WHERE (a = ?1 AND b = ?2) OR (a = ?2 AND b = ?1)").bind(1, a).bind(2, b).run();
}

// ---- crates ----

std::int64_t ServiceStore::insert_crate(std::int64_t account, protocol::CrateTier tier, std::string_view source,
                                        std::uint32_t coins, std::int64_t now) {
    db_.query("INSERT INTO crates (account, tier, source, coins, created_at) VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, account)
        .bind(2, static_cast<std::int64_t>(tier))
        .bind(3, source)
        .bind(4, std::int64_t{coins})
        .bind(5, now)
        .run();
    return db_.last_insert_id();
}

std::vector<protocol::CrateView> ServiceStore::unopened_crates(std::int64_t account) {
    auto q = db_.query(
        "SELECT id, tier, source, coins, created_at FROM crates WHERE account = ?1 AND opened = 0 ORDER BY id");
    q.bind(1, account);
    std::vector<protocol::CrateView> out;
    while (q.step()) {
        protocol::CrateView c;
        c.id = q.integer(0);
        // Guards the enum as account does for the race: numbers outside 0 to 3 are pulled to the
        // nearer end.
        c.tier = static_cast<protocol::CrateTier>(std::clamp<std::int64_t>(q.integer(1), 0, 3));
        c.source = q.text(2);
        c.coins = static_cast<std::uint32_t>(q.integer(3));
        c.created_at = q.integer(4);
        out.push_back(std::move(c));
    }
    return out;
}

// ---- meta ----

std::optional<std::int64_t> ServiceStore::meta(std::string_view key) {
    auto q = db_.query("SELECT value FROM meta WHERE key = ?1");
    q.bind(1, key);
    if (!q.step()) return std::nullopt;
    return q.integer(0);
}

// Inserts the key or overwrites its earlier value, so callers need not check whether it exists.
void ServiceStore::set_meta(std::string_view key, std::int64_t value) {
    db_.query("INSERT OR REPLACE INTO meta (key, value) VALUES (?1, ?2)").bind(1, key).bind(2, value).run();
}

}  // namespace kestrova::webservice
