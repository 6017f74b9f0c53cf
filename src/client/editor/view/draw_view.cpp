/*
 * Draws the open map from a pool of sprites that is kept between frames and between maps.
 * draw_editor_view first makes the pool fit the canvas, then brings the far picture up to date,
 * and then shows either the near floor and standing sprites or the single far picture, with the
 * mark bars on top. SceneState carries what was spawned and last drawn from one frame to the next,
 * which lets unchanged near views be skipped and small edits touch few sprites. The far picture
 * has to be updated before the near layers, since that step also collects the cells they redraw.
 */
#include <cmath>

#include "client/editor/doc.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/view/overlay.hpp"
#include "client/editor/view/scene.hpp"
#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/render/writes.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"
#include "engine/render/gpu_stores.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::editor::view {

namespace er = engine::render;
using Scope = engine::StateScoped<AppState>;

namespace {

constexpr sprites::SpriteId kPlaceholder = 0;
constexpr sprites::SpriteId kFirstActor = 2497;
constexpr sprites::SpriteId kFirstItem = 41;

// std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
float round_half_away(float v) { return std::round(v); }

er::Color tint_color(const Tint& t) { return er::srgb(t.r, t.g, t.b, t.a); }

void despawn_scene(engine::World& world) {
    auto commands = world.commands();
    world.query<const SceneEntity>().each([&](engine::Entity e, const SceneEntity&) { commands.despawn(e); });
}

sprites::Sprite atlas_sprite(const assets::GameAssets* assets, sprites::SpriteId id) {
    sprites::Sprite s = assets ? sprites::world_sprite(*assets, id) : sprites::Sprite{};
    // Anchored at the bottom centre, a sprite is placed by its cell's lower edge and a tall one
    // reaches up over the row above.
    s.anchor = er::Anchor::bottom_center();
    return s;
}

// Sets just the depth; the hiding comes from the Visibility spawned beside it. The depths in use
// are 1 for the far picture and floors, 10 for standing pictures, 14 for items, 16 for actors and
// 30 for marks.
er::Transform hidden_at(float z) { return er::Transform::from_xyz(0, 0, z); }

// The far picture, the marks' bars and the overlay's actors and items.
void spawn_marks(engine::World& world) {
    const auto* assets = world.get_resource<assets::GameAssets>();
    auto commands = world.commands();
    const auto plain = [] {
        sprites::Sprite s;
        s.custom_size = std::array<float, 2>{1, 1};
        return s;
    };
    commands.spawn(SceneEntity{}, Far{}, plain(), hidden_at(1), er::Visibility::Hidden, Scope{AppState::Editor});
    for (std::uint64_t i = 0; i < kMarkBars; ++i)
        commands.spawn(SceneEntity{}, MarkRect{i}, plain(), hidden_at(30), er::Visibility::Hidden,
                       Scope{AppState::Editor});
    for (std::uint64_t i = 0; i < overlay::kActorSprites; ++i)
        commands.spawn(SceneEntity{}, overlay::ActorSprite{i}, atlas_sprite(assets, kFirstActor), hidden_at(16),
                       er::Visibility::Hidden, Scope{AppState::Editor});
    for (std::uint64_t i = 0; i < overlay::kItemSprites; ++i)
        commands.spawn(SceneEntity{}, overlay::ItemSprite{i}, atlas_sprite(assets, kFirstItem), hidden_at(14),
                       er::Visibility::Hidden, Scope{AppState::Editor});
}

// The near sprites of the pool's rows [from, to).
void spawn_near_rows(engine::World& world, std::int32_t cols, std::int32_t from, std::int32_t to) {
    const auto* assets = world.get_resource<assets::GameAssets>();
    auto commands = world.commands();
    const sprites::Sprite placeholder = atlas_sprite(assets, kPlaceholder);
    for (std::int32_t dy = from; dy < to; ++dy)
        for (std::int32_t dx = 0; dx < cols; ++dx) {
            commands.spawn(SceneEntity{}, NearFloor{dx, dy}, placeholder, hidden_at(1), er::Visibility::Hidden,
                           Scope{AppState::Editor});
            commands.spawn(SceneEntity{}, NearOver{dx, dy}, placeholder, hidden_at(10), er::Visibility::Hidden,
                           Scope{AppState::Editor});
        }
}

// Compares before assigning, so that a sprite which already looks right is not marked as changed.
void write_sprite(const engine::Mut<sprites::Sprite>& sprite, const sprites::Sprite& next) {
    if (!(sprite.get() == next)) *sprite = next;
}

void hide_near(engine::World& world) {
    world.query<const NearFloor, er::Visibility>().each(
        [](const NearFloor&, const engine::Mut<er::Visibility>& vis) { render::set_shown(vis, false); });
    world.query<const NearOver, er::Visibility>().each(
        [](const NearOver&, const engine::Mut<er::Visibility>& vis) { render::set_shown(vis, false); });
}

// Brings the far picture up to date: patched at the changed cells, or built
// anew when the map's size, theme or crate sample changed.
void update_far_picture(engine::World& world, SceneState& scene) {
    auto editor = world.resource_mut<Editor>();
    EditorDoc& doc = *editor.bypass_change_detection().doc;
    const std::array<std::int32_t, 2> size{doc.map.width, doc.map.height};
    const std::uint64_t key = far_key(doc);
    er::GpuStores gpu = er::gpu_stores(world);
    // Emptied on every call, so after a full rebuild it stays empty and the near layers redraw the
    // whole view.
    scene.touched.clear();
    if (scene.far_size == size && scene.far_key == key && !doc.scenery_dirty) {
        if (doc.changed_cells.empty()) return;
        // Moves the list out and leaves the document's empty, so each change is handled once. The
        // near layers need the cells even if there are no far pixels to patch.
        scene.touched = std::exchange(doc.changed_cells, {});
        if (scene.far_pixels.empty()) return;
        patch_far_pixels(scene.far_pixels, doc, scene.touched);
        // The patch is made in the kept pixel copy, and then the whole picture is uploaded from
        // it.
        gpu.write_image(scene.far_image, std::span<const std::uint8_t>(scene.far_pixels));
        return;
    }
    scene.far_pixels = far_pixels(doc);
    // The old image is released before its handle is overwritten below.
    if (scene.far_image) gpu.remove_image(scene.far_image);
    const auto w = static_cast<std::uint32_t>(std::max(size[0], 1)), h = static_cast<std::uint32_t>(std::max(size[1], 1));
    std::vector<std::uint8_t> upload = scene.far_pixels;
    // The image is at least 1 by 1, so a map with no cells has fewer bytes than the upload needs;
    // it then gets zeroed, fully transparent pixels at 4 bytes each.
    if (upload.size() != static_cast<std::size_t>(w) * h * 4) upload.assign(static_cast<std::size_t>(w) * h * 4, 0);
    scene.far_image = gpu.create_image({{w, h}, er::Format::Rgba8Srgb, er::Sampling::Texels}, std::move(upload));
    scene.far_size = size;
    scene.far_key = key;
    doc.scenery_dirty = false;
    // The new picture was built from the current document, so the listed changes are already in
    // it.
    doc.changed_cells.clear();
}

void draw_far(engine::World& world, const EditorDoc& doc, const Frame& frame, const SceneState& scene, bool dim) {
    const LayoutRect& c = frame.canvas_rect;
    const Vec2 mid{(c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2};
    const float w = static_cast<float>(doc.map.width), h = static_cast<float>(doc.map.height);
    // The canvas edges are turned into map cells and cut to the map. With a canvas from 0 to 800,
    // zoom 4, centre 50 and a map 100 wide, the edges -50 and 150 become 0 and 100.
    const float ax = std::max((c.x0 - mid.x) / doc.zoom + doc.view_centre.x, 0.0f);
    const float ay = std::max((c.y0 - mid.y) / doc.zoom + doc.view_centre.y, 0.0f);
    const float bx = std::min((c.x1 - mid.x) / doc.zoom + doc.view_centre.x, w);
    const float by = std::min((c.y1 - mid.y) / doc.zoom + doc.view_centre.y, h);
    // False when the map lies wholly off the canvas or has no cells.
    const bool seen = ax < bx && ay < by;
    // Back to layout units, rounded to whole ones: in the example above, 0 and 100 give 200 and
    // 600, a picture 400 wide.
    const float p0x = round_half_away((ax - doc.view_centre.x) * doc.zoom + mid.x);
    const float p0y = round_half_away((ay - doc.view_centre.y) * doc.zoom + mid.y);
    const float p1x = round_half_away((bx - doc.view_centre.x) * doc.zoom + mid.x);
    const float p1y = round_half_away((by - doc.view_centre.y) * doc.zoom + mid.y);
    world.query<const Far, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const Far&, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (!seen) return render::set_shown(vis, false);
            sprites::Sprite next = sprite.get();
            next.image = scene.far_image;
            next.atlas.reset();
            next.color = dim_for_actors(er::linear(1, 1, 1), dim);
            // One pixel stands for one cell, so the visible cell range serves directly as the part
            // of the picture to show.
            next.rect = er::Rect{{ax, ay}, {bx, by}};
            next.custom_size = std::array<float, 2>{p1x - p0x, p1y - p0y};
            write_sprite(sprite, next);
            // Layout y grows downwards and world y upwards, hence the subtraction from the origin.
            render::move_to(tf, frame.origin.x + (p0x + p1x) / 2, frame.origin.y - (p0y + p1y) / 2, 1);
            render::set_shown(vis, true);
        });
}

