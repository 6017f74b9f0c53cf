#pragma once
// How the web service's JSON spells the protocol's enumerations, the same
// for the program's readers and writers and the service's.

#include <array>
#include <string_view>

#include "protocol/cosmetics.hpp"
#include "protocol/json/json_enum.hpp"
#include "protocol/looks.hpp"
#include "protocol/web_records.hpp"
#include "protocol/wire_keys.hpp"

namespace kestrova::protocol::json {

template <>
struct JsonEnum<core::Mode> {
    static constexpr std::string_view type = "Mode";
    static constexpr std::array<std::string_view, 6> names{"Classic", "Deathmatch",   "GoldRush",
                                                           "Paint",   "BattleRoyale", "Campaign"};
};
template <>
struct JsonEnum<protocol::Race> {
    static constexpr std::string_view type = "Race";
    static constexpr const auto& names = wire::kRaces;
};
template <>
struct JsonEnum<protocol::Currency> {
    static constexpr std::string_view type = "Currency";
    static constexpr std::array<std::string_view, 2> names{"coins", "diamonds"};
};
template <>
struct JsonEnum<protocol::MissionPeriod> {
    static constexpr std::string_view type = "MissionPeriod";
    static constexpr std::array<std::string_view, 2> names{"daily", "weekly"};
};
template <>
struct JsonEnum<protocol::MilestoneScope> {
    static constexpr std::string_view type = "MilestoneScope";
    static constexpr std::array<std::string_view, 2> names{"permanent", "seasonal"};
};
template <>
struct JsonEnum<protocol::CrateTier> {
    static constexpr std::string_view type = "CrateTier";
    static constexpr const auto& names = wire::kCrateTiers;
};
template <>
struct JsonEnum<protocol::CosmeticSlot> {
    static constexpr std::string_view type = "CosmeticKind";
    static constexpr const auto& names = wire::kCosmeticKinds;
};

// A mission's goal by its name, in the variant's order; a mode's is an
// object of its name holding the mode.
inline constexpr std::array<std::string_view, 5> kMissionGoalNames{"play", "win", "top3", "kills", "play_mode"};

// A tagged answer: the tag's member, the tags and, for errors, the
// alternatives' names.
template <>
struct JsonTags<protocol::VerifyResponse> {
    static constexpr std::string_view type = "VerifyResponse";
    static constexpr std::string_view key = "status";
    static constexpr std::array<std::string_view, 2> tags{"logged_in", "need_nick"};
    static constexpr std::array<std::string_view, 2> records{"VerifyResponse::LoggedIn", "VerifyResponse::NeedNick"};
};
template <>
struct JsonTags<protocol::Presence> {
    static constexpr std::string_view type = "Presence";
    static constexpr std::string_view key = "state";
    static constexpr std::array<std::string_view, 4> tags{"offline", "online", "lobby", "playing"};
    static constexpr std::array<std::string_view, 4> records{"Presence::Offline", "Presence::Online",
                                                             "Presence::Lobby", "Presence::Playing"};
};

}  // namespace kestrova::protocol::json
