/*
 * Keeps one bottom-anchored sprite with a shadow child for each bomb of the match and refreshes it
 * from the game state. draw_bombs first drops the sprites of bombs that are gone, then spawns one
 * for a new bomb or updates the one it has. For an update it asks the pure functions for place,
 * visibility, frame, colour and pulse. They share the step count t as their clock, so equal game
 * state and interpolation give equal pictures. The map in BombSprites, from bomb id to entity,
 * links one run to the next.
 */
#include "client/render/bombs.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/render/frame_inputs.hpp"
#include "client/render/render.hpp"
#include "client/render/systems.hpp"
#include "client/render/worn_looks.hpp"
#include "client/render/writes.hpp"
#include "core/tricks/trick_queries.hpp"

namespace kestrova::client::render {

namespace {

// Each id starts a run of consecutive frames, two for the barrel and three for the others. Worn
// dynamite has five such runs, 9725 to 9739.
constexpr std::uint32_t kPlainBomb = 51, kRemoteBomb = 54, kPierceBomb = 57, kPowderBomb = 2411,
                        kBarrelBomb = 2419, kWornDynamite = 9725;
constexpr std::uint32_t kCatalogueRows = 106;

// Either of the two trick states may hold the cages, so both are searched in order; null means
// neither does.
const core::trick_state::Gaiolas* cages_of(const core::Game& game) {
    if (const auto* g = std::get_if<core::trick_state::Gaiolas>(&game.trick_state)) return g;
    return std::get_if<core::trick_state::Gaiolas>(&game.second_trick_state);
}

}  // namespace

// Game positions are in 1/16 pixel with y pointing down, the pose in pixels with y pointing up.
// Held and flying bombs return early, so the stretch and wobble at the end apply only to the other
// states.
BombPose bomb_pose(std::uint32_t t, const session::Interp& interp, const core::Bomb& bomb) {
    namespace bs = core::bomb_state;
    float px = static_cast<float>(bomb.x), py = static_cast<float>(bomb.y);
    // Blends only moves under 256 units, one 16-pixel cell; a longer jump would otherwise be drawn
    // as a slide across the arena. With alpha 0.25, a move from 100 to 200 is drawn at 125.
    if (const core::Position* b = interp.bomb_before(bomb.id);
        b && std::max(std::abs(bomb.x - b->x), std::abs(bomb.y - b->y)) <= 255) {
        const float a = interp.alpha;
        px = a * px + (1 - a) * static_cast<float>(b->x);
        py = a * py + (1 - a) * static_cast<float>(b->y);
    }
    BombPose pose;
    pose.x = snap(px / 16.0f);
    pose.y = snap(-py / 16.0f - 4.0f);
    // A bomb lower on the screen gets a larger z. The value is taken before any lift is added to
    // pose.y, so a held bomb sorts by the ground beneath it.
    const float z0 = -pose.y / 8192.0f + 10.0f;
    if (std::holds_alternative<bs::Held>(bomb.state)) {
        pose.y += 20;
        pose.z = z0 + 0.002f;
        return pose;
    }
    if (const auto* f = std::get_if<bs::Flying>(&bomb.state)) {
        const std::int32_t len = f->spare;
        // Counts modulo 256, so a hops_left that has wrapped below zero still works: len 3 and
        // hops_left 255 give 4 hops done, not -252.
        const std::int32_t done = ((len - static_cast<std::int32_t>(f->hops_left)) % 256 + 256) % 256;
        // A len of 0 would divide by zero, hence the span of 1.
        const float span = len == 0 ? 1.0f : static_cast<float>(len) * 256.0f;
        const float p = static_cast<float>(done * 256 + f->progress) / span;
        // The clamp ends the arc at the ground instead of letting the sine go negative. For len 3
        // the peak is 33 pixels at the halfway point, where the scale is 33 / 80 + 1, about 1.41.
        const float arc = std::sin(std::min(p, 1.0f) * std::numbers::pi_v<float>) * static_cast<float>(9 * len + 6);
        pose.y += std::round(4 * arc) / 4;
        pose.scale_x = pose.scale_y = arc / 80.0f + 1.0f;
        pose.z = 24;
        return pose;
    }
    const float d = bomb.fuse < 50 && !bomb.remote ? 2.5f : 5.0f;
    const float v = 0.06f * std::sin(static_cast<float>(t) / d);
    // A fresh bomb starts tall and thin: w falls evenly from 1.35 at age 0 to 1 at age 8, and the
    // square root narrows the width to about 0.86 at first.
    const float w = 1 + 0.35f * (1 - static_cast<float>(std::min<std::uint16_t>(bomb.age, 8)) / 8.0f);
    pose.scale_x = std::sqrt(1 / w) * (1 + v);
    pose.scale_y = (1 - v) * w;
    pose.z = z0;
    // The barrel test comes first, so a boarded barrel shakes but is not raised.
    if (bomb.barrel) {
        constexpr float kShake[4] = {0, 1, 0, -1};
        // Each offset lasts two steps: t from 0 to 7 gives 0, 0, 1, 1, 0, 0, -1, -1.
        pose.x += kShake[(t & 6u) / 2u];
    } else if (std::holds_alternative<bs::Boarded>(bomb.state)) {
        pose.y += 11;
        pose.z = z0 - 0.0002f;
    }
    return pose;
}

bool bomb_shown(const core::Game& game, const core::Bomb& bomb) {
    if (std::holds_alternative<core::bomb_state::Caged>(bomb.state)) {
        const core::trick_state::Gaiolas* g = cages_of(game);
        if (!g) return false;
        return std::any_of(g->cages.begin(), g->cages.end(), [&](const core::CagePair& c) {
            const auto* r = std::get_if<core::cage_rider::Bomb>(&c.rider);
            return r && r->id == bomb.id && c.travel != 0;
        });
    }
    // The slot is checked before it indexes the players. A bomb whose slot is out of range, or
    // whose carrier is dead, counts as shown.
    if (const auto* h = std::get_if<core::bomb_state::Held>(&bomb.state); h && h->slot < game.players.size()) {
        const core::Player& carrier = game.players[h->slot];
        if (carrier.alive && std::holds_alternative<core::body::Riding>(carrier.body) && !figure_present(carrier))
            return false;
    }
    return true;
}

// The kinds are tested in a fixed order, so the owner's worn look appears only on a bomb that is
// not barrel, remote, pierce or powder.
std::uint32_t bomb_sprite(std::uint32_t t, const core::Bomb& bomb, bool wet, std::optional<WornDynamite> worn) {
    if (bomb.barrel) return kBarrelBomb + ((t / 3u) & 1u);
    std::uint32_t base = kPlainBomb;
    std::uint32_t k = bomb.fuse >= 50 ? 6 : 3;
    if (bomb.remote) {
        base = kRemoteBomb;
        k = 15;
    } else if (bomb.pierce) {
        base = kPierceBomb;
    } else if (bomb.powder) {
        base = kPowderBomb;
    } else if (worn) {
        // Index 2 gives 9731. The cap at 4 keeps the id inside the five runs, and a row past the
        // catalogue falls back to the first run.
        base = worn->row >= kCatalogueRows ? kWornDynamite : kWornDynamite + 3 * std::min<std::uint32_t>(worn->index, 4);
    }
    // Each frame lasts k steps, or three times that when wet. At t 20 with fuse 60, a plain dry
    // bomb is at 20 / 6 = 3, frame 0, and a wet one at 20 / 18 = 1, frame 1.
    const std::uint32_t f = t / (k * (wet ? 3u : 1u));
    return base + f % 3u;
}

// Every path gives a wet bomb kWet, so water suppresses the glow. A dry one glows for 8 of every
// 16 steps from fuse 29 down; below 25 the other 8 steps flicker as well, switching every 3.
BombColor bomb_color(std::uint32_t t, settings::EffectsLevel effects, const core::Bomb& bomb, bool wet) {
    constexpr BombColor kWhite{}, kWet{{0.7f, 0.78f, 0.92f}, false}, kHot{{1.55f, 1.15f, 0.95f}, true};
    const BombColor calm = wet ? kWet : kWhite;
    if (effects != settings::EffectsLevel::High || bomb.remote || bomb.barrel || bomb.fuse > 29) return calm;
    if ((t & 8u) == 0) return wet ? kWet : kHot;
    if (bomb.fuse >= 25) return calm;
    if (wet) return kWet;
    return (t / 3u) % 2u == 0 ? kHot : kWhite;
}

float bomb_pulse(std::uint32_t t, settings::EffectsLevel effects, const core::Bomb& bomb) {
    if (bomb.remote || bomb.barrel || effects == settings::EffectsLevel::Minimal || bomb.fuse > 24) return 1;
    return 1 + 0.28f * (1 - static_cast<float>(bomb.fuse) / 24.0f) * (0.5f + 0.5f * std::sin(0.9f * static_cast<float>(t)));
}

}  // namespace kestrova::client::render

