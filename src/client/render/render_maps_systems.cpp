// The scenery's per-frame writers: each walks its own pieces and applies the
// rules of render_maps_rules, writing only what changed, so pieces that hold
// still cost the renderer nothing.

#include "client/render/render_maps_systems.hpp"

#include <cmath>

#include "client/camera/resources.hpp"
#include "client/render/cell_tiles.hpp"
#include "client/render/render_maps.hpp"
#include "client/render/render_maps_rules.hpp"
#include "client/render/writes.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "core/tricks/vent_queries.hpp"
#include "core/maps/layout_in_force.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render_maps {

namespace {

namespace er = engine::render;
using render::move_to;
using render::set_shown;
using render::set_tint;
using SpriteMut = engine::Mut<sprites::Sprite>;
using TransformMut = engine::Mut<er::Transform>;
using VisibilityMut = engine::Mut<er::Visibility>;

// Match is read as a resource that has to be present, whereas the two helpers below accept a
// missing Interp or Settings and fall back to a step fraction of 0 and to the Low level.
const core::Game& game_of(const engine::World& world) { return world.resource<session::Match>().game; }
float step_fraction(const engine::World& world) {
    const auto* interp = world.get_resource<session::Interp>();
    return interp ? interp->alpha : 0.0f;
}
settings::EffectsLevel effects_of(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->effects : settings::EffectsLevel::Low;
}

void repoint(const SpriteMut& sprite, SpriteId id) { render::set_sprite(sprite, id); }

// The comparison goes through the read-only get(), and the mutable reference is taken only once an
// axis differs, so an unchanged piece is not counted as written. The z scale is held at 1.
void set_scale(const TransformMut& tf, float sx, float sy) {
    const er::Transform& t = tf.get();
    if (t.scale[0] == sx && t.scale[1] == sy && t.scale[2] == 1) return;
    auto& w = *tf;
    w.scale[0] = sx;
    w.scale[1] = sy;
    w.scale[2] = 1;
}

// Applies a whole PieceLook except visibility, which the callers set themselves. The color comes
// in by value, so look.alpha replaces its alpha without touching the caller's constant.
void place_look(const SpriteMut& sprite, const TransformMut& tf, const PieceLook& look, er::Color color) {
    move_to(tf, look.x, look.y, look.z);
    set_scale(tf, look.scale, look.scale);
    repoint(sprite, look.sprite);
    color.a = look.alpha;
    set_tint(sprite, color);
}

// ---- crystal flames ----------------------------------------------------------

struct HalfArm {
    er::Rect rect;  // in picture pixels of the 16 x 16 cell
    // Offset of the half's centre from the cell's centre, with y growing upward in the world
    // although it grows downward in the picture. The top half covers picture rows 0 to 8, centre
    // 4, which is 4 above the middle at 8, hence dy = 4.
    float dx = 0, dy = 0;
};
// Indexed by CrystalFlame::side in the order up, down, left, right. kSideBits, kOppositeBits and
// kSteps share that order, so an entry moved in one table has to move in all four.
constexpr std::array<HalfArm, 4> kHalves{{
    {{{0, 0}, {16, 8}}, 0, 4},
    {{{0, 8}, {16, 16}}, 0, -4},
    {{{0, 0}, {8, 16}}, -4, 0},
    {{{8, 0}, {16, 16}}, 4, 0},
}};
constexpr std::array<std::uint8_t, 4> kSideBits{core::kFlameUp, core::kFlameDown, core::kFlameLeft,
                                                core::kFlameRight};
// The bit a neighbour's flame must carry to point back at this cell: an arm going up joins a
// neighbour whose shape includes down.
constexpr std::array<std::uint8_t, 4> kOppositeBits{core::kFlameDown, core::kFlameUp, core::kFlameRight,
                                                    core::kFlameLeft};
// Column and row steps; rows grow downward on the grid, so up is row - 1.
constexpr std::array<std::array<std::int32_t, 2>, 4> kSteps{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

// Low and High multiply the arm's colour above 1, while every other level takes the default branch
// and leaves it plain white.
er::Color arm_glow(settings::EffectsLevel level) {
    switch (level) {
        case settings::EffectsLevel::Low: return er::linear(1.25f, 1.15f, 1.05f, 1);
        case settings::EffectsLevel::High: return er::linear(1.6f, 1.4f, 1.2f, 1);
        default: return er::linear(1, 1, 1, 1);
    }
}

void update_crystal_flames(engine::World& world) {
    const core::Game& game = game_of(world);
    const er::Color glow = arm_glow(effects_of(world));
    world.query<const CrystalFlame, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const CrystalFlame& piece, const SpriteMut& sprite, const TransformMut& tf, const VisibilityMut& vis) {
            const auto [c, r] = piece.cell;
            const bool inside = core::in_grid(game, c, r);
            // The tile and flame arrays are indexed only for cells inside the grid. A cell outside
            // gets a wall and an empty flame, which the test below turns into a hidden piece.
            const core::Tile tile = inside ? game.tiles[core::cell_index(game, c, r)] : core::wall_tile();
            const core::Flame flame = inside ? game.flames[core::cell_index(game, c, r)] : core::Flame{};
            // Sides 0 to 3 are the four arms. A higher value marks the piece that redraws the
            // crystal itself, and it must not be used to index the side tables.
            const bool side = piece.side < 4;
            if (tile.kind != core::TileKind::Crystal || flame.timer == 0 ||
                (side && (flame.shape & kSideBits[piece.side]) == 0))
                return set_shown(vis, false);
            set_shown(vis, true);
            // x0 is the cell's middle and y0 its bottom edge. Column 2, row 3 gives x0 = 40 and y0
            // = -64, as that row spans -48 down to -64.
            const float x0 = 16.0f * static_cast<float>(c) + 8.0f, y0 = -16.0f * static_cast<float>(r + 1);
            // Depth grows with the row, by 16 / 8192 or about 0.002 a row, so pieces lower on the
            // screen cover those above them. For y0 = -64 it is 10 + 65 / 8192, about 10.008.
            const float z = 10.0f - (y0 - 1.0f) / 8192.0f;
            if (!side) {
                repoint(sprite, render::tile_sprite(game, tile, c, r).value_or(2423));
                set_tint(sprite, er::linear(1, 1, 1, 0.7f));
                // On the crystal as the arena draws it, so the glow does not smear it.
                return move_to(tf, x0, y0 + 8, z + 0.0001f);
            }
            const auto [sx, sy] = kSteps[piece.side];
            const std::int32_t nc = c + sx, nr = r + sy;
            bool joined = false;
            if (core::in_grid(game, nc, nr)) {
                const core::Flame& n = game.flames[core::cell_index(game, nc, nr)];
                // An arm counts as joined only when the neighbour burns too and its flame reaches
                // back here; a burning neighbour that points elsewhere still leaves this arm with
                // an end.
                joined = n.timer != 0 && (n.shape & kOppositeBits[piece.side]) != 0;
            }
            // Seven sprites make up one frame. A joined arm takes the through piece, 2 for
            // vertical and 1 for horizontal, and an unjoined one takes the end for its side, 3 to
            // 6. In frame 2 a right arm is 60 + 14 + 6 = 80 with an end and 60 + 14 + 1 = 75 when
            // joined.
            const SpriteId k = joined ? (piece.side < 2 ? 2 : 1) : 3 + piece.side;
            repoint(sprite, 60 + 7 * flame_frame(flame.timer, flame.powder) + k);
            // The sprite's rectangle is in texels: picture pixels at its page's scale.
            const HalfArm& half = kHalves[piece.side];
            // Read after repoint, so that any scale the new sprite brings is the one used. A scale
            // of 0.25 gives 4 texels a pixel, and the top half {0, 0} to {16, 8} becomes {0, 0} to
            // {64, 32}. A scale of zero or less counts as 1, which avoids the division.
            const float texels = sprite.get().scale > 0 ? 1.0f / sprite.get().scale : 1.0f;
            const er::Rect rect{{half.rect.min[0] * texels, half.rect.min[1] * texels},
                                {half.rect.max[0] * texels, half.rect.max[1] * texels}};
            if (sprite.get().rect != rect) sprite->rect = rect;
            set_tint(sprite, glow);
            move_to(tf, x0 + half.dx, y0 + 10 + half.dy, z);
        });
}

