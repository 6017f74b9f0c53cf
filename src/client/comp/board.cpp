/*
 * Holds the leaderboard's rules over one BoardUi that the caller passes to each function. A
 * selector step changes what is wanted; the caller then builds the request with
 * board_page_request, sends it, notes its id with board_page_sent and hands the answer to
 * apply_board_answer. Keeping just the latest id lets a slow answer for an earlier choice be
 * passed over. `top` keeps the first three rows of page 1, so the podium can still be shown on
 * later pages.
 */
#include "client/comp/board.hpp"

#include <algorithm>
#include <variant>

namespace kestrova::client::comp {
namespace {

// In stepping order, with each mode board b at index b + 1. A stored value of 5 or more counts as
// overall, at index 0.
constexpr std::uint8_t kBoards[6] = {kOverallBoard, 0, 1, 2, 3, 4};

}  // namespace

void reset_board(BoardUi& board) {
    board.page = 1;
    board.season = 0;
    board.data.reset();
    board.top.clear();
}

api::GetLeaderboard board_page_request(const BoardUi& board) {
    api::GetLeaderboard out;
    if (board.board < 5) out.board = static_cast<core::Mode>(board.board);
    out.page = board.page;
    // Index 0 is the current season and is sent as none, as is an index past the list.
    if (board.season > 0 && board.season < board.seasons.size()) out.season = board.seasons[board.season].id;
    return out;
}

void board_page_sent(BoardUi& board, std::uint64_t id) {
    board.req = id;
    board.loading = true;
    board.failed = false;
}

std::optional<api::ApiFailure> apply_board_answer(BoardUi& board, std::uint64_t id, const api::ApiResult& result) {
    if (id != board.req) return std::nullopt;
    board.loading = false;
    board.failed = !result;
    if (!result) return result.error();
    const auto* answer = std::get_if<api::reply::Leaderboard>(&*result);
    if (!answer) return std::nullopt;
    const protocol::LeaderboardPage& p = answer->value;
    // Kept within 1 and the page count: page 9 of 4 is held as 4, and a count of 0 is treated as
    // 1.
    board.page = p.page == 0 ? 1 : std::min(p.page, std::max<std::uint32_t>(p.pages, 1));
    // The smaller of 3 and the row count keeps the end of the range valid on a board with fewer
    // than three players.
    if (p.page == 1) board.top.assign(p.rows.begin(), p.rows.begin() + std::min<std::size_t>(3, p.rows.size()));
    board.data = p;
    return std::nullopt;
}

void apply_seasons_answer(BoardUi& board, const api::ApiResult& result) {
    if (!result) return;
    if (const auto* seasons = std::get_if<api::reply::Seasons>(&*result)) board.seasons = seasons->value;
}

bool step_board(BoardUi& board, int step) {
    const int position = board.board < 5 ? board.board + 1 : 0;
    // The second + 6 and % 6 bring a negative remainder back into range: from overall, a step of
    // -1 gives -1, then 5, which is board 4.
    board.board = kBoards[((position + step) % 6 + 6) % 6];
    board.page = 1;
    board.top.clear();
    return true;
}

bool step_season(BoardUi& board, int step) {
    const auto n = static_cast<std::int64_t>(board.seasons.size());
    if (n < 2) return false;
    // Wraps in the same way, in signed 64-bit arithmetic so that a step below 0 does not
    // underflow: with 3 seasons, -1 from 0 gives 2.
    board.season = static_cast<std::uint32_t>(((board.season + std::int64_t{step}) % n + n) % n);
    board.page = 1;
    board.top.clear();
    return true;
}

std::uint32_t board_last_page(const BoardUi& board) {
    if (!board.data || board.data->pages == 0) return 1;
    return board.data->pages;
}

bool step_page(BoardUi& board, int step) {
    const std::int64_t last = board_last_page(board);
    const std::int64_t next = std::clamp<std::int64_t>(std::int64_t{board.page} + step, 1, last);
    if (next == board.page) return false;
    board.page = static_cast<std::uint32_t>(next);
    return true;
}

std::optional<std::string> board_row_nick(const BoardUi& board, std::uint8_t code, std::uint64_t index) {
    const protocol::LeaderboardPage* page = board.data ? &*board.data : nullptr;
    const std::vector<protocol::BoardRow>* rows = nullptr;
    switch (code) {
        case 15:
            if (index >= 3) return std::nullopt;
            rows = page && page->page == 1 ? &page->rows : &board.top;
            break;
        case 16:
            if (!page) return std::nullopt;
            rows = &page->rows;
            break;
        case 17:
            if (!page || !page->me) return std::nullopt;
            return page->me->nick;
        default:
            return std::nullopt;
    }
    if (index >= rows->size()) return std::nullopt;
    return (*rows)[index].nick;
}

}  // namespace kestrova::client::comp
