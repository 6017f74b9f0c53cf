// The season pass's part of the store: each account's pass of a season and
// the progress of its missions, by period name.

#include "webservice/store.hpp"

namespace kestrova::webservice {

// An account without a row for the season gets a default PassRow and nothing is written; the row
// first appears with put_pass.
PassRow ServiceStore::pass(std::int64_t account, std::uint32_t season) {
    auto q = db_.query("SELECT xp, premium, day, day_xp FROM pass WHERE account = ?1 AND season = ?2");
    q.bind(1, account).bind(2, std::int64_t{season});
    PassRow row;
    if (!q.step()) return row;
    row.xp = static_cast<std::uint32_t>(q.integer(0));
    row.premium = q.integer(1) != 0;
    row.day = q.text(2);
    row.day_xp = static_cast<std::uint32_t>(q.integer(3));
    return row;
}

// Replaces the whole row, so start from what pass returned and change that. Writing a fresh
// PassRow just to set one field would overwrite the stored xp and premium with defaults.
void ServiceStore::put_pass(std::int64_t account, std::uint32_t season, const PassRow& row) {
    // The numbered parameters are used twice, for the insert and for the update, so each value is
    // bound once.
    db_.query("INSERT INTO pass (account, season, xp, premium, day, day_xp) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
              "ON CONFLICT (account, season) DO UPDATE SET xp = ?3, premium = ?4, day = ?5, day_xp = ?6")
        .bind(1, account)
        .bind(2, std::int64_t{season})
        .bind(3, std::int64_t{row.xp})
        .bind(4, std::int64_t{row.premium ? 1 : 0})
        .bind(5, row.day)
        .bind(6, std::int64_t{row.day_xp})
        .run();
}

// The period name is part of the key, so a new period finds no row and its missions begin from the
// default MissionRow, with no reset step.
MissionRow ServiceStore::mission(std::int64_t account, std::uint32_t season, std::string_view period,
                                 std::uint8_t slot) {
    auto q = db_.query("SELECT progress, done FROM pass_missions WHERE account = ?1 AND season = ?2 AND period = ?3 "
                       "AND slot = ?4");
    q.bind(1, account).bind(2, std::int64_t{season}).bind(3, period).bind(4, std::int64_t{slot});
    MissionRow row;
    if (!q.step()) return row;
    row.progress = static_cast<std::uint16_t>(q.integer(0));
    row.done = q.integer(1) != 0;
    return row;
}

// Stores progress as the new total, not as an amount to add: with 3 stored and 2 more made, the
// caller passes 5. Rows of earlier periods stay untouched.
void ServiceStore::put_mission(std::int64_t account, std::uint32_t season, std::string_view period,
                               std::uint8_t slot, const MissionRow& row) {
    db_.query("INSERT INTO pass_missions (account, season, period, slot, progress, done) VALUES (?1, ?2, ?3, ?4, ?5, "
              "?6) ON CONFLICT (account, season, period, slot) DO UPDATE SET progress = ?5, done = ?6")
        .bind(1, account)
        .bind(2, std::int64_t{season})
        .bind(3, period)
        .bind(4, std::int64_t{slot})
        .bind(5, std::int64_t{row.progress})
        .bind(6, std::int64_t{row.done ? 1 : 0})
        .run();
}

}  // namespace kestrova::webservice
