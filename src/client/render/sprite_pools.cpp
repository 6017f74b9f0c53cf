#include "client/render/sprite_pools.hpp"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>
#include <vector>

#include "client/camera/camera.hpp"
#include "client/records/app_state.hpp"
#include "client/render/render.hpp"
#include "client/render/systems.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/app/app.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render {

namespace {

namespace er = engine::render;
using sprites::SpriteId;

sprites::Sprite pool_sprite(const assets::GameAssets& assets, SpriteId id, bool bottom) {
    sprites::Sprite sprite = sprites::world_sprite(assets, id);
    sprite.color = er::linear(1, 1, 1, 1);
    if (bottom) sprite.anchor = er::Anchor::bottom_center();
    return sprite;
}

// The pools in pieces, in the order they are made: the window's slots (eight
// tiles each), the paint tiles (a tile and its shine), the player slots
// (eleven sprites each) and the single sprites.
constexpr std::uint32_t kSlotPieces = kWindowCols * kWindowRows;
constexpr std::uint32_t kPaintPieces = kPaintCols * kPaintRows;
constexpr std::uint32_t kPlayerPieces = 32;
constexpr std::uint32_t kPoolPieces = kSlotPieces + kPaintPieces + kPlayerPieces + 1;

// Made ahead on the campaign's screens a few pieces a frame: some seven
// thousand entities cost the frame that enters a level several milliseconds
// otherwise, and a campaign level is always entered from them. A level left
// for the campaign's screens keeps them for the next: letting them go costs
// as much as making them.
constexpr std::uint32_t kAheadPiecesAFrame = 48;
// The campaign's screens open with frames of their own work (the mine map's
// scene, a page built); the pools wait this many frames in.
constexpr std::uint32_t kAheadAfterFrames = 90;

// Resource: the pools' top-level entities in the order they were made, and
// how many pieces from the first are as a match starts them.
struct PoolsMade {
    std::vector<engine::Entity> entities;
    std::uint32_t fresh = 0;
    std::uint32_t frames_waited = 0;
};

// Where a piece's first top-level entity stands in PoolsMade::entities.
constexpr std::uint32_t kSlotEntities = 8, kPlayerEntities = 11;
std::size_t first_entity(std::uint32_t piece) {
    if (piece < kSlotPieces) return std::size_t(piece) * kSlotEntities;
    std::size_t at = std::size_t(kSlotPieces) * kSlotEntities;
    if (piece < kSlotPieces + kPaintPieces) return at + (piece - kSlotPieces);
    at += kPaintPieces;
    return at + std::size_t(piece - kSlotPieces - kPaintPieces) * kPlayerEntities;
}

struct PoolSprites {
    std::array<sprites::Sprite, 8> tiles;  // floor, shadow, overlay, blob, flame, gas, puff, warning
    std::array<sprites::Sprite, 3> paint, shine;
    std::array<sprites::Sprite, 11> player;  // in the order of the markers below
    sprites::Sprite celebration, dust;
};

PoolSprites pool_sprites(const assets::GameAssets& assets) {
    PoolSprites p;
    const std::array<std::pair<SpriteId, bool>, 8> tiles{{{0, true}, {11, true}, {28, true}, {19, true},
                                                          {60, true}, {103, false}, {10517, false}, {2417, true}}};
    for (std::size_t i = 0; i < tiles.size(); ++i) p.tiles[i] = pool_sprite(assets, tiles[i].first, tiles[i].second);
    for (SpriteId k = 0; k < 3; ++k) {
        p.paint[k] = pool_sprite(assets, 99 + k, false);
        p.shine[k] = pool_sprite(assets, 10600 + k, false);
        p.shine[k].color = er::linear(1, 1, 1, 0.45f);
    }
    const std::array<std::pair<SpriteId, bool>, 11> player{{{148, true}, {9803, true}, {9874, true}, {9942, true},
                                                            {9954, true}, {18, false}, {9724, false}, {102, true},
                                                            {97, true}, {91, true}, {2414, true}}};
    for (std::size_t i = 0; i < player.size(); ++i)
        p.player[i] = pool_sprite(assets, player[i].first, player[i].second);
    p.celebration = pool_sprite(assets, 9749, true);
    p.dust = pool_sprite(assets, 94, true);
    return p;
}

// Puts pieces [from, to) in their starting state: the entities a match left
// get their components anew, the missing ones are spawned straight into the
// world (a command per entity would double their cost). All start hidden:
// the floor tiles show once a match is entered.
void make_pieces(engine::World& world, PoolsMade& made, const PoolSprites& p, std::uint32_t from, std::uint32_t to) {
    std::size_t next = first_entity(from);
    const auto put = [&](auto&&... components) {
        engine::Entity e;
        if (next < made.entities.size() && world.alive(made.entities[next])) {
            e = made.entities[next];
            world.insert(e, std::forward<decltype(components)>(components)...);
        } else if (next < made.entities.size()) {
            e = made.entities[next] = world.spawn(std::forward<decltype(components)>(components)...);
        } else {
            e = world.spawn(std::forward<decltype(components)>(components)...);
            made.entities.push_back(e);
        }
        ++next;
        return e;
    };
    const auto one = [&](auto marker, const sprites::Sprite& sprite, float z) {
        put(marker, sprites::Sprite(sprite), er::Transform::from_xyz(0, 0, z), er::Visibility::Hidden);
    };
    const auto tile = [&](auto marker, Slot slot, std::size_t kind, float z) {
        put(marker, slot, sprites::Sprite(p.tiles[kind]), er::Transform::from_xyz(0, 0, z), er::Visibility::Hidden);
    };
    for (std::uint32_t piece = from; piece < to; ++piece) {
        if (piece < kSlotPieces) {
            const Slot slot{std::int32_t(piece % kWindowCols), std::int32_t(piece / kWindowCols)};
            put(FloorTile{}, slot, sprites::Sprite(p.tiles[0]), er::Transform::from_xyz(0, 0, 0.0f),
                er::Visibility::Hidden, er::RenderLayers::layer(camera::kGroundLayer));
            tile(ShadowTile{}, slot, 1, 2.0f);
            tile(OverlayTile{}, slot, 2, 10.0f);
            tile(BlobTile{}, slot, 3, 2.5f);
            tile(FlameTile{}, slot, 4, 10.0f);
            tile(GasTile{}, slot, 5, 21.0f);
            tile(GasPuffTile{}, slot, 6, 21.1f);
            tile(WarnTile{}, slot, 7, 2.4f);
        } else if (piece < kSlotPieces + kPaintPieces) {
            const std::int32_t col = std::int32_t((piece - kSlotPieces) % kPaintCols);
            const std::int32_t row = std::int32_t((piece - kSlotPieces) / kPaintCols);
            const auto k = static_cast<std::size_t>((7 * col + 11 * row) % 3);
            const bool flip = (col + row) % 2 == 1;
            sprites::Sprite t = p.paint[k];
            t.flip_x = flip;
            sprites::Sprite s = p.shine[k];
            s.flip_x = flip;
            const bool kept = next < made.entities.size() && world.alive(made.entities[next]);
            const engine::Entity parent = put(PaintTile{col, row, kNever, std::nullopt}, std::move(t),
                                              er::Transform::from_xyz(16.0f * col + 8, -(16.0f * row + 8), 1.0f),
                                              er::Visibility::Hidden);
            const auto shine = [&] {
                return std::tuple(std::move(s), er::Transform::from_xyz(0, 0, 0.04f), er::Visibility::Inherited);
            };
            const auto& children = world.children_of(parent);
            if (kept && !children.empty()) {
                std::apply([&](auto&&... c) { world.insert(children.front(), std::move(c)...); }, shine());
            } else {
                const engine::Entity child = std::apply([&](auto&&... c) { return world.spawn(std::move(c)...); }, shine());
                world.set_parent(child, parent);
            }
        } else if (piece < kSlotPieces + kPaintPieces + kPlayerPieces) {
            const std::uint32_t i = piece - kSlotPieces - kPaintPieces;
            one(PlayerSprite{i}, p.player[0], 10.0f);
            one(RaceBack{i}, p.player[1], 10.0f);
            one(RaceOutfit{i}, p.player[2], 10.0f);
            one(RaceFace{i}, p.player[3], 10.0f);
            one(RaceHat{i}, p.player[4], 10.0f);
            one(PlayerShadow{i}, p.player[5], 2.5f);
            one(PlayerRing{i}, p.player[6], 2.55f);
            one(RollerIcon{i}, p.player[7], 25.0f);
            one(RespawnMarker{i}, p.player[8], 3.0f);
            one(BagSprite{i}, p.player[9], 10.0f);
            one(CrackSprite{i}, p.player[10], 10.0f);
        } else {
            one(Celebration{}, p.celebration, 0.0f);
            for (std::uint32_t i = 0; i < 4; ++i) one(DustSprite{i}, p.dust, 20.0f);
        }
    }
}

void make_up_to(engine::World& world, std::uint32_t to) {
    PoolsMade& made = world.resource_mut<PoolsMade>().bypass_change_detection();
    if (made.fresh >= to) return;
    make_pieces(world, made, pool_sprites(world.resource<assets::GameAssets>()), made.fresh, to);
    made.fresh = to;
}

// Entering a match: the pieces not yet in their starting state, then the
// window's floor shown.
void spawn_pools(engine::World& world) {
    make_up_to(world, kPoolPieces);
    PoolsMade& made = world.resource_mut<PoolsMade>().bypass_change_detection();
    made.frames_waited = 0;
    for (std::uint32_t piece = 0; piece < kSlotPieces; ++piece)
        world.set_if_neq(made.entities[first_entity(piece)], er::Visibility::Visible);
}

void make_pools_ahead(engine::World& world) {
    if (!world.has_resource<assets::GameAssets>()) return;
    PoolsMade& made = world.resource_mut<PoolsMade>().bypass_change_detection();
    if (made.fresh >= kPoolPieces) return;
    if (made.frames_waited < kAheadAfterFrames) {
        ++made.frames_waited;
        return;
    }
    make_up_to(world, std::min(kPoolPieces, made.fresh + kAheadPiecesAFrame));
}

// Back on the campaign's screens from a match: its pools stay, hidden, to be
// put back in their starting state a few a frame.
void keep_pools(engine::World& world) {
    PoolsMade& made = world.resource_mut<PoolsMade>().bypass_change_detection();
    made.fresh = 0;
    made.frames_waited = 0;
    for (const engine::Entity e : made.entities)
        if (world.alive(e)) world.set_if_neq(e, er::Visibility::Hidden);
}

// The menus and the editor have no use for them.
void drop_pools(engine::World& world) {
    const std::vector<engine::Entity> entities =
        std::move(world.resource_mut<PoolsMade>().bypass_change_detection().entities);
    for (const engine::Entity e : entities) world.despawn(e);
    world.insert_resource(PoolsMade{});
}

}  // namespace

void pool_plugin(engine::App& app) {
    app.insert_resource(PoolsMade{});
    app.on_enter(AppState::InGame, spawn_pools);
    app.on_enter(AppState::Campaign, keep_pools);
    app.on_enter(AppState::Menu, drop_pools);
    app.on_enter(AppState::Editor, drop_pools);
    app.add_systems(engine::Update, engine::SystemConfigs(make_pools_ahead).run_if(engine::in_state(AppState::Campaign)));
}

}  // namespace kestrova::client::render
