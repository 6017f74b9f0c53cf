/*
 * Turns a finished exchange into a typed reply or a failure. parse_api_response hands a 2xx status
 * to read_success, which picks the reader by request kind and boxes the record with wrap. Other
 * statuses are tried as level problems for some kinds, then as an error record, and end as the
 * bare status. Success bodies go through readers that log a refusal, error bodies through
 * read_body_quietly, which does not.
 */
#include "client/api/reply.hpp"

#include "base/log.hpp"

#include "client/api/record_read.hpp"
#include "client/api/records_account.hpp"
#include "client/api/records_clan.hpp"
#include "client/api/records_friends.hpp"
#include "client/api/records_levels.hpp"
#include "client/api/records_progress.hpp"
#include "client/api/records_shop.hpp"
#include "client/api/records_sign_in.hpp"
#include "client/api/records_standings.hpp"

namespace kestrova::client::api {

namespace {

// A whole body, not logged when refused: an error answer that does not
// read is reported by its status alone.
template <class T>
Result<T, ReadError> read_body_quietly(std::string_view body) {
    JsonRead in(body);
    T out{};
    // The value must read and finish() must succeed after it; otherwise the partly filled record
    // is dropped and the reader's error is moved out.
    if (read_value(in, out) && in.finish()) return out;
    return Err(std::move(in.error()));
}

// Alt is named at the call and T deduced from the reader's result. The read error is dropped here
// because the reader has already logged it, and the failure carries 200 whatever the 2xx was: a
// 201 with an unreadable body gives Http{200}.
template <class Alt, class T>
ApiResult wrap(Result<T, ReadError> read) {
    if (!read) return Err(ApiFailure{failure::Http{200}});
    return ApiReply{Alt{std::move(*read)}};
}

// The 2xx body of a kind as its record; logged once when it does not read.
ApiResult read_success(std::uint8_t kind, std::string_view body) {
    switch (kind) {
        case 0:
        case 6:
        case 8:
        case 9:
        case 10:
        case 16:
        case 17:
        case 49:
        case 50:
        case 52:
            // The body is not looked at for these kinds, so an empty or malformed one still counts
            // as success.
            return ApiReply{reply::Done{}};
        case 1:
            return wrap<reply::Verified>(verify_response_from_json(body));
        case 2:
            return wrap<reply::SignedUp>(auth_response_from_json(body));
        case 3:
        case 4:
        case 5:
        case 7:
            return wrap<reply::Account>(account_from_json(body));
        case 11:
            return wrap<reply::Leaderboard>(leaderboard_page_from_json(body));
        case 12:
            return wrap<reply::Profile>(profile_from_json(body));
        case 13:
            return wrap<reply::Seasons>(season_list_body_from_json(body));
        case 14:
            return wrap<reply::Friends>(friends_view_from_json(body));
        case 15:
            return wrap<reply::FriendAdded>(friend_added_from_json(body));
        case 18:
        case 19:
        case 20:
        case 21:
        case 22:
            return wrap<reply::Shop>(shop_view_from_json(body));
        case 23:
            return wrap<reply::AdReward>(ad_reward_body_from_json(body));
        case 24:
            return wrap<reply::Ads>(ads_body_from_json(body));
        case 27:
            return wrap<reply::ClanSearch>(clan_search_body_from_json(body));
        case 38:
        case 39:
            return wrap<reply::Pass>(pass_body_from_json(body));
        case 40:
            return wrap<reply::CampaignClaim>(claim_result_body_from_json(body));
        case 41:
            return wrap<reply::TrophyRoad>(trophy_road_body_from_json(body));
        case 42:
            return wrap<reply::TrophyClaim>(claim_trophy_body_from_json(body));
        case 43:
            return wrap<reply::Crates>(crate_list_body_from_json(body));
        case 44:
            return wrap<reply::CrateOpened>(open_crate_body_from_json(body));
        case 45:
            return wrap<reply::LevelPage>(level_page_from_body(body));
        case 46:
        case 51:
            return wrap<reply::LevelDetail>(level_detail_from_body(body));
        case 47:
        case 48:
            return wrap<reply::Published>(published_from_body(body));
        case 53:
            return wrap<reply::MyLevels>(my_levels_from_body(body));
        // Catches each kind that has no case of its own, so a new kind needs a case above or its
        // answer is read as a clan.
        default:
            // 25, 26 and 28 to 33: the player's clan.
            return wrap<reply::Clan>(my_clan_from_json(body));
    }
}

}  // namespace

Result<ApiError, ReadError> api_error_from_body(std::string_view body) { return read_body_quietly<ApiError>(body); }
Result<protocol::LevelProblems, ReadError> level_problems_from_body(std::string_view body) {
    return read_body_quietly<protocol::LevelProblems>(body);
}
Result<protocol::ShopView, ReadError> shop_view_from_json(std::string_view body) { return read_body<protocol::ShopView>(body); }
Result<protocol::MyClan, ReadError> my_clan_from_json(std::string_view body) {
    return read_body<protocol::MyClan>(body);
}

void log_refused_answer(const ReadError& error) { log::info("resposta da API inválida: {}", describe(error)); }

std::string_view api_error_code_name(ApiErrorCode code) { return protocol::api_error_name(code); }

ApiResult parse_api_response(std::uint8_t kind, std::uint16_t status, std::string_view body) {
    if (status >= 200 && status <= 299) return read_success(kind, body);
    // Publishing, updating, recording a play and voting answer a refusal
    // with the level's problems; unpublishing and reporting with an error.
    if (kind == 47 || kind == 48 || kind == 50 || kind == 51) {
        // Problems are tried first because they carry more than an error record. A body that does
        // not read as problems falls through: kind 47 refused with 401 and an error record ends as
        // Service{401}.
        if (auto problems = level_problems_from_body(body))
            return Err(ApiFailure{failure::Problems{status, std::move(problems->problemas)}});
    }
    if (auto error = api_error_from_body(body)) return Err(ApiFailure{failure::Service{status, *error}});
    // Neither record was readable, as with a proxy's HTML page: a 502 gives Http{502}. Redirect
    // statuses come this way too, since anything outside 200 to 299 is a failure.
    return Err(ApiFailure{failure::Http{status}});
}

}  // namespace kestrova::client::api
