// The clans' part of the store: the clans with their members and join
// requests, the wait after leaving one, and each week's ranked wins and the
// tiers each member has received. A clan's name is unique without regard to
// ASCII case, through its lower-cased copy.

#include "webservice/store.hpp"

namespace kestrova::webservice {
namespace {

// Each statement says IF NOT EXISTS, so the script may run again over a filled database. With
// account as its primary key, clan_members holds an account in one clan at most. Requests, wins
// and tiers hang on the clan by ON DELETE CASCADE, which SQLite follows only while foreign keys
// are switched on. clan_waits names no clan, so a wait outlives the clan that was left.
constexpr const char* kClanSchema = R"sql(
CREATE TABLE IF NOT EXISTS clans (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL, name_key TEXT NOT NULL,
  icon INTEGER NOT NULL, color INTEGER NOT NULL, open INTEGER NOT NULL,
  owner INTEGER NOT NULL, created_at INTEGER NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS clans_name ON clans (name_key);
CREATE TABLE IF NOT EXISTS clan_members (
  account INTEGER PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,
  clan INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE,
  joined_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS clan_members_clan ON clan_members (clan);
CREATE TABLE IF NOT EXISTS clan_requests (
  clan INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE,
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  at INTEGER NOT NULL, PRIMARY KEY (clan, account));
CREATE INDEX IF NOT EXISTS clan_requests_account ON clan_requests (account);
CREATE TABLE IF NOT EXISTS clan_waits (
  account INTEGER PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE, until INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clan_week_wins (
  clan INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE,
  week INTEGER NOT NULL,
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  wins INTEGER NOT NULL, PRIMARY KEY (clan, week, account));
CREATE TABLE IF NOT EXISTS clan_tiers_received (
  clan INTEGER NOT NULL REFERENCES clans (id) ON DELETE CASCADE,
  week INTEGER NOT NULL,
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  tier INTEGER NOT NULL, PRIMARY KEY (clan, week, account, tier));
)sql";

// Columns are read by position: id, name, icon, color, open, owner. The SELECT lists in clan and
// search_clans must keep that order, and the query must stand on a row.
ClanRecord read_clan(const sql::Query& q) {
    ClanRecord c;
    c.id = q.integer(0);
    c.name = q.text(1);
    c.icon = static_cast<std::uint8_t>(q.integer(2));
    c.color = static_cast<std::uint8_t>(q.integer(3));
    c.open = q.integer(4) != 0;
    c.owner = q.integer(5);
    return c;
}

// Expects a bound query that has not been stepped yet, and runs it to its end. The order is the
// query's own ORDER BY; no rows give an empty list.
std::vector<std::int64_t> clan_ids(sql::Query& q) {
    std::vector<std::int64_t> out;
    while (q.step()) out.push_back(q.integer(0));
    return out;
}

}  // namespace

// Must run before the other clan methods, since SQLite cannot prepare a statement on a table that
// does not exist.
void ServiceStore::create_clan_tables() { db_.exec(kClanSchema); }

std::optional<ClanRecord> ServiceStore::clan(std::int64_t id) {
    auto q = db_.query("SELECT id, name, icon, color, open, owner FROM clans WHERE id = ?1");
    q.bind(1, id);
    if (!q.step()) return std::nullopt;
    return read_clan(q);
}

// The primary key on account allows one row at most, so a single step settles it.
std::optional<std::int64_t> ServiceStore::clan_of(std::int64_t account) {
    auto q = db_.query("SELECT clan FROM clan_members WHERE account = ?1");
    q.bind(1, account);
    if (!q.step()) return std::nullopt;
    return q.integer(0);
}

// Compares folded names, so with "Wolves" stored, "WOLVES" is taken too. The unique index on
// name_key holds the same rule at the insert.
bool ServiceStore::clan_name_taken(std::string_view name) {
    auto q = db_.query("SELECT 1 FROM clans WHERE name_key = ?1");
    q.bind(1, fold_case(name));
    return q.step();
}

// A new clan starts open, by the literal 1 in the VALUES, and with its owner as first member. The
// owner must be in no clan beforehand, or the member insert breaks the primary key.
std::int64_t ServiceStore::insert_clan(std::string_view name, std::uint8_t icon, std::uint8_t color,
                                       std::int64_t owner, std::int64_t now) {
    db_.query("INSERT INTO clans (name, name_key, icon, color, open, owner, created_at) "
              "VALUES (?1, ?2, ?3, ?4, 1, ?5, ?6)")
        .bind(1, name)
        .bind(2, fold_case(name))
        .bind(3, std::int64_t{icon})
        .bind(4, std::int64_t{color})
        .bind(5, owner)
        .bind(6, now)
        .run();
    // Read before add_clan_member, whose own insert moves the last id: account is the rowid of
    // clan_members, so for clan 7 and owner 42 a later read would give 42.
    const std::int64_t id = db_.last_insert_id();
    add_clan_member(id, owner, now);
    return id;
}

// Finds the text anywhere in the folded name. An empty text matches every clan, as instr then
// gives 1, so the first ones by name come back, up to the limit.
std::vector<ClanRecord> ServiceStore::search_clans(std::string_view text, std::uint32_t limit) {
    // instr, not LIKE: the typed text is matched as it is, with no wildcards.
    auto q = db_.query(
        "SELECT id, name, icon, color, open, owner FROM clans WHERE instr(name_key, ?1) > 0 "
        "ORDER BY name_key, id LIMIT ?2");
    // Widening from unsigned keeps the limit from going negative, which SQLite would take as no
    // limit.
    q.bind(1, fold_case(text)).bind(2, std::int64_t{limit});
    std::vector<ClanRecord> out;
    while (q.step()) out.push_back(read_clan(q));
    return out;
}

// Longest-standing member first; the account number settles equal join times, so the order is
// stable.
std::vector<std::int64_t> ServiceStore::clan_members(std::int64_t clan) {
    auto q = db_.query("SELECT account FROM clan_members WHERE clan = ?1 ORDER BY joined_at, account");
    q.bind(1, clan);
    return clan_ids(q);
}

std::uint32_t ServiceStore::clan_size(std::int64_t clan) {
    auto q = db_.query("SELECT COUNT(*) FROM clan_members WHERE clan = ?1");
    q.bind(1, clan);
    // COUNT without GROUP BY yields one row even for an unknown clan, so the result of the step
    // needs no check.
    q.step();
    return static_cast<std::uint32_t>(q.integer(0));
}

// A plain INSERT: an account still in a clan is refused, not moved, so remove_clan_member has to
// come first.
void ServiceStore::add_clan_member(std::int64_t clan, std::int64_t account, std::int64_t now) {
    db_.query("INSERT INTO clan_members (account, clan, joined_at) VALUES (?1, ?2, ?3)")
        .bind(1, account)
        .bind(2, clan)
        .bind(3, now)
        .run();
    // A member asks no other clan.
    db_.query("DELETE FROM clan_requests WHERE account = ?1").bind(1, account).run();
}

// Takes only the membership away. The clan row and its owner stay, and so do the week's wins and
// received tiers, so a member who returns to the same clan that week finds them again. The wait is
// set apart, by set_clan_wait.
void ServiceStore::remove_clan_member(std::int64_t account) {
    db_.query("DELETE FROM clan_members WHERE account = ?1").bind(1, account).run();
}

void ServiceStore::delete_clan(std::int64_t clan) { db_.query("DELETE FROM clans WHERE id = ?1").bind(1, clan).run(); }

// Requests already waiting are left as they are when a clan opens or closes.
void ServiceStore::set_clan_open(std::int64_t clan, bool open) {
    db_.query("UPDATE clans SET open = ?2 WHERE id = ?1").bind(1, clan).bind(2, std::int64_t{open}).run();
}

// Changes the owner column alone: it neither adds the account to the members nor checks that it is
// one.
void ServiceStore::set_clan_owner(std::int64_t clan, std::int64_t account) {
    db_.query("UPDATE clans SET owner = ?2 WHERE id = ?1").bind(1, clan).bind(2, account).run();
}

// Oldest request first, which add_clan_request preserves by keeping the first time.
std::vector<std::int64_t> ServiceStore::clan_requests(std::int64_t clan) {
    auto q = db_.query("SELECT account FROM clan_requests WHERE clan = ?1 ORDER BY at, account");
    q.bind(1, clan);
    return clan_ids(q);
}

std::vector<std::int64_t> ServiceStore::requested_clans(std::int64_t account) {
    auto q = db_.query("SELECT clan FROM clan_requests WHERE account = ?1 ORDER BY at, clan");
    q.bind(1, account);
    return clan_ids(q);
}

bool ServiceStore::clan_request_exists(std::int64_t clan, std::int64_t account) {
    auto q = db_.query("SELECT 1 FROM clan_requests WHERE clan = ?1 AND account = ?2");
    q.bind(1, clan).bind(2, account);
    return q.step();
}

// Asking again changes nothing: a request made at 100 and repeated at 200 keeps 100 and its place
// in the list.
void ServiceStore::add_clan_request(std::int64_t clan, std::int64_t account, std::int64_t now) {
    db_.query("INSERT OR IGNORE INTO clan_requests (clan, account, at) VALUES (?1, ?2, ?3)")
        .bind(1, clan)
        .bind(2, account)
        .bind(3, now)
        .run();
}

void ServiceStore::delete_clan_request(std::int64_t clan, std::int64_t account) {
    db_.query("DELETE FROM clan_requests WHERE clan = ?1 AND account = ?2").bind(1, clan).bind(2, account).run();
}

// Gives the stored end even when it has passed, as no method here clears it; the caller compares
// it with the present time.
std::optional<std::int64_t> ServiceStore::clan_wait(std::int64_t account) {
    auto q = db_.query("SELECT until FROM clan_waits WHERE account = ?1");
    q.bind(1, account);
    if (!q.step()) return std::nullopt;
    return q.integer(0);
}

// One row for each account, and the latest call wins, even with an earlier end than the stored
// one.
void ServiceStore::set_clan_wait(std::int64_t account, std::int64_t until) {
    db_.query("INSERT INTO clan_waits (account, until) VALUES (?1, ?2) "
              "ON CONFLICT (account) DO UPDATE SET until = excluded.until")
        .bind(1, account)
        .bind(2, until)
        .run();
}

// No row means no win yet, and reads as 0.
std::uint32_t ServiceStore::clan_week_wins(std::int64_t clan, std::int64_t week, std::int64_t account) {
    auto q = db_.query("SELECT wins FROM clan_week_wins WHERE clan = ?1 AND week = ?2 AND account = ?3");
    q.bind(1, clan).bind(2, week).bind(3, account);
    return q.step() ? static_cast<std::uint32_t>(q.integer(0)) : 0;
}

// Sums by clan and week without looking at clan_members, so wins of those who have left still
// count. SUM over no rows is NULL, which COALESCE turns into 0.
std::uint32_t ServiceStore::clan_week_total(std::int64_t clan, std::int64_t week) {
    auto q = db_.query("SELECT COALESCE(SUM(wins), 0) FROM clan_week_wins WHERE clan = ?1 AND week = ?2");
    q.bind(1, clan).bind(2, week);
    q.step();
    return static_cast<std::uint32_t>(q.integer(0));
}

// The first win inserts 1 and later ones add to the stored count, so three calls leave 3. One
// statement does both, with no separate read.
void ServiceStore::add_clan_week_win(std::int64_t clan, std::int64_t week, std::int64_t account) {
    db_.query("INSERT INTO clan_week_wins (clan, week, account, wins) VALUES (?1, ?2, ?3, 1) "
              "ON CONFLICT (clan, week, account) DO UPDATE SET wins = wins + 1")
        .bind(1, clan)
        .bind(2, week)
        .bind(3, account)
        .run();
}

// Tiers are marked one by one: having received tier 2 says nothing about tier 1.
bool ServiceStore::clan_tier_received(std::int64_t clan, std::int64_t week, std::int64_t account,
                                      std::uint8_t tier) {
    auto q = db_.query(
        "SELECT 1 FROM clan_tiers_received WHERE clan = ?1 AND week = ?2 AND account = ?3 AND tier = ?4");
    q.bind(1, clan).bind(2, week).bind(3, account).bind(4, std::int64_t{tier});
    return q.step();
}

// Marking twice is harmless but does not tell whether the mark was new, so clan_tier_received has
// to be asked before anything is given.
void ServiceStore::mark_clan_tier_received(std::int64_t clan, std::int64_t week, std::int64_t account,
                                           std::uint8_t tier) {
    db_.query("INSERT OR IGNORE INTO clan_tiers_received (clan, week, account, tier) VALUES (?1, ?2, ?3, ?4)")
        .bind(1, clan)
        .bind(2, week)
        .bind(3, account)
        .bind(4, std::int64_t{tier})
        .run();
}

}  // namespace kestrova::webservice
