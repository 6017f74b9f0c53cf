#pragma once
// Keeping track of teammates in a team battle royale: one row per member of
// the followed player's team, name tags over the teammates in view and
// arrows at the edge of the view towards those out of it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/hud/br_status.hpp"
#include "client/texts.hpp"

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::session {
struct Match;
}

namespace kestrova::client::br_hud {

inline constexpr Rgb kGrey{120.0f / 255.0f, 112.0f / 255.0f, 130.0f / 255.0f};
inline constexpr Rgb kGold{0.98f, 0.90f, 0.63f};
inline constexpr Rgb kDownedOn{1.0f, 0.70f, 0.55f};
inline constexpr Rgb kDownedRed{1.0f, 0.42f, 0.32f};
inline constexpr Rgb kWhite{1.0f, 1.0f, 1.0f};

// The arena's visible window: its top-left corner in world pixels (y down)
// and its size in cells. The HUD canvas is cols x 16 wide and rows x 16 + 24
// high, the arena drawn from y = 24 down.
struct ViewBox {
    float left = 0, top = 0;
    std::int32_t cols = 15, rows = 13;
};

struct RowReading {
    Rgb swatch;
    std::string name;
    Rgb name_colour;
    std::string status;
    Rgb status_colour;
    friend bool operator==(const RowReading&, const RowReading&) = default;
};
// One reading per member of the followed player's team, in slot order; none
// at all outside a team battle royale (the rows are left alone), an empty
// list when nobody is followed.
std::optional<std::vector<RowReading>> team_rows(const session::Match& match, Lang lang,
                                                 std::optional<std::size_t> followed);

// A tag's anchor on the HUD canvas: the node goes at (x - 30, y - 5).
struct TagPlace {
    std::size_t slot = 0;
    float x = 0, y = 0;
    friend bool operator==(const TagPlace&, const TagPlace&) = default;
};
// The tags of the living teammates in view, spread apart where they would
// overlap, without those that would reach into the top bar.
std::vector<TagPlace> ally_tags(const core::Game& game, std::optional<std::size_t> followed, const ViewBox& view);

// An arrow's centre on the HUD canvas, its angle (radians, y down), the
// teammate's distance in cells and its colour.
struct ArrowPlace {
    std::size_t slot = 0;
    float x = 0, y = 0, angle = 0;
    std::uint32_t distance = 0;
    Rgb colour;
    friend bool operator==(const ArrowPlace&, const ArrowPlace&) = default;
};
// The arrows towards living teammates out of view, nearest first; none at
// all outside team play (the arrows are left alone).
std::optional<std::vector<ArrowPlace>> ally_arrows(const core::Game& game, std::optional<std::size_t> followed,
                                                   const ViewBox& view);

}  // namespace kestrova::client::br_hud
