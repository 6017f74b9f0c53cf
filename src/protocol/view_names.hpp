#pragma once
// The names by which a decoding error of a web-service reply names the record
// it expected: "struct ShopView", or for a variant of an internally tagged
// record "struct variant Presence::Lobby". The account client logs these
// texts inside its invalid-reply notice.

#include <array>
#include <string>
#include <string_view>

namespace kestrova::protocol {

inline constexpr std::array<std::string_view, 42> kViewRecordNames{
    "MilestoneView", "TrophyRoadView", "ClaimTrophyResult", "CrateView",   "OpenCrateResult", "ClaimResult",
    "ClanMember",    "ClanTierView",   "ClanView",          "MyClan",      "AdsView",         "PassView",
    "MissionView",   "ClanBrief",      "AuthResponse",      "PastBoard",   "Friend",          "FriendRequest",
    "FriendsView",   "FriendAdded",    "ApiError",          "ShopView",    "Offer",           "Account",
    "ModeRating",    "SeasonInfo",     "LeaderboardPage",   "BoardRow",    "Profile",         "Stats",
    "PastSeason",    "ClanEmblem",     "LevelProblems",     "LevelCard",   "LevelPage",       "LevelRef",
    "LevelProblem",  "LevelDetail",    "Published",         "VoteRequest", "MyLevel",         "MyLevels",
};

struct StructVariantName {
    std::string_view enumeration;
    std::string_view variant;
};

inline constexpr std::array<StructVariantName, 4> kViewStructVariants{{
    {"VerifyResponse", "LoggedIn"},
    {"VerifyResponse", "NeedNick"},
    {"Presence", "Lobby"},
    {"Presence", "Playing"},
}};

inline std::string struct_error_name(std::string_view record) { return "struct " + std::string(record); }

inline std::string struct_variant_error_name(std::string_view enumeration, std::string_view variant) {
    return "struct variant " + std::string(enumeration) + "::" + std::string(variant);
}

}  // namespace kestrova::protocol
