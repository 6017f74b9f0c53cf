// The ranked standings: a board's page with the caller's own row, the
// seasons, and a player's public profile with past seasons and statistics.

#include <charconv>

#include "webservice/service_impl.hpp"

namespace kestrova::webservice {
namespace {

template <typename T>
std::optional<T> number(std::string_view text) {
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

bool known_board(std::string_view board) {
    if (board == kTotalBoard || board == kCampaignBoard) return true;
    return std::find(kModeBoards.begin(), kModeBoards.end(), board) != kModeBoards.end();
}

}  // namespace

peer::HttpReply get_leaderboard(Call& c) {
    auto board_it = c.query.find("board");
    if (board_it == c.query.end() || !known_board(board_it->second)) fail(400, "bad_request");
    const std::string& board = board_it->second;
    std::uint32_t page = 1;
    if (auto it = c.query.find("page"); it != c.query.end()) {
        auto n = number<std::uint32_t>(it->second);
        if (!n) fail(400, "bad_request");
        page = std::max<std::uint32_t>(*n, 1);
    }
    protocol::SeasonInfo season = c.store.current_season(c.now);
    if (auto it = c.query.find("season"); it != c.query.end()) {
        auto n = number<std::int32_t>(it->second);
        if (!n) fail(400, "bad_request");
        auto found = c.store.season(*n);
        if (!found || found->starts_at > c.now) fail(404, "not_found");
        season = *found;
    }
    const std::uint32_t players = c.store.board_size(season.id, board);
    const std::uint32_t pages = std::max<std::uint32_t>(1, (players + kPageRows - 1) / kPageRows);
    page = std::min(page, pages);
    Json rows = Json::array();
    std::uint32_t position = (page - 1) * kPageRows;
    for (const BoardEntry& e : c.store.board_page(season.id, board, (page - 1) * kPageRows, kPageRows))
        rows.push_back(board_row_json(++position, e.nick, e.points));
    Json me = nullptr;
    if (c.account) {
        if (auto at = c.store.position(*c.account, season.id, board)) {
            const auto mine = c.store.rating(*c.account, season.id, board);
            me = board_row_json(*at, c.store.account(*c.account)->nick, mine->points);
        }
    }
    Json out;
    out["board"] = board;
    out["season"] = season_json(season);
    out["page"] = page;
    out["pages"] = pages;
    out["rows"] = std::move(rows);
    out["me"] = std::move(me);
    return json_reply(200, out);
}

peer::HttpReply get_seasons(Call& c) {
    Json out = Json::array();
    out.push_back(season_json(c.store.current_season(c.now)));
    for (const auto& s : c.store.ended_seasons(c.now)) out.push_back(season_json(s));
    return json_reply(200, out);
}

peer::HttpReply get_profile(Call& c) {
    auto id = c.store.account_by_nick(c.params[0]);
    if (!id) fail(404, "not_found");
    const AccountRow a = *c.store.account(*id);
    const protocol::SeasonInfo season = c.store.current_season(c.now);
    Json past = Json::array();
    for (std::int32_t s : c.store.seasons_played(*id, c.now)) {
        Json boards = Json::array();
        for (std::string_view board : kModeBoards) {
            const auto r = c.store.rating(*id, s, board);
            if (!r || r->games == 0) continue;
            boards.push_back(Json{{"board", board},
                                  {"position", *c.store.position(*id, s, board)},
                                  {"points", r->points},
                                  {"peak_points", r->peak}});
        }
        past.push_back(Json{{"season", season_json(*c.store.season(s))}, {"boards", std::move(boards)}});
    }
    const auto total = c.store.rating(*id, season.id, kTotalBoard).value_or(RatingRow{});
    Json out;
    out["nick"] = a.nick;
    out["season"] = season_json(season);
    out["modes"] = mode_ratings_json(c.store, *id, season.id);
    out["total"] = total.points;
    const auto total_position = c.store.position(*id, season.id, kTotalBoard);
    out["total_position"] = total_position ? Json(*total_position) : Json(nullptr);
    out["past"] = std::move(past);
    out["stats"] = Json{{"games", a.stats.games}, {"wins", a.stats.wins}, {"kills", a.stats.kills},
                        {"deaths", a.stats.deaths}};
    out["clan"] = nullptr;
    out["race"] = race_name(a.race);
    return json_reply(200, out);
}

}  // namespace kestrova::webservice
