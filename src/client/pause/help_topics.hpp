#pragma once
// What the help pages explain about the match at hand: its mode, the
// controls of the device in use, the power-ups in play and the arena's
// trick.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/game/item.hpp"

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::pause {

// Kinds: 0..4 the modes, 5 the controls (argument: 0 keyboard, 1 gamepad,
// 2 touch), 6 a level's objective, 7 the campaign, 8 the power-ups, 9 an
// arena trick (argument: the trick, 1..8).
struct HelpTopic {
    std::uint8_t kind = 0;
    std::uint8_t arg = 0;
    friend bool operator==(const HelpTopic&, const HelpTopic&) = default;
};
// Every kind byte from 9 up is an arena trick.
enum class HelpTopicKind : std::uint8_t {
    Classic, Deathmatch, GoldRush, Paint, BattleRoyale, Controls, Goal, Team, Items, MapTrick
};
inline HelpTopicKind topic_kind(HelpTopic t) {
    return t.kind >= 9 ? HelpTopicKind::MapTrick : static_cast<HelpTopicKind>(t.kind);
}

// A level objective's number on the help pages, from the core's kind (its
// place in the stage objective).
std::uint8_t objective_code(std::size_t core_kind);
std::vector<HelpTopic> match_help_topics(const core::Game& game, std::uint8_t input_kind);
// The power-ups the help describes, at most 8.
std::vector<core::Item> match_item_kinds(const core::Game& game);

// The help page asked for by a KELMIT_TUTORIAL_PAGE value: a plain decimal
// number after an optional "+"; absent or anything else is 1.
std::uint64_t tutorial_page_value(std::optional<std::string_view> text);
// The page shown first for that value: 0 stays 0, otherwise the value
// counted from 1 and capped at the last topic.
std::size_t first_help_page(std::uint64_t value, std::size_t topics);
// Announced when the pause menu's help row asks for the pages on `topics`;
// the tutorial opens them at once.
struct HelpAsked {
    std::vector<HelpTopic> topics;
};

}  // namespace kestrova::client::pause
