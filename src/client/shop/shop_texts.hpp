#pragma once
// The shop's fixed texts under their keys and the texts made from numbers,
// names and dates. Pure functions of the language and plain values.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/texts.hpp"
#include "protocol/pass.hpp"

namespace kestrova::protocol {
struct MissionView;
}

namespace kestrova::client::shop {

// Keys of the fixed texts; groups are picked by adding an index to the
// group's first key (a tab to TabLooks, a rarity to RarityCommon, a mission
// period to Daily) or by slot (slot_name_key, usual_name_key,
// usual_info_key, back_to_usual_key).
enum class ShopText : std::uint8_t {
    Shop = 0,
    UsualSkin = 1,
    UsualSkinInfo = 2,
    Yours = 3,
    InUse = 4,
    Prize = 5,
    CoinsOrigin = 6,
    CoinsSources = 7,
    ParodyNote = 8,
    SeasonGoldReward = 9,
    LookGone = 10,
    NotOwnedYet = 11,
    BackToUsualSkin = 12,
    UsualDynamite = 13,
    UsualDynamiteInfo = 14,
    BackToUsualDynamite = 15,
    UsualCelebration = 16,
    UsualCelebrationInfo = 17,
    BackToUsualCelebration = 18,
    NoFrame = 19,
    NoFrameInfo = 20,
    BackToNoFrame = 21,
    UsualWheel = 22,
    UsualWheelInfo = 23,
    BackToUsualWheel = 24,
    WheelHoldsFour = 25,
    Taunts = 26,
    Looks = 27,
    Dynamite = 28,
    Celebrations = 29,
    Frames = 30,
    Tombstones = 31,
    NoTombstone = 32,
    NoTombstoneInfo = 33,
    BackToNoTombstone = 34,
    TombstoneInfo = 35,
    DynamiteInfo = 36,
    Offline = 37,
    ClanGoalPrize = 38,
    SeasonPassReward = 39,
    TabLooks = 40,
    TabShowcase = 41,
    TabPass = 42,
    TabDiamonds = 43,
    ShowcaseExclusives = 44,
    ShowcaseEmpty = 45,
    SignInToBuy = 46,
    BalancesStay = 47,
    PassLoading = 48,
    NoPassThisSeason = 49,
    PassComesWithSeason = 50,
    PassLoadFailed = 51,
    MaxLevel = 52,
    PaidTrackOn = 53,
    FreeTrackOnly = 54,
    OnlyRankedXp = 55,
    PassFromNewerVersion = 56,
    PassMainLook = 57,
    PaidTrack = 58,
    PaidTrackInfo = 59,
    PaidTrackUnlocked = 60,
    Daily = 61,
    Weekly = 62,
    DailyMissionInfo = 63,
    WeeklyMissionInfo = 64,
    MissionDone = 65,
    PassTrack = 66,
    Free = 67,
    Paid = 68,
    TrackInfo = 69,
    TierInfo = 70,
    Show = 71,
    Hide = 72,
    PastToggleInfo = 73,
    DailyXpCap = 74,
    ExchangeForCoins = 75,
    ExchangeInfo = 76,
    RewardedAd = 77,
    WatchAd = 78,
    ComeBackTomorrow = 79,
    DiamondsInfo = 88,
    Buy = 102,
    Use = 103,
    ShowcaseExclusive = 104,
    DiamondsWord = 105,
    Exchange = 106,
    Cancel = 107,
    NotEnoughBalance = 108,
    YouHave = 109,
    ExchangeForMissing = 110,
    EnoughForPurchase = 112,
    DiamondsOrigin = 113,
    ExchangeInDiamondsTab = 114,
    BalanceCoversNow = 115,
    GotIt = 116,
    GiveAsGift = 118,
    GiftKeyHint = 119,
    PreviousFriends = 121,
    MoreFriends = 122,
    PickFriend = 123,
    NoFriendCanReceive = 124,
    NotNow = 125,
    AllRarities = 133,
    RarityCommon = 134,
    RarityRare = 135,
    RarityEpic = 136,
    RarityLegendary = 137,
};

// The fixed text; empty for a number that names no text.
std::string_view shop_text(Lang lang, ShopText key);
ShopText slot_name_key(std::uint8_t slot);
ShopText usual_name_key(std::uint8_t slot);
ShopText usual_info_key(std::uint8_t slot);
// The notice after going back to the slot's default item.
ShopText back_to_usual_key(std::uint8_t slot);

// "Comprar por 30 diamantes?", "Comprar por 300?"
std::string buy_confirm_question(Lang lang, std::uint32_t amount, bool diamonds);
// The UTC day and month, "14/11" (English "11/14"); the year is left out.
std::string format_day_month(Lang lang, std::int64_t unix_secs);
std::string prices_change_text(Lang lang, std::int64_t unix_secs);
// The entry's name, "?" for a key the catalogue does not hold.
std::string cosmetic_name(Lang lang, std::string_view key);
// The name with its kind's word: "dinamite Melancia", "Watermelon dynamite";
// a skin by its name alone.
std::string cosmetic_title(Lang lang, std::string_view key);

struct Reward {
    protocol::RewardKind kind = protocol::RewardKind::Coins;
    std::uint32_t amount = 0;   // coins or diamonds
    std::string_view key = {};  // an item's catalogue key
};
std::string reward_text(Lang lang, const Reward& reward);
// "Trilha paga liberada! Recebido: 500 moedas, 5 diamantes e …"
std::string rewards_summary_label(Lang lang, std::uint32_t coins, std::uint32_t diamonds,
                                  const std::vector<std::string>& item_titles);

std::string item_received_text(Lang lang, std::string_view name);
std::string now_wearing_text(Lang lang, std::string_view name);
std::string exchange_done_text(Lang lang, std::uint32_t diamonds, std::uint32_t coins);
std::string gift_sent_text(Lang lang, std::string_view friend_nick, std::string_view name);

// Daily before weekly, then by slot; equal ones keep their order.
std::vector<protocol::MissionView> sorted_missions(const std::vector<protocol::MissionView>& missions);

}  // namespace kestrova::client::shop
