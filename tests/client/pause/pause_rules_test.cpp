// What the pause overlay's help explains for a match, and the help page
// that the environment asks to open first.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "client/pause/help_topics.hpp"
#include "core/game/game.hpp"

namespace {

namespace pause = kestrova::client::pause;
namespace core = kestrova::core;
using Topics = std::vector<pause::HelpTopic>;
using core::Item;

// Checks which help topics a match gets, which item kinds it lists, and how the requested help
// page is read and turned into an index. game_of builds a bare Game without running a match and
// gives battle royale the BrState that goes with its mode; the tests then change single rules and
// compare the whole result, order included.
core::Game game_of(core::Mode mode, core::Trick trick = core::Trick::Galeria) {
    core::Game game;
    game.mode = mode;
    game.trick = trick;
    if (mode == core::Mode::BattleRoyale) game.mode_state = core::BrState{};
    return game;
}

core::ItemSet all_items() {
    core::ItemSet set;
    // Relies on the item values running from 0 without gaps.
    for (int i = 0; i < core::kItemCount; ++i) set.insert(static_cast<Item>(i));
    return set;
}

TEST(MatchHelpTopics, ModeControlsPowerUpsAndTricks) {
    // Topic 9 carries the trick's number, so trick 3 gives {9, 3}. Galeria gives no such topic,
    // and neither does battle royale, even with trick 3 set.
    const core::Trick trick = static_cast<core::Trick>(3);
    EXPECT_EQ(pause::match_help_topics(game_of(core::Mode::Classic, trick), 1),
              (Topics{{0, 0}, {5, 1}, {8, 0}, {9, 3}}));
    EXPECT_EQ(pause::match_help_topics(game_of(core::Mode::Classic), 0), (Topics{{0, 0}, {5, 0}, {8, 0}}));
    core::Game two = game_of(core::Mode::GoldRush, trick);
    two.second_trick = static_cast<core::Trick>(5);
    EXPECT_EQ(pause::match_help_topics(two, 2), (Topics{{2, 0}, {5, 2}, {8, 0}, {9, 3}, {9, 5}}));
    EXPECT_EQ(pause::match_help_topics(game_of(core::Mode::BattleRoyale, trick), 0),
              (Topics{{4, 0}, {5, 0}, {8, 0}}));

    core::Game bare = game_of(core::Mode::Deathmatch);
    bare.rules.items_off = all_items();
    bare.rules.curses = false;
    EXPECT_EQ(pause::match_help_topics(bare, 0), (Topics{{1, 0}, {5, 0}}));
    // The curse follows its own rule: it comes back although items_off is still full.
    bare.rules.curses = true;
    EXPECT_EQ(pause::match_item_kinds(bare), (std::vector<Item>{Item::Curse}));
    core::Game none = game_of(core::Mode::Classic);
    // An amount of None drops the power-up topic with no item switched off one by one.
    none.rules.items = core::ItemAmount::None;
    EXPECT_EQ(pause::match_help_topics(none, 0), (Topics{{0, 0}, {5, 0}}));
}

TEST(MatchHelpTopics, ItemKindsInOrderCappedAtEight) {
    EXPECT_EQ(pause::match_item_kinds(game_of(core::Mode::Paint)),
              (std::vector<Item>{Item::Roller, Item::BombUp, Item::FireUp, Item::SpeedUp, Item::Kick, Item::Glove,
                                 Item::Remote, Item::Curse}));
    // Without the roller, the curse and the kick, three of the eight places are free, and Pierce,
    // Helmet and Pickaxe take them.
    core::Game classic = game_of(core::Mode::Classic);
    classic.rules.curses = false;
    classic.rules.items_off.insert(Item::Kick);
    EXPECT_EQ(pause::match_item_kinds(classic),
              (std::vector<Item>{Item::BombUp, Item::FireUp, Item::SpeedUp, Item::Glove, Item::Remote, Item::Pierce,
                                 Item::Helmet, Item::Pickaxe}));
}

TEST(MatchHelpTopics, TutorialPageFromTheEnvironment) {
    struct Case {
        std::optional<std::string_view> text;
        std::uint64_t value;
    };
    // Text that is not a whole number from 0 up, or is too large for 64 bits, falls back to 1. A
    // leading plus is accepted if digits follow.
    const Case cases[] = {{std::nullopt, 1}, {"3", 3}, {"+3", 3}, {"0", 0}, {"+", 1},
                          {"-", 1},          {"-2", 1}, {"x", 1}, {"", 1},  {"99999999999999999999999", 1}};
    for (const Case& c : cases) EXPECT_EQ(pause::tutorial_page_value(c.text), c.value) << c.text.value_or("(none)");
    // Pages are asked for from 1 and returned from 0, held to the last one: 3 of 2 gives index 1.
    // Neither a request for 0 nor a count of 0 may wrap below zero.
    EXPECT_EQ(pause::first_help_page(3, 2), 1u);
    EXPECT_EQ(pause::first_help_page(0, 2), 0u);
    EXPECT_EQ(pause::first_help_page(1, 2), 0u);
    EXPECT_EQ(pause::first_help_page(5, 0), 0u);
}

}  // namespace
