/*
 * Computes where the HUD sits as a pure function of its inputs, with no state kept. The frame is
 * placed on the canvas first, and its edges x0, x1, y0 and y1 then position the cards and the
 * touch panel.
 */
#include "client/hud/layout.hpp"

#include <algorithm>
#include <cmath>

namespace kestrova::client::hud {

Corner card_corner(const LayoutInputs& in, std::size_t slot) {
    // Campaign parties always take the same corners, whatever the level's
    // spawn cells.
    if (in.campaign) return {slot == 1 || slot == 2, slot == 1 || slot == 3};
    // A slot without a spawn counts as cell (1, 1). On a 15 by 13 map the halves are 7 and 6, so a
    // spawn at column 13, row 1 gives right and top.
    const core::GridCell cell = slot < in.spawns.size() ? in.spawns[slot] : core::GridCell{1, 1};
    return {cell.col >= in.map_w / 2, cell.row >= in.map_h / 2};
}

HudLayout hud_layout(const LayoutInputs& in) {
    HudLayout out;
    const float sw = in.canvas_w;
    const float sh = in.canvas_h;
    const float w = static_cast<float>(in.cols) * 16.0f;
    const float h = static_cast<float>(in.rows) * 16.0f + 24.0f;
    const float x0 = std::round((sw - w) * 0.5f);
    const float x1 = x0 + w;
    const bool portrait = sh > sw;
    float y0 = 0;
    if (in.touch && portrait) {
        // Room for the touch controls under the arena; a following view
        // needs less above it, since it has no cards beside the clock.
        const float m = in.follow ? 8.0f : 58.0f;
        y0 = std::round(std::max(sh - 132.0f - m - h, 0.0f) * 0.5f) + m;
    } else {
        y0 = std::round((sh - h) * 0.5f);
    }
    const float y1 = y0 + h;
    out.frame_w = w;
    out.frame_h = h;
    out.frame_top = y0 - (sh - h) * 0.5f;
    out.x0 = x0;
    out.y0 = y0;

    // A card beside the arena takes 104 plus a gap of 8, so 114 leaves 2 at the canvas edge. A 15
    // by 13 view on 480 by 270 has x0 = 120 and just fits.
    const bool narrow = in.touch || x0 < 114.0f;
    const float hw = std::min((w - 2.0f) * 0.5f, 120.0f);
    for (std::size_t slot = 0; slot < out.cards.size(); ++slot) {
        CardPlace& card = out.cards[slot];
        card.shown = slot < in.players;
        const Corner c = card_corner(in, slot);
        if (in.touch && portrait) {
            card = {card.shown, c.right ? x1 - hw : x0, y0 - 55.0f + (c.bottom ? 27.0f : 0.0f), hw, 25, 2};
        } else if (in.touch) {
            const float cw = std::min(x0 - 6.0f, 104.0f);
            card = {card.shown, c.right ? sw - 3.0f - cw : 3.0f, 3.0f + (c.bottom ? 27.0f : 0.0f), cw, 25, 2};
        } else if (!narrow) {
            card = {
                card.shown, c.right ? x1 + 8.0f : x0 - 112.0f, c.bottom ? y1 - 52.0f : y0 + 24.0f, 104, 52,
                5};
        } else {
            card = {card.shown, c.right ? x1 - 104.0f : x0, c.bottom ? y1 + 3.0f : y0 - 33.0f, 104, 30, 5};
        }
    }

    out.touch_shown = in.touch && in.plays_here;
    if (portrait) {
        out.touch_left = x0;
        out.touch_top = y1 + 1.0f;
        out.touch_max_w = w;
    } else {
        // Below both landscape card rows: the lower one starts at 30 and is 25 high, ending at 55.
        out.touch_left = 3;
        out.touch_top = 57;
        out.touch_max_w = x0 - 6.0f;
    }
    out.powers_shown = !narrow;
    return out;
}

}  // namespace kestrova::client::hud
