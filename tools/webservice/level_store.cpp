/*
 * Stores community levels with their plays, votes and reports in SQL, and works out from a level's
 * body the facts kept beside it. read_level_body checks a body and derives its key, modes, slots
 * and preview, which travel in a LevelRow through insert_level or update_level and come back
 * through read_row. Lists are kept as text joined by commas. Play and vote totals are not stored
 * with the level but counted from their rows on each call.
 */
#include "webservice/level_store.hpp"

#include <limits>

#include "core/campaign/read/custom_read.hpp"
#include "core/game/trick.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/modes.hpp"

namespace kestrova::webservice {
namespace {

// Columns are taken by position from 0, so the three SELECTs that end here must list the same
// twenty columns in the same order. The parameters of insert_level count from 1: the difficulty is
// column 13 here and ?14 there.
LevelRow read_row(const sql::Query& q) {
    LevelRow r;
    r.code = q.text(0);
    r.author = q.opt_integer(1);
    r.author_nick = q.text(2);
    r.name = q.text(3);
    r.description = q.text(4);
    r.body = q.text(5);
    r.key = q.text(6);
    r.kind = q.text(7);
    r.modes = split_keys(q.text(8));
    r.tricks = split_keys(q.text(9));
    r.symmetric = q.integer(10) != 0;
    r.slots = static_cast<std::int32_t>(q.integer(11));
    r.preview = q.text(12);
    // A null difficulty stays empty and does not become 0, so a card can tell that the creator set
    // none.
    if (auto d = q.opt_integer(13)) r.difficulty = static_cast<std::int32_t>(*d);
    r.tags = split_keys(q.text(14));
    r.featured = q.integer(15) != 0;
    r.published = q.integer(16);
    r.updated = q.integer(17);
    r.hidden = q.integer(18) != 0;
    r.based_on = q.opt_text(19);
    return r;
}

std::vector<LevelRow> rows(sql::Query& q) {
    std::vector<LevelRow> out;
    while (q.step()) out.push_back(read_row(q));
    return out;
}

// The keys end up in the modes column through join_keys, so none may hold a comma. The return
// after the switch covers a value outside the enum.
const char* mode_key(core::Mode mode) {
    switch (mode) {
        case core::Mode::Classic: return "classic";
        case core::Mode::Deathmatch: return "deathmatch";
        case core::Mode::GoldRush: return "gold";
        case core::Mode::Paint: return "paint";
        case core::Mode::Campaign: return "campaign";
        case core::Mode::BattleRoyale: return "br";
    }
    return "classic";
}

// Line breaks go between the rows and not after the last one: a map three rows high gives two
// breaks.
std::string preview_of(const core::CustomMap& map) {
    std::string out;
    for (std::int32_t row = 0; row < map.height; ++row) {
        if (row > 0) out += '\n';
        out += core::utf8_of(core::map_row_text(map, row, 0, map.width));
    }
    return out;
}

}  // namespace

// The inverse of split_keys as long as no key is empty or holds a comma: "a,b" as one key would be
// read back as two, and an empty key is lost.
std::string join_keys(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& k : keys) {
        if (!out.empty()) out += ',';
        out += k;
    }
    return out;
}

