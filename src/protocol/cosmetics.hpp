#pragma once
// The one catalogue of cosmetics, whose row position is the item number used
// everywhere (the shop addresses items by it), and the small rules around
// the worn set: free emotes, equipping, and the items a day features.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/looks.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::protocol {

// The kind of a cosmetic; also the slot of the worn set it goes in.
enum class CosmeticSlot : std::uint8_t { Skin, Dynamite, Celebration, Frame, Emote, Tombstone };

struct Cosmetic {
    std::uint32_t set = 0;    // 0 for the first 52 rows; set 1 can be featured and gifted
    std::uint32_t price = 0;  // list price; the live price comes from the shop's offers
    std::string_view key;     // as stored in `Looks` and sent to the services
    std::uint8_t sold = 0;    // 1 when the shop sells it
    std::uint8_t mark = 0;    // a further mark that no rule here reads
    std::uint8_t group = 0;   // shop grouping for its filters
    std::uint8_t rarity = 0;  // 0 common to 3 highest
    CosmeticSlot slot = CosmeticSlot::Skin;
};

inline constexpr std::size_t kCosmeticCount = 106;
inline constexpr std::size_t kSkinCount = 68;

inline constexpr std::array<std::string_view, 4> kFreeEmotes{"emote_oi", "emote_boa", "emote_ops",
                                                             "emote_gg"};

std::span<const Cosmetic, kCosmeticCount> cosmetic_catalogue();

// Keys compare byte for byte.
const Cosmetic* find_cosmetic(std::string_view key);
std::optional<std::size_t> cosmetic_exists(std::string_view key);
// A skin's position among the skins, in catalogue order (0..67).
std::optional<std::uint32_t> skin_ordinal(std::string_view key);
// An item's position among the items of its kind, in catalogue order.
std::uint8_t cosmetic_kind_index(std::size_t number);

// Which of the fourteen emote icons an emote shows: its place among the
// emotes, the last icon for any further one, the first for a key not in the
// catalogue.
inline constexpr std::uint8_t kEmoteIconCount = 14;
std::uint8_t emote_icon(std::string_view key);

bool emote_available(std::span<const std::string> owned, std::string_view key);
// The four emote slots: the first four entries, or the free emotes when the
// list is empty.
std::vector<std::string> emote_slots(std::span<const std::string> emotes);

bool looks_has_item(const Looks& looks, CosmeticSlot slot, std::string_view key);
// Equips or clears one kind. An emote goes to the first slot and pushes the
// last one out; clearing the emote kind empties the list.
void looks_set_item(Looks& looks, CosmeticSlot slot, std::optional<std::string> key);

// The items a seed features: the skin, then two extras of different kinds,
// as item numbers; any that none qualifies for is left out. The services
// derive the same pick from the same seed.
std::vector<std::size_t> featured_items(std::uint64_t seed);

// 70 % of the list price for a set-1 item on the list of discounted keys.
std::optional<std::uint32_t> discounted_price(const Cosmetic& row, std::span<const std::string> discounted);

// The first offer whose key equals `key` byte for byte; an item without one
// is not for sale at the moment.
const Offer* find_offer(std::span<const Offer> offers, std::string_view key);

// The worn set as the account and the shop view carry it (the shop calls the
// worn skin `equipped`). Copies take the six worn fields; assigning writes
// them back in place and leaves everything else, the race included, alone.
Looks looks_from(const Account& account);
Looks looks_from(const ShopView& shop);
void assign_looks(Account& account, const Looks& looks);
void assign_looks(ShopView& shop, const Looks& looks);

// Walks the sold skins numbered 0..51 that the player does not own and the
// caller has not excluded, in ascending order; the players' looks draw outfits
// from them. `end` is one past the last item number looked at (at most 106).
struct LockedLooks {
    std::vector<std::string> owned;
    std::vector<std::size_t> excluded;
    std::size_t cursor = 0;
    std::size_t end = kCosmeticCount;
};

// The next candidate, or nothing once the range is used up (the cursor then
// stands at the end).
std::optional<std::size_t> next_locked_look(LockedLooks& looks);

}  // namespace kestrova::protocol
