#pragma once
// The request of every web-service call: a variant of the payloads of
// requests.hpp in kind order. Test a request's kind with api_kind (its
// number), never with the variant's index; visits stay in .cpp files.

#include <cstdint>
#include <variant>

#include "client/api/requests.hpp"

namespace kestrova::client::api {

using ApiRequest = std::variant<SendLoginCode,
                                VerifyLoginCode,
                                SignUp,
                                SetBirthYear,
                                GetAccount,
                                SetNick,
                                ChangeEmail,
                                ConfirmEmail,
                                LogOut,
                                SendDeleteCode,
                                DeleteAccount,
                                GetLeaderboard,
                                GetProfile,
                                GetSeasons,
                                GetFriends,
                                AddFriend,
                                AcceptFriend,
                                RemoveFriend,
                                GetShop,
                                BuyItem,
                                GiftItem,
                                EquipItem,
                                ExchangeDiamonds,
                                ClaimAdReward,
                                GetAds,
                                GetMyClan,
                                CreateClan,
                                SearchClans,
                                JoinClan,
                                DeleteClanRequest,
                                LeaveClan,
                                AcceptClanMember,
                                RemoveClanMember,
                                SetClanOpen,
                                GetPass,
                                BuyPass,
                                ClaimCampaign,
                                GetTrophyRoad,
                                ClaimTrophyRoad,
                                GetCrates,
                                OpenCrate,
                                ListLevels,
                                GetLevel,
                                PublishLevel,
                                UpdateLevel,
                                UnpublishLevel,
                                RecordLevelPlay,
                                VoteLevel,
                                ReportLevel,
                                GetMyLevels>;

// The request's kind number (0 to 53).
std::uint8_t api_kind(const ApiRequest& request);

}  // namespace kestrova::client::api
