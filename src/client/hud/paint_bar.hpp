#pragma once
// The thin bar across the top of a paint arena: one segment per team, each as
// long as the team's share of the paintable cells. When the rules hide the
// score at the end, the bar empties for the last 15 seconds and grows back
// once time is up.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::hud {

struct PaintBarReading {
    bool shown = false;             // paint mode only; the widths are meaningless otherwise
    std::array<float, 4> widths{};  // pixels, segment by team index
    friend bool operator==(const PaintBarReading&, const PaintBarReading&) = default;
};

// `columns`: cells in view; `open_cells`: the paintable cells of the layout
// in force (a layout with none counts as one).
PaintBarReading paint_bar(const core::Game& game, std::int32_t columns, std::size_t open_cells);

}  // namespace kestrova::client::hud
