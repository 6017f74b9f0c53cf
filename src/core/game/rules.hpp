#pragma once
// The choices a host makes before a match. Settings keep one per mode, rooms
// carry one, and every match holds the one in force; the simulation reads it
// and changes only time_secs (a campaign Clock lengthens the round).

#include <cstdint>
#include <string>

#include "core/game/item.hpp"
#include "core/game/mode.hpp"

namespace kestrova::core {

enum class ItemAmount : std::uint8_t { None, Few, Normal, Many };
enum class BotLevel : std::uint8_t { Rookie, Easy, Normal, Hard };

// Item kinds switched off: bit k is the Item of value k.
struct ItemSet {
    std::uint32_t bits = 0;

    constexpr bool contains(Item item) const { return (bits >> static_cast<unsigned>(item)) & 1u; }
    constexpr void insert(Item item) { bits |= 1u << static_cast<unsigned>(item); }
    constexpr void erase(Item item) { bits &= ~(1u << static_cast<unsigned>(item)); }
    friend bool operator==(const ItemSet&, const ItemSet&) = default;
};

struct Rules {
    std::uint8_t wins_to_match = 3;
    std::uint16_t time_secs = 90;
    bool sudden_death = true;
    std::uint8_t respawn_secs = 3;
    ItemAmount items = ItemAmount::Normal;
    bool curses = true;
    ItemSet items_off;
    bool arsenal = false;
    bool hide_score_at_end = false;  // carried for the results screen; the simulation never reads it
    std::uint8_t slots = 32;
    std::uint8_t team_size = 1;
    BotLevel bot_level = BotLevel::Normal;

    friend bool operator==(const Rules&, const Rules&) = default;
};

Rules default_rules(Mode mode);

// How many of a crate pool entry of count n survive the item amount.
constexpr std::uint32_t scaled_item_count(ItemAmount amount, std::uint32_t n) {
    switch (amount) {
        case ItemAmount::None: return 0;
        case ItemAmount::Few: return n - n / 2;
        case ItemAmount::Normal: return n;
        case ItemAmount::Many: return n + (n - n / 2);
    }
    return n;
}

const char* item_amount_name(ItemAmount amount);
const char* bot_level_name(BotLevel level);
// "Rules { wins_to_match: 3, ..., items_off: ItemSet(0), ... }"
std::string rules_text(const Rules& rules);

}  // namespace kestrova::core