// ---- ceiling dust and shadows --------------------------------------------------

const core::CrackedProp* struck(const core::trick_state::Escorada* shoring, core::GridCell prop) {
    if (!shoring) return nullptr;
    // Returns the first entry on the prop's cell. The pointer leads into props_hit itself, so it
    // holds only while that list stays unchanged. Null means the prop was not struck.
    for (const core::CrackedProp& p : shoring->props_hit)
        if (p.column == prop.col && p.row == prop.row) return &p;
    return nullptr;
}

// True for a cell on the grid that is not a wall. The grid test comes first because the tile index
// is only valid after it. The cages use this as well as the dust.
bool covered_open(const core::Game& game, core::GridCell cell) {
    return core::in_grid(game, cell.col, cell.row) &&
           game.tiles[core::cell_index(game, cell.col, cell.row)].kind != core::TileKind::Wall;
}

void update_ceiling_dust(engine::World& world) {
    const core::Game& game = game_of(world);
    const auto* shoring = shoring_state(game);
    const float a = step_fraction(world);
    world.query<const CeilingDust, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const CeilingDust& piece, const SpriteMut& sprite, const TransformMut& tf, const VisibilityMut& vis) {
            const core::CrackedProp* prop = struck(shoring, piece.prop);
            // Two cells are involved: the struck prop supplies the timer, while the covered cell
            // is where the dust appears. The piece hides as soon as either the prop leaves the
            // list or the covered cell is a wall.
            if (!prop || !covered_open(game, piece.covered)) return set_shown(vis, false);
            set_shown(vis, true);
            const PieceLook look =
                dust_look(piece.covered.col, piece.covered.row, collapse_progress(prop->timer, a), game.total_steps, a);
            move_to(tf, look.x, look.y, look.z);
            repoint(sprite, look.sprite);
            set_tint(sprite, er::linear(1, 1, 1, look.alpha));
        });
    // Without<CeilingDust> keeps the two queries apart, since both write Sprite and Visibility.
    // The shadow's position is not touched here; only its tint and visibility follow the collapse.
    world.query<const CeilingShadow, sprites::Sprite, er::Visibility, engine::Without<CeilingDust>>().each(
        [&](const CeilingShadow& piece, const SpriteMut& sprite, const VisibilityMut& vis) {
            const core::CrackedProp* prop = struck(shoring, piece.prop);
            if (!prop || !covered_open(game, piece.covered)) return set_shown(vis, false);
            set_shown(vis, true);
            // The shadow darkens as the collapse goes on: progress 0 gives alpha 0.2, progress 0.5
            // gives 0.41 and progress 1 gives 0.62.
            set_tint(sprite, er::srgb(0.06f, 0.03f, 0.02f, 0.2f + 0.42f * collapse_progress(prop->timer, a)));
        });
}

