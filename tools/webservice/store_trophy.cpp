// The trophy road's part of the store: which milestones each account has
// claimed (a seasonal one once a season), and the season's peak.

#include "webservice/store.hpp"

namespace kestrova::webservice {

void ServiceStore::create_trophy_tables() {
    db_.exec(R"sql(
CREATE TABLE IF NOT EXISTS trophy_claims (
  account INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  trophies INTEGER NOT NULL, seasonal INTEGER NOT NULL, season INTEGER NOT NULL,
  at INTEGER NOT NULL, PRIMARY KEY (account, trophies, seasonal, season));
)sql");
}

// The season is part of the key for a lasting milestone too, so callers must pass the same season
// each time for one that isn't seasonal; another number would look unclaimed.
bool ServiceStore::trophy_claimed(std::int64_t account, std::int32_t trophies, bool seasonal, std::int32_t season) {
    auto q = db_.query(
        "SELECT 1 FROM trophy_claims WHERE account = ?1 AND trophies = ?2 AND seasonal = ?3 AND season = ?4");
    q.bind(1, account).bind(2, std::int64_t{trophies}).bind(3, std::int64_t{seasonal}).bind(4, std::int64_t{season});
    return q.step();
}

void ServiceStore::mark_trophy_claimed(std::int64_t account, std::int32_t trophies, bool seasonal,
                                       std::int32_t season, std::int64_t now) {
    // OR IGNORE makes a repeated claim harmless: the first row and its time stay. Nothing tells
    // the caller which case it was, so a reward must hang on trophy_claimed, asked first.
    db_.query("INSERT OR IGNORE INTO trophy_claims (account, trophies, seasonal, season, at) VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, account)
        .bind(2, std::int64_t{trophies})
        .bind(3, std::int64_t{seasonal})
        .bind(4, std::int64_t{season})
        .bind(5, now)
        .run();
}

std::int32_t ServiceStore::season_peak(std::int64_t account, std::int32_t season) {
    // The highest peak of one board, not a sum: 300 and 450 give 450. COALESCE makes an account
    // without ratings 0, so there is a row to read and step's result can be ignored.
    auto q = db_.query(
        "SELECT COALESCE(MAX(peak), 0) FROM ratings WHERE account = ?1 AND season = ?2 AND board <> 'total'");
    q.bind(1, account).bind(2, std::int64_t{season});
    q.step();
    return static_cast<std::int32_t>(q.integer(0));
}

}  // namespace kestrova::webservice
