#pragma once
// The boss arenas of tests/core/campaign/boss_fixtures loaded as the
// process's campaign for one test suite: "broca" (a 3 x 3 body at (7, 3)
// with 4 life points, a weak point at its back), driven by a scripted brain
// in place of the kind's own, and "perfuratriz", the drill with the moves
// it ships with, driven by its own brain.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/level_fixtures.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "support/scoped_brain.hpp"
#include "core/campaign/campaign_folder.hpp"

namespace kestrova::core::testing {

inline std::string boss_fixture_dir() {
    return (std::filesystem::path(fixture_dir()).parent_path() / "boss_fixtures").string();
}

// The scripted brain: it counts what it is asked, pauses in 60-step
// phases, and walks its boss's lists and counters so that a fight changes
// every part of the record.
class ScriptBrain final : public Brain {
  public:
    mutable std::vector<std::uint16_t> intro_calls;
    mutable std::uint32_t begin_calls = 0;
    mutable std::uint32_t act_calls = 0;
    mutable bool begin_after_stage = false;  // begin_fight came right after BossStage 0
    mutable bool saw_boss = false;           // a brain call found a boss in the match
    bool crushes = false;
    std::optional<GridCell> block;  // covers this 2 x 2 block instead of the body
    std::optional<VentTiming> vents;
    std::optional<BotHint> hint;
    std::int32_t rail_score = 0;
    bool special = false;                 // singles out every bomb's blast
    std::optional<GridCell> collapse_at;  // where a collapse hits the boss
    std::optional<GridCell> extra_exit;   // added to the usable exits
    std::optional<WarningCells> warning;
    bool spares_dynamite = false;  // blasts of no player's bombs do nothing
    mutable std::vector<GridCell> heard;
    mutable std::vector<std::uint8_t> sources;  // of every hurt_at asked

    void intro_step(Game& game, BossState&, const BossSpec&, std::uint16_t left) const override {
        intro_calls.push_back(left);
        note_boss(game);
    }
    BossPhase begin_fight(Game& game, BossState&, const BossSpec&, Difficulty) const override {
        ++begin_calls;
        note_boss(game);
        const auto* stage = game.events.empty() ? nullptr : std::get_if<ev::BossStage>(&game.events.back());
        begin_after_stage = stage && stage->stage == 0;
        return BossPhase{BossPhaseKind::Pause, 60};
    }
    void act(Game& game, BossState& boss, const BossSpec&, Difficulty) const override {
        ++act_calls;
        note_boss(game);
        ++boss.counters[boss.stage_steps % 6];
        if (boss.phase.ticks >= 2) {
            --boss.phase.ticks;
            return;
        }
        boss.phase = BossPhase{BossPhaseKind::Pause, 60};
        boss.flag = !boss.flag;
        boss.heading = static_cast<Dir>((static_cast<int>(boss.heading) + 1) % 4);
        const std::int32_t c = static_cast<std::int32_t>(game.round_steps % 13);
        boss.cells.push_back({c, 1});
        boss.trail.push_back({1, c});
        boss.markers.push_back({c, 9, static_cast<std::uint8_t>(c), 30});
        boss.spot = GridCell{c, c};
    }
    bool covers(const BossState& boss, std::int32_t col, std::int32_t row) const override {
        if (!block) return Brain::covers(boss, col, row);
        return col >= block->col && col <= block->col + 1 && row >= block->row && row <= block->row + 1;
    }
    bool body_crushes() const override { return crushes; }
    void hear_blast(BossState&, const BossSpec&, std::int32_t col, std::int32_t row, std::uint8_t) const override {
        heard.push_back({col, row});
    }
    bool hurt_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row,
                 std::uint8_t source) const override {
        sources.push_back(source);
        return Brain::hurt_at(boss, def, col, row, source);
    }
    bool warning_into(const Game&, const BossState&, WarningCells& out) const override {
        return warning && set_warning(out, warning->cells, warning->ticks, warning->total);
    }
    bool hurt_by(std::uint8_t owner) const override { return !(spares_dynamite && owner == kEnemySlot); }
    bool special_blast(const Game&, const BossState&, const Bomb&) const override { return special; }
    std::optional<GridCell> collapse_hit(const BossState&, std::span<const GridCell>) const override {
        return collapse_at;
    }
    void adjust_exits(const Game&, const BossState&, std::vector<GridCell>& exits) const override {
        if (extra_exit) exits.push_back(*extra_exit);
    }
    std::optional<VentTiming> vent_timing_override(const BossState&, const BossSpec&) const override {
        return vents;
    }
    std::optional<BotHint> bot_hint(const Game&, const BossState&, const BossSpec&, std::uint8_t) const override {
        return hint;
    }
    std::int32_t rail_bomb_score(const Game&, const BossState&, const BossSpec&, std::int32_t, std::int32_t,
                                 std::uint32_t) const override {
        return rail_score;
    }

  private:
    void note_boss(const Game& game) const {
        if (std::get<LevelState>(game.mode_state).boss) saw_boss = true;
    }
};

// Loads the boss fixtures as the current campaign for the suite, and puts
// the carried campaign back after it.
class BossFixtures : public ::testing::Test {
  public:
    static void SetUpTestSuite() {
        (void)testing::load_campaign_from(boss_fixture_dir());
    }
    static void TearDownTestSuite() { (void)reload_campaign_data(); }
};

// The fixtures with the drill's kind scripted.
class BossArena : public BossFixtures {
  protected:
    ScriptBrain brain;
    kestrova::testing::ScopedBrain scoped{BossKind::Perfuratriz, brain};
};

inline BossState& boss_of(Game& game) { return *level_of(game).boss; }

// Steps the intro through: the next step runs the brain's act.
inline void past_intro(Game& game) {
    while (boss_of(game).phase.kind == BossPhaseKind::Intro) advance(game);
    game.events.clear();
}

}  // namespace kestrova::core::testing
