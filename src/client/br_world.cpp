/*
 * Draws the markers laid over a running match: bars and marks at the players, dashes along the
 * next zone's border, and arrows at the view's edge for bombs coming in. The public rule functions
 * compute from the game and the camera what is to be seen and where, and an empty answer means
 * hidden. The systems copy those answers onto sprites each frame and never write to the match.
 * Sprites tied to a player slot are spawned hidden on entering the match, while dashes and arrows
 * come from pools that grow on demand. All of them are scoped to the InGame state.
 */
#include "client/br_world.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/camera/follow.hpp"
#include "client/records/app_state.hpp"
#include "client/render/writes.hpp"
#include "client/session/session.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/palette.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/game.hpp"
#include "core/modes/br_zone.hpp"
#include "engine/app/app.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::br_world {

namespace {

namespace er = engine::render;
using engine::Mut;

// A player record whose x is this is not on the arena.
constexpr std::int32_t kOffArena = -1000000;
// The values of health, bleed_timer and rescue_steps that count as a full bar. Breath is not drawn
// at or above its mark; the other two fractions are capped at 1.
constexpr std::uint16_t kFullBreath = 7200;
constexpr std::uint16_t kBleedFull = 900;
constexpr std::uint16_t kRescueFull = 120;

// Drawing order from back to front: zone dashes, bar backs, bar fills, the ally mark's back and
// face, edge arrows. Each fill needs a height above its back's or the two would compete for the
// same pixels.
constexpr float kBarZ = 21.5f;
constexpr float kFillZ = 21.51f;
constexpr float kAllyBackZ = 21.52f;
constexpr float kAllyFaceZ = 21.53f;
constexpr float kDashZ = 21.3f;
constexpr float kArrowZ = 21.8f;
// An eighth of a full turn, which stands the square ally marks on a corner.
constexpr float kQuarterTurnHalved = std::numbers::pi_v<float> / 4;

constexpr sprites::SpriteId kEdgeArrowSprite = 107;
constexpr sprites::SpriteId kYouMarkerSprite = 108;

// Heights of the bars over a player's centre: they stack 5 px apart, rescue on top.
constexpr float kBreathLift = 24, kBleedLift = 29, kRescueLift = 34;

er::Color dark_back(float alpha) { return er::srgb(0.05f, 0.03f, 0.08f, alpha); }
const std::array<float, 3> kBreathEmpty{1.0f, 0.25f, 0.2f};
const std::array<float, 3> kBreathFull{0.45f, 0.85f, 1.0f};
const std::array<float, 3> kBleedEmpty{0.85f, 0.12f, 0.12f};
const std::array<float, 3> kBleedFresh{1.0f, 0.55f, 0.3f};
const std::array<float, 3> kRescueGreen{0.5f, 0.95f, 0.5f};
const std::array<float, 3> kDashColor{1.0f, 0.92f, 0.55f};

// Blends from a at k = 0 to b at k = 1. k is not clamped here, so callers keep it within that
// range.
er::Color mixed(const std::array<float, 3>& a, const std::array<float, 3>& b, float k) {
    return er::srgb(a[0] + (b[0] - a[0]) * k, a[1] + (b[1] - a[1]) * k, a[2] + (b[2] - a[2]) * k, 1.0f);
}

const core::BrState* br_state(const core::Game& game) { return core::mode_as<core::BrState>(game); }

// Being alive is not enough: a living player can carry the off-arena x, and drawing at it would
// put the overlay far from the map.
bool on_arena(const core::Player& p) { return p.alive && p.x != kOffArena; }

Point centre_of(const core::Player& p) {
    // A cell is 256 game units and 16 world pixels wide, hence the division by 16. Game y grows
    // downwards and world y upwards, hence the sign. x = 640 is the middle of cell 2 and becomes
    // 40.
    return {static_cast<float>(p.x) / 16.0f, -static_cast<float>(p.y) / 16.0f};
}

Bar bar_over(const core::Player& p, float lift, float fraction, er::Color fill) {
    const Point c = centre_of(p);
    // The fill's track is 10 pixels wide and starts 5 to the left of the player. A sprite is
    // placed by its centre, so the centre shifts with the width to hold the left end still: a
    // fraction of 0.5 gives width 5 centred at -2.5, covering -5 to 0. The minimum of one pixel
    // keeps an almost empty bar visible.
    const float w = std::max(fraction * 10.0f, 1.0f);
    return Bar{{c.x, c.y + lift}, {c.x - 5.0f + w / 2.0f, c.y + lift}, w, fill};
}

// A cell's 16-pixel square overlaps the view strictly.
bool cell_in_view(const camera::View& view, std::int32_t c, std::int32_t r) {
    // View scroll is in pixels with y downwards, like rows. With scroll 8, cell 0 ends at 16 and
    // counts as seen; with scroll 16 it only touches the border and does not.
    const float x = static_cast<float>(c) * 16.0f, y = static_cast<float>(r) * 16.0f;
    return x + 16.0f > view.scroll[0] && y + 16.0f > view.scroll[1] &&
           x < view.scroll[0] + static_cast<float>(view.cols) * 16.0f &&
           y < view.scroll[1] + static_cast<float>(view.rows) * 16.0f;
}

// ---- systems -------------------------------------------------------------

template <typename Marker>
void spawn_slot_quads(engine::Commands& commands, std::size_t slot, float w, float h, er::Color color, float z,
                      float rotation = 0) {
    // The marker carries the slot, which is how the update systems later find whose data a quad
    // shows. The quad stays at the origin, hidden, until one of them places it.
    sprites::Sprite sprite;
    sprite.color = color;
    sprite.custom_size = std::array<float, 2>{w, h};
    er::Transform tf = er::Transform::from_xyz(0, 0, z);
    tf.rotation = rotation;
    commands.spawn(std::move(sprite), tf, er::Visibility::Hidden, Marker{slot},
                   engine::StateScoped<AppState>{AppState::InGame});
}

sprites::Sprite atlas_sprite(const assets::GameAssets* assets, sprites::SpriteId id) {
    // Without loaded assets the sprite is a plain default one, so spawning still works.
    sprites::Sprite sprite = assets ? sprites::world_sprite(*assets, id) : sprites::Sprite{};
    sprite.color = er::linear(1, 1, 1, 1);
    return sprite;
}

void spawn_br_overlays(engine::World& world, engine::Commands& commands) {
    // Every slot gets its quads, whether or not a player holds it. The rules answer nothing for a
    // slot beyond the player list, so spare quads simply stay hidden. Each back is 2 pixels wider
    // and higher than its fill, which leaves a border of one pixel.
    for (std::size_t s = 0; s < kSlots; ++s) {
        spawn_slot_quads<BreathBack>(commands, s, 12, 3, dark_back(0.85f), kBarZ);
        spawn_slot_quads<BreathFill>(commands, s, 10, 1, er::srgb(0.45f, 0.85f, 1.0f), kFillZ);
        spawn_slot_quads<AllyBack>(commands, s, 7, 7, dark_back(0.9f), kAllyBackZ, kQuarterTurnHalved);
        spawn_slot_quads<AllyMark>(commands, s, 5, 5, er::linear(1, 1, 1, 1), kAllyFaceZ, kQuarterTurnHalved);
        spawn_slot_quads<BleedBack>(commands, s, 12, 4, dark_back(0.85f), kBarZ);
        spawn_slot_quads<BleedFill>(commands, s, 10, 2, er::srgb(1.0f, 0.55f, 0.3f), kFillZ);
        spawn_slot_quads<RescueBack>(commands, s, 12, 4, dark_back(0.85f), kBarZ);
        spawn_slot_quads<RescueFill>(commands, s, 10, 2, er::srgb(0.5f, 0.95f, 0.5f), kFillZ);
    }
    commands.spawn(atlas_sprite(world.get_resource<assets::GameAssets>(), kYouMarkerSprite),
                   er::Transform::from_xyz(0, 0, kBarZ), er::Visibility::Hidden, YouMarker{},
                   engine::StateScoped<AppState>{AppState::InGame});
}

void set_size(const Mut<sprites::Sprite>& sprite, float w, float h) {
    const std::optional<std::array<float, 2>> size = std::array<float, 2>{w, h};
    // Compares first, so an unchanged size is not written again.
    if (sprite.get().custom_size != size) sprite->custom_size = size;
}

// Shows the background at `at` or hides it.
void place_back(const Mut<er::Transform>& tf, const Mut<er::Visibility>& vis, const std::optional<Point>& at,
                float z) {
    render::set_shown(vis, at.has_value());
    // A hidden background keeps its last position; it is moved again in the same call that shows
    // it.
    if (at) render::move_to(tf, at->x, at->y, z);
}

void place_fill(const Mut<sprites::Sprite>& sprite, const Mut<er::Transform>& tf, const Mut<er::Visibility>& vis,
                const std::optional<Bar>& bar, float height, bool recolour) {
    render::set_shown(vis, bar.has_value());
    if (!bar) return;
    render::move_to(tf, bar->fill.x, bar->fill.y, kFillZ);
    set_size(sprite, bar->fill_width, height);
    // Only bars whose colour follows their fraction ask for this. The rescue bar keeps the colour
    // it was spawned with, so that colour and kRescueGreen have to agree.
    if (recolour) render::set_tint(sprite, bar->fill_color);
}

template <typename Back>
void update_backs(engine::World& world, const core::Game& game, std::optional<Bar> (*bar)(const core::Game&, std::size_t)) {
    // The bar rule is passed as a function pointer so that bleed and rescue share one loop. Here
    // and in update_fills the same rule decides visibility, so a back and its fill appear and
    // vanish together.
    world.query<const Back, er::Transform, er::Visibility>().each(
        [&](const Back& b, const Mut<er::Transform>& tf, const Mut<er::Visibility>& vis) {
            const auto shown = bar(game, b.slot);
            place_back(tf, vis, shown ? std::optional{shown->back} : std::nullopt, kBarZ);
        });
}

template <typename Fill>
void update_fills(engine::World& world, const core::Game& game,
                  std::optional<Bar> (*bar)(const core::Game&, std::size_t), float height, bool recolour) {
    world.query<const Fill, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const Fill& f, const Mut<sprites::Sprite>& sprite, const Mut<er::Transform>& tf,
            const Mut<er::Visibility>& vis) { place_fill(sprite, tf, vis, bar(game, f.slot), height, recolour); });
}

