#pragma once
// What a computer player remembers from one step to the next. A person has
// none; the driver writes it back into the bot's Player record every visit.

#include <cstdint>

namespace kestrova::core {

// Values are fixed (there is no 11); dig goals are ordered as Dir.
enum class BotGoalKind : std::uint8_t {
    DigUp = 0,
    DigDown = 1,
    DigLeft = 2,
    DigRight = 3,
    Flee = 4,
    LayBomb = 5,
    TakeItem = 6,
    Hunt = 7,
    TakeGold = 8,
    Bank = 9,
    PaintAround = 10,
    Wander = 12,
    ToZone = 13,
    Rescue = 14,
    Follow = 15,
    ToExit = 16,
    None = 255,
};

struct BotGoal {
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::uint16_t timer = 0;
    BotGoalKind kind = BotGoalKind::None;
    friend bool operator==(const BotGoal&, const BotGoal&) = default;
};

struct BotMemory {
    BotGoal goal;                  // kind None: no goal
    std::uint8_t wait = 0;         // steps before the bot may lay another bomb
    std::uint8_t last_input = 0;   // the input byte of the last visit
    friend bool operator==(const BotMemory&, const BotMemory&) = default;
};

constexpr bool has_goal(const BotMemory& m) { return m.goal.kind != BotGoalKind::None; }

}  // namespace kestrova::core
