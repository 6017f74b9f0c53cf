/*
 * Instantiates the record layer's templates for the league screens. The page and the profile are
 * read from a whole body; the rows and past seasons are read at the position of a reader passed
 * in, so they can stand inside a larger answer.
 */
#include "client/api/records_standings.hpp"

#include "client/api/record_read.hpp"

namespace kestrova::client::api {

using protocol::BoardRow;
using protocol::LeaderboardPage;
using protocol::PastBoard;
using protocol::PastSeason;
using protocol::Profile;

Result<LeaderboardPage, ReadError> leaderboard_page_from_json(std::string_view body) {
    return read_body<LeaderboardPage>(body);
}
Result<Profile, ReadError> profile_from_json(std::string_view body) { return read_body<Profile>(body); }

Result<BoardRow, ReadError> board_row_from_json(JsonRead& in) { return read_at<BoardRow>(in); }
Result<std::vector<BoardRow>, ReadError> board_row_list_from_json(JsonRead& in) {
    return read_at<std::vector<BoardRow>>(in);
}
// The optional target is what gives null a result; a plain row has no empty state.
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