void update_breath_bars(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    // The answer is the same for all slots, so it is worked out once per frame and handed to
    // breath_bar. This extra argument is why breath has its own loops.
    const bool shown = breath_shown(game);
    world.query<const BreathBack, er::Transform, er::Visibility>().each(
        [&](const BreathBack& b, const Mut<er::Transform>& tf, const Mut<er::Visibility>& vis) {
            const auto bar = breath_bar(game, shown, b.slot);
            place_back(tf, vis, bar ? std::optional{bar->back} : std::nullopt, kBarZ);
        });
    world.query<const BreathFill, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const BreathFill& f, const Mut<sprites::Sprite>& sprite, const Mut<er::Transform>& tf,
            const Mut<er::Visibility>& vis) { place_fill(sprite, tf, vis, breath_bar(game, shown, f.slot), 1, true); });
}

void update_bleed_bars(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    update_backs<BleedBack>(world, game, bleed_bar);
    update_fills<BleedFill>(world, game, bleed_bar, 2, true);
    update_backs<RescueBack>(world, game, rescue_bar);
    update_fills<RescueFill>(world, game, rescue_bar, 2, false);
}

void update_you_marker(engine::World& world) {
    const auto marker = world.query<engine::With<YouMarker>>().single();
    if (!marker) return;
    const auto at = you_marker_at(world.resource<session::Match>());
    place_back(world.get_mut<er::Transform>(*marker), world.get_mut<er::Visibility>(*marker), at, kBarZ);
}

