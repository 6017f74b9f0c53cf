#pragma once
// The web service's refusal: the error's code and, for the few refusals
// that say more, when to ask again, how many tries are left, or until when
// the refusal holds. The service writes it and the program reads it by the
// one description below (protocol/web_json.hpp): a member that says nothing
// is left out. A new code is one name here, in both enumerations' order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "protocol/encoding.hpp"
#include "protocol/json/json_enum.hpp"
#include "protocol/json/member_key.hpp"

namespace kestrova::protocol {

enum class ApiErrorCode : std::uint8_t {
    NickTaken, NickInvalid, NickCooldown, EmailInvalid, EmailTaken, CodeInvalid, CodeExpired, TicketInvalid,
    RateLimited, Banned, Unauthorized, NotFound, BadRequest, Unavailable, Internal, FriendLimit, AlreadyFriends,
    SelfFriend, NotEnoughCoins, SkinUnavailable, SkinNotOwned, NotEnoughDiamonds, PriceChanged, PassUnavailable,
    GiftNotAllowed, GiftLimit, GiftFriendTooNew, GiftOwned, BirthYearInvalid, BirthYearNeeded, ClanNameTaken,
    ClanNameInvalid, ClanAlready, ClanWait, ClanFull, ClanRequestLimit, ClanNotOwner, MilestoneNotReached,
    RaceLocked,
    // The refusals of unpublishing and reporting a level, which name their
    // code as an error rather than as a problem of the level.
    NotYours, UnderReview, ReasonInvalid, AlreadyReported,
};

struct ApiError {
    ApiErrorCode error = ApiErrorCode::Internal;
    std::optional<std::uint32_t> retry_after{};  // seconds
    std::optional<std::uint8_t> attempts_left{};
    std::optional<std::int64_t> until{};  // seconds since 1970
    friend bool operator==(const ApiError&, const ApiError&) = default;
};

template <>
struct Wire<ApiError> {
    static constexpr std::string_view name = "ApiError";
    static constexpr std::array<json::Key, 4> names{"error", json::Key("retry_after").unsent_when_empty(),
                                                    json::Key("attempts_left").unsent_when_empty(),
                                                    json::Key("until").unsent_when_empty()};
    static auto fields(auto& v) { return std::tie(v.error, v.retry_after, v.attempts_left, v.until); }
};

}  // namespace kestrova::protocol

namespace kestrova::protocol::json {

template <>
struct JsonEnum<ApiErrorCode> {
    static constexpr std::string_view type = "ApiErrorCode";
    static constexpr std::array<std::string_view, 43> names{
        "nick_taken",         "nick_invalid",       "nick_cooldown",     "email_invalid",
        "email_taken",        "code_invalid",       "code_expired",      "ticket_invalid",
        "rate_limited",       "banned",             "unauthorized",      "not_found",
        "bad_request",        "unavailable",        "internal",          "friend_limit",
        "already_friends",    "self_friend",        "not_enough_coins",  "skin_unavailable",
        "skin_not_owned",     "not_enough_diamonds", "price_changed",    "pass_unavailable",
        "gift_not_allowed",   "gift_limit",         "gift_friend_too_new", "gift_owned",
        "birth_year_invalid", "birth_year_needed",  "clan_name_taken",   "clan_name_invalid",
        "clan_already",       "clan_wait",          "clan_full",         "clan_request_limit",
        "clan_not_owner",     "milestone_not_reached", "race_locked",
        "nao_e_seu",          "em_revisao",         "motivo_invalido",   "ja_denunciou"};
};

}  // namespace kestrova::protocol::json

namespace kestrova::protocol {

// "unauthorized" … for the code's JSON name, and the code of a name.
constexpr std::string_view api_error_name(ApiErrorCode code) {
    return json::JsonEnum<ApiErrorCode>::names[static_cast<std::size_t>(code)];
}
constexpr std::optional<ApiErrorCode> api_error_code(std::string_view name) {
    const auto& names = json::JsonEnum<ApiErrorCode>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<ApiErrorCode>(i);
    return std::nullopt;
}

}  // namespace kestrova::protocol
