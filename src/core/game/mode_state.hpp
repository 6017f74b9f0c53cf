#pragma once
// The part of the match that depends on the mode. The variant index follows
// Mode, so mode_state.index() == static_cast<int>(game.mode).

#include <array>
#include <cstdint>
#include <variant>

#include "core/game/br_state.hpp"
#include "core/game/gold_rush.hpp"
#include "core/game/level_state.hpp"
#include "core/game/paint.hpp"

namespace kestrova::core {

struct ClassicState {
    friend bool operator==(const ClassicState&, const ClassicState&) = default;
};

struct DeathmatchState {
    std::array<std::int32_t, 4> counters{};  // per team slot: the score
    friend bool operator==(const DeathmatchState&, const DeathmatchState&) = default;
};

using ModeState = std::variant<ClassicState, DeathmatchState, GoldRushState, PaintState, BrState, LevelState>;

}  // namespace kestrova::core