void update_ally_marks(engine::World& world) {
    const session::Match& match = world.resource<session::Match>();
    const camera::Spectate& spectate = world.resource<camera::Spectate>();
    world.query<const AllyBack, er::Transform, er::Visibility>().each(
        [&](const AllyBack& b, const Mut<er::Transform>& tf, const Mut<er::Visibility>& vis) {
            place_back(tf, vis, ally_mark_at(match, spectate, b.slot), kAllyBackZ);
        });
    world.query<const AllyMark, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const AllyMark& m, const Mut<sprites::Sprite>& sprite, const Mut<er::Transform>& tf,
            const Mut<er::Visibility>& vis) {
            // A value here also proves that the slot lies within the player list, which the colour
            // lookup below relies on.
            const auto at = ally_mark_at(match, spectate, m.slot);
            place_back(tf, vis, at, kAllyFaceZ);
            if (!at) return;
            const auto& c = ui::palette_rgb(match.game.players[m.slot].team);
            render::set_tint(sprite, er::srgb(c[0], c[1], c[2], 1.0f));
        });
}

// A pool of world sprites that only grows; the list keeps spawn order and
// forgets entities that went with the match screen.
struct Pool {
    // In a pool, sprite k shows item k of this frame's list. Sprites beyond the list's end are
    // hidden and kept for later frames.
    std::vector<engine::Entity> ids;
    // The pool lives in system-local storage and so outlasts a match, while its sprites do not. If
    // 40 dead ids stayed in the list, a new match wanting 30 dashes would spawn none.
    void prune(const engine::World& world) {
        std::erase_if(ids, [&](engine::Entity e) { return !world.alive(e); });
    }
};
struct DashPool : Pool {
    // Kept between frames so that zone_dashes can refill the same storage.
    std::vector<Dash> dashes;
};
struct ArrowPool : Pool {
    std::vector<Arrow> arrows;
};

