#pragma once
// The hatch over each exit of a campaign level, as the arena shows it this
// step: shut, opening in a loop once open, the alternate exit once found,
// and a survival level's elevator rising on its countdown. The level's
// drawing and the arena's still picture read the same rule.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/maps/layout.hpp"

namespace kestrova::core {
struct Game;
struct LevelState;
struct Stage;
}  // namespace kestrova::core

namespace kestrova::client::render {

// Calls visit(column, row, alternate) for every exit cell with a marker,
// row-major.
template <typename Visit>
void for_each_exit(const core::MapLayout& layout, Visit&& visit) {
    if (layout.width <= 0) return;
    const std::size_t n = std::min(layout.cells.size(), layout.trick_cells.size());
    const auto width = static_cast<std::size_t>(layout.width);
    for (std::size_t i = 0; i < n; ++i) {
        const core::CellKind kind = layout.cells[i].kind;
        if ((kind != core::CellKind::Exit && kind != core::CellKind::AltExit) ||
            layout.trick_cells[i].tag != core::TrickTag::Exit)
            continue;
        visit(static_cast<std::int32_t>(i % width), static_cast<std::int32_t>(i / width),
              (layout.trick_cells[i].first & 1) != 0);
    }
}

struct Hatch {
    std::int32_t column = 0, row = 0;
    std::uint32_t sprite = 0;
    friend bool operator==(const Hatch&, const Hatch&) = default;
};

// Every exit of the layout in force that shows a hatch, row-major, for the
// level played on `stage` (none: no objective of its own). Without a level
// state, as before the level's first step: every exit shut, the alternate
// one hidden, the elevator not called.
void exit_hatches(const core::Game& game, const core::Stage* stage, const core::LevelState* level,
                  std::vector<Hatch>& out);

}  // namespace kestrova::client::render
