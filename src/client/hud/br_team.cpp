/*
 * Works out, from the game state and the followed player's slot, what the team part of the
 * battle-royale HUD has to show, and returns it as plain values without touching any node. Rows
 * come from the roster alone, while tags and arrows first carry world positions onto the HUD
 * canvas. A cell is 256 position units or 16 pixels, so 16 units make a pixel. Nothing is kept
 * between calls: blinking and bobbing are derived from the game's step count, so equal input gives
 * equal output.
 */
#include "client/hud/br_team.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/hud/hud.hpp"
#include "client/records/match.hpp"
#include "client/session/player_names.hpp"
#include "client/ui/palette.hpp"
#include "core/game/game.hpp"

namespace kestrova::client::br_hud {
namespace {

// An x of exactly this value marks a player who is off the map; tags and arrows test it before
// using the position.
constexpr std::int32_t kNoPosition = -1000000;

// Rows downwards, so a cell is the position shifted right, rounding down.
std::int32_t cell_of(std::int32_t v) { return v >> 8; }

// The followed player is not their own teammate, and a slot outside the roster on either side
// gives false instead of an out-of-range read.
bool teammate(const core::Game& game, std::size_t f, std::size_t slot) {
    return slot != f && slot < game.players.size() && f < game.players.size() &&
           game.players[slot].team == game.players[f].team;
}

struct Canvas {
    float w, h;  // h: the arena's height, without the 24 above it
};
Canvas canvas_of(const ViewBox& view) {
    return {static_cast<float>(view.cols) * 16.0f, static_cast<float>(view.rows) * 16.0f};
}

// Units to canvas pixels: with view.left at 100, an x of 4096 is world pixel 256 and lands at 156.
// The 24 added to y is the top bar's height.
std::array<float, 2> on_canvas(const core::Player& p, const ViewBox& view) {
    return {static_cast<float>(p.x) / 16.0f - view.left, static_cast<float>(p.y) / 16.0f - view.top + 24.0f};
}

}  // namespace

std::optional<std::vector<RowReading>> team_rows(const session::Match& match, Lang lang,
                                                 std::optional<std::size_t> followed) {
    const core::Game& game = match.game;
    if (!team_play(game) || !core::mode_as<core::BrState>(game)) return std::nullopt;
    std::vector<RowReading> rows;
    if (!followed || *followed >= game.players.size()) return rows;
    const std::uint8_t team = game.players[*followed].team;
    static const Names kOut{"FORA", "OUT", "FUERA"};
    static const Names kDown{"CAÍDO", "DOWN", "CAÍDO"};
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const core::Player& p = game.players[s];
        if (p.team != team) continue;
        RowReading r;
        r.name = session::player_display_name(match, lang, s);
        if (!p.alive) {
            r.swatch = r.name_colour = r.status_colour = kGrey;
            r.status = pick(kOut, lang);
        } else if (!p.downed()) {
            // The mask keeps the colour index within 0 to 7, so team 9 shares the colour of team
            // 1.
            r.swatch = ui::palette_rgb(p.team & 7);
            r.name_colour = s == *followed ? kGold : kWhite;
            r.status_colour = kDownedRed;
        } else {
            r.swatch = ui::palette_rgb(p.team & 7);
            r.name_colour = kWhite;
            // Rounds up to whole blocks of 60: a timer of 61 shows 2, 60 shows 1, and 0 appears
            // only once it has run out.
            r.status = pick(kDown, lang) + " " + std::to_string((std::uint32_t(p.bleed_timer) + 59) / 60);
            r.status_colour = (game.total_steps / 15) % 2 == 1 ? kDownedOn : kDownedRed;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<TagPlace> ally_tags(const core::Game& game, std::optional<std::size_t> followed, const ViewBox& view) {
    std::vector<TagPlace> tags;
    if (!team_play(game) || !core::mode_as<core::BrState>(game) || !followed ||
        *followed >= game.players.size())
        return tags;
    const float left = view.left, top = view.top;
    const float right = left + static_cast<float>(view.cols) * 16.0f;
    const float bottom = top + static_cast<float>(view.rows) * 16.0f;
    const float bob = (game.total_steps / 20) % 2 == 1 ? 1.0f : 0.0f;
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const core::Player& p = game.players[s];
        if (!p.alive || p.x == kNoPosition || !teammate(game, *followed, s)) continue;
        const float cx = static_cast<float>(cell_of(p.x)) * 16.0f;
        const float cy = static_cast<float>(cell_of(p.y)) * 16.0f;
        // Tests the teammate's whole cell rather than the exact point, so a tag stays while any
        // part of that cell is in view.
        if (!(cx + 16 > left && cy + 16 > top && cx < right && cy < bottom)) continue;
        const auto [sx, sy] = on_canvas(p, view);
        tags.push_back({s, sx, sy - (p.downed() ? 48.0f : 36.0f) - bob});
    }
    // A later tag climbs over every earlier one it would cover, checking all
    // of them again after each move, so a stack of three stays apart.
    for (std::size_t i = 1; i < tags.size(); ++i) {
        // Three tags at y 100 end at 100, 92 and 84: the third moves to 92, meets the second there
        // and moves again. Tags only ever go up, so the restarts come to an end.
        for (std::size_t j = 0; j < i;) {
            if (std::abs(tags[i].x - tags[j].x) < 28 && std::abs(tags[i].y - tags[j].y) < 8) {
                tags[i].y -= 8;
                j = 0;
            } else {
                ++j;
            }
        }
    }
    // Done after the spreading, because climbing can push a tag into the bar.
    std::erase_if(tags, [](const TagPlace& t) { return t.y - 5 < 24; });
    return tags;
}

std::optional<std::vector<ArrowPlace>> ally_arrows(const core::Game& game, std::optional<std::size_t> followed,
                                                   const ViewBox& view) {
    if (!team_play(game)) return std::nullopt;
    std::vector<ArrowPlace> arrows;
    if (!followed || *followed >= game.players.size()) return arrows;
    const std::size_t f = *followed;
    const std::int32_t fc = cell_of(game.players[f].x), fr = cell_of(game.players[f].y);
    const auto [w, h] = canvas_of(view);
    const float cx = w / 2, cy = h / 2 + 24;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const core::Player& p = game.players[s];
        // A teammate taken off the map has nowhere to be pointed at.
        if (!p.alive || p.x == kNoPosition || !teammate(game, f, s)) continue;
        const auto [sx, sy] = on_canvas(p, view);
        if (sx >= 15 && sx <= w - 15 && sy >= 33 && sy <= h + 2) continue;
        const float dx = sx - cx, dy = sy - cy;
        // The factors by which the line from the centre may be stretched before it meets a side
        // edge or a top or bottom edge; the smaller one is met first. In a 15 by 13 view the
        // centre is (120, 128), so a teammate at (400, 128) gives kx = 105 / 280 = 0.375 and an
        // arrow at x 225. An infinite factor stands for an axis without movement and avoids
        // dividing by zero.
        const float kx = dx > 0 ? (w - 15 - cx) / dx : dx < 0 ? (15 - cx) / dx : kInf;
        const float ky = dy > 0 ? (h + 2 - cy) / dy : dy < 0 ? (33 - cy) / dy : kInf;
        const float k = std::min(kx, ky);
        // The larger of the column and row gaps, so 3 columns and 5 rows away counts as 5.
        const std::int32_t dc = std::abs(cell_of(p.x) - fc), dr = std::abs(cell_of(p.y) - fr);
        arrows.push_back({s, cx + dx * k, cy + dy * k, std::atan2(dy, dx), std::uint32_t(std::max(dc, dr)),
                          ui::palette_rgb(p.team & 7)});
    }
    // Stable, so teammates at equal distance stay in slot order.
    std::stable_sort(arrows.begin(), arrows.end(),
                     [](const ArrowPlace& a, const ArrowPlace& b) { return a.distance < b.distance; });
    return arrows;
}

}  // namespace kestrova::client::br_hud
