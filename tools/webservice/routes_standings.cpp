// The ranked standings: a board's page with the caller's own row, the
// seasons, and a player's public profile with past seasons and statistics.

#include <charconv>

#include "webservice/answer_write.hpp"

namespace kestrova::webservice {
namespace {

// Reads the whole text as one number or gives nothing: empty text, trailing characters as in
// "12a", a leading plus or space, and a value too large for T all come back as nullopt. For an
// unsigned T, "-1" is refused too.
template <typename T>
std::optional<T> number(std::string_view text) {
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Checked before the name reaches the store, so an unknown board is a bad request rather than an
// empty page.
bool known_board(std::string_view board) {
    if (board == kTotalBoard || board == kCampaignBoard) return true;
    return std::find(kModeBoards.begin(), kModeBoards.end(), board) != kModeBoards.end();
}

}  // namespace

peer::HttpReply get_leaderboard(Call& c) {
    auto board_it = c.query.find("board");
    if (board_it == c.query.end() || !known_board(board_it->second)) fail(400, Refused::BadRequest);
    const std::string& board = board_it->second;
    std::uint32_t page = 1;
    if (auto it = c.query.find("page"); it != c.query.end()) {
        auto n = number<std::uint32_t>(it->second);
        if (!n) fail(400, Refused::BadRequest);
        // Page 0 is read as page 1, which keeps the unsigned page - 1 below from wrapping.
        page = std::max<std::uint32_t>(*n, 1);
    }
    protocol::SeasonInfo season = c.store.current_season(c.now);
    if (auto it = c.query.find("season"); it != c.query.end()) {
        auto n = number<std::int32_t>(it->second);
        if (!n) fail(400, Refused::BadRequest);
        auto found = c.store.season(*n);
        // A season still to start is answered just like one that does not exist.
        if (!found || found->starts_at > c.now) fail(404, Refused::NotFound);
        season = *found;
    }
    const std::uint32_t players = c.store.board_size(season.id, board);
    // Rounds up, so kPageRows + 1 players make two pages; an empty board still has one.
    const std::uint32_t pages = std::max<std::uint32_t>(1, (players + kPageRows - 1) / kPageRows);
    // A page past the end becomes the last one, and the answer carries the page really served.
    page = std::min(page, pages);
    protocol::LeaderboardPage out{board, season, page, pages, {}, std::nullopt};
    // Positions are counted from the page's offset, not read from the entries: page 2 starts at
    // kPageRows + 1. The store must therefore return rows in ranking order.
    std::uint32_t position = (page - 1) * kPageRows;
    for (const BoardEntry& e : c.store.board_page(season.id, board, (page - 1) * kPageRows, kPageRows))
        out.rows.push_back({++position, e.nick, e.points, std::nullopt});
    // The caller's own row is sent whichever page was asked for, and left out without a position.
    // Having a position is taken to mean that the rating exists.
    if (c.account) {
        if (auto at = c.store.position(*c.account, season.id, board)) {
            const auto mine = c.store.rating(*c.account, season.id, board);
            out.me = protocol::BoardRow{*at, c.store.account(*c.account)->nick, mine->points, std::nullopt};
        }
    }
    return answer(out);
}

peer::HttpReply get_seasons(Call& c) {
    std::vector<protocol::SeasonInfo> out{c.store.current_season(c.now)};
    for (const auto& s : c.store.ended_seasons(c.now)) out.push_back(s);
    return answer(out);
}

peer::HttpReply get_profile(Call& c) {
    auto id = c.store.account_by_nick(c.params[0]);
    if (!id) fail(404, Refused::NotFound);
    const AccountRow a = *c.store.account(*id);
    protocol::Profile out;
    out.nick = a.nick;
    out.season = c.store.current_season(c.now);
    out.modes = mode_ratings(c.store, *id, out.season.id);
    // Without a rating this season the total is a default row's points.
    out.total = c.store.rating(*id, out.season.id, kTotalBoard).value_or(RatingRow{}).points;
    out.total_position = c.store.position(*id, out.season.id, kTotalBoard);
    for (std::int32_t s : c.store.seasons_played(*id, c.now)) {
        // Added before its boards are read, so a season whose boards are all skipped below is
        // still listed, with none.
        protocol::PastSeason& past = out.past.emplace_back();
        past.season = *c.store.season(s);
        for (std::string_view board : kModeBoards) {
            const auto r = c.store.rating(*id, s, board);
            if (!r || r->games == 0) continue;
            past.boards.push_back({std::string(board), *c.store.position(*id, s, board), r->points, r->peak});
        }
    }
    out.stats = a.stats;
    out.race = a.race;
    return answer(out);
}

}  // namespace kestrova::webservice
