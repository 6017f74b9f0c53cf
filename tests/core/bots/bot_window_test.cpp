// A bot's window tells its own cells from all others, and a hazard merged
// outside it changes nothing, wherever the window lies and however far off
// the cell is.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "core/bots/bot_hazards.hpp"

namespace kestrova::core {
namespace {

bool window_holds_by_bounds(const BotWindow& w, std::int64_t col, std::int64_t row) {
    return col >= w.x0 && row >= w.y0 && col < std::int64_t{w.x0} + w.w && row < std::int64_t{w.y0} + w.h;
}

std::vector<BotWindow> windows_to_try() {
    return {
        {0, 0, 0, 0},      // none
        {0, 0, 15, 13},    // a classic arena whole
        {38, 38, 25, 25},  // the far corner of a 63 x 63 world
        {-4, -2, 6, 3},    // reaching past the grid's first corner
        {7, 0, 25, 1},     // one row
        {0, 9, 1, 25},     // one column
    };
}

std::vector<std::int32_t> coordinates_near(std::int32_t origin, std::int32_t side) {
    std::vector<std::int32_t> out{INT32_MIN, INT32_MIN + 1, -1000000, INT32_MAX - 1, INT32_MAX};
    for (std::int32_t v = origin - 3; v <= origin + side + 3; ++v) out.push_back(v);
    return out;
}

TEST(BotWindow, HoldsExactlyTheCellsWithinItsBoundsAndMergesOnlyThere) {
    for (const BotWindow& w : windows_to_try()) {
        BotHazards h;
        h.window = w;
        h.danger_from.fill(kNever);
        h.danger_until.fill(kNever);
        std::uint32_t merged = 0;
        for (const std::int32_t col : coordinates_near(w.x0, w.w)) {
            for (const std::int32_t row : coordinates_near(w.y0, w.h)) {
                const bool inside = window_holds_by_bounds(w, col, row);
                ASSERT_EQ(w.contains(col, row), inside) << w.x0 << "," << w.y0 << " " << w.w << "x" << w.h << " at " << col
                                                        << "," << row;
                h.merge(col, row, 5, 9);
                if (inside) ++merged;
            }
        }
        // Every cell of the window was merged once, at its own index, and nothing else was touched.
        std::uint32_t marked = 0;
        for (std::size_t i = 0; i < kMaxWindowCells; ++i) {
            const bool in_window = i < w.size();
            EXPECT_EQ(h.danger_from[i], in_window ? 5u : kNever) << i;
            EXPECT_EQ(h.danger_until[i], in_window ? 9u : kNever) << i;
            if (h.danger_from[i] == 5u) ++marked;
        }
        EXPECT_EQ(marked, merged);
        EXPECT_EQ(merged, w.size());
    }
}

TEST(BotWindow, MergeWidensOneCellWhateverTheOrder) {
    const BotWindow w{3, 4, 5, 6};
    const std::size_t at = w.index(5, 7);
    const std::uint32_t spans[][2] = {{30, 40}, {10, 20}, {25, kForever}, {12, 15}};
    BotHazards h;
    h.window = w;
    h.danger_from.fill(kNever);
    h.danger_until.fill(kNever);
    for (const auto& s : spans) h.merge(5, 7, s[0], s[1]);
    EXPECT_EQ(h.danger_from[at], 10u);
    EXPECT_EQ(h.danger_until[at], kForever);
    EXPECT_EQ(h.danger_from[w.index(6, 7)], kNever);
}

}  // namespace
}  // namespace kestrova::core
