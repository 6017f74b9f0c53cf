#pragma once
// The campaign member of the mode state: one campaign level under way (who
// plays it and how, the party's kits and lives, the enemies, the boss, the
// objective's progress and the players' position histories). Fields are
// declared in the order the full match state carries them, so the codec is a
// straight walk. The enemies announced and still to arrive are counted from
// pending_waves, so a decoded level refuses the same spawns as the original.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/game/boss_slot.hpp"
#include "core/game/difficulty.hpp"
#include "core/game/dir.hpp"
#include "core/game/enemy_state.hpp"
#include "core/game/grid.hpp"
#include "core/game/map_id.hpp"
#include "core/game/trick.hpp"

namespace kestrova::core {

// One player's carried power-ups.
struct Kit {
    std::uint8_t bombs = 1;
    std::uint8_t fire = 2;
    std::uint8_t speed = 0;
    bool kick = false;
    bool glove = false;
    bool remote = false;
    bool pierce = false;
    bool powder = false;
    bool pickaxe = false;
    bool helmet = false;
    bool canary = false;
    bool boots = false;
    friend bool operator==(const Kit&, const Kit&) = default;
};

// One live campaign enemy.
struct Enemy {
    std::optional<std::uint16_t> parent;  // the nest that spawned it
    std::int32_t x = 0;  // 1/256 cell
    std::int32_t y = 0;
    std::uint32_t age = 0;
    std::int32_t target_col = 0;
    std::int32_t target_row = 0;
    std::uint16_t id = 0;
    std::uint16_t timer = 0;
    std::uint16_t hurt = 0;
    std::uint16_t hot = 0;
    std::uint16_t cooldown = 0;
    std::int16_t link = -1;  // cart ridden or player followed; -1 none
    Dir dir = Dir::Down;
    std::uint8_t state = 0;  // an EnemyState code
    std::uint8_t kind = 0;   // index of its definition
    std::uint8_t lives = 0;
    friend bool operator==(const Enemy&, const Enemy&) = default;
};
inline constexpr std::size_t kMaxEnemies = 24;

struct LevelSwitch {
    std::int32_t column = 0;
    std::int32_t row = 0;
    bool springs = false;     // turns off again after the objective's seconds
    std::uint16_t timer = 0;  // steps until a springing switch turns off
    bool used = false;        // has powered its door
    std::uint16_t glow = 0;
    friend bool operator==(const LevelSwitch&, const LevelSwitch&) = default;
};

struct DoorOpening {
    std::int32_t door_col = 0;
    std::int32_t door_row = 0;
    std::int32_t switch_col = 0;
    std::int32_t switch_row = 0;
    std::uint16_t delay = 0;
    std::uint16_t count = 0;
    friend bool operator==(const DoorOpening&, const DoorOpening&) = default;
};

// Where a slot out of lives can be brought back.
struct ReviveMark {
    bool armed = false;
    std::int32_t x = 0;  // column
    std::int32_t y = 0;  // row
    std::uint16_t progress = 0;
    friend bool operator==(const ReviveMark&, const ReviveMark&) = default;
};

struct StrandedMiner {
    std::int32_t x = 0;  // 1/256 cell
    std::int32_t y = 0;
    Dir dir = Dir::Down;
    std::uint8_t state = 0;  // 0 trapped, 1 freed and following, 2 delivered
    std::uint8_t order = 0;  // freeing order
    std::uint16_t stun = 0;
    std::uint16_t walked = 0;
    friend bool operator==(const StrandedMiner&, const StrandedMiner&) = default;
};

struct WaveSpawn {
    GridCell cell;
    std::uint8_t kind = 0;  // enemy definition index
    friend bool operator==(const WaveSpawn&, const WaveSpawn&) = default;
};

struct PendingWave {
    std::vector<WaveSpawn> spawns;
    std::uint16_t countdown = 0;
    std::uint16_t spare = 0;  // the notice it was announced with; no rule reads it
    friend bool operator==(const PendingWave&, const PendingWave&) = default;
};

struct GreaseCell {
    GridCell cell;
    std::uint16_t steps = 0;  // left
    std::uint16_t enemy = 0;  // id of the enemy that laid it
    friend bool operator==(const GreaseCell&, const GreaseCell&) = default;
};

struct StrandedEnemy {
    std::uint16_t id = 0;
    std::uint16_t counter = 0;
    friend bool operator==(const StrandedEnemy&, const StrandedEnemy&) = default;
};

inline constexpr std::uint16_t kStageFromMap = 65535;
inline constexpr std::uint8_t kLevelUndecided = 2;
inline constexpr std::uint8_t kLevelCleared = 0;
inline constexpr std::uint8_t kLevelFailed = 1;
inline constexpr std::size_t kHistoryLength = 200;

struct LevelState {
    std::uint16_t stage = 0;  // index into the campaign's stages; 65535 for a player-made level
    std::uint8_t player_count = 1;
    bool bots_in_party = false;
    Difficulty difficulty = Difficulty::Normal;
    bool friendly_fire = false;
    std::uint8_t lives = 0;
    std::array<Kit, 4> kits{};
    std::vector<Enemy> enemies;
    std::uint16_t enemy_serial = 0;
    BossSlot boss;
    std::uint8_t keys_taken = 0;
    std::uint8_t keys = 0;  // Key cells of the layout
    std::vector<LevelSwitch> switches;
    std::vector<DoorOpening> doors;
    bool exits_open = false;
    std::optional<std::uint32_t> exits_opened_at;  // round step
    bool alt_revealed = false;
    std::optional<std::uint16_t> exit_countdown;
    bool sample_taken = false;
    std::array<ReviveMark, 4> revive_marks{};
    std::uint16_t wipe_steps = 0;
    std::vector<GridCell> flood_starts;
    std::uint8_t outcome = kLevelUndecided;
    std::uint16_t enemies_killed = 0;
    std::uint16_t level_deaths = 0;
    std::vector<StrandedMiner> miners;
    std::uint8_t miners_delivered = 0;
    std::uint8_t miners_freed = 0;
    std::uint8_t leader = 0;
    std::uint8_t targets = 0;  // Target cells of the layout
    std::array<std::uint8_t, 4> carried_gold{};
    std::uint8_t gold_delivered = 0;
    std::array<std::uint8_t, 4> bank_progress{};
    std::array<std::uint8_t, 4> bank_streak{};
    std::uint8_t next_wave = 0;
    std::vector<PendingWave> pending_waves;
    std::optional<std::uint16_t> elevator_steps;
    std::vector<GreaseCell> grease;
    std::array<std::uint16_t, 4> greased{};  // per slot: slowed while not 0
    std::array<std::vector<Position>, 4> histories;  // oldest first, at most 200
    std::vector<StrandedEnemy> stranded;
    std::uint8_t variant = 0;  // 0: the stage's own layout; n: its variant layout n
    std::array<Trick, 4> modules{};  // the final boss's arena modules
    bool from_map = false;
    MapId map_id;  // meaningful only when from_map

    // Made, copied and ended in core/game/level_state.cpp, once, not in every file that copies the record.
    LevelState();
    LevelState(const LevelState&);
    LevelState(LevelState&&) noexcept;
    LevelState& operator=(const LevelState&);
    LevelState& operator=(LevelState&&) noexcept;
    ~LevelState();

    friend bool operator==(const LevelState&, const LevelState&) = default;
};

}  // namespace kestrova::core