// ---- vent steam and jets -------------------------------------------------------

const er::Color kPuffColour = er::srgb(0.92f, 0.96f, 1.0f, 1.0f);

void update_vent_puffs(engine::World& world) {
    const core::Game& game = game_of(world);
    const float a = step_fraction(world);
    // The sum is made in double and narrowed once, rather than rounding the step count to float
    // before the fraction is added.
    const auto t = static_cast<float>(static_cast<double>(game.total_steps) + a);
    const std::uint32_t period = core::vent_timing(game).period;
    world.query<const SteamPuff, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const SteamPuff& piece, const SpriteMut& sprite, const TransformMut& tf, const VisibilityMut& vis) {
            const auto c = core::vent_countdown(game, piece.vent.col, piece.vent.row);
            const auto look = c ? steam_look(piece.vent, piece.index, *c, a, t) : std::nullopt;
            if (!look) return set_shown(vis, false);
            place_look(sprite, tf, *look, kPuffColour);
            set_shown(vis, true);
        });
    world.query<const JetPuff, sprites::Sprite, er::Transform, er::Visibility, engine::Without<SteamPuff>>().each(
        [&](const JetPuff& piece, const SpriteMut& sprite, const TransformMut& tf, const VisibilityMut& vis) {
            const auto c = core::vent_countdown(game, piece.vent.col, piece.vent.row);
            // The jet's age is counted from the period down to the countdown: with a period of 100
            // and a countdown of 90 it is 10 steps. A countdown above the period hides the jet,
            // and testing that first keeps the subtraction from going below zero.
            const auto look = c && *c <= period
                                  ? jet_look(piece.vent, piece.index, piece.dir, period - *c, game.round_steps, a)
                                  : std::nullopt;
            if (!look) return set_shown(vis, false);
            place_look(sprite, tf, *look, kPuffColour);
            set_shown(vis, true);
        });
}

// ---- over-paint ------------------------------------------------------------------

