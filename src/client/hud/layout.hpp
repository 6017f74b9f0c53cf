#pragma once
// Where the HUD sits on the UI canvas: the frame over the arena view, the
// four cards in the corners of their players' spawns (beside the arena when
// there is room, above and below it when not, along the screen edges on
// touch screens) and the touch power panel.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/game/grid.hpp"

namespace kestrova::client::hud {

struct LayoutInputs {
    std::int32_t cols = 15;  // the view in cells
    std::int32_t rows = 13;
    float canvas_w = 480;  // the UI canvas in logical pixels
    float canvas_h = 270;
    bool touch = false;   // the input kind is Touch
    bool follow = false;  // the view scrolls with a player (battle royale)
    std::size_t players = 0;
    std::span<const core::GridCell> spawns;
    std::int32_t map_w = 15;
    std::int32_t map_h = 13;
    bool campaign = false;
    bool plays_here = false;  // online, or some human plays at this machine
};

struct CardPlace {
    bool shown = false;
    float left = 0, top = 0, width = 104, height = 52, padding = 5;
    friend bool operator==(const CardPlace&, const CardPlace&) = default;
};

struct HudLayout {
    float frame_w = 0, frame_h = 0;
    float frame_top = 0;  // offset from the centred position
    float x0 = 0, y0 = 0;
    std::array<CardPlace, 4> cards{};
    bool touch_shown = false;
    float touch_left = 0, touch_top = 0, touch_max_w = 0;
    bool powers_shown = true;  // the cards' stat and item rows
    friend bool operator==(const HudLayout&, const HudLayout&) = default;
};

// Corners: right and bottom flags of a slot's card.
struct Corner {
    bool right = false, bottom = false;
};
Corner card_corner(const LayoutInputs& in, std::size_t slot);

HudLayout hud_layout(const LayoutInputs& in);

}  // namespace kestrova::client::hud
