#pragma once
// The scripted fixture levels of tests/core/campaign/fixtures, loaded as the
// process's campaign for one test suite, and small helpers to play them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/campaign/run/trial_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/modes/match_step.hpp"
#include "support/test_paths.hpp"
#include "core/campaign/campaign_folder.hpp"

namespace kestrova::core::testing {

// Beside this header, whichever test library includes it.
inline std::string fixture_dir() {
    return (std::filesystem::path(::kestrova::testing::tests_dir()) / "core/campaign/fixtures")
        .string();
}

// Loads the fixtures as the current campaign for the suite, and puts the
// carried campaign back after it.
class FixtureLevels : public ::testing::Test {
  public:
    static void SetUpTestSuite() {
        (void)load_campaign_from(fixture_dir());
    }
    static void TearDownTestSuite() { (void)reload_campaign_data(); }
};

inline std::uint16_t stage_index(std::string_view id) {
    const CampaignData& data = campaign_data();
    for (std::size_t i = 0; i < data.stages.size(); ++i)
        if (data.stages[i].id == id) return static_cast<std::uint16_t>(i);
    ADD_FAILURE() << "no fixture level " << id;
    return 0;
}

// A match on the level, its countdown over: the next step is round step 1.
inline Game level_match(std::string_view id, std::uint8_t humans = 1, std::uint8_t bots = 0,
                        std::uint64_t seed = 7) {
    std::optional<Game> game = trial_stage_match(stage_index(id), humans, bots, seed);
    if (!game) {
        ADD_FAILURE() << "level " << id << " does not build: "
                      << entry_stage(campaign_data(), campaign_data().stages[stage_index(id)]).error();
        return Game{};
    }
    while (game->phase.kind == PhaseKind::Countdown) step(*game);
    game->events.clear();
    return std::move(*game);
}

// One step; the events it pushed.
inline std::vector<GameEvent> advance(Game& game) {
    game.events.clear();
    step(game);
    return game.events;
}

template <typename E>
std::optional<E> find_event(const std::vector<GameEvent>& events) {
    for (const GameEvent& e : events)
        if (const auto* x = std::get_if<E>(&e)) return *x;
    return std::nullopt;
}

template <typename E>
std::size_t count_events(const std::vector<GameEvent>& events) {
    std::size_t n = 0;
    for (const GameEvent& e : events) n += std::holds_alternative<E>(e);
    return n;
}

// Steps until an event of kind E is pushed; the round step it came at, or
// none within `limit` steps.
template <typename E>
std::optional<std::uint32_t> step_until(Game& game, std::uint32_t limit) {
    for (std::uint32_t i = 0; i < limit; ++i)
        if (find_event<E>(advance(game))) return game.round_steps;
    return std::nullopt;
}

inline void put(Game& game, std::uint8_t slot, std::int32_t col, std::int32_t row) {
    game.players[slot].x = cell_centre(col);
    game.players[slot].y = cell_centre(row);
}

inline LevelState& level_of(Game& game) { return std::get<LevelState>(game.mode_state); }

}  // namespace kestrova::core::testing

namespace kestrova::core {
// Cells in a failed expectation read "(col, row)".
inline void PrintTo(const GridCell& c, std::ostream* os) { *os << "(" << c.col << ", " << c.row << ")"; }
}  // namespace kestrova::core