namespace kestrova::client::render {

namespace {

namespace er = engine::render;

er::Color bomb_tint(const BombColor& c) {
    return c.linear ? er::linear(c.rgb[0], c.rgb[1], c.rgb[2]) : er::srgb(c.rgb[0], c.rgb[1], c.rgb[2]);
}

void draw_bombs(engine::World& world, engine::Commands& commands) {
    const core::Game& game = world.resource<session::Match>().game;
    const auto* interp_res = world.get_resource<session::Interp>();
    const session::Interp none;
    const session::Interp& interp = interp_res ? *interp_res : none;
    const settings::EffectsLevel effects = effects_level(world);
    const std::uint32_t t = game.total_steps;
    const WornLooks looks = worn_looks(world);
    auto sprites_res = world.resource_mut<BombSprites>();
    // Gives access to the map without marking the resource changed. The bare dereferences of
    // sprites_res below run only where an entry is erased or added.
    BombSprites& by = sprites_res.bypass_change_detection();

    for (auto it = by.by_bomb.begin(); it != by.by_bomb.end();) {
        const std::uint32_t id = it->first;
        const bool present = std::any_of(game.bombs.begin(), game.bombs.end(), [&](const core::Bomb& b) { return b.id == id; });
        if (present) {
            ++it;
            continue;
        }
        commands.despawn(it->second);
        it = by.by_bomb.erase(it);
        (void)*sprites_res;
    }

    for (const core::Bomb& b : game.bombs) {
        const BombPose pose = bomb_pose(t, interp, b);
        const auto found = by.by_bomb.find(b.id);
        if (found == by.by_bomb.end()) {
            const auto& assets = world.resource<assets::GameAssets>();
            sprites::Sprite body = sprites::world_sprite(assets, kPlainBomb);
            body.anchor = er::Anchor::bottom_center();
            sprites::Sprite shadow = sprites::world_sprite(assets, 19);
            shadow.anchor = er::Anchor::bottom_center();
            const engine::Entity e =
                commands
                    .spawn(std::move(body), er::Transform::from_xyz(pose.x, pose.y, pose.z), er::Visibility::Inherited,
                           engine::StateScoped<AppState>{AppState::InGame})
                    .with_children([&](engine::ChildSpawner& children) {
                        children.spawn(BombShadow{}, std::move(shadow), er::Transform::from_xyz(0, 1, -0.001f),
                                       er::Visibility::Inherited);
                    })
                    .id();
            by.by_bomb.emplace(b.id, e);
            (void)*sprites_res;
            // The spawn is only queued, so the components cannot be set yet. The id is already in
            // the map, which keeps the next run from spawning a second sprite.
            continue;
        }
        const engine::Entity e = found->second;
        auto sprite = world.get_mut<sprites::Sprite>(e);
        auto tf = world.get_mut<er::Transform>(e);
        auto vis = world.get_mut<er::Visibility>(e);
        if (!sprite || !tf || !vis) continue;  // not applied yet, or gone with the match
        set_shown(vis, bomb_shown(game, b));
        const bool wet = core::bomb_wetted(game, b.id);
        set_sprite(sprite, bomb_sprite(t, b, wet, slot_dynamite(looks, b.owner)));
        set_tint(sprite, bomb_tint(bomb_color(t, effects, b, wet)));
        // The pulse scales both axes alike and so keeps the squash of the pose; with the bottom
        // anchor the bomb swells upward from its base.
        const float m = bomb_pulse(t, effects, b);
        set_placement(tf, {pose.x, pose.y, pose.z, 0, pose.scale_x * m, pose.scale_y * m});
    }
}

}  // namespace

engine::SystemConfigs bomb_systems() { return draw_bombs; }

}  // namespace kestrova::client::render
