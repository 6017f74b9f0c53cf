/*
 * Pins the default rules of six modes, the rounding of item counts, the bit layout of item sets
 * and the text form of the rules. The expected values are written out as literals, so changing a
 * default means changing the tables here as well.
 */
#include <gtest/gtest.h>

#include "core/game/rules.hpp"

namespace kestrova::core {
namespace {

TEST(DefaultRules, PerMode) {
    struct Case { Mode mode; std::uint16_t time_secs; BotLevel level; bool hide; };
    // Just the time, the bot level and the hidden score vary between these modes; the loop checks
    // the remaining rules against one shared value each.
    const Case cases[] = {
        {Mode::Classic, 90, BotLevel::Normal, false},   {Mode::Deathmatch, 180, BotLevel::Normal, false},
        {Mode::GoldRush, 180, BotLevel::Normal, false}, {Mode::Paint, 120, BotLevel::Normal, true},
        {Mode::BattleRoyale, 90, BotLevel::Easy, false}, {Mode::Campaign, 90, BotLevel::Normal, false},
    };
    for (const auto& c : cases) {
        const Rules r = default_rules(c.mode);
        EXPECT_EQ(r.time_secs, c.time_secs) << mode_name(c.mode);
        EXPECT_EQ(r.bot_level, c.level) << mode_name(c.mode);
        EXPECT_EQ(r.hide_score_at_end, c.hide) << mode_name(c.mode);
        // What every mode shares.
        EXPECT_EQ(r.items_off.bits, 0u);
        EXPECT_EQ(r.wins_to_match, 3);
        EXPECT_EQ(r.respawn_secs, 3);
        EXPECT_EQ(r.slots, 32);
        EXPECT_EQ(r.team_size, 1);
        EXPECT_EQ(r.items, ItemAmount::Normal);
        EXPECT_TRUE(r.sudden_death);
        EXPECT_TRUE(r.curses);
        EXPECT_FALSE(r.arsenal);
    }
}

TEST(Rules, ItemAmountScalesPoolCounts) {
    struct Case { ItemAmount amount; std::uint32_t n, expected; };
    // Few halves the count and Many takes one and a half times it, both rounded up: 3 becomes 2 or
    // 5, and 1 becomes 1 or 2. Zero stays zero.
    const Case cases[] = {
        {ItemAmount::None, 5, 0}, {ItemAmount::Few, 1, 1},    {ItemAmount::Few, 3, 2},  {ItemAmount::Few, 4, 2},
        {ItemAmount::Normal, 3, 3}, {ItemAmount::Many, 3, 5}, {ItemAmount::Many, 1, 2}, {ItemAmount::Many, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(scaled_item_count(c.amount, c.n), c.expected) << int(c.amount) << " " << c.n;
}

TEST(Rules, ItemSetBitsFollowItemOrder) {
    ItemSet s;
    s.insert(Item::Curse);
    s.insert(Item::Key);
    // An item's place in the order is its bit: Curse is bit 8 and Key is bit 18, together 256 +
    // 262144 = 262400.
    EXPECT_EQ(s.bits, (1u << 8) | (1u << 18));
    EXPECT_TRUE(s.contains(Item::Key));
    EXPECT_FALSE(s.contains(Item::BombUp));
    s.erase(Item::Curse);
    EXPECT_EQ(s.bits, 1u << 18);
}

TEST(Rules, TextForm) {
    Rules r = default_rules(Mode::Paint);
    // 5 sets bits 0 and 2; the text shows the raw number, not the items' names.
    r.items_off.bits = 5;
    EXPECT_EQ(rules_text(r),
              "Rules { wins_to_match: 3, time_secs: 120, sudden_death: true, respawn_secs: 3, items: Normal, "
              "curses: true, items_off: ItemSet(5), arsenal: false, hide_score_at_end: true, slots: 32, "
              "team_size: 1, bot_level: Normal }");
}

}  // namespace
}  // namespace kestrova::core
