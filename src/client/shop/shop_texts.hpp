#pragma once
// The shop's fixed texts under their keys and the texts made from numbers
// and names. Pure functions of the language and plain values.

#include <cstdint>
#include <string>
#include <string_view>

#include "client/texts.hpp"

namespace kestrova::client::shop {

// Keys of the fixed texts; groups are picked by adding an index to the
// group's first key (a tab to TabLooks, a rarity to RarityCommon).
enum class ShopText : std::uint8_t {
    Shop = 0,
    UsualSkin = 1,
    Yours = 3,
    InUse = 4,
    Prize = 5,
    UsualDynamite = 13,
    UsualCelebration = 16,
    NoFrame = 19,
    UsualWheel = 22,
    Taunts = 26,
    Looks = 27,
    Dynamite = 28,
    Celebrations = 29,
    Frames = 30,
    Tombstones = 31,
    NoTombstone = 32,
    Offline = 37,
    TabLooks = 40,
    TabShowcase = 41,
    TabPass = 42,
    TabDiamonds = 43,
    SignInToBuy = 46,
    ExchangeForCoins = 75,
    RewardedAd = 77,
    Cancel = 107,
    NotEnoughBalance = 108,
    AllRarities = 133,
    RarityCommon = 134,
    RarityRare = 135,
    RarityEpic = 136,
    RarityLegendary = 137,
};

std::string_view shop_text(Lang lang, ShopText key);
ShopText slot_name_key(std::uint8_t slot);
ShopText usual_name_key(std::uint8_t slot);

// "Comprar por 30 diamantes?", "Comprar por 300?"
std::string buy_confirm_question(Lang lang, std::uint32_t amount, bool diamonds);
// The entry's name, "?" for a key the catalogue does not hold.
std::string cosmetic_name(Lang lang, std::string_view key);

}  // namespace kestrova::client::shop
