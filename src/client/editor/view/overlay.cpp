/*
 * Points already spawned sprites at the enemies and fixed items of the open document and moves
 * them with its view. The system hides both pools when no document page is up or the map is of
 * another kind. Otherwise each marker's index selects an entry of its list, and the entry's cell,
 * the zoom and the view centre give the sprite's size and place. Nothing is spawned here, so an
 * entry whose index no marker holds is not drawn.
 */
#include "client/editor/view/overlay.hpp"

#include <array>
#include <cmath>

#include "client/editor/editor.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/view/frame.hpp"
#include "client/render/writes.hpp"
#include "client/sprites/sprites.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/world.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::editor::overlay {

namespace er = engine::render;

namespace {

// Indexed by item kind, so the order must follow the kinds' numbering: kinds 0 to 9 give 41 to 50,
// kind 10 gives 2406 and kind 16, the last, gives 2661.
constexpr std::array<sprites::SpriteId, 17> kItemSpriteIds{41, 42, 43, 44, 45, 46, 47, 48, 49,
                                                           50, 2406, 2407, 2408, 2409, 2410, 2660, 2661};

struct Placing {
    view::Vec2 mid;
    view::Vec2 origin;
    const EditorDoc* doc = nullptr;
    const er::AtlasLayouts* layouts = nullptr;
};

// Puts the sprite's bottom centre a twentieth of a cell above the cell's lower edge.
void place(const Placing& at, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
           const engine::Mut<er::Visibility>& vis, sprites::SpriteId id, const er::Color& color, std::int32_t column,
           std::int32_t row, float z) {
    const EditorDoc& doc = *at.doc;
    // The new state is built in a copy and written back only if it differs, so a still view leaves
    // the sprite component unwritten.
    sprites::Sprite next = sprite.get();
    sprites::set_world_sprite(next, id);
    next.color = color;
    const auto native = sprites::sprite_world_size(at.layouts, id);
    // A zoom of 16 shows the sprite at its native size; a zoom of 8 halves it.
    next.custom_size = std::array<float, 2>{native[0] * doc.zoom / 16, native[1] * doc.zoom / 16};
    if (!(sprite.get() == next)) *sprite = next;
    // Rounded to whole layout units. With zoom 16, view centre x 5 and mid x 240, column 3 gives
    // (3.5 - 5) * 16 + 240 = 216.
    const float px = std::round((column + 0.5f - doc.view_centre.x) * doc.zoom + at.mid.x);
    const float py = std::round((row + 0.95f - doc.view_centre.y) * doc.zoom + at.mid.y);
    // Layout y grows downwards and world y upwards, hence the subtraction. Each row adds 0.01 to
    // z, so sprites on lower rows rank above those behind them; enemies start at 16 and items at
    // 14, which keeps the two apart for maps under 200 rows.
    render::move_to(tf, at.origin.x + px, at.origin.y - py, z + 0.01f * static_cast<float>(row));
    render::set_shown(vis, true);
}

}  // namespace

std::optional<sprites::SpriteId> item_sprite(std::uint8_t kind) {
    if (kind >= kItemSpriteIds.size()) return std::nullopt;
    return kItemSpriteIds[kind];
}

void draw_editor_overlay(engine::World& world) {
    const Editor& editor = world.resource<Editor>();
    const EditorDoc* doc = editor.doc_page && editor.doc ? &*editor.doc : nullptr;
    if (!doc || doc->map.kind != core::MapKind::Desafio) {
        world.query<const ActorSprite, er::Visibility>().each(
            [](const ActorSprite&, const engine::Mut<er::Visibility>& vis) { render::set_shown(vis, false); });
        world.query<const ItemSprite, er::Visibility>().each(
            [](const ItemSprite&, const engine::Mut<er::Visibility>& vis) { render::set_shown(vis, false); });
        return;
    }
    if (!doc->map.level) return;
    const core::CustomLevel& level = *doc->map.level;
    const view::Frame& frame = world.resource<view::Frame>();
    const LayoutRect& c = frame.canvas_rect;
    const Placing at{{(c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2}, frame.origin, doc,
                     world.get_resource<er::AtlasLayouts>()};
    const er::Color opaque = er::srgb(1, 1, 1, 1);
    const er::Color faded = er::srgb(1, 1, 1, 0.42f);
    world.query<const ActorSprite, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const ActorSprite& a, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            // The pool is usually longer than the list; markers past its end must be hidden, or
            // they would keep showing an entry since removed.
            if (a.index >= level.atores.size()) return render::set_shown(vis, false);
            const core::PlacedActor& actor = level.atores[a.index];
            if (!cell_inside(doc->map, actor.column, actor.row)) return render::set_shown(vis, false);
            place(at, sprite, tf, vis, panels::enemy_sprite_index(actor.tipo), doc->actor_layer ? opaque : faded,
                  actor.column, actor.row, 16);
        });
    world.query<const ItemSprite, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const ItemSprite& i, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (i.index >= level.itens_fixos.size()) return render::set_shown(vis, false);
            const core::MapFixedItem& item = level.itens_fixos[i.index];
            const auto id = item_sprite(core::item_from_key(item.item));
            // An item key whose kind has no picture hides its sprite, as does a cell outside the
            // map.
            if (!id || !cell_inside(doc->map, item.column, item.row)) return render::set_shown(vis, false);
            place(at, sprite, tf, vis, *id, doc->actor_layer ? faded : opaque, item.column, item.row, 14);
        });
}

}  // namespace kestrova::client::editor::overlay
