#pragma once
// What a finished request gives: a typed answer (`ApiReply`, one variant
// per answer shape) or a failure (`ApiFailure`): no answer at all, an
// answer that does not read, the service's error record, or the level
// problems the service found. parse_api_response decides which, from the
// request's kind, the status and the body.

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "base/result.hpp"
#include "client/api/json.hpp"
#include "protocol/web_ads.hpp"
#include "protocol/web_levels.hpp"
#include "protocol/web_records.hpp"
#include "protocol/web_refusal.hpp"

namespace kestrova::client::api {

// The service's error record, described in the protocol beside the
// service's other answers.
using ApiErrorCode = protocol::ApiErrorCode;
using ApiError = protocol::ApiError;

namespace reply {
struct Done {
    friend bool operator==(const Done&, const Done&) = default;
};
template <class T, int Tag>
struct Of {
    T value;
    friend bool operator==(const Of&, const Of&) = default;
};
using Verified = Of<protocol::VerifyResponse, 1>;
using SignedUp = Of<protocol::AuthResponse, 2>;
using Account = Of<protocol::Account, 3>;
using Leaderboard = Of<protocol::LeaderboardPage, 4>;
using Profile = Of<protocol::Profile, 5>;
using Seasons = Of<std::vector<protocol::SeasonInfo>, 6>;
using Friends = Of<protocol::FriendsView, 7>;
using FriendAdded = Of<protocol::FriendAdded, 8>;
using Shop = Of<protocol::ShopView, 9>;
using Ads = Of<protocol::AdsView, 10>;
using Clan = Of<protocol::MyClan, 11>;
using ClanSearch = Of<std::vector<protocol::ClanBrief>, 12>;
using Pass = Of<protocol::PassView, 13>;
using CampaignClaim = Of<protocol::ClaimResult, 14>;
using TrophyRoad = Of<protocol::TrophyRoadView, 15>;
using TrophyClaim = Of<protocol::ClaimTrophyResult, 16>;
using Crates = Of<std::vector<protocol::CrateView>, 17>;
using CrateOpened = Of<protocol::OpenCrateResult, 18>;
using LevelPage = Of<protocol::LevelPage, 19>;
using LevelDetail = Of<protocol::LevelDetail, 20>;
using Published = Of<protocol::Published, 21>;
using MyLevels = Of<protocol::MyLevels, 22>;
using AdReward = Of<protocol::AdReward, 23>;
}  // namespace reply

using ApiReply = std::variant<reply::Done, reply::Verified, reply::SignedUp, reply::Account, reply::Leaderboard,
                              reply::Profile, reply::Seasons, reply::Friends, reply::FriendAdded, reply::Shop,
                              reply::Ads, reply::Clan, reply::ClanSearch, reply::Pass, reply::CampaignClaim,
                              reply::TrophyRoad, reply::TrophyClaim, reply::Crates, reply::CrateOpened,
                              reply::LevelPage, reply::LevelDetail, reply::Published, reply::MyLevels,
                              reply::AdReward>;

namespace failure {
// No HTTP answer: no connection, a name or TLS failure, a time-out, a link
// cut, an answer over the size bound.
struct Network {
    friend bool operator==(const Network&, const Network&) = default;
};
// An answer that is not the kind's record (status 200 for any 2xx) nor an
// error record.
struct Http {
    std::uint16_t status = 0;
    friend bool operator==(const Http&, const Http&) = default;
};
struct Service {
    std::uint16_t status = 0;  // 0 for the refusal made here, without an exchange
    ApiError error;
    friend bool operator==(const Service&, const Service&) = default;
};
struct Problems {
    std::uint16_t status = 0;
    std::vector<protocol::LevelProblem> problems;
    friend bool operator==(const Problems&, const Problems&) = default;
};
}  // namespace failure
using ApiFailure = std::variant<failure::Network, failure::Http, failure::Service, failure::Problems>;

using ApiResult = Result<ApiReply, ApiFailure>;

// Never Network. Logs one line only for a 2xx body that does not read.
ApiResult parse_api_response(std::uint8_t kind, std::uint16_t status, std::string_view body);

// The error record of a whole body, and the level problems; a refusal is
// not logged (an error answer is the caller's business).
Result<ApiError, ReadError> api_error_from_body(std::string_view body);
Result<protocol::LevelProblems, ReadError> level_problems_from_body(std::string_view body);
// Whole answer bodies of the shop view and the player's clan (logged when
// refused).
Result<protocol::ShopView, ReadError> shop_view_from_json(std::string_view body);
Result<protocol::MyClan, ReadError> my_clan_from_json(std::string_view body);

// "unauthorized" … for the code's JSON name.
std::string_view api_error_code_name(ApiErrorCode code);

}  // namespace kestrova::client::api
