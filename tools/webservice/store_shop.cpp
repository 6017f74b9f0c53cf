// The shop's part of the store: owned items, the emote wheel, the unlocked
// races, the worn set and balances, the first diamonds, the gifts given and
// the answers kept under their idempotency keys.

#include "webservice/store.hpp"

namespace kestrova::webservice {
namespace {

// Steps a bound query to its end and keeps column 0, so the key must be the first column selected.
std::vector<std::string> texts(sql::Query& q) {
    std::vector<std::string> out;
    while (q.step()) out.push_back(q.text(0));
    return out;
}

}  // namespace

// In the order they were acquired, with the key settling equal times.
std::vector<std::string> ServiceStore::owned(std::int64_t account) {
    auto q = db_.query("SELECT key FROM owned WHERE account = ?1 ORDER BY since, key");
    q.bind(1, account);
    return texts(q);
}

bool ServiceStore::owns(std::int64_t account, std::string_view key) {
    auto q = db_.query("SELECT 1 FROM owned WHERE account = ?1 AND key = ?2");
    q.bind(1, account).bind(2, key);
    return q.step();
}

// An item already owned is skipped and keeps its first date, and so its place in the list.
void ServiceStore::add_owned(std::int64_t account, std::string_view key, std::int64_t now) {
    db_.query("INSERT OR IGNORE INTO owned (account, key, since) VALUES (?1, ?2, ?3)")
        .bind(1, account)
        .bind(2, key)
        .bind(3, now)
        .run();
}

std::vector<std::string> ServiceStore::worn_emotes(std::int64_t account) {
    auto q = db_.query("SELECT key FROM worn_emotes WHERE account = ?1 ORDER BY position");
    q.bind(1, account);
    return texts(q);
}

// Replaces the wheel as a whole, so an empty list clears it. The old rows must go first, or a
// shorter list would leave the tail of the longer one behind.
void ServiceStore::set_worn_emotes(std::int64_t account, const std::vector<std::string>& keys) {
    db_.query("DELETE FROM worn_emotes WHERE account = ?1").bind(1, account).run();
    // Positions follow the list from 0, and worn_emotes reads them back in that order: two keys
    // get 0 and 1.
    std::int64_t position = 0;
    for (const std::string& key : keys)
        db_.query("INSERT INTO worn_emotes (account, position, key) VALUES (?1, ?2, ?3)")
            .bind(1, account)
            .bind(2, position++)
            .bind(3, key)
            .run();
}

std::vector<protocol::Race> ServiceStore::races_unlocked(std::int64_t account) {
    auto q = db_.query("SELECT race FROM races_unlocked WHERE account = ?1 ORDER BY race");
    q.bind(1, account);
    std::vector<protocol::Race> out;
    // A number outside 0 to 3 is passed over, so a stored 5 never becomes a Race value.
    while (q.step())
        if (const auto r = q.integer(0); r >= 0 && r <= 3) out.push_back(static_cast<protocol::Race>(r));
    return out;
}

void ServiceStore::unlock_race(std::int64_t account, protocol::Race race) {
    db_.query("INSERT OR IGNORE INTO races_unlocked (account, race) VALUES (?1, ?2)")
        .bind(1, account)
        .bind(2, std::int64_t{static_cast<std::uint8_t>(race)})
        .run();
}

// Writes only the worn set; other columns of the account, such as coins and diamonds, keep their
// values whatever the passed row holds.
void ServiceStore::set_worn(std::int64_t account, const AccountRow& worn) {
    db_.query(
           "UPDATE accounts SET skin = ?2, dynamite = ?3, celebration = ?4, frame = ?5, tombstone = ?6, race = ?7 "
           "WHERE id = ?1")
        .bind(1, account)
        .bind(2, worn.skin)
        .bind(3, worn.dynamite)
        .bind(4, worn.celebration)
        .bind(5, worn.frame)
        .bind(6, worn.tombstone)
        .bind(7, std::int64_t{static_cast<std::uint8_t>(worn.race)})
        .run();
}

// Takes final balances, not changes: to spend 30 of 100 coins the caller passes 70, along with the
// diamonds even if they stay the same. Diamonds are signed, so a balance below zero can be stored.
void ServiceStore::set_balances(std::int64_t account, std::uint32_t coins, std::int32_t diamonds) {
    db_.query("UPDATE accounts SET coins = ?2, diamonds = ?3 WHERE id = ?1")
        .bind(1, account)
        .bind(2, std::int64_t{coins})
        .bind(3, std::int64_t{diamonds})
        .run();
}

std::optional<std::int64_t> ServiceStore::diamonds_since(std::int64_t account) {
    auto q = db_.query("SELECT at FROM diamonds_since WHERE account = ?1");
    q.bind(1, account);
    if (!q.step()) return std::nullopt;
    return q.integer(0);
}

// Meant to be called at each receipt: a row already there is kept, so diamonds_since goes on
// giving the first time.
void ServiceStore::mark_diamonds_received(std::int64_t account, std::int64_t now) {
    db_.query("INSERT OR IGNORE INTO diamonds_since (account, at) VALUES (?1, ?2)").bind(1, account).bind(2, now).run();
}

// The pair is matched in the order given; swapped arguments look for a different row.
std::optional<std::int64_t> ServiceStore::friends_since(std::int64_t a, std::int64_t b) {
    auto q = db_.query("SELECT since FROM friends WHERE a = ?1 AND b = ?2");
    q.bind(1, a).bind(2, b);
    if (!q.step()) return std::nullopt;
    return q.integer(0);
}

// Counts the rows that record_gift wrote under this week number, so both calls must number weeks
// alike.
std::uint32_t ServiceStore::gifts_given(std::int64_t giver, std::int64_t week) {
    auto q = db_.query("SELECT COUNT(*) FROM gifts WHERE giver = ?1 AND week = ?2");
    q.bind(1, giver).bind(2, week);
    return q.step() ? static_cast<std::uint32_t>(q.integer(0)) : 0;
}

void ServiceStore::record_gift(std::int64_t giver, std::int64_t receiver, std::string_view key, std::int64_t week,
                               std::int64_t now) {
    db_.query("INSERT INTO gifts (giver, receiver, key, week, at) VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, giver)
        .bind(2, receiver)
        .bind(3, key)
        .bind(4, week)
        .bind(5, now)
        .run();
}

// An answer kept before since counts as absent even while its row exists. With since at 1000, one
// kept at 1000 is given again and one kept at 999 is not.
std::optional<std::pair<std::uint16_t, std::string>> ServiceStore::answered(std::int64_t account,
                                                                            std::string_view key,
                                                                            std::int64_t since) {
    auto q = db_.query("SELECT status, body FROM answered WHERE account = ?1 AND key = ?2 AND at >= ?3");
    q.bind(1, account).bind(2, key).bind(3, since);
    if (!q.step()) return std::nullopt;
    return std::pair{static_cast<std::uint16_t>(q.integer(0)), q.text(1)};
}

// A second answer under the same key replaces the first together with its time, so its age starts
// anew.
void ServiceStore::keep_answer(std::int64_t account, std::string_view key, std::int64_t now, std::uint16_t status,
                               std::string_view body) {
    db_.query("INSERT OR REPLACE INTO answered (account, key, at, status, body) VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, account)
        .bind(2, key)
        .bind(3, now)
        .bind(4, std::int64_t{status})
        .bind(5, body)
        .run();
}

// Deletes at most the given number in one call, which bounds the work. With 250 old answers and a
// most of 100, calls return 100, 100 and 50; fewer than most means none are left.
std::uint32_t ServiceStore::forget_answers_before(std::int64_t before, std::uint32_t most) {
    // The inner SELECT carries the LIMIT because SQLite accepts one directly on DELETE only when
    // built with that option. The strict comparison complements the one in answered: given the
    // same bound, no answer that could still be given is removed.
    db_.query("DELETE FROM answered WHERE rowid IN (SELECT rowid FROM answered WHERE at < ?1 LIMIT ?2)")
        .bind(1, before)
        .bind(2, std::int64_t{most})
        .run();
    // Must directly follow the delete, as another write would change the count.
    return static_cast<std::uint32_t>(db_.changes());
}

}  // namespace kestrova::webservice
