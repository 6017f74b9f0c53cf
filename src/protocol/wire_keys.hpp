#pragma once
// The keys the web service, the game server and the program name things by
// on the wire and in their files, each written here once. Every table is in
// the order of the enumeration it names, so a key is its value's index.

#include <array>
#include <cstddef>
#include <string_view>

namespace kestrova::protocol::wire {

// The boards that hold ratings, in core::Mode order.
inline constexpr std::array<std::string_view, 5> kRankedBoards{"classic", "deathmatch", "gold", "paint",
                                                               "battle_royale"};
// The overall board, the sum of the ranked ones.
inline constexpr std::string_view kTotalBoard = "total";
// The campaign's board, which no ranked match feeds: it is answered, empty.
inline constexpr std::string_view kCampaignBoard = "campaign";
// Every mode's board, in core::Mode order: the ranked ones, then the campaign's.
inline constexpr std::array<std::string_view, 6> kModeBoards = [] {
    std::array<std::string_view, 6> boards{};
    for (std::size_t i = 0; i < kRankedBoards.size(); ++i) boards[i] = kRankedBoards[i];
    boards[kRankedBoards.size()] = kCampaignBoard;
    return boards;
}();

// protocol::Race.
inline constexpr std::array<std::string_view, 4> kRaces{"humano", "goblin", "anao", "esqueleto"};
// protocol::CrateTier.
inline constexpr std::array<std::string_view, 4> kCrateTiers{"wood", "iron", "gold", "kelmit"};
// core::Ending.
inline constexpr std::array<std::string_view, 2> kEndings{"ouro", "verdadeiro"};
// The languages an e-mail code is sent in, in the program's language order.
inline constexpr std::array<std::string_view, 3> kLangs{"pt", "en", "es"};
// The kinds of cosmetics the shop sells and an account wears.
inline constexpr std::array<std::string_view, 6> kCosmeticKinds{"skin",  "dynamite", "celebration",
                                                                "frame", "emote",    "tombstone"};

}  // namespace kestrova::protocol::wire
