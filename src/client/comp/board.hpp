#pragma once
// The leaderboard's state and its rules: which page is asked for, how an
// answer lands, and how the board, season and page selectors step. Pure
// functions over plain data; sending the request is the caller's.

#include <cstdint>
#include <optional>
#include <string>

#include "client/api/reply.hpp"
#include "client/api/requests.hpp"
#include "client/records/board_ui.hpp"

namespace kestrova::client::comp {

// What opening the page resets: page 1 of the current season, nothing held.
void reset_board(BoardUi& board);

// The page `board` describes; a past season by its id, the current one as
// none.
api::GetLeaderboard board_page_request(const BoardUi& board);

// Recorded once the request is sent: only its answer is taken.
void board_page_sent(BoardUi& board, std::uint64_t id);

// The leaderboard answer with request id `id`: a stale one changes nothing
// and gives none; a taken failure ends the loading and is given back for the
// status line.
std::optional<api::ApiFailure> apply_board_answer(BoardUi& board, std::uint64_t id, const api::ApiResult& result);

// The season list; a failure is ignored.
void apply_seasons_answer(BoardUi& board, const api::ApiResult& result);

// Each returns whether the page must be asked for again. The board cycles
// overall and the five mode boards; the season wraps, with two or more;
// the page stays within 1 and the last, and nothing changes at an end.
bool step_board(BoardUi& board, int step);
bool step_season(BoardUi& board, int step);
bool step_page(BoardUi& board, int step);

// The held page's count, or 1 with none held or none counted.
std::uint32_t board_last_page(const BoardUi& board);

// The nickname a leaderboard row opens: a podium place (code 15; page 1's
// own rows while page 1 is held, else the kept top), a standing of the held
// page (16) or the player's own standing (17); none past the rows held.
std::optional<std::string> board_row_nick(const BoardUi& board, std::uint8_t code, std::uint64_t index);

}  // namespace kestrova::client::comp