template <typename Marker>
void grow_pool(Pool& pool, std::size_t wanted, engine::Commands& commands, const sprites::Sprite& look) {
    // The id is usable at once, but the entity exists only after the commands are applied. A new
    // sprite is therefore placed and shown on a later frame.
    while (pool.ids.size() < wanted)
        pool.ids.push_back(commands
                               .spawn(sprites::Sprite(look), er::Transform{}, er::Visibility::Hidden, Marker{},
                                      engine::StateScoped<AppState>{AppState::InGame})
                               .id());
}

void update_zone_dashes(engine::World& world, engine::Commands& commands) {
    // The order matters: dead ids go first, then the dashes are computed, and only then is the
    // pool grown to their number.
    auto& pool = world.local<DashPool>();
    pool.prune(world);
    zone_dashes(world.resource<session::Match>().game, world.resource<camera::View>(), pool.dashes);
    sprites::Sprite look;
    look.color = er::srgb(kDashColor[0], kDashColor[1], kDashColor[2], 1.0f);
    look.custom_size = std::array<float, 2>{1, 1};
    grow_pool<ZoneDash>(pool, pool.dashes.size(), commands, look);

    const float t = world.resource<engine::Time>().elapsed_secs();
    // Opacity pulses between 0.55 and 0.90. Taking the absolute value halves the sine's period, so
    // one pulse lasts about 1.05 s. All dashes share the colour, so it is computed once.
    const er::Color color =
        er::srgb(kDashColor[0], kDashColor[1], kDashColor[2], 0.55f + 0.35f * std::abs(std::sin(3.0f * t)));
    for (std::size_t k = 0; k < pool.ids.size(); ++k) {
        auto vis = world.get_mut<er::Visibility>(pool.ids[k]);
        if (!vis) continue;  // spawned this frame
        if (k >= pool.dashes.size()) {
            render::set_shown(vis, false);
            continue;
        }
        const Dash& d = pool.dashes[k];
        auto sprite = world.get_mut<sprites::Sprite>(pool.ids[k]);
        set_size(sprite, d.width, d.height);
        render::set_tint(sprite, color);
        render::move_to(world.get_mut<er::Transform>(pool.ids[k]), d.at.x, d.at.y, kDashZ);
        render::set_shown(vis, true);
    }
}