// Empty items are dropped, so "a,,b" gives a and b, and an empty text gives an empty list.
std::vector<std::string> split_keys(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        if (!item.empty()) out.emplace_back(item);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

// The body passes two gates, the parser and then the legend check, and the first to fail gives the
// message. The facts are all taken from the map built by the second gate, so they describe a map
// that passed both.
Result<BodyFacts, std::string> read_level_body(std::string_view body) {
    auto map = core::read_custom_map(body);
    if (!map) return Err(map.error().message);
    auto built = core::check_custom_legend(*map);
    // The check may fail with an empty list of errors, and front() on an empty list is undefined,
    // hence the general message.
    if (!built) return Err(built.error().empty() ? std::string("mapa inválido") : built.error().front().message);
    const core::MapDef& def = *built;
    BodyFacts f;
    f.key = core::key_hex(def.id);
    f.kind = std::string(core::map_kind_name(def.map.kind));
    // An arena's modes are those its cells allow; the other kinds play in
    // their one mode.
    for (core::Mode m : core::map_modes(def))
        if (def.map.kind != core::MapKind::Arena || core::map_supports_mode(def, m)) f.modes.emplace_back(mode_key(m));
    for (std::uint8_t t : core::tricks_used(def))
        f.tricks.emplace_back(core::trick_name(static_cast<core::Trick>(t)));
    // A map the same under a half turn is as fair as a mirrored one.
    f.symmetric = def.symmetry < 2;
    // A Br map has no count of its own to read: its slots follow from its width alone. The other
    // two kinds offer one slot for each spawn point.
    switch (def.map.kind) {
        case core::MapKind::Br: f.slots = core::br_players_for_side(def.layout.width); break;
        case core::MapKind::Arena:
        case core::MapKind::Desafio: f.slots = static_cast<std::int32_t>(def.layout.spawns.size()); break;
    }
    f.preview = preview_of(def.map);
    return f;
}

// Writes all twenty columns. A new column has to be added here, in read_row and in the three
// SELECTs, and in update_level too if an update may change it.
void insert_level(sql::Db& db, const LevelRow& r) {
    db.query("INSERT INTO levels (code, author, author_nick, name, description, body, key, kind, modes, tricks, "
             "symmetric, slots, preview, difficulty, tags, featured, published, updated, hidden, based_on) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20)")
        .bind(1, r.code)
        .bind(2, r.author)
        .bind(3, r.author_nick)
        .bind(4, r.name)
        .bind(5, r.description)
        .bind(6, r.body)
        .bind(7, r.key)
        .bind(8, r.kind)
        .bind(9, join_keys(r.modes))
        .bind(10, join_keys(r.tricks))
        .bind(11, std::int64_t{r.symmetric})
        .bind(12, std::int64_t{r.slots})
        .bind(13, r.preview)
        .bind(14, r.difficulty ? std::optional<std::int64_t>(*r.difficulty) : std::nullopt)
        .bind(15, join_keys(r.tags))
        .bind(16, std::int64_t{r.featured})
        .bind(17, r.published)
        .bind(18, r.updated)
        .bind(19, std::int64_t{r.hidden})
        .bind(20, r.based_on)
        .run();
}

std::optional<LevelRow> level_by_code(sql::Db& db, std::string_view code) {
    auto q = db.query("SELECT code, author, author_nick, name, description, body, key, kind, modes, tricks, "
                      "symmetric, slots, preview, difficulty, tags, featured, published, updated, hidden, based_on "
                      "FROM levels WHERE code = ?1");
    q.bind(1, code);
    if (!q.step()) return std::nullopt;
    return read_row(q);
}

std::vector<LevelRow> visible_levels(sql::Db& db) {
    // Newest first; the code settles ties between levels published in the same second, so the
    // order does not vary from call to call.
    auto q = db.query("SELECT code, author, author_nick, name, description, body, key, kind, modes, tricks, "
                      "symmetric, slots, preview, difficulty, tags, featured, published, updated, hidden, based_on "
                      "FROM levels WHERE hidden = 0 ORDER BY published DESC, code");
    return rows(q);
}

// Unlike visible_levels this leaves hidden levels in, and level_detail marks them by their state.
std::vector<LevelRow> levels_of(sql::Db& db, std::int64_t author) {
    auto q = db.query("SELECT code, author, author_nick, name, description, body, key, kind, modes, tricks, "
                      "symmetric, slots, preview, difficulty, tags, featured, published, updated, hidden, based_on "
                      "FROM levels WHERE author = ?1 ORDER BY published DESC, code");
    q.bind(1, author);
    return rows(q);
}

LevelCounts level_counts(sql::Db& db, std::string_view code, std::int64_t now) {
    LevelCounts c;
    {
        // A comparison counts as 1 or 0, so its sum is the number of wins; over no rows SUM is
        // null, which COALESCE turns into 0. The CASE gives null for older plays, and COUNT skips
        // nulls. If one account played three times this week and won once, and another lost once
        // last month, the result is 4 matches, 1 win, 2 players and 1 player this week.
        auto q = db.query("SELECT COUNT(*), COALESCE(SUM(result = 'vitoria'), 0), COUNT(DISTINCT account), "
                          "COUNT(DISTINCT CASE WHEN at > ?2 THEN account END) FROM level_plays WHERE code = ?1");
        q.bind(1, code).bind(2, now - kLevelWeekSecs);
        if (q.step()) {
            c.matches = static_cast<std::int32_t>(q.integer(0));
            c.wins = static_cast<std::int32_t>(q.integer(1));
            c.players = static_cast<std::int32_t>(q.integer(2));
            c.players_week = static_cast<std::int32_t>(q.integer(3));
        }
    }
    // The sum and the number of votes are kept apart: votes of 5 and 4 give 9 and 2. Without votes
    // both are 0, so whoever works out an average must check the number first.
    auto q = db.query("SELECT COALESCE(SUM(stars), 0), COUNT(*) FROM level_votes WHERE code = ?1");
    q.bind(1, code);
    if (q.step()) {
        c.star_sum = static_cast<std::int32_t>(q.integer(0));
        c.star_votes = static_cast<std::int32_t>(q.integer(1));
    }
    return c;
}

// The bound itself is left out: since 100 counts a play at 101 but not one at 100. Without a bound
// the lowest integer stands in, which lets every real time through.
std::int64_t plays_since(sql::Db& db, std::string_view code, std::optional<std::int64_t> since) {
    auto q = db.query("SELECT COUNT(*) FROM level_plays WHERE code = ?1 AND at > ?2");
    q.bind(1, code).bind(2, since.value_or(std::numeric_limits<std::int64_t>::min()));
    return q.step() ? q.integer(0) : 0;
}

bool has_played(sql::Db& db, std::string_view code, std::int64_t account) {
    auto q = db.query("SELECT 1 FROM level_plays WHERE code = ?1 AND account = ?2 LIMIT 1");
    q.bind(1, code).bind(2, account);
    return q.step();
}

// An empty result means the account has not voted; a vote that gives no difficulty still comes
// back, with that field empty.
std::optional<LevelVoteRow> vote_of(sql::Db& db, std::string_view code, std::int64_t account) {
    auto q = db.query("SELECT stars, difficulty, tags FROM level_votes WHERE code = ?1 AND account = ?2");
    q.bind(1, code).bind(2, account);
    if (!q.step()) return std::nullopt;
    LevelVoteRow v;
    v.stars = static_cast<std::int32_t>(q.integer(0));
    if (auto d = q.opt_integer(1)) v.difficulty = static_cast<std::int32_t>(*d);
    v.tags = split_keys(q.text(2));
    return v;
}

// Each call adds a row, and an account may have many for one level, which is why level_counts
// counts distinct accounts for its players.
void add_play(sql::Db& db, std::string_view code, std::int64_t account, std::string_view result, std::int64_t seconds,
              std::int64_t now) {
    db.query("INSERT INTO level_plays (code, account, result, seconds, at) VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, code)
        .bind(2, account)
        .bind(3, result)
        .bind(4, seconds)
        .bind(5, now)
        .run();
}

// The vote is written whole: a difficulty or tags left empty in v are stored as empty and do not
// keep an earlier vote's values.
void put_vote(sql::Db& db, std::string_view code, std::int64_t account, const LevelVoteRow& v) {
    db.query("INSERT OR REPLACE INTO level_votes (code, account, stars, difficulty, tags) VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, code)
        .bind(2, account)
        .bind(3, std::int64_t{v.stars})
        .bind(4, v.difficulty ? std::optional<std::int64_t>(*v.difficulty) : std::nullopt)
        .bind(5, join_keys(v.tags))
        .run();
}

// The author, nick, publication time, featured and hidden marks and base are left as stored,
// whatever r holds for them, so a hidden level stays hidden after an update. A code that matches
// no row changes nothing and raises no error.
void update_level(sql::Db& db, const LevelRow& r) {
    db.query("UPDATE levels SET name = ?2, description = ?3, body = ?4, key = ?5, kind = ?6, modes = ?7, tricks = ?8, "
             "symmetric = ?9, slots = ?10, preview = ?11, difficulty = ?12, tags = ?13, updated = ?14 WHERE code = ?1")
        .bind(1, r.code)
        .bind(2, r.name)
        .bind(3, r.description)
        .bind(4, r.body)
        .bind(5, r.key)
        .bind(6, r.kind)
        .bind(7, join_keys(r.modes))
        .bind(8, join_keys(r.tricks))
        .bind(9, std::int64_t{r.symmetric})
        .bind(10, std::int64_t{r.slots})
        .bind(11, r.preview)
        .bind(12, r.difficulty ? std::optional<std::int64_t>(*r.difficulty) : std::nullopt)
        .bind(13, join_keys(r.tags))
        .bind(14, r.updated)
        .run();
}

// The level's own row goes last: if a statement fails midway outside a transaction, the level is
// still there and the deletion can be run again. Levels based on this one keep its code, which
// level_detail then fails to find and leaves out.
void delete_level(sql::Db& db, std::string_view code) {
    for (const char* sql : {"DELETE FROM level_plays WHERE code = ?1", "DELETE FROM level_votes WHERE code = ?1",
                            "DELETE FROM level_reports WHERE code = ?1", "DELETE FROM levels WHERE code = ?1"})
        db.query(sql).bind(1, code).run();
}

// Leaving out one code lets a level be compared with the others without finding itself. Hidden
// levels are searched too.
std::optional<std::string> level_with_key(sql::Db& db, std::string_view key, std::string_view other_than) {
    auto q = db.query("SELECT code FROM levels WHERE key = ?1 AND code != ?2 LIMIT 1");
    q.bind(1, key).bind(2, other_than);
    if (!q.step()) return std::nullopt;
    return q.text(0);
}

// Hidden levels count and deleted ones do not, since their rows are gone. The bound works as in
// plays_since.
std::int64_t levels_by(sql::Db& db, std::int64_t author, std::optional<std::int64_t> since) {
    auto q = db.query("SELECT COUNT(*) FROM levels WHERE author = ?1 AND published > ?2");
    q.bind(1, author).bind(2, since.value_or(std::numeric_limits<std::int64_t>::min()));
    return q.step() ? q.integer(0) : 0;
}

std::optional<std::int64_t> account_created_at(sql::Db& db, std::int64_t account) {
    auto q = db.query("SELECT created_at FROM accounts WHERE id = ?1");
    q.bind(1, account);
    if (!q.step()) return std::nullopt;
    return q.integer(0);
}

// A report that clashes with a unique key of the table is dropped without an error, and the result
// is then false.
bool add_report(sql::Db& db, std::string_view code, std::int64_t account, std::string_view reason, std::int64_t now) {
    db.query("INSERT OR IGNORE INTO level_reports (code, account, reason, at) VALUES (?1, ?2, ?3, ?4)")
        .bind(1, code)
        .bind(2, account)
        .bind(3, reason)
        .bind(4, now)
        .run();
    // Must be read right after the insert, because another write on the same connection would
    // replace the number.
    return db.changes() > 0;
}

std::int32_t report_count(sql::Db& db, std::string_view code) {
    auto q = db.query("SELECT COUNT(*) FROM level_reports WHERE code = ?1");
    q.bind(1, code);
    return q.step() ? static_cast<std::int32_t>(q.integer(0)) : 0;
}

}  // namespace kestrova::webservice