// The cells and their eight neighbours: a cell's look depends on those.
CellSet around(const std::vector<Cell>& cells) {
    CellSet out;
    out.reserve(cells.size() * 9);
    for (const Cell& c : cells)
        for (std::int32_t dy = -1; dy <= 1; ++dy)
            for (std::int32_t dx = -1; dx <= 1; ++dx) out.insert({c.col + dx, c.row + dy});
    return out;
}

// `only`: redraw just these cells' sprites, the others being as they were.
template <typename Marker>
void draw_near_layer(engine::World& world, const EditorDoc& doc, const Frame& frame, bool over, bool dim,
                     const CellSet* only = nullptr) {
    const LayoutRect& c = frame.canvas_rect;
    const Vec2 mid{(c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2};
    // The map cell under the canvas's top left corner. With x from 0 to 800, zoom 16 and centre 30
    // the column is -400 / 16 + 30 = 5; it can be negative when the map starts further in.
    const auto c0 = static_cast<std::int32_t>(std::floor((c.x0 - mid.x) / doc.zoom + doc.view_centre.x));
    const auto r0 = static_cast<std::int32_t>(std::floor((c.y0 - mid.y) / doc.zoom + doc.view_centre.y));
    const ThemeSprites& theme = theme_sprites(doc.map.theme);
    const auto* layouts = world.get_resource<er::AtlasLayouts>();
    world.query<const Marker, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const Marker& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            const std::int32_t column = c0 + m.dx, row = r0 + m.dy;
            // Skipping is valid just while the view is unchanged, because after a scroll the same
            // dx and dy stand for another cell.
            if (only && !only->contains({column, row})) return;
            if (!cell_inside(doc.map, column, row)) return render::set_shown(vis, false);
            const CellLook look = cell_look(doc, doc.map.width, doc.map.height, column, row, theme);
            if (over && !look.over) return render::set_shown(vis, false);
            const sprites::SpriteId id = over ? *look.over : look.floor;
            sprites::Sprite next = sprite.get();
            sprites::set_world_sprite(next, id);
            next.color = dim_for_actors(tint_color(over ? look.over_tint : look.floor_tint), dim);
            if (!over) {
                next.flip_x = look.floor_flip_x;
                next.flip_y = look.floor_flip_y;
            }
            // The cell's edges are taken to whole layout units and the sprite
            // scaled to them, so neighbours meet exactly: at a zoom that is no
            // whole number, a cell size of its own beside rounded places left
            // a thin gap between every few cells.
            const float x0 = round_half_away((static_cast<float>(column) - doc.view_centre.x) * doc.zoom + mid.x);
            // The same sum as the next column's x0, so both round alike. At zoom 16.5, with centre
            // and mid at 0, the edges fall at 0, 17, 33 and 50, and the cells are 17, 16 and 17
            // wide.
            const float x1 = round_half_away((static_cast<float>(column) + 1 - doc.view_centre.x) * doc.zoom + mid.x);
            const float y0 = round_half_away((static_cast<float>(row) - doc.view_centre.y) * doc.zoom + mid.y);
            const float y1 = round_half_away((static_cast<float>(row) + 1 - doc.view_centre.y) * doc.zoom + mid.y);
            const auto native = sprites::sprite_world_size(layouts, id);
            // 16 native units fill one cell: a 16 by 32 sprite on a cell of 17 by 17 is drawn 17
            // by 34.
            next.custom_size = std::array<float, 2>{native[0] * (x1 - x0) / 16, native[1] * (y1 - y0) / 16};
            write_sprite(sprite, next);
            const float px = (x0 + x1) / 2;
            const float py = y1;
            // The small step per row puts lower rows in front, so a tall picture covers the row
            // behind it.
            const float z = over ? 10 + 0.01f * static_cast<float>(m.dy) : 1 + 0.001f * static_cast<float>(m.dy);
            render::move_to(tf, frame.origin.x + px, frame.origin.y - py, z);
            render::set_shown(vis, true);
        });
}

