/*
 * Builds the log text of requests and results by visiting their variants. A request gives its
 * name, looked up by variant index, followed by the fields chosen for its type at compile time;
 * e-mail addresses, codes and tickets are fixed dots in the literals, so their values are not read
 * at all.
 */
#include "client/api/request_text.hpp"

#include <type_traits>

namespace kestrova::client::api {
namespace {

// Indexed by position in ApiRequest, not by the kind number, which has gaps: GetPass is kind 38
// but entry 34.
constexpr const char* kNames[] = {
    "SendLoginCode", "VerifyLoginCode", "SignUp", "SetBirthYear", "GetAccount", "SetNick", "ChangeEmail",
    "ConfirmEmail", "LogOut", "SendDeleteCode", "DeleteAccount", "GetLeaderboard", "GetProfile", "GetSeasons",
    "GetFriends", "AddFriend", "AcceptFriend", "RemoveFriend", "GetShop", "BuyItem", "GiftItem", "EquipItem",
    "ExchangeDiamonds", "ClaimAdReward", "GetAds", "GetMyClan", "CreateClan", "SearchClans", "JoinClan", "DeleteClanRequest",
    "LeaveClan", "AcceptClanMember", "RemoveClanMember", "SetClanOpen", "GetPass", "BuyPass", "ClaimCampaign",
    "GetTrophyRoad", "ClaimTrophyRoad", "GetCrates", "OpenCrate", "ListLevels", "GetLevel", "PublishLevel",
    "UpdateLevel", "UnpublishLevel", "RecordLevelPlay", "VoteLevel", "ReportLevel", "GetMyLevels"};

// Compares the counts alone; two swapped names would still compile, so a new name must go at its
// request's position in the variant.
static_assert(std::size(kNames) == std::variant_size_v<ApiRequest>, "a name for every kind, in kind order");

// Matches payloads by the member's name: GiftItem, whose receiver is called to, does not match.
template <class T>
concept HasId = requires(const T& t) { t.id; };

std::string fields(const ApiRequest& request) {
    return std::visit(
        [](const auto& r) -> std::string {
            using T = std::remove_cvref_t<decltype(r)>;
            if constexpr (std::is_same_v<T, SendLoginCode> || std::is_same_v<T, SendDeleteCode> ||
                          std::is_same_v<T, ChangeEmail>) {
                return " { email: .. }";
            } else if constexpr (std::is_same_v<T, VerifyLoginCode> || std::is_same_v<T, ConfirmEmail>) {
                return " { email: .., code: .. }";
            } else if constexpr (std::is_same_v<T, SignUp>) {
                return " { ticket: .., nick: \"" + r.nick + "\", birth_year: " + std::to_string(r.birth_year) + " }";
            } else if constexpr (std::is_same_v<T, DeleteAccount>) {
                return " { code: .. }";
            } else if constexpr (std::is_same_v<T, SetNick> || std::is_same_v<T, AddFriend> ||
                                 std::is_same_v<T, GetProfile>) {
                return " { nick: \"" + r.nick + "\" }";
            } else if constexpr (HasId<T>) {
                return " { id: " + std::to_string(r.id) + " }";
            } else {
                // Payloads with other fields also land here and show their name alone, which keeps
                // the view ticket of ClaimAdReward out of the text. A new payload prints no fields
                // until it has an id or a branch above.
                return "";
            }
        },
        request);
}

}  // namespace

std::string request_text(const ApiRequest& request) {
    return std::string(kNames[request.index()]) + fields(request);
}

std::string result_text(const ApiResult& result) {
    if (result) return "ok";
    // The error exists only once the success check above has failed.
    return std::visit(
        [](const auto& f) -> std::string {
            using T = std::remove_cvref_t<decltype(f)>;
            if constexpr (std::is_same_v<T, failure::Network>) {
                return "Network";
            } else if constexpr (std::is_same_v<T, failure::Http>) {
                return "Http " + std::to_string(f.status);
            } else if constexpr (std::is_same_v<T, failure::Service>) {
                return "Service " + std::to_string(f.status) + " " + std::string(api_error_code_name(f.error.error));
            } else {
                // Takes the remaining alternative, Problems, and gives the number of problems
                // rather than their contents.
                return "Problems " + std::to_string(f.status) + " (" + std::to_string(f.problems.size()) + ")";
            }
        },
        result.error());
}

}  // namespace kestrova::client::api
