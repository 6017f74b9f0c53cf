#include "client/render/sprite_pools.hpp"

#include "client/records/app_state.hpp"
#include "client/render/render.hpp"
#include "client/render/systems.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render {

namespace {

namespace er = engine::render;
using Scope = engine::StateScoped<AppState>;
using sprites::SpriteId;

sprites::Sprite pool_sprite(const assets::GameAssets& assets, SpriteId id, bool bottom) {
    sprites::Sprite sprite = sprites::world_sprite(assets, id);
    sprite.color = er::linear(1, 1, 1, 1);
    if (bottom) sprite.anchor = er::Anchor::bottom_center();
    return sprite;
}

er::Visibility hidden() { return er::Visibility::Hidden; }

template <typename Marker>
void spawn_one(engine::Commands& commands, const assets::GameAssets& assets, Marker marker, SpriteId id, bool bottom,
               float z, er::Visibility visibility = er::Visibility::Hidden) {
    commands.spawn(marker, pool_sprite(assets, id, bottom), er::Transform::from_xyz(0, 0, z), visibility,
                   Scope{AppState::InGame});
}

template <typename Marker>
void spawn_slot_tile(engine::Commands& commands, const assets::GameAssets& assets, Slot slot, SpriteId id,
                     bool bottom, float z, er::Visibility visibility = er::Visibility::Hidden) {
    commands.spawn(Marker{}, slot, pool_sprite(assets, id, bottom), er::Transform::from_xyz(0, 0, z), visibility,
                   Scope{AppState::InGame});
}

void spawn_pools(engine::World& world, engine::Commands& commands) {
    const auto& assets = world.resource<assets::GameAssets>();
    for (std::int32_t row = 0; row < kWindowRows; ++row)
        for (std::int32_t col = 0; col < kWindowCols; ++col) {
            const Slot slot{col, row};
            spawn_slot_tile<FloorTile>(commands, assets, slot, 0, true, 0.0f, er::Visibility::Visible);
            spawn_slot_tile<ShadowTile>(commands, assets, slot, 11, true, 2.0f);
            spawn_slot_tile<OverlayTile>(commands, assets, slot, 28, true, 10.0f);
            spawn_slot_tile<BlobTile>(commands, assets, slot, 19, true, 2.5f);
            spawn_slot_tile<FlameTile>(commands, assets, slot, 60, true, 10.0f);
            spawn_slot_tile<GasTile>(commands, assets, slot, 103, false, 21.0f);
            spawn_slot_tile<GasPuffTile>(commands, assets, slot, 10517, false, 21.1f);
            spawn_slot_tile<WarnTile>(commands, assets, slot, 2417, true, 2.4f);
        }

    for (std::int32_t row = 0; row < kPaintRows; ++row)
        for (std::int32_t col = 0; col < kPaintCols; ++col) {
            const auto k = static_cast<SpriteId>((7 * col + 11 * row) % 3);
            const bool flip = (col + row) % 2 == 1;
            sprites::Sprite tile = pool_sprite(assets, 99 + k, false);
            tile.flip_x = flip;
            sprites::Sprite shine = pool_sprite(assets, 10600 + k, false);
            shine.color = er::linear(1, 1, 1, 0.45f);
            shine.flip_x = flip;
            commands
                .spawn(PaintTile{col, row, kNever, std::nullopt}, std::move(tile),
                       er::Transform::from_xyz(16.0f * col + 8, -(16.0f * row + 8), 1.0f), hidden(),
                       Scope{AppState::InGame})
                .with_children([&](engine::ChildSpawner& children) {
                    children.spawn(std::move(shine), er::Transform::from_xyz(0, 0, 0.04f),
                                   er::Visibility::Inherited);
                });
        }

    for (std::uint32_t i = 0; i < 32; ++i) {
        spawn_one(commands, assets, PlayerSprite{i}, 148, true, 10.0f);
        spawn_one(commands, assets, RaceBack{i}, 9803, true, 10.0f);
        spawn_one(commands, assets, RaceOutfit{i}, 9874, true, 10.0f);
        spawn_one(commands, assets, RaceFace{i}, 9942, true, 10.0f);
        spawn_one(commands, assets, RaceHat{i}, 9954, true, 10.0f);
        spawn_one(commands, assets, PlayerShadow{i}, 18, false, 2.5f);
        spawn_one(commands, assets, PlayerRing{i}, 9724, false, 2.55f);
        spawn_one(commands, assets, RollerIcon{i}, 102, true, 25.0f);
        spawn_one(commands, assets, RespawnMarker{i}, 97, true, 3.0f);
        spawn_one(commands, assets, BagSprite{i}, 91, true, 10.0f);
        spawn_one(commands, assets, CrackSprite{i}, 2414, true, 10.0f);
    }
    spawn_one(commands, assets, Celebration{}, 9749, true, 0.0f);
    for (std::uint32_t i = 0; i < 4; ++i) spawn_one(commands, assets, DustSprite{i}, 94, true, 20.0f);
}

}  // namespace

engine::SystemConfigs pool_systems() { return spawn_pools; }

}  // namespace kestrova::client::render
