// The minimap's rules over plain data: what the camera has seen, what was
// heard, the picture and the marks drawn over it.

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/camera/follow.hpp"
#include "client/camera/resources.hpp"
#include "client/hud/minimap/minimap.hpp"
#include "client/records/match.hpp"
#include "client/render/br_scenery.hpp"
#include "client/ui/palette.hpp"
#include "core/game/events.hpp"
#include "core/game/game.hpp"
#include "core/modes/br_zone.hpp"
#include "core/modes/zone_queries.hpp"

namespace kestrova::client::minimap {

namespace {

namespace er = engine::render;

using Rgb = std::array<int, 3>;

// Channels are plain ints in 0..255, so the weighted mixes below can be summed before dividing;
// paint_pixels narrows them to bytes at the very end.
struct ThemeColours {
    Rgb edge, rock, obstacle, ground;
};
// Row 0 is no theme; rows 1..9 the mine themes 0..8.
constexpr std::array<ThemeColours, 10> kThemes{{
    {{48, 48, 62}, {70, 70, 88}, {156, 108, 62}, {92, 70, 56}},
    {{56, 46, 53}, {74, 69, 82}, {155, 102, 96}, {90, 70, 63}},
    {{50, 44, 80}, {72, 67, 96}, {105, 116, 158}, {78, 65, 121}},
    {{47, 50, 57}, {68, 72, 83}, {172, 100, 64}, {73, 75, 78}},
    {{58, 47, 42}, {75, 71, 73}, {146, 111, 74}, {86, 72, 59}},
    {{52, 48, 51}, {74, 70, 76}, {126, 114, 109}, {84, 72, 68}},
    {{44, 49, 70}, {65, 71, 94}, {133, 117, 78}, {71, 74, 94}},
    {{55, 44, 65}, {84, 61, 102}, {164, 103, 66}, {88, 66, 89}},
    {{39, 53, 58}, {59, 76, 85}, {135, 116, 77}, {60, 81, 85}},
    {{60, 44, 80}, {84, 66, 104}, {168, 134, 80}, {78, 60, 100}},
}};
constexpr Rgb kUnseenColour{22, 18, 28};
constexpr Rgb kRoomColour{138, 124, 100};
constexpr Rgb kGasColour{150, 190, 40};
constexpr std::uint8_t kPaintAlpha = 235;
// Both values lie above 8, the last theme. 254 sends theme_row to the per-cell table, while 255
// gives row 0 for the whole map.
constexpr std::uint8_t kNoTheme = 254, kGaleria = 255;

const core::BrState* br_state(const core::Game& game) { return core::mode_as<core::BrState>(game); }

// The right and bottom edges are excluded, so a rectangle with no width or height holds no cell.
bool inside(const core::CellRect& r, std::int32_t c, std::int32_t row) {
    return c >= r.x && c < r.x + r.w && row >= r.y && row < r.y + r.h;
}

// The theme row of a cell: 0 without a theme, else theme + 1.
std::size_t theme_row(const br_scenery::BrRegions& regions, std::int32_t c, std::int32_t r) {
    // The width is widened to 64 bits so that r * width can't overflow. Column and row must not be
    // negative; cell_colour gets them from loops that start at 0. A width of 0 ends at the next
    // line with row 0.
    const auto width = static_cast<std::int64_t>(regions.width);
    if (c >= width) return 0;
    if (regions.theme == kNoTheme) {
        if (r >= width) return 0;
        const auto i = static_cast<std::size_t>(r * width + c);
        // A cell beyond the table, or one holding a value above 8, counts as having no theme,
        // which keeps the result within the ten rows of kThemes.
        if (i >= regions.themes.size() || regions.themes[i] > 8) return 0;
        return std::size_t{regions.themes[i]} + 1;
    }
    if (r >= width || regions.theme == kGaleria || regions.theme > 8) return 0;
    return std::size_t{regions.theme} + 1;
}

// Region data, when there is any, decides alone: a cell outside it is not rock, whatever its tile.
// Without region data the live tile is asked, and only while wall_drops is 0.
bool rock_at(const br_scenery::BrRegions& regions, const core::Game& game, std::int32_t c, std::int32_t r) {
    if (regions.width > 0) {
        const auto width = static_cast<std::int64_t>(regions.width);
        if (c >= width || r >= width) return false;
        const auto i = static_cast<std::size_t>(r * width + c);
        return i < regions.rock.size() && regions.rock[i] == 1;
    }
    if (game.wall_drops != 0) return false;
    return core::tile_at(game, c, r).kind == core::TileKind::Wall;
}

// The order of the tests is the order of precedence: border, rock, then what the map remembers.
// Border and rock are settled before map.cells is read, so they show in cells the camera has never
// covered.
Rgb cell_colour(const MiniMap& map, const br_scenery::BrRegions& regions, const core::Game& game,
                const core::BrState& br, std::int32_t c, std::int32_t r) {
    const std::size_t row = theme_row(regions, c, r);
    const ThemeColours& t = kThemes[row];
    const bool themed = row != 0;
    if (c == 0 || r == 0 || r == game.height - 1 || c == game.width - 1) return t.edge;
    if (rock_at(regions, game, c, r)) return t.rock;
    const auto room = [&] {
        if (!themed) return kRoomColour;
        // A themed room is its ground made lighter: theme 0 has ground {90, 70, 63}, which gives
        // {142, 118, 105}. The cap keeps a bright theme below white.
        return Rgb{std::min(t.ground[0] + 52, 224), std::min(t.ground[1] + 48, 224), std::min(t.ground[2] + 42, 224)};
    };
    const auto in_room = [&] {
        return std::any_of(br.rooms.begin(), br.rooms.end(), [&](const core::CellRect& rr) { return inside(rr, c, r); });
    };
    // The remembered cells are laid out with map.size as the row length, not the width of the
    // regions. An index past the end reads as unseen.
    const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(map.size) + static_cast<std::size_t>(c);
    const std::uint8_t kind = i < map.cells.size() ? map.cells[i] : kUnseen;
    switch (kind) {
        case kGround: return in_room() ? room() : t.ground;
        case kObstacle: return t.obstacle;
        case kWall: return t.rock;
        default:
            // Rooms show at full colour even when unseen. Other unseen cells mix two parts of the
            // theme's ground with three of the unseen colour: theme 0 gives {49, 38, 42}.
            if (in_room()) return room();
            if (!themed) return kUnseenColour;
            return {(2 * t.ground[0] + 3 * kUnseenColour[0]) / 5, (2 * t.ground[1] + 3 * kUnseenColour[1]) / 5,
                    (2 * t.ground[2] + 3 * kUnseenColour[2]) / 5};
    }
}

// The listener of noises and the centre of the marks: the followed player.
std::optional<std::size_t> followed(const core::Game& game, const camera::Spectate& spectate) {
    return camera::watched_slot(game, spectate);
}

// A cell is 256 position units wide. The shift rounds down rather than towards zero, so 511 gives
// cell 1 and -1 gives cell -1.
std::int32_t cell_of(std::int32_t position) { return position >> 8; }

Marker mark(std::int32_t col, std::int32_t row, er::Color fill, std::optional<er::Color> border, float size) {
    Marker m;
    m.col = col;
    m.row = row;
    m.fill = fill;
    m.border = border;
    m.size = size;
    return m;
}

}  // namespace

// Folds the tile kinds into the three that cell_colour can paint. A kind not listed here becomes
// an obstacle, so a new walkable tile has to be added to the first group.
std::uint8_t minimap_kind(core::TileKind kind) {
    switch (kind) {
        case core::TileKind::Floor:
        case core::TileKind::ItemTile:
        case core::TileKind::Gold: return kGround;
        case core::TileKind::Wall:
        case core::TileKind::Cart:
        case core::TileKind::Crystal:
        case core::TileKind::Lever:
        case core::TileKind::Switch:
        case core::TileKind::Door: return kWall;
        default: return kObstacle;
    }
}

// explore stores the step it ran at in last_step. A game whose count is lower than that has
// started over, and what was seen before no longer applies.
bool wants_new_minimap(const MiniMap* map, const core::Game& game) {
    return !map || map->size != game.width || game.total_steps < map->last_step;
}

// Whole pixels per cell for a picture of about 64 pixels: side 20 gives 3, side 40 gives 1, and a
// side above 64 is held at 1. The inner max avoids a division by zero.
std::int32_t small_scale(std::int32_t side) { return std::max(1, 64 / std::max(side, 1)); }

// The largest whole scale that fits the view less its margins. With 30 x 20 cells the room is
// min(456, 304) = 304 pixels, so a side of 40 gives 7.
std::int32_t large_scale(const camera::View& view, std::int32_t side) {
    const double l = std::min(static_cast<double>(view.cols) * 16.0 - 24.0, static_cast<double>(view.rows) * 16.0 - 16.0);
    std::int64_t whole = 0;
    // Converting a NaN or an out-of-range double to an integer is undefined, so those cases are
    // settled before the cast. A negative result ends as scale 1.
    if (std::isnan(l)) whole = 0;
    else if (l >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        whole = std::numeric_limits<std::int32_t>::max();
    else if (l <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        whole = std::numeric_limits<std::int32_t>::min();
    else whole = static_cast<std::int64_t>(l);
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(whole / std::max(side, 1)));
}

// Records the present kind of each cell whose 16-pixel square overlaps the view. Cells out of view
// keep the kind last seen there, so the map can lag behind the game.
void explore(MiniMap& map, const core::Game& game, const camera::View& view) {
    map.last_step = game.total_steps;
    const float vl = view.scroll[0], vt = view.scroll[1];
    const float vr = vl + static_cast<float>(view.cols) * 16.0f, vb = vt + static_cast<float>(view.rows) * 16.0f;
    const auto x0 = static_cast<std::int32_t>(std::floor(vl / 16.0f));
    const auto y0 = static_cast<std::int32_t>(std::floor(vt / 16.0f));
    // A column must lie inside both the game and the map: past map.size, the index would run into
    // the next row of cells.
    const std::int32_t cols = std::min(game.width, map.size);
    for (std::int32_t r = std::max(y0, 0); r <= y0 + view.rows && r < game.height; ++r) {
        const float top = static_cast<float>(r) * 16.0f;
        if (!(top + 16.0f > vt && top < vb)) continue;
        const std::size_t row_at = static_cast<std::size_t>(r) * static_cast<std::size_t>(map.size);
        // The bound is inclusive because a scrolled view can touch one cell more than its width.
        // Scroll 24 with 2 columns spans pixels 24 to 56 and so cells 1, 2 and 3; at scroll 16 the
        // overlap test below drops cell 3.
        for (std::int32_t c = std::max(x0, 0); c <= x0 + view.cols && c < cols; ++c) {
            const float left = static_cast<float>(c) * 16.0f;
            if (!(left + 16.0f > vl && left < vr)) continue;
            const std::size_t i = row_at + static_cast<std::size_t>(c);
            if (i < map.cells.size()) map.cells[i] = minimap_kind(game.tiles[core::cell_index(game, c, r)].kind);
        }
    }
}

void hear(Noise& noise, const core::Game& game, const session::FrameEvents& events,
          const camera::Spectate& spectate, float now) {
    if (game.mode != core::Mode::BattleRoyale) return;
    // Old blips go before the listener is looked up, so they expire even while nobody is followed.
    // The 2 seconds match the fade in map_markers, which reaches zero opacity at that age.
    std::erase_if(noise.blips, [&](const Blip& b) { return now - b.time >= 2.0f; });
    const auto listener = followed(game, spectate);
    if (!listener) return;
    const std::int32_t lc = cell_of(game.players[*listener].x), lr = cell_of(game.players[*listener].y);
    for (const core::GameEvent& e : events.events) {
        const auto* boom = std::get_if<core::ev::Explosion>(&e);
        if (!boom) continue;
        // The larger of the two axis distances counts, so hearing reaches over a square of 30
        // cells to each side, not a circle.
        if (std::max(std::abs(boom->x - lc), std::abs(boom->y - lr)) > 30) continue;
        // Explosions close in time and place share one blip. Those added earlier in this same loop
        // count too, so a chain going off in one frame leaves few marks instead of a pile.
        const bool near_recent = std::any_of(noise.blips.begin(), noise.blips.end(), [&](const Blip& b) {
            return now - b.time < 0.5f && std::abs(b.col - boom->x) <= 3 && std::abs(b.row - boom->y) <= 3;
        });
        if (!near_recent) noise.blips.push_back({boom->x, boom->y, now});
    }
}

// Walks the border clockwise from the top left corner. Each side includes both its ends, so
// corners are visited twice. Pixels are overwritten, not blended.
void draw_outline(std::span<std::uint8_t> pixels, std::int32_t size, const core::CellRect& rect, Rgba color,
                  bool dashed) {
    std::uint32_t k = 0;
    const auto put = [&](std::int32_t c, std::int32_t r) {
        // Steps 0 and 1 are drawn, 2 and 3 skipped, and so on. The counter runs on across all four
        // sides and also over pixels outside the picture, so clipping a rectangle doesn't shift
        // its dashes.
        const bool on = !dashed || (k / 2) % 2 == 0;
        ++k;
        if (!on || c < 0 || r < 0 || c >= size || r >= size) return;
        const std::size_t at = (static_cast<std::size_t>(r) * static_cast<std::size_t>(size) + static_cast<std::size_t>(c)) * 4;
        if (at + 4 <= pixels.size()) std::copy(color.begin(), color.end(), pixels.begin() + static_cast<std::ptrdiff_t>(at));
    };
    const std::int32_t right = rect.x + rect.w - 1, bottom = rect.y + rect.h - 1;
    if (rect.w > 0)
        for (std::int32_t c = rect.x; c <= right; ++c) put(c, rect.y);
    if (rect.h > 0)
        for (std::int32_t r = rect.y; r <= bottom; ++r) put(right, r);
    if (rect.w > 0)
        for (std::int32_t c = right; c >= rect.x; --c) put(c, bottom);
    if (rect.h > 0)
        for (std::int32_t r = bottom; r >= rect.y; --r) put(rect.x, r);
}

// Writes one RGBA pixel per cell, row by row. Outside a battle royale, or with a buffer smaller
// than n * n * 4 bytes, the pixels stay as they were.
void paint_pixels(std::span<std::uint8_t> pixels, const MiniMap& map, const br_scenery::BrRegions& regions,
                  const core::Game& game, const camera::View& view) {
    const core::BrState* br = br_state(game);
    const std::int32_t n = map.size;
    if (!br || n <= 0 || pixels.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 4) return;
    const std::uint32_t t = game.round_steps;
    const core::CellRect zone = core::br_zone_at(*br, t);
    std::uint8_t* out = pixels.data();
    for (std::int32_t r = 0; r < n; ++r) {
        const bool row_gassed = r < zone.y || r > zone.y + zone.h - 1;
        for (std::int32_t c = 0; c < n; ++c, out += 4) {
            Rgb px = cell_colour(map, regions, game, *br, c, r);
            // Outside the zone a cell turns two parts its own colour, three parts gas: {92, 70,
            // 56} becomes {126, 142, 46}.
            if (row_gassed || c < zone.x || c > zone.x + zone.w - 1)
                for (std::size_t i = 0; i < 3; ++i) px[i] = (2 * px[i] + 3 * kGasColour[i]) / 5;
            out[0] = static_cast<std::uint8_t>(px[0]);
            out[1] = static_cast<std::uint8_t>(px[1]);
            out[2] = static_cast<std::uint8_t>(px[2]);
            out[3] = kPaintAlpha;
        }
    }
    // The outlines come after the cells, which would otherwise cover them. Where they cross, the
    // later one wins: zone, then next zone, then camera view.
    draw_outline(pixels, n, zone, {240, 240, 236, 255}, false);
    if (const auto next = core::br_next_zone(*br, t)) draw_outline(pixels, n, *next, {255, 218, 90, 255}, true);
    const core::CellRect seen{static_cast<std::int32_t>(std::floor(view.scroll[0] / 16.0f)),
                              static_cast<std::int32_t>(std::floor(view.scroll[1] / 16.0f)), view.cols, view.rows};
    draw_outline(pixels, n, seen, {190, 200, 220, 255}, true);
}

// Rebuilds the whole list on each call, in a fixed order: noises, enemies, teammates and the
// followed player last. With nobody followed, no one counts as a teammate and every player is
// handled as an enemy.
void map_markers(const session::Match& match, const camera::Spectate& spectate, const Noise& noise, float now,
                 std::int32_t scale, std::vector<Marker>& out) {
    out.clear();
    const core::Game& game = match.game;
    const core::BrState* br = br_state(game);
    if (!br) return;
    const float s = static_cast<float>(scale);
    // The base size of a mark is twice the scale, held between 2 and 6: scale 1 gives 2, scale 2
    // gives 4, scale 3 and up give 6.
    const float d = std::min(6.0f, std::max(2.0f, 2.0f * s));
    const auto f = followed(game, spectate);
    // Switches every 15 steps: false for steps 0 to 14, true for 15 to 29.
    const bool blink = (game.total_steps / 15) % 2 == 1;
    const auto on_my_team = [&](std::size_t slot) {
        return f && slot < game.players.size() && game.players[slot].team == game.players[*f].team;
    };
    const bool team_play = (game.mode == core::Mode::BattleRoyale || game.mode == core::Mode::Campaign) &&
                           game.rules.team_size >= 2;
    // Enemies are red unless teams matter. The mask keeps the palette index in 0..7, and a slot
    // outside the player list falls back to colour 0.
    const auto enemy_colour = [&](std::size_t slot, float alpha) {
        er::Color c = er::srgb(1.0f, 0.25f, 0.2f, 1.0f);
        if (team_play) {
            if (game.mode == core::Mode::BattleRoyale)
                c = ui::palette_colour(slot < game.players.size() ? game.players[slot].team & 7 : 0);
            else
                c = ui::slot_colour(slot);
        }
        c.a = alpha;
        return c;
    };

    for (const Blip& b : noise.blips) {
        // A noise is an unfilled ring that grows as it fades. At scale 3 it starts at size 8 with
        // full opacity, and after one second it has size 12 at half opacity.
        const float age = now - b.time;
        out.push_back(mark(b.col, b.row, er::linear(0, 0, 0, 0), er::srgb(1.0f, 0.6f, 0.2f, 1.0f - age / 2.0f),
                           std::min(s, 2.0f) * 2.0f * age + d + 2.0f));
    }

    const std::uint32_t clock = game.round_steps;
    // While the zone still has stages to run, enemies are known only from the radar. After the
    // last shrink, or with no stages at all, the other branch shows living enemies where they
    // stand now.
    const bool plan_running = !br->stages.empty() && clock < br->stages.back().shrink_end;
    if (plan_running) {
        if (br->radar) {
            const std::uint32_t t0 = br->radar_step;
            // The marks fade from the sweep to the next scheduled step, or over 600 steps when
            // none is left. A sweep at 600 with the next at 1200 gives a fade of 0.5 at step 900.
            const std::uint32_t t1 = core::next_scheduled(br->stages, t0).value_or(t0 + 600);
            // The steps are unsigned, so both differences are tested first; a plain subtraction
            // could wrap to a huge number.
            const double e = clock > t0 ? static_cast<double>(clock - t0) : 0.0;
            const double w = t1 > t0 ? static_cast<double>(t1 - t0) : 1.0;
            const float fade = static_cast<float>(1.0 - e / w);
            if (fade > 0)
                for (const core::RadarBlip& blip : *br->radar) {
                    if (f && (blip.slot == *f || on_my_team(blip.slot))) continue;
                    out.push_back(mark(blip.col, blip.row, enemy_colour(blip.slot, fade), std::nullopt, d));
                }
        }
    } else {
        for (std::size_t slot = 0; slot < game.players.size(); ++slot) {
            const core::Player& p = game.players[slot];
            if (!p.alive || (f && (slot == *f || on_my_team(slot)))) continue;
            out.push_back(mark(cell_of(p.x), cell_of(p.y), enemy_colour(slot, 1.0f), std::nullopt, d));
        }
    }

    if (f) {
        for (std::size_t slot = 0; slot < game.players.size(); ++slot) {
            const core::Player& p = game.players[slot];
            if (slot == *f || !p.alive || !on_my_team(slot)) continue;
            er::Color colour = ui::slot_colour(slot);
            if (game.mode == core::Mode::BattleRoyale)
                colour = ui::palette_colour(game.rules.team_size >= 2 ? p.team & 7 : slot & 7);
            // A downed teammate flashes between red and the usual colour, while the label keeps
            // the steady colour so the name stays recognisable.
            Marker m = mark(cell_of(p.x), cell_of(p.y), p.downed() && !blink ? er::srgb(1.0f, 0.3f, 0.25f, 1.0f) : colour,
                            er::srgb(0.05f, 0.03f, 0.08f, 0.95f), d + 2.0f);
            // label_spots gives a name only to marks with this flag, and reads slot and label from
            // them.
            m.diamond = true;
            m.slot = slot;
            m.label = colour;
            out.push_back(m);
        }
        const core::Player& me = game.players[*f];
        if (me.alive)
            out.push_back(mark(cell_of(me.x), cell_of(me.y),
                               blink ? er::srgb(1.0f, 0.85f, 0.3f, 1.0f) : er::linear(1, 1, 1, 1),
                               er::linear(0, 0, 0, 1), d + 3.0f));
    }
}

// Puts each name to the right of its diamond and slightly above its centre. At scale 3, column 10
// and size 8, x is 3 * 10.5 + 6 + 2 = 39.5.
void label_spots(const std::vector<Marker>& markers, std::int32_t scale, std::vector<LabelSpot>& out) {
    out.clear();
    const float s = static_cast<float>(scale);
    for (const Marker& m : markers)
        if (m.diamond)
            out.push_back({s * (static_cast<float>(m.col) + 0.5f) + 0.75f * m.size + 2.0f,
                           s * (static_cast<float>(m.row) + 0.5f) - 5.0f, m.slot, m.label});
    for (std::size_t i = 1; i < out.size(); ++i) {
        for (std::size_t j = 0; j < i;) {
            if (std::abs(out[i].x - out[j].x) < 28.0f && std::abs(out[i].y - out[j].y) < 8.0f) {
                out[i].y += 8.0f;
                // Moving down may run into a label already passed, so the check starts again from
                // the first. Labels only ever move down, so this ends: three at y 20 finish at 20,
                // 28 and 36.
                j = 0;
            } else {
                ++j;
            }
        }
    }
}

}  // namespace kestrova::client::minimap