void update_over_paint(engine::World& world) {
    const core::Game& game = game_of(world);
    const auto* paint = core::mode_as<core::PaintState>(game);
    const render::ThemeTiles& theme = render::arena_theme_row(game);
    world.query<const OverPaint, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const OverPaint& piece, const SpriteMut& sprite, const TransformMut& tf, const VisibilityMut& vis) {
            const auto [c, r] = piece.cell;
            // The paint cells lie in rows of 15, so the column needs its own bound: column 15 of
            // row 0 would otherwise read index 15, which is column 0 of row 1. A negative cell
            // makes the index below huge, but this flag is tested before it is used.
            const bool on_grid = c >= 0 && c <= 14 && r >= 0 && r <= 12;
            const std::size_t i = static_cast<std::size_t>(c + 15 * r);
            const bool painted = paint && on_grid && i < paint->cells.size() && paint->cells[i].painted;
            const auto tile = painted ? render::arena_cell_tile(game, c, r, theme.themed, theme.trick_base)
                                      : std::nullopt;
            // Hides the piece in every failing case at once: no paint mode, a cell off the grid, a
            // cell not painted, or a painted cell with no arena tile to show.
            if (!tile) return set_shown(vis, false);
            repoint(sprite, tile->sprite);
            render::set_tint_flip(sprite, er::linear(1, 1, 1, 0.62f), tile->flip_x, tile->flip_y);
            // Depth 1.2 lies over the paint tiles, which the pools place at 1.0 with their shine
            // 0.04 higher, and under the tile shadows at 2.0. The 0.62 alpha lets the paint show
            // through.
            move_to(tf, 16.0f * static_cast<float>(c) + 8.0f, -16.0f * static_cast<float>(r + 1), 1.2f);
            set_shown(vis, true);
        });
}

// ---- splashes --------------------------------------------------------------------

void update_splashes(engine::World& world) {
    const core::Game& game = game_of(world);
    const auto* interp = world.get_resource<session::Interp>();
    const float a = interp ? interp->alpha : 0.0f;
    world.query<const Splash, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const Splash& piece, const SpriteMut& sprite, const TransformMut& tf, const VisibilityMut& vis) {
            const std::uint64_t s = piece.slot;
            // There may be more splash pieces than players, so the spare slots hide before the
            // player list is indexed.
            if (s >= game.players.size()) return set_shown(vis, false);
            const core::Player& p = game.players[s];
            const bool wading = p.alive && p.moved && p.on_foot() &&
                                core::trick_cell(game, core::cell_of(p.x), core::cell_of(p.y)).tag ==
                                    core::TrickTag::Water;
            if (!wading) return set_shown(vis, false);
            double x = p.x, y = p.y;
            if (interp && s < interp->players_before.size()) {
                const core::Position& b = interp->players_before[s];
                // Positions have 16 units to a pixel and so 256 to a cell. A move of a cell or
                // more on either axis within one step is taken as a jump and drawn at its new
                // place instead of sliding across. Widening to 64 bits keeps the difference from
                // overflowing.
                if (std::abs(static_cast<std::int64_t>(b.x) - p.x) <= 255 &&
                    std::abs(static_cast<std::int64_t>(b.y) - p.y) <= 255) {
                    // The fraction weighs the new position: from 1000 to 1100 with a = 0.25 the
                    // player is drawn at 1025.
                    x = p.x * static_cast<double>(a) + b.x * (1.0 - a);
                    y = p.y * static_cast<double>(a) + b.y * (1.0 - a);
                }
            }
            const double px = x / 16.0, py = -y / 16.0;
            // Snaps to quarter pixels: x = 1001 is 62.5625 pixels, four times that rounds to 250,
            // and the result is 62.5.
            const auto sx = static_cast<float>(std::round(4.0 * px) / 4.0);
            const auto sy = static_cast<float>(std::round(4.0 * (py - 4.0)) / 4.0);
            // The frame flips every 8 steps, and the slot's parity puts odd players in the
            // opposite phase. At step 24 slot 0 shows sprite 2464 and slot 1 shows 2463.
            const std::uint32_t frame = ((game.total_steps >> 3) & 1u) ^ static_cast<std::uint32_t>(s & 1u);
            repoint(sprite, 2463 + frame);
            set_tint(sprite, er::linear(1, 1, 1, 0.85f));
            move_to(tf, sx, sy - 1.0f, 10.0006f - sy / 8192.0f);
            set_shown(vis, true);
        });
}

// ---- rail carts --------------------------------------------------------------------

