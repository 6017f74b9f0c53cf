// The one system that makes the scenery: when the match's map, tricks or
// mode differ from the pieces on screen, every piece goes and the new map's
// set is spawned in the same frame. During a match nothing is spawned or
// despawned one by one.

#include <algorithm>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/records/app_state.hpp"
#include "client/render/cell_tiles.hpp"
#include "client/render/render_maps.hpp"
#include "client/render/render_maps_rules.hpp"
#include "client/render/render_maps_systems.hpp"
#include "client/session/session.hpp"
#include "client/sprites/sprites.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render_maps {

namespace {

namespace er = engine::render;
using Scope = engine::StateScoped<AppState>;
using core::CellKind;

// Holds references only, so it must not outlive the system run that fills it. Whatever it spawns
// hidden carries MapPiece, by which the next change of map finds it for removal, and a scope that
// ties it to the match screen.
struct Spawner {
    engine::Commands& commands;
    const assets::GameAssets& assets;

    sprites::Sprite sprite(SpriteId id, bool bottom) const {
        sprites::Sprite s = sprites::world_sprite(assets, id);
        s.color = er::linear(1, 1, 1, 1);
        s.anchor = bottom ? er::Anchor::bottom_center() : er::Anchor::center();
        return s;
    }

    template <typename Piece>
    void hidden(Piece piece, sprites::Sprite s, float x, float y, float z) const {
        commands.spawn(std::move(s), er::Transform::from_xyz(x, y, z), er::Visibility::Hidden, std::move(piece),
                       MapPiece{}, Scope{AppState::InGame});
    }
    template <typename Piece>
    void hidden(Piece piece, SpriteId id, bool bottom, float z) const {
        // Placed at the origin, which does not show while the piece is hidden; the system that
        // reveals it has to place it first.
        hidden(std::move(piece), sprite(id, bottom), 0, 0, z);
    }
};

// Lower rows get a greater depth, 16 / 8192 or about 0.002 per row. The offsets of 0.001 and
// 0.0012 used for cage doors and lamps stay below that step, so they do not reach the next row's
// depth.
float floor_depth(float y) { return 10.0f - y / 8192.0f; }

void spawn_shoring(const Spawner& sp, const core::MapLayout& layout) {
    // A cell between two props is planked once but gets a shadow and a dust piece for each prop,
    // since each prop has its own timer: with props at (4,3) and (6,3), cell (5,3) has one set of
    // boards and two shadows.
    std::vector<core::GridCell> planked;
    for (const core::GridCell prop : core::prop_cells(layout))
        for (const core::GridCell cell : core::open_neighbours(layout, prop.col, prop.row)) {
            const float x = 16.0f * static_cast<float>(cell.col) + 8.0f;
            if (std::find(planked.begin(), planked.end(), cell) == planked.end()) {
                planked.push_back(cell);
                sprites::Sprite plank = sp.sprite(2459, true);
                // The hash makes the mirroring vary by cell yet stay the same at every spawn.
                plank.flip_x = (render::cell_hash(cell.col, cell.row) & 1u) == 0;
                plank.flip_y = render::cell_hash(cell.row, cell.col) % 3u == 0;
                const float y = -16.0f * static_cast<float>(cell.row + 1);
                // Static boards: no visibility flag and no piece of their own.
                for (const float z : {0.5f, 0.51f})
                    sp.commands.spawn(plank, er::Transform::from_xyz(x, y, z), MapPiece{}, Scope{AppState::InGame});
            }
            // No picture is set: this is a one-cell square of plain colour, with alpha 0 to begin
            // with.
            sprites::Sprite shadow;
            shadow.custom_size = std::array<float, 2>{16, 16};
            shadow.color = er::srgb(0.06f, 0.03f, 0.02f, 0.0f);
            sp.hidden(CeilingShadow{prop, cell}, std::move(shadow), x, -(16.0f * static_cast<float>(cell.row) + 8.0f),
                      19.5f);
            sp.hidden(CeilingDust{prop, cell}, 94, true, 20.0f);
        }
}

void spawn_pieces(const Spawner& sp, const core::Game& game) {
    const core::MapLayout& layout = trick_grid(game);
    const auto each = [&](CellKind kind, auto&& visit) { core::for_each_cell_of(layout, kind, visit); };

    each(CellKind::Crystal, [&](std::int32_t col, std::int32_t row) {
        for (const std::uint8_t side : {0, 1, 2, 3, 255}) sp.hidden(CrystalFlame{{col, row}, side}, 61, false, 0.0f);
    });

    const auto shoring = static_cast<std::uint8_t>(core::Trick::Escorada);
    if (static_cast<std::uint8_t>(game.trick) == shoring ||
        (game.second_trick && static_cast<std::uint8_t>(*game.second_trick) == shoring))
        spawn_shoring(sp, layout);

    each(CellKind::Vent, [&](std::int32_t col, std::int32_t row) {
        const core::TrickCell cell = core::trick_cell(game, col, row);
        // The layout's kind alone is not enough: a vent cell whose trick cell has another tag gets
        // no pieces.
        if (cell.tag != core::TrickTag::Vent) return;
        // Three and five match the k / 3 and k / 5 in steam_look and jet_look, which space the
        // puffs out; changing a count here needs the divisor changed there.
        for (std::uint8_t k = 0; k < 3; ++k) sp.hidden(SteamPuff{{col, row}, k}, 2460, false, 20.0f);
        for (std::uint8_t k = 0; k < 5; ++k)
            sp.hidden(JetPuff{{col, row}, k, cell.second}, 2460, false, 20.0f + 0.01f * k);
    });

    if (game.mode == core::Mode::Paint) {
        // Guards the division below against a width of 0. Cells lie row by row: with width 15,
        // index 32 is column 2 of row 2.
        const std::size_t width = layout.width > 0 ? static_cast<std::size_t>(layout.width) : 1;
        for (std::size_t i = 0; i < layout.cells.size(); ++i) {
            const CellKind kind = layout.cells[i].kind;
            if (kind != CellKind::Vent && kind != CellKind::Belt) continue;
            const core::GridCell cell{static_cast<std::int32_t>(i % width), static_cast<std::int32_t>(i / width)};
            sp.hidden(OverPaint{cell}, 2437, true, 1.2f);
        }
    }

    // One splash per player slot rather than per water cell, so the count does not grow with the
    // water.
    if (std::any_of(layout.cells.begin(), layout.cells.end(), [](core::Cell c) { return c.kind == CellKind::Water; }))
        for (std::uint64_t s = 0; s < game.players.size(); ++s) sp.hidden(Splash{s}, 2463, true, 0.0f);

    const auto stations = static_cast<std::uint64_t>(std::count_if(
        layout.cells.begin(), layout.cells.end(), [](core::Cell c) { return c.kind == CellKind::Station; }));
    // One four-part cart per Station cell, told apart by a running number rather than by the cell.
    for (std::uint64_t m = 0; m < stations; ++m) {
        sp.hidden(TrolleyPart{kCartBody, m}, 2432, true, 0.0f);
        sp.hidden(TrolleyPart{kCartUnderside, m}, 18, false, 2.5f);
        sp.hidden(TrolleyPart{kCartLamp, m}, 132, false, 0.0f);
        sp.hidden(TrolleyPart{kCartBeam, m}, 132, false, 2.2f);
    }

    each(CellKind::Cage, [&](std::int32_t col, std::int32_t row) {
        const float x = 16.0f * static_cast<float>(col) + 8.0f, y0 = -16.0f * static_cast<float>(row + 1);
        const float z0 = floor_depth(y0);
        sp.hidden(CageDoor{{col, row}}, sp.sprite(2434, true), x, y0, z0 + 0.001f);
        sp.hidden(CageLamp{{col, row}}, sp.sprite(118, false), x, y0 + 18.0f, z0 + 0.0012f);
    });
}

void spawn_map_pieces(engine::World& world, engine::Commands& commands) {
    const auto* assets = world.get_resource<assets::GameAssets>();
    // Leaves before the key is stored, so the pieces are still spawned on a later frame, once the
    // assets are there.
    if (!assets || !world.has_resource<MapScene>()) return;
    const core::Game& game = world.resource<session::Match>().game;
    const std::array<std::uint8_t, 20> key = scene_key(game);
    const MapScene& scene = world.resource<MapScene>();
    if (scene.key[0] != 255 && same_scene(scene.key, key)) return;
    // Stored before the Battle Royale exit too, or that mode would start over on every frame.
    world.resource_mut<MapScene>()->key = key;
    // Runs before any new piece is spawned, so it can only find those of the previous map.
    world.query<const MapPiece>().each([&](engine::Entity e, const MapPiece&) { commands.despawn(e); });
    // Battle-royale worlds carry their own scenery.
    if (game.mode == core::Mode::BattleRoyale) return;
    spawn_pieces(Spawner{commands, *assets}, game);
}

}  // namespace

engine::SystemConfigs spawn_systems() { return spawn_map_pieces; }

}  // namespace kestrova::client::render_maps