float arrow_turn(core::Dir dir) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // The sprite is used unrotated for Right, and positive angles turn counter-clockwise. The
    // return after the switch answers a value outside the four directions.
    switch (dir) {
        case core::Dir::Up: return kPi / 2;
        case core::Dir::Down: return -kPi / 2;
        case core::Dir::Left: return kPi;
        case core::Dir::Right: return 0;
    }
    return 0;
}

void update_edge_arrows(engine::World& world, engine::Commands& commands) {
    auto& pool = world.local<ArrowPool>();
    pool.prune(world);
    const session::Match& match = world.resource<session::Match>();
    edge_arrows(match.game, world.resource<camera::View>(), world.resource<camera::Spectate>(), pool.arrows);
    // The check spares building the atlas sprite on frames when the pool is already large enough.
    if (pool.ids.size() < pool.arrows.size())
        grow_pool<EdgeArrow>(pool, pool.arrows.size(), commands,
                             atlas_sprite(world.get_resource<assets::GameAssets>(), kEdgeArrowSprite));
    // Blinks by game steps, not by the clock: lit for steps 0 to 5, dark for 6 to 11, and so on.
    // The arrows therefore stop blinking whenever the game stops stepping.
    const bool lit = (match.game.total_steps / 6) % 2 == 0;
    for (std::size_t k = 0; k < pool.ids.size(); ++k) {
        auto vis = world.get_mut<er::Visibility>(pool.ids[k]);
        if (!vis) continue;
        if (k >= pool.arrows.size()) {
            render::set_shown(vis, false);
            continue;
        }
        const Arrow& a = pool.arrows[k];
        render::Placement at;
        // The centre of the cell: column 3 and row 2 give (56, -40).
        at.x = static_cast<float>(a.col) * 16.0f + 8.0f;
        at.y = -(static_cast<float>(a.row) * 16.0f + 8.0f);
        at.z = kArrowZ;
        at.rotation = arrow_turn(a.dir);
        render::set_placement(world.get_mut<er::Transform>(pool.ids[k]), at);
        render::set_shown(vis, lit);
    }
}

}  // namespace

// ---- rules -----------------------------------------------------------------

std::optional<std::size_t> local_player(const session::Match& match) {
    // An online seat takes precedence. Offline, the first slot stands for the local side, and a
    // match with no local players, such as one between bots, has none.
    if (match.online) return match.online->seat;
    if (match.local_players > 0) return 0;
    return std::nullopt;
}

Point marker_at(const core::Game& game, std::size_t slot) {
    const core::Player& p = game.players[slot];
    // The slot must be within the player list; both callers check it. A downed player's marker
    // rises to 40 because 28 would land on the bleed bar at 29, and the rescue bar may be showing
    // at 34. The bob adds one pixel during every second run of 20 steps.
    const float lift = p.downed() ? 40.0f : 28.0f;
    const float bob = (game.total_steps / 20) % 2 == 1 ? 1.0f : 0.0f;
    const Point c = centre_of(p);
    return {c.x, c.y + lift + bob};
}

std::optional<Point> ally_mark_at(const session::Match& match, const camera::Spectate& spectate, std::size_t slot) {
    const core::Game& game = match.game;
    if (slot >= game.players.size() || !br_state(game)) return std::nullopt;
    if (game.mode != core::Mode::BattleRoyale && game.mode != core::Mode::Campaign) return std::nullopt;
    if (game.rules.team_size < 2) return std::nullopt;
    const core::Player& p = game.players[slot];
    if (!on_arena(p)) return std::nullopt;
    // Allies are judged from the player the camera watches, not from the local one, so the marks
    // change sides when a spectator switches. The watched player gets no mark, and with nobody
    // watched there are none at all.
    const auto followed = camera::watched_slot(game, spectate);
    if (!followed || *followed == slot || game.players[*followed].team != p.team) return std::nullopt;
    return marker_at(game, slot);
}

std::optional<Point> you_marker_at(const session::Match& match) {
    // Bound to the local player's own slot, whoever the camera is watching.
    const auto me = local_player(match);
    const core::Game& game = match.game;
    if (!me || *me >= game.players.size() || !br_state(game) || !game.players[*me].alive) return std::nullopt;
    return marker_at(game, *me);
}

