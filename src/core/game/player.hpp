#pragma once
// One miner of the match, person or bot. Index in Game::players = slot.

#include <cstdint>
#include <optional>
#include <variant>

#include "core/game/bot_memory.hpp"
#include "core/game/dir.hpp"
#include "core/game/events.hpp"
#include "core/game/grid.hpp"
#include "core/game/item.hpp"
#include "core/game/rules.hpp"

namespace kestrova::core {

// One byte per player per step.
using PlayerInput = std::uint8_t;
namespace input {
inline constexpr PlayerInput kUp = 1;
inline constexpr PlayerInput kDown = 2;
inline constexpr PlayerInput kLeft = 4;
inline constexpr PlayerInput kRight = 8;
inline constexpr PlayerInput kAction = 16;    // place a bomb; lift, and on release throw, with the glove
inline constexpr PlayerInput kDetonate = 32;  // remote bombs
inline constexpr PlayerInput kDirs = kUp | kDown | kLeft | kRight;
constexpr PlayerInput dir_bit(Dir d) { return static_cast<PlayerInput>(1u << static_cast<unsigned>(d)); }
}  // namespace input

// A press counts on the step its bit is set in input and clear in prev_input.
constexpr bool pressed(PlayerInput now, PlayerInput before, PlayerInput bit) { return (now & bit) && !(before & bit); }

namespace body {
struct Riding {  // inside a cage
    std::uint16_t closing = 0;
    std::uint16_t travel = 0;
    GridCell to;
    friend bool operator==(const Riding&, const Riding&) = default;
};
struct Launched {  // thrown through the air by a vent
    std::uint8_t hops_left = 0;
    std::uint8_t arc = 0;
    std::uint8_t cells_flown = 0;
    Dir dir = Dir::Up;
    std::int32_t progress = 0;
    friend bool operator==(const Launched&, const Launched&) = default;
};
struct OnFoot {
    friend bool operator==(const OnFoot&, const OnFoot&) = default;
};
}  // namespace body
using PlayerBody = std::variant<body::Riding, body::Launched, body::OnFoot>;

struct PlayerStats {
    std::uint16_t kills = 0;
    std::uint16_t deaths = 0;
    std::uint16_t suicides = 0;
    std::uint16_t streak = 0;  // kills since the last death
    std::uint16_t best_streak = 0;
    friend bool operator==(const PlayerStats&, const PlayerStats&) = default;
};

inline constexpr std::uint16_t kFullHealth = 7200;

// Glove window states.
inline constexpr std::int32_t kGloveNone = 0;
inline constexpr std::int32_t kGloveCanLift = 1;  // a second press lifts the bomb just placed
inline constexpr std::int32_t kGloveIdle = 2;

struct Player {
    std::uint8_t slot = 0;
    std::uint8_t team = 0;
    bool alive = true;
    std::int32_t x = 0;
    std::int32_t y = 0;
    PlayerBody body = body::OnFoot{};
    Dir facing = Dir::Down;
    std::optional<Dir> last_pressed;
    std::optional<Dir> last_move_dir;
    std::uint32_t last_move_step = 0;  // total_steps of the latest actual displacement
    bool moved = false;                // this step
    PlayerInput input = 0;
    PlayerInput prev_input = 0;
    // Set and cleared only when an online full state replaces the match: the
    // miner's input is ignored and zeroed and no bot thinks for it.
    bool frozen = false;
    std::optional<BotMemory> bot;  // present exactly for bots
    BotLevel bot_level = BotLevel::Normal;
    // Power-ups. At most one of remote, pierce, powder.
    std::uint8_t bombs = 1;  // capacity, at most 8
    std::uint8_t fire = 2;   // range, at most 8 (6 in battle royale)
    std::uint8_t speed = 0;  // level, at most 6
    bool kick = false;
    bool glove = false;
    bool remote = false;
    bool pierce = false;
    bool powder = false;
    bool pickaxe = false;
    bool helmet = false;
    bool canary = false;
    bool boots = false;
    std::optional<Curse> curse;
    std::uint16_t curse_timer = 0;
    bool holding = false;
    std::uint32_t held_bomb = 0;
    std::int32_t glove_state = kGloveIdle;
    std::uint32_t glove_bomb = 0;
    std::uint32_t glove_until = 0;  // total_steps
    bool digging = false;
    GridCell dig_cell;
    std::uint16_t dig_progress = 0;
    std::uint16_t stun_timer = 0;
    std::uint16_t respawn_timer = 0;
    std::uint16_t protect_timer = 0;  // no flame, curse or thrown-bomb harm while not 0
    std::uint16_t roller_timer = 0;
    bool respawn_found = false;
    GridCell respawn_cell;
    std::uint16_t dead_steps = 0;  // saturating
    PlayerStats stats;
    std::uint16_t health = kFullHealth;  // breath in gas
    std::uint16_t safe_steps = 0;        // steps since last in gas
    std::optional<DeathCause> death_cause;
    std::optional<DeathCause> downed_cause;  // present while downed; owner = attacker
    std::uint16_t bleed_timer = 0;
    std::uint16_t rescue_steps = 0;
    std::uint8_t wins = 0;

    bool is_bot() const { return bot.has_value(); }
    bool on_foot() const { return std::holds_alternative<body::OnFoot>(body); }
    bool downed() const { return downed_cause.has_value(); }
    friend bool operator==(const Player&, const Player&) = default;
};

}  // namespace kestrova::core
