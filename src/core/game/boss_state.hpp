#pragma once
// The boss of a campaign boss arena: everything a boss remembers between
// steps. Boss behaviours are stateless, so this record alone (with the stage's
// boss definition) describes the fight and travels in the full match state.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/game/boss_kind.hpp"
#include "core/game/dir.hpp"
#include "core/game/grid.hpp"

namespace kestrova::core {

// The boss's current action. The kind says which of the fields it uses:
// see boss_phase_fields.
enum class BossPhaseKind : std::uint8_t {
    Intro, Aim, Warn, Charge, Stunned, Rain, Summon, Pause, Dying, Roam,
    Plant, Laugh, Dizzy, Vanish, Claw, Slam, Rest, Shards, SpinWarn, Spin,
    Gape, Maw, Bite, Burrow, Bulge, Surface, Crushed, Gnaw, Dock, Whistle,
    Run, Vent, Boiler, Stir, Eye, Swap, Grab, Sweep, Crouch, Leap,
    Land, Cold, Breath, Steam, Heat, Swim, Listen, Surge, Pounce, Beached,
    Dive, Swell, Flood, Beat, Opening, Ventricle, Shift, Molt, Crack, Core,
    Kegs, Carts, Jet, Tentacle, Shots, Arm,
};
inline constexpr int kBossPhaseCount = 66;

// Which fields a phase kind carries, in this order: ticks, total, target,
// dir, speed, rear.
enum BossPhaseField : std::uint8_t {
    kPhaseTicks = 1,
    kPhaseTotal = 2,
    kPhaseTarget = 4,
    kPhaseDir = 8,
    kPhaseSpeed = 16,
    kPhaseRear = 32,
};
std::uint8_t boss_phase_fields(BossPhaseKind kind);

// A tagged record: the fields a kind does not carry stay 0.
struct BossPhase {
    BossPhaseKind kind = BossPhaseKind::Intro;
    std::uint16_t ticks = 0;   // steps left in the phase
    std::uint16_t total = 0;   // the phase's full length
    std::uint8_t target = 0;   // a player slot
    Dir dir = Dir::Up;
    std::int32_t speed = 0;    // 1/256 cell per step
    Dir rear = Dir::Up;        // the side exposed while stunned
    friend bool operator==(const BossPhase&, const BossPhase&) = default;
};

struct BossMarker {
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::uint8_t tag = 0;
    std::uint8_t timer = 0;
    friend bool operator==(const BossMarker&, const BossMarker&) = default;
};

struct BossState {
    std::uint8_t hp = 0;
    std::uint8_t hp_max = 0;
    std::int32_t x = 0;  // body centre, 1/256 cell
    std::int32_t y = 0;
    std::int32_t w = 1;  // body size in cells
    std::int32_t h = 1;
    BossPhase phase{BossPhaseKind::Intro, 150};
    std::uint8_t stage = 0;
    std::uint8_t cycle = 0;
    std::uint16_t invulnerable = 0;
    std::vector<GridCell> cells;
    std::uint16_t hits = 0;
    Dir facing = Dir::Down;
    BossKind kind = BossKind::Perfuratriz;
    std::vector<BossMarker> markers;
    bool hidden = false;
    bool flag = false;
    Dir heading = Dir::Down;
    std::array<std::uint16_t, 6> counters{};
    std::optional<GridCell> spot;
    std::uint16_t stage_steps = 0;
    std::vector<GridCell> trail;

    friend bool operator==(const BossState&, const BossState&) = default;
};

const char* boss_phase_name(BossPhaseKind kind);

}  // namespace kestrova::core