bool breath_shown(const core::Game& game) {
    // Breath matters in two cases: the game has battle-royale state, or an escape collapse is
    // under way on some side.
    return br_state(game) != nullptr || core::escape_collapse(game).side != core::kNoEscape;
}

std::optional<Bar> breath_bar(const core::Game& game, bool shown, std::size_t slot) {
    if (!shown || slot >= game.players.size()) return std::nullopt;
    const core::Player& p = game.players[slot];
    // Health is what measures breath here. At 1800 of 7200 the fraction is 0.25: a fill 2.5 pixels
    // wide, a quarter of the way from kBreathEmpty to kBreathFull.
    if (!on_arena(p) || p.health >= kFullBreath) return std::nullopt;
    const float k = static_cast<float>(p.health) / kFullBreath;
    return bar_over(p, kBreathLift, k, mixed(kBreathEmpty, kBreathFull, k));
}

std::optional<Bar> bleed_bar(const core::Game& game, std::size_t slot) {
    if (slot >= game.players.size()) return std::nullopt;
    const core::Player& p = game.players[slot];
    // Both tests can hold together because a downed player still counts as alive. A timer above
    // 900 shows as a full bar.
    if (!p.downed() || !on_arena(p)) return std::nullopt;
    const float k = std::min(static_cast<float>(p.bleed_timer) / kBleedFull, 1.0f);
    return bar_over(p, kBleedLift, k, mixed(kBleedEmpty, kBleedFresh, k));
}

std::optional<Bar> rescue_bar(const core::Game& game, std::size_t slot) {
    // Borrows the bleed bar's conditions, including the slot's range check, so rescue never shows
    // without bleed. With 30 of 120 steps the fill is 2.5 pixels wide.
    if (!bleed_bar(game, slot)) return std::nullopt;
    const core::Player& p = game.players[slot];
    if (p.rescue_steps == 0) return std::nullopt;
    const float k = std::min(static_cast<float>(p.rescue_steps) / kRescueFull, 1.0f);
    return bar_over(p, kRescueLift, k, er::srgb(kRescueGreen[0], kRescueGreen[1], kRescueGreen[2], 1.0f));
}

std::optional<core::CellRect> outlined_zone(const core::Game& game) {
    const core::BrState* br = br_state(game);
    if (!br) return std::nullopt;
    const std::uint32_t t = game.round_steps;
    // Finds the first stage that has not finished shrinking, which relies on the stages being
    // ordered by time. zones[i + 1] is the rectangle that stage i shrinks to. If stage 0 had
    // reveal 300 and shrink_end 600, steps 300 to 599 would outline zones[1], and step 600 would
    // already look at stage 1. After the last stage nothing is outlined.
    for (std::size_t i = 0; i < br->stages.size(); ++i) {
        if (br->stages[i].shrink_end <= t) continue;
        // A plan that lacks the rectangle after this stage has nothing to announce.
        if (t < br->stages[i].reveal || i + 1 >= br->zones.size()) return std::nullopt;
        return br->zones[i + 1];
    }
    return std::nullopt;
}

void zone_dashes(const core::Game& game, const camera::View& view, std::vector<Dash>& out) {
    out.clear();
    const auto zone = outlined_zone(game);
    if (!zone) return;
    const auto [x, y, w, h] = *zone;
    const auto f = [](std::int32_t v) { return static_cast<float>(v); };
    // Each border cell gets one dash 8 pixels long in its middle, leaving gaps of 8. The one-pixel
    // offset puts the 2-pixel stroke just inside the zone: for x = 2, y = 3 the first top dash is
    // centred at (40, -49). Corner cells get a dash for each of their two sides. Testing every
    // cell against the view bounds the pool by what the screen can show.
    for (std::int32_t c = x; c < x + w; ++c) {
        if (cell_in_view(view, c, y)) out.push_back({{f(c) * 16 + 8, -f(y) * 16 - 1}, 8, 2});
        if (cell_in_view(view, c, y + h - 1)) out.push_back({{f(c) * 16 + 8, -f(y + h) * 16 + 1}, 8, 2});
    }
    for (std::int32_t r = y; r < y + h; ++r) {
        if (cell_in_view(view, x, r)) out.push_back({{f(x) * 16 + 1, -f(r) * 16 - 8}, 2, 8});
        if (cell_in_view(view, x + w - 1, r)) out.push_back({{f(x + w) * 16 - 1, -f(r) * 16 - 8}, 2, 8});
    }
}

