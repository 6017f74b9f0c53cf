#pragma once
// The steam salamander's brain as its files share it: the script
// (salamandra.cpp), the answers it gives the match (salamandra_queries.cpp)
// and its plan for one bot (salamandra_plan.cpp).
//
// The record's counters: 0 the perch it sits on (an index into the perch
// list), 1 the vents' phase mark (0 before the first jump into a cold
// window, else the eruption step modulo the period, plus 1), 2 the starts
// that failed in a row, 3 the steps the steam balls' cells stay listed
// after they land. `flag` is set while it is hot (breathing, steaming,
// heating up), when nothing hurts it; `facing` and `heading` both hold the
// side its vent lies on; `spot` is the perch it jumps to.

#include <cstdint>

#include "core/campaign/bosses/brain.hpp"
#include "core/campaign/bosses/salamandra/salamandra.hpp"

namespace kestrova::core::salamandra {

enum Counter : std::size_t { kPerch, kVentMark, kRetries, kLinger };

enum Cue : std::uint8_t {
    kCueTakeOff,
    kCueLands,
    kCueCools,
    kCueHeats,
    kCueFire,
    kCueBalls,
    kCueMoreBalls,
    kCueHurt,
    kCueStage,
    kCueDefeated,
    kCueIntro,
};

class SalamandraBrain final : public Brain {
  public:
    constexpr SalamandraBrain() = default;
    void setup(BossState& boss, const MapLayout& stage_layout) const override;
    BossPhase begin_fight(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override;
    void act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override;
    void intro_step(Game& game, BossState& boss, const BossSpec& def, std::uint16_t steps_left) const override;
    bool weak_point_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row) const override;
    bool hurt_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row,
                 std::uint8_t source) const override;
    void on_hurt(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const override;
    void on_defeated(Game& game, BossState& boss) const override;
    bool covers(const BossState& boss, std::int32_t col, std::int32_t row) const override;
    bool warning_into(const Game& game, const BossState& boss, WarningCells& out) const override;
    void add_bot_hazards(const Game& game, const BossState& boss, std::vector<BossHazard>& out) const override;
    std::optional<BotHint> bot_hint(const Game& game, const BossState& boss, const BossSpec& def,
                                    std::uint8_t slot) const override;
    std::optional<VentTiming> vent_timing_override(const BossState& boss, const BossSpec& def) const override;
};

inline GridCell boss_cell(const BossState& boss) { return {cell_of(boss.x), cell_of(boss.y)}; }
inline void cue(Game& game, std::uint8_t code, GridCell at) {
    game.events.push_back(ev::BossCue{BossKind::Salamandra, code, at.col, at.row});
}

// The index of the perch it jumps to next among `count`: the one after the
// perch it sits on, wrapping; none without perches.
std::optional<std::size_t> next_perch(std::size_t count, const BossState& boss);
// The stage's cycle, by the boss's health; null without stages.
const std::vector<std::string>* stage_cycle(const BossState& boss, const BossSpec& def);

}  // namespace kestrova::core::salamandra
