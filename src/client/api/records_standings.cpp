#include "client/api/records_standings.hpp"

#include "client/api/record_read.hpp"

// The record readers sit in the reader's namespace, where the record
// layer's templates find them.
namespace kestrova::protocol::json {

// Declared before the tables whose members hold them.
bool read_value(JsonRead& in, protocol::BoardRow& out);
bool read_value(JsonRead& in, protocol::PastBoard& out);
bool read_value(JsonRead& in, protocol::PastSeason& out);

namespace {

using protocol::BoardRow;
using protocol::LeaderboardPage;
using protocol::PastBoard;
using protocol::PastSeason;
using protocol::Profile;

constexpr Field<JsonRead, BoardRow> kBoardRow[] = {
    {"position", Need::Required, into<&BoardRow::position, JsonRead>},
    {"nick", Need::Required, into<&BoardRow::nick, JsonRead>},
    {"points", Need::Required, into<&BoardRow::points, JsonRead>},
    {"clan", Need::OptionalDefaulted, into<&BoardRow::clan, JsonRead>},
};

// `me` is not defaulted: an array form holds null there for no own row.
constexpr Field<JsonRead, LeaderboardPage> kLeaderboardPage[] = {
    {"board", Need::Required, into<&LeaderboardPage::board, JsonRead>},
    {"season", Need::Required, into<&LeaderboardPage::season, JsonRead>},
    {"page", Need::Required, into<&LeaderboardPage::page, JsonRead>},
    {"pages", Need::Required, into<&LeaderboardPage::pages, JsonRead>},
    {"rows", Need::Required, into<&LeaderboardPage::rows, JsonRead>},
    {"me", Need::Optional, into<&LeaderboardPage::me, JsonRead>},
};

constexpr Field<JsonRead, PastBoard> kPastBoard[] = {
    {"board", Need::Required, into<&PastBoard::board, JsonRead>},
    {"position", Need::Required, into<&PastBoard::position, JsonRead>},
    {"points", Need::Required, into<&PastBoard::points, JsonRead>},
    {"peak_points", Need::Required, into<&PastBoard::peak_points, JsonRead>},
};

constexpr Field<JsonRead, PastSeason> kPastSeason[] = {
    {"season", Need::Required, into<&PastSeason::season, JsonRead>},
    {"boards", Need::Required, into<&PastSeason::boards, JsonRead>},
};

// `total_position` is not defaulted: an array form holds null there.
constexpr Field<JsonRead, Profile> kProfile[] = {
    {"nick", Need::Required, into<&Profile::nick, JsonRead>},
    {"season", Need::Required, into<&Profile::season, JsonRead>},
    {"modes", Need::Required, into<&Profile::modes, JsonRead>},
    {"total", Need::Required, into<&Profile::total, JsonRead>},
    {"total_position", Need::Optional, into<&Profile::total_position, JsonRead>},
    {"past", Need::Required, into<&Profile::past, JsonRead>},
    {"stats", Need::Required, into<&Profile::stats, JsonRead>},
    {"clan", Need::OptionalDefaulted, into<&Profile::clan, JsonRead>},
    {"race", Need::Defaulted, into<&Profile::race, JsonRead>},
};

}  // namespace

bool read_value(JsonRead& in, BoardRow& out) { return read_record(in, "BoardRow", std::span(kBoardRow), out); }
bool read_value(JsonRead& in, LeaderboardPage& out) {
    return read_record(in, "LeaderboardPage", std::span(kLeaderboardPage), out);
}
bool read_value(JsonRead& in, PastBoard& out) { return read_record(in, "PastBoard", std::span(kPastBoard), out); }
bool read_value(JsonRead& in, PastSeason& out) {
    return read_record(in, "PastSeason", std::span(kPastSeason), out);
}
bool read_value(JsonRead& in, Profile& out) { return read_record(in, "Profile", std::span(kProfile), out); }

}  // namespace kestrova::protocol::json

namespace kestrova::client::api {

Result<LeaderboardPage, ReadError> leaderboard_page_from_json(std::string_view body) {
    return read_body<LeaderboardPage>(body);
}
Result<Profile, ReadError> profile_from_json(std::string_view body) { return read_body<Profile>(body); }

Result<BoardRow, ReadError> board_row_from_json(JsonRead& in) { return read_at<BoardRow>(in); }
Result<std::vector<BoardRow>, ReadError> board_row_list_from_json(JsonRead& in) {
    return read_at<std::vector<BoardRow>>(in);
}
Result<std::optional<BoardRow>, ReadError> option_board_row_from_json(JsonRead& in) {
    return read_at<std::optional<BoardRow>>(in);
}
Result<std::vector<PastSeason>, ReadError> past_season_list_from_json(JsonRead& in) {
    return read_at<std::vector<PastSeason>>(in);
}
Result<std::vector<PastBoard>, ReadError> past_board_list_from_json(JsonRead& in) {
    return read_at<std::vector<PastBoard>>(in);
}

}  // namespace kestrova::client::api