void edge_arrows(const core::Game& game, const camera::View& view, const camera::Spectate& spectate,
                 std::vector<Arrow>& out) {
    out.clear();
    if (!br_state(game)) return;
    // With nobody watched, the comparisons below use cell (0, 0).
    std::int32_t pc = 0, pr = 0;
    if (const auto f = camera::watched_slot(game, spectate)) {
        // The shift divides by 256 rounding down, so -1 falls in cell -1 where a division would
        // give 0. Bombs beyond the top or left edge depend on the same rounding.
        pc = game.players[*f].x >> 8;
        pr = game.players[*f].y >> 8;
    }
    const float lx = view.scroll[0] / 16.0f, ty = view.scroll[1] / 16.0f;
    // These four bound the cells that are wholly visible. With 20 columns and scroll 0 that is 0
    // to 19; with scroll 8 the first whole cell is 1 and one column is lost to the cut, leaving 1
    // to 19.
    const auto left = static_cast<std::int32_t>(std::ceil(lx));
    const auto top = static_cast<std::int32_t>(std::ceil(ty));
    const std::int32_t right = left + view.cols - 1 - (lx != std::floor(lx) ? 1 : 0);
    const std::int32_t bottom = top + view.rows - 1 - (ty != std::floor(ty) ? 1 : 0);
    for (const core::Bomb& b : game.bombs) {
        std::optional<core::Dir> dir;
        if (const auto* fly = std::get_if<core::bomb_state::Flying>(&b.state)) dir = fly->dir;
        else if (const auto* slide = std::get_if<core::bomb_state::Sliding>(&b.state)) dir = slide->dir;
        // Only flying and sliding bombs have a direction; all others get no arrow.
        if (!dir) continue;
        const std::int32_t bc = b.x >> 8, br = b.y >> 8;
        const bool across = left <= bc && bc <= right, along = top <= br && br <= bottom;
        switch (*dir) {
            case core::Dir::Up:
                // An arrow needs a bomb 1 to 6 cells outside the edge and heading inwards, in a
                // visible column or row, with the watched player still ahead of it. With bottom =
                // 12, a bomb at row 15 moving up gives an arrow at row 12 if the player is above
                // row 15. The other cases mirror this one.
                if (br - bottom >= 1 && br - bottom <= 6 && across && pr < br) out.push_back({bc, bottom, *dir});
                break;
            case core::Dir::Down:
                if (top - br >= 1 && top - br <= 6 && across && pr > br) out.push_back({bc, top, *dir});
                break;
            case core::Dir::Left:
                if (bc - right >= 1 && bc - right <= 6 && along && pc < bc) out.push_back({right, br, *dir});
                break;
            case core::Dir::Right:
                if (left - bc >= 1 && left - bc <= 6 && along && pc > bc) out.push_back({left, br, *dir});
                break;
        }
    }
}

engine::SystemConfigs overlay_spawn() { return spawn_br_overlays; }

engine::SystemConfigs overlay_frame() {
    return engine::group(update_breath_bars, update_you_marker, update_ally_marks, update_bleed_bars,
                         update_zone_dashes, update_edge_arrows);
}

void plugin(engine::App& app) {
    app.on_enter(AppState::InGame, overlay_spawn());
    // The systems fetch the match without checking for it, hence the condition on its existence.
    // Running after the camera's Follow set lets dashes and arrows use the view of the current
    // frame.
    app.add_systems(engine::Update,
                    overlay_frame()
                        .run_if(engine::in_state(AppState::InGame) && engine::resource_exists<session::Match>())
                        .after(camera::CameraSet::Follow));
}

}  // namespace kestrova::client::br_world