void update_trolley_parts(engine::World& world) {
    const core::Game& game = game_of(world);
    const float a = step_fraction(world);
    const auto* rail = rail_state(game);
    // Without rail state n is 0, so the loops below do not run and each part hides at its i >= n
    // test before rail is dereferenced.
    const std::size_t n = rail ? rail->trolleys.size() : 0;
    {
        const TrolleyTrack& now = world.resource<TrolleyTrack>();
        bool differs = now.facing.size() != n;
        for (std::size_t i = 0; i < n && !differs; ++i) {
            const core::Dir d = rail->trolleys[i].dir;
            // Only left and right are remembered. A cart going up or down keeps the facing it last
            // had, so it does not flip in a vertical stretch. This pass only reads, and the
            // resource is taken for writing only when something differs.
            differs = (d == core::Dir::Left || d == core::Dir::Right) && now.facing[i] != static_cast<std::uint8_t>(d);
        }
        if (differs) {
            auto track = world.resource_mut<TrolleyTrack>();
            // New carts start with 3, which is drawn unflipped since only 2 counts as left below.
            // The resize also makes facing exactly n long, which the indexing by cart further down
            // depends on.
            track->facing.resize(n, 3);
            for (std::size_t i = 0; i < n; ++i) {
                const core::Dir d = rail->trolleys[i].dir;
                if (d == core::Dir::Left || d == core::Dir::Right) track->facing[i] = static_cast<std::uint8_t>(d);
            }
        }
    }
    const TrolleyTrack& track = world.resource<TrolleyTrack>();
    world.query<const TrolleyPart, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const TrolleyPart& piece, const SpriteMut& sprite, const TransformMut& tf, const VisibilityMut& vis) {
            const std::uint64_t i = piece.cart;
            if (i >= n) return set_shown(vis, false);
            const core::Trolley& cart = rail->trolleys[i];
            // A cart with no recorded position yet passes null, as the previous list may be
            // shorter than the current one.
            const auto [px, py] = cart_point(cart, i < track.previous.size() ? &track.previous[i] : nullptr, a);
            const float x = std::round(px), y = std::round(py - 4.0f);
            const bool left = track.facing[i] == 2;
            const bool lights = cart_lights_on(cart);
            switch (piece.part) {
                case kCartBody:
                    set_shown(vis, true);
                    repoint(sprite, cart_body_sprite(cart));
                    render::set_tint_flip(sprite,
                                          cart.stopped ? er::srgb(0.6f, 0.6f, 0.62f, 1.0f) : er::linear(1, 1, 1, 1),
                                          left, sprite.get().flip_y);
                    move_to(tf, x, y, 10.0f - y / 8192.0f);
                    break;
                case kCartUnderside:
                    set_shown(vis, true);
                    move_to(tf, x, y + 1, 2.5f);
                    break;
                case kCartLamp:
                    set_shown(vis, lights);
                    move_to(tf, x + (left ? -6.0f : 6.0f), y + 15, 10.0003f - y / 8192.0f);
                    set_tint(sprite, er::srgb(1.0f, 0.85f, 0.5f, 0.75f));
                    if (tf.get().scale[0] != 0.55f) set_scale(tf, 0.55f, 0.55f);
                    break;
                case kCartBeam: {
                    set_shown(vis, lights);
                    // The beam follows the cart's actual direction, not the remembered facing, so
                    // it also points up and down. It sits 15 from the cart's point, with its long
                    // 1.5 scale along the way of travel.
                    const bool upright = cart.dir == core::Dir::Up || cart.dir == core::Dir::Down;
                    float dx = 0, dy = 0;
                    switch (cart.dir) {
                        case core::Dir::Up: dy = 15; break;
                        case core::Dir::Down: dy = -15; break;
                        case core::Dir::Left: dx = -15; break;
                        case core::Dir::Right: dx = 15; break;
                    }
                    move_to(tf, std::round(px + dx), std::round(py + dy), 2.2f);
                    set_scale(tf, upright ? 0.8f : 1.5f, upright ? 1.5f : 0.8f);
                    set_tint(sprite, er::srgb(1.0f, 0.9f, 0.62f, 0.32f));
                    break;
                }
                default: set_shown(vis, false); break;
            }
        });
}