// Bars take the pooled sprites by index. Sprites past the end of the list are hidden, and bars
// beyond the pool's kMarkBars are not drawn.
void draw_marks(engine::World& world, const std::vector<Bar>& bars, const Frame& frame) {
    world.query<const MarkRect, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const MarkRect& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (m.index >= bars.size()) return render::set_shown(vis, false);
            const Bar& b = bars[m.index];
            sprites::Sprite next = sprite.get();
            next.color = b.color;
            next.custom_size = std::array<float, 2>{b.upper.x - b.lower.x, b.upper.y - b.lower.y};
            write_sprite(sprite, next);
            render::move_to(tf, frame.origin.x + (b.lower.x + b.upper.x) / 2,
                            frame.origin.y - (b.lower.y + b.upper.y) / 2, 30);
            render::set_shown(vis, true);
        });
}

}  // namespace

void draw_editor_view(engine::World& world) {
    const Frame& frame = world.resource<Frame>();
    const auto [cols, rows] = pool_size(frame.canvas_rect);
    // A canvas that needs another pool size starts the scene over. The image is released before
    // the state is reset, as the reset drops its handle; the reset also empties the spawn counts,
    // so the blocks below fill the new pool.
    if (const SceneState& seen = world.resource<SceneState>(); cols != seen.pool_cols || rows != seen.pool_rows) {
        despawn_scene(world);
        auto scene = world.resource_mut<SceneState>();
        if (scene->far_image) er::gpu_stores(world).remove_image(scene->far_image);
        *scene = SceneState{};
        scene->pool_cols = cols;
        scene->pool_rows = rows;
    }
    const Editor& editor = world.resource<Editor>();
    const bool open = editor.doc_page && editor.doc;
    if (const SceneState& seen = world.resource<SceneState>(); !open && !seen.marks_spawned && !seen.waited) {
        // The hub's first frame builds the hub; the pool starts on the next.
        world.resource_mut<SceneState>().bypass_change_detection().waited = true;
        return;
    }
    if (const SceneState& seen = world.resource<SceneState>(); !seen.marks_spawned || seen.rows_spawned < rows) {
        // Ahead of need, a few rows a frame; all that is left when a map is
        // to be drawn, which it is from the next frame, the commands applied.
        if (!seen.marks_spawned) spawn_marks(world);
        // With a map open all remaining rows are spawned at once; otherwise at most
        // kPoolRowsAFrame more.
        const std::int32_t to = open ? rows : std::min(rows, seen.rows_spawned + kPoolRowsAFrame);
        spawn_near_rows(world, cols, seen.rows_spawned, to);
        auto scene = world.resource_mut<SceneState>();
        scene->marks_spawned = true;
        // Counted now, although the spawns are still queued, so that the next frame does not spawn
        // these rows again.
        scene->rows_spawned = to;
        if (open) return;
    }
    if (!open) {
        // The pool stays for the next map; what it showed goes.
        if (world.resource<SceneState>().shown) {
            world.query<const SceneEntity, er::Visibility>().each(
                [](const SceneEntity&, const engine::Mut<er::Visibility>& vis) { render::set_shown(vis, false); });
            auto scene = world.resource_mut<SceneState>();
            if (scene->far_image) er::gpu_stores(world).remove_image(scene->far_image);
            scene->far_image = {};
            scene->far_pixels.clear();
            // Without a key the next map's near view is drawn in full, which it must be, as every
            // sprite was just hidden.
            scene->near_key.reset();
            scene->far_size = {0, 0};
            scene->shown = false;
        }
        return;
    }
    // The scene's bookkeeping shows nothing by itself.
    SceneState& scene = world.resource_mut<SceneState>().bypass_change_detection();
    scene.shown = true;
    // Done in the near view too, so the picture is current as soon as the user zooms out. It also
    // sets far_key, which goes into the near key below.
    update_far_picture(world, scene);
    const EditorDoc& doc = *world.resource<Editor>().doc;
    const bool dim = doc.actor_layer && doc.map.kind == core::MapKind::Desafio;
    if (doc.zoom >= kNearZoom) {
        world.query<const Far, er::Visibility>().each(
            [](const Far&, const engine::Mut<er::Visibility>& vis) { render::set_shown(vis, false); });
        const NearKey key{doc.revision, doc.edits, doc.preview_revision, frame.canvas_rect, doc.map.width,
                          doc.map.height, scene.far_key, doc.view_centre, doc.zoom, dim};
        // An equal key means that nothing the near sprites depend on has changed, and both layers
        // are left as they are.
        if (scene.near_key != key) {
            // A stroke's frame redraws what it painted, not the whole view.
            const bool cells_only = scene.near_key && same_view(*scene.near_key, key) && !scene.touched.empty();
            // Stored after the comparison with the old key above. With no touched cells the change
            // came from elsewhere, and the whole view is redrawn.
            scene.near_key = key;
            const CellSet near = cells_only ? around(scene.touched) : CellSet{};
            draw_near_layer<NearFloor>(world, doc, frame, false, dim, cells_only ? &near : nullptr);
            draw_near_layer<NearOver>(world, doc, frame, true, dim, cells_only ? &near : nullptr);
        }
    } else {
        draw_far(world, doc, frame, scene, dim);
        // Runs once on leaving the near view. Dropping the key makes the return to it a full
        // redraw, which also covers cells edited while zoomed out.
        if (scene.near_key) {
            scene.near_key.reset();
            hide_near(world);
        }
    }
    const auto* kind = world.get_resource<input::InputKind>();
    const bool keys = kind && *kind == input::InputKind::Gamepad;
    // Unlike the near layers, the marks are worked out anew on each frame with a map drawn, at
    // either zoom.
    draw_marks(world, mark_bars(doc, frame, keys), frame);
}

}  // namespace kestrova::client::editor::view
