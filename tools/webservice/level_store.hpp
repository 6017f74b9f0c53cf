#pragma once
// The community levels in the service's store: the published levels with
// what the core read of their bodies, the plays reported on them and the
// players' votes, and the reading a body gets when it is stored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "webservice/sql.hpp"

namespace kestrova::webservice {

inline constexpr std::uint32_t kLevelsPerPage = 20;
inline constexpr std::int64_t kLevelWeekSecs = 7LL * 24 * 3600;
inline constexpr std::int64_t kLevelMonthSecs = 30LL * 24 * 3600;
// A play lasts no longer than this; a longer report is refused.
inline constexpr std::int64_t kMaxPlaySecs = 24LL * 3600;

struct LevelRow {
    std::string code;
    std::optional<std::int64_t> author;
    std::string author_nick;
    std::string name;
    std::string description;
    std::string body;
    // What the core read of the body.
    std::string key;
    std::string kind;
    std::vector<std::string> modes;
    std::vector<std::string> tricks;
    bool symmetric = false;
    std::int32_t slots = 0;
    std::string preview;
    // Of the author's choosing.
    std::optional<std::int32_t> difficulty;
    std::vector<std::string> tags;
    bool featured = false;
    std::int64_t published = 0;
    std::int64_t updated = 0;
    bool hidden = false;
    std::optional<std::string> based_on;
};

// What the plays and votes say of a level.
struct LevelCounts {
    std::int32_t players = 0;
    std::int32_t players_week = 0;
    std::int32_t matches = 0;
    std::int32_t wins = 0;
    std::int32_t star_sum = 0;
    std::int32_t star_votes = 0;
};

struct LevelVoteRow {
    std::int32_t stars = 0;
    std::optional<std::int32_t> difficulty;
    std::vector<std::string> tags;
};

// The facts of a body: its key, kind, modes, tricks, symmetry, slots and
// preview; an error when the core does not build it.
struct BodyFacts {
    std::string key;
    std::string kind;
    std::vector<std::string> modes;
    std::vector<std::string> tricks;
    bool symmetric = false;
    std::int32_t slots = 0;
    std::string preview;
};
Result<BodyFacts, std::string> read_level_body(std::string_view body);

void insert_level(sql::Db& db, const LevelRow& row);
std::optional<LevelRow> level_by_code(sql::Db& db, std::string_view code);
// Every level not held back, or every level of one author.
std::vector<LevelRow> visible_levels(sql::Db& db);
std::vector<LevelRow> levels_of(sql::Db& db, std::int64_t author);
LevelCounts level_counts(sql::Db& db, std::string_view code, std::int64_t now);
// Plays since `since` (all when none).
std::int64_t plays_since(sql::Db& db, std::string_view code, std::optional<std::int64_t> since);
bool has_played(sql::Db& db, std::string_view code, std::int64_t account);
std::optional<LevelVoteRow> vote_of(sql::Db& db, std::string_view code, std::int64_t account);
void add_play(sql::Db& db, std::string_view code, std::int64_t account, std::string_view result, std::int64_t seconds,
              std::int64_t now);
void put_vote(sql::Db& db, std::string_view code, std::int64_t account, const LevelVoteRow& vote);

// A published level's body and what the core read of it replaced; its
// name, description and the author's choices as given.
void update_level(sql::Db& db, const LevelRow& row);
// The level with its plays, votes and reports.
void delete_level(sql::Db& db, std::string_view code);
// Another level whose map has this key (the same canonical body).
std::optional<std::string> level_with_key(sql::Db& db, std::string_view key, std::string_view other_than);
// The author's levels, and those published since `since`.
std::int64_t levels_by(sql::Db& db, std::int64_t author, std::optional<std::int64_t> since);
std::optional<std::int64_t> account_created_at(sql::Db& db, std::int64_t account);
// False when the account had already reported the level.
bool add_report(sql::Db& db, std::string_view code, std::int64_t account, std::string_view reason, std::int64_t now);
std::int32_t report_count(sql::Db& db, std::string_view code);

std::string join_keys(const std::vector<std::string>& keys);
std::vector<std::string> split_keys(std::string_view text);

}  // namespace kestrova::webservice