void record_trolley_track(engine::World& world) {
    const auto* rail = rail_state(game_of(world));
    const TrolleyTrack& now = world.resource<TrolleyTrack>();
    // Unchanged positions (a paused match, carts at rest) are not a change.
    bool same = rail ? now.previous.size() == rail->trolleys.size() : now.previous.empty();
    // Indexing previous is in range because same starts true only when both lists have the same
    // length, and the loop ends at the first difference.
    for (std::size_t i = 0; same && rail && i < rail->trolleys.size(); ++i)
        same = now.previous[i] == core::Position{rail->trolleys[i].x, rail->trolleys[i].y};
    if (same) return;
    auto track = world.resource_mut<TrolleyTrack>();
    // Cleared before the rail test, so leaving a rail map empties the list instead of keeping old
    // positions.
    track->previous.clear();
    if (!rail) return;
    for (const core::Trolley& cart : rail->trolleys) track->previous.push_back({cart.x, cart.y});
}

// ---- cages -------------------------------------------------------------------------

void update_cage_pieces(engine::World& world) {
    const core::Game& game = game_of(world);
    const auto* cages = cage_state(game);
    // Shared by doors and lamps, so both judge a cell alike. With no cage state, or on a wall or
    // off the grid, it returns a default CageState without reading cages.
    const auto state_at = [&](core::GridCell cell) {
        if (!cages || !covered_open(game, cell)) return core::CageState{};
        return core::cage_state_at(cages->cages, cell.col, cell.row);
    };
    world.query<const CageDoor, sprites::Sprite, er::Visibility, engine::Without<CageLamp>>().each(
        [&](const CageDoor& piece, const SpriteMut& sprite, const VisibilityMut& vis) {
            const core::CageState state = state_at(piece.cell);
            if (state.code == core::CageCode::None) return set_shown(vis, false);
            set_shown(vis, true);
            repoint(sprite, cage_door_sprite(state));
            set_tint(sprite, state.code == core::CageCode::Jammed ? er::srgb(0.6f, 0.6f, 0.62f, 1.0f)
                                                                  : er::linear(1, 1, 1, 1));
        });
    world.query<const CageLamp, sprites::Sprite, er::Visibility, engine::Without<CageDoor>>().each(
        [&](const CageLamp& piece, const SpriteMut& sprite, const VisibilityMut& vis) {
            const auto colour = cage_lamp_colour(state_at(piece.cell).code);
            if (!colour) return set_shown(vis, false);
            set_shown(vis, true);
            set_tint(sprite, er::srgb((*colour)[0], (*colour)[1], (*colour)[2], 1.0f));
        });
}

// ---- lights ------------------------------------------------------------------------

void update_map_lights(engine::World& world) {
    if (!world.has_resource<camera::Lighting>() || !world.has_resource<TrolleyTrack>()) return;
    LightInputs in;
    in.track = &world.resource<TrolleyTrack>();
    in.alpha = step_fraction(world);
    const auto* time = world.get_resource<engine::Time>();
    in.now = time ? time->raw_elapsed.as_secs_f32() : 0.0f;
    in.effects = effects_of(world);
    // A factor of zero leaves before Lighting is taken for writing, so that resource stays
    // untouched.
    if (map_light_factor(in.effects) == 0) return;
    push_map_lights(*world.resource_mut<camera::Lighting>(), game_of(world), in);
}

void reset_map_scene(engine::World& world) {
    // Does nothing unless both resources exist, so the key and the track are reset together or not
    // at all.
    if (!world.has_resource<MapScene>() || !world.has_resource<TrolleyTrack>()) return;
    world.resource_mut<MapScene>()->key = MapScene::make_empty();
    // Fresh lists: the storage goes with the match.
    world.insert_resource(TrolleyTrack{});
}

}  // namespace

// The order matters: spawning comes first so that the writers find the pieces of a new map, and
// the lights come after update_trolley_parts because they are handed the TrolleyTrack whose
// facings it has just brought up to date.
engine::SystemConfigs scenery_chain() {
    return engine::chain(spawn_systems(), update_crystal_flames, update_ceiling_dust, update_vent_puffs,
                         update_over_paint, update_splashes, update_trolley_parts, update_cage_pieces,
                         update_map_lights);
}

// Kept out of the chain because it has to run before a fixed step: previous must hold where the
// carts stood before they moved. Recorded after the step, it would equal the current positions and
// leave nothing to blend.
engine::SystemConfigs track_systems() { return record_trolley_track; }

engine::SystemConfigs scene_reset() { return reset_map_scene; }

}  // namespace kestrova::client::render_maps
