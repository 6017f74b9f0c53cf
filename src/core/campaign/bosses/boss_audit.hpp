#pragma once
// Whether a boss's new attack is fair: every marked cell must leave a way
// out within its warning less 30 steps of reaction, and the attack must not
// land together with a lit stick of the boss's own dynamite. Planners try
// another placement when an audit finds anything; the texts are for people
// reading a failed plan.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/game/game.hpp"

namespace kestrova::core {

struct AuditFinding {
    std::string text;
    std::uint8_t rule = 0;
    friend bool operator==(const AuditFinding&, const AuditFinding&) = default;
};
inline constexpr std::uint8_t kRuleNoWayOut = 2;
inline constexpr std::uint8_t kRuleDynamite = 5;
// Steps a player needs to react to a warning before walking off.
inline constexpr std::uint16_t kReactionSteps = 30;

// Steps a walker needing `base` steps a plain cell takes to pass from the
// cell into the next one toward `dir`, carried or held back by the belts
// under both halves of the way.
std::uint32_t cell_transit_steps(const Game& game, std::int32_t col, std::int32_t row, Dir dir, std::uint32_t base);

// A finding for each lit dynamite (no player's, not a barrel's) whose fuse
// ends within 89 steps of the attack landing and whose blast reaches one of
// its cells.
void check_attack_vs_dynamite(const Game& game, std::span<const GridCell> cells, std::uint16_t landing,
                              std::vector<AuditFinding>& findings);

// The dynamite findings, then one for each walkable attacked cell outside
// the boss's body from which no unattacked cell is reached within the warning
// less the reaction time.
std::vector<AuditFinding> audit_attack(const Game& game, const BossState& boss, std::span<const GridCell> cells,
                                       std::uint16_t warning);
// The same with the boss's own test of the cells an escape may start from
// and pass through, for a boss that keeps more than its body out of the way.
using EscapeCellTest = bool (*)(const Game& game, const BossState& boss, std::int32_t col, std::int32_t row);
std::vector<AuditFinding> audit_attack(const Game& game, const BossState& boss, std::span<const GridCell> cells,
                                       std::uint16_t warning, EscapeCellTest open);

}  // namespace kestrova::core
