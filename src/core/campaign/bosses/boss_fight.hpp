#pragma once
// The boss fight inside the match step: the per-step handling (intro, the
// brain's turn, the dying countdown that clears the level), the damage rule
// of blasts and collapses, the crushing under the body, and the lookups the
// rest of the program makes of the boss in play.

#include <cstdint>
#include <optional>
#include <span>

#include "core/campaign/bosses/brain.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

struct BossSpec;

inline constexpr std::uint16_t kBossIntroSteps = 150;
inline constexpr std::uint16_t kBossDyingSteps = 180;
inline constexpr std::uint16_t kBossInvulnerableSteps = 90;

// The boss definition of the stage in play: none outside the campaign, for a
// stage that is missing or failed to build, and for a stage without a boss.
const BossSpec* current_boss_def(const Game& game);

// The boss of a campaign match that has one, with its definition and brain.
struct BossInPlay {
    const BossState* boss = nullptr;
    const BossSpec* def = nullptr;
    const Brain* brain = nullptr;
    explicit operator bool() const { return boss != nullptr; }
};
BossInPlay boss_in_play(const Game& game);
// The same, only while the fight runs: neither in its intro nor dying.
BossInPlay boss_fighting(const Game& game);

// One step of the fight; the record is out of the match state while the
// brain works, so what the brain calls sees no boss.
void boss_step(Game& game);

// A blast or collapse of `owner` that reached the boss at the cell, `source`
// a HitSource. The caller holds the record out of the match state.
void hit_boss_at(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty, std::int32_t col,
                 std::int32_t row, std::uint8_t owner, std::uint8_t source);

// The miners under a crushing body, after the blasts of the step.
void boss_crush(Game& game);

// A miner a boss's move can strike: alive, not downed, out of its grace
// steps and on the ground (on foot, or in a cage whose door still closes).
bool player_standing(const Player& p);
// A move lands on the cells: each standing miner on one of them, in slot
// order, is struck once; a helmet takes the blow and gives 120 steps of
// grace.
void strike_players_on(Game& game, std::span<const GridCell> cells);

// The boss's advice to a bot while the fight runs; none otherwise.
std::optional<BotHint> bot_hint_for(const Game& game, std::uint8_t slot);
// What a bomb on a rail cell that goes off after `steps` is worth to the
// bots while the fight runs; 0 otherwise.
std::int32_t rail_bomb_score_at(const Game& game, std::int32_t col, std::int32_t row, std::uint32_t steps);

// What the boss warns of now, in any phase; none without a boss.
std::optional<WarningCells> boss_warning_cells(const Game& game);

}  // namespace kestrova::core
