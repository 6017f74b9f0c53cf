#pragma once
// The player card of the menus: picture, frame, name, second line, trophies,
// balances and clan emblem, as a plain record computed every frame (it is
// part of the page's change key) and drawn by the page builders.

#include <cstdint>
#include <optional>
#include <string>

#include "client/texts.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::protocol {
struct Account;
struct Looks;
}  // namespace kestrova::protocol

namespace kestrova::client::menu {

// Sprite numbers of the card's pictures.
inline constexpr std::uint32_t kSkinFaceSprite = 9587;  // + min(picture index, 67)
inline constexpr std::uint32_t kRaceFaceSprite = 9958;  // + 161 × race
inline constexpr std::uint32_t kRaceFaceStride = 161;
inline constexpr std::uint32_t kFrameSprite = 9740;  // + picture index 0..8
inline constexpr std::size_t kChipNameChars = 14;

struct Chip {
    std::uint32_t face = 0;
    std::string name;
    std::string line;
    std::optional<std::uint8_t> league;  // tier 0..6
    bool invite = false;                 // no account token: the card asks to sign in
    std::optional<std::uint32_t> coins;
    std::optional<std::uint32_t> diamonds;
    std::optional<std::uint32_t> frame;
    std::optional<protocol::ClanEmblem> clan;
    std::int32_t trophies = 0;
    friend bool operator==(const Chip&, const Chip&) = default;
};

struct ChipInput {
    Lang lang = Lang::En;
    const protocol::Looks* looks = nullptr;                  // the worn set of the settings
    std::string_view player_name;                            // of the settings
    bool signed_in = false;                                  // an account token is stored
    const protocol::Account* account = nullptr;              // loaded account record
    std::optional<std::uint32_t> shop_coins, shop_diamonds;  // the shop state's balances
    bool offline = false;
    std::optional<std::string_view> server_name;  // the game server's welcome name
};
Chip player_chip(const ChipInput& in);

// A one-line rendering for the page's change key.
std::string chip_key(const Chip& chip);

}  // namespace kestrova::client::menu
