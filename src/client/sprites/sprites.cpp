/*
 * Resolves a sprite id to an atlas page and a cell, then builds a UI image or world sprite from
 * them or re-points one that exists. Builders copy a page record out of the GameAssets they are
 * given, while re-pointers look the page up in the process-wide records and have to cope with its
 * absence. An image, its layout and its cell index belong together, since an index counts cells
 * within one page.
 */
#include "client/sprites/sprites.hpp"

#include <cmath>

#include "client/assets/page_stream.hpp"

namespace kestrova::client::sprites {
namespace {

using assets::AtlasPage;
using assets::GameAssets;

// The page record a builder draws from: the id's page, else page 0, else
// the fallback page.
AtlasPage builder_page(const GameAssets& assets, size_t page, size_t cell, bool in_world) {
    // The world and the UI ask for cells by different calls, so the caller says which kind of
    // picture it is building.
    if (page < assets.pages.size()) {
        if (in_world)
            assets::ask_for_world_cell(page, cell);
        else
            assets::ask_for_cell(page, cell);
        return assets.pages[page];
    }
    if (!assets.pages.empty()) {
        // Page 0 is asked for by page and not by cell, because the cell number counts within the
        // id's own page.
        assets::ask_for_page(0);
        return assets.pages[0];
    }
    return {assets.fallback_image, assets.fallback_layout, 0.25f, 1.0f};
}

}  // namespace

float sprite_world_scale(SpriteId id) { return assets::page_world_scale(resolve_sprite(id).page); }

engine::ui::ImageNode sprite_image_node(const GameAssets& assets, SpriteId id) {
    const SpriteEntry e = resolve_sprite(id);
    const AtlasPage page = builder_page(assets, e.page, e.index, false);
    engine::ui::ImageNode node;
    node.image = page.image;
    node.atlas = engine::render::TextureAtlas{page.layout, e.index};
    return node;
}

Sprite world_sprite(const GameAssets& assets, SpriteId id) {
    const SpriteEntry e = resolve_sprite(id);
    const AtlasPage page = builder_page(assets, e.page, e.index, true);
    Sprite s;
    s.image = page.image;
    s.atlas = engine::render::TextureAtlas{page.layout, e.index};
    s.scale = page.world_scale;
    return s;
}

// Mirrors the tests in set_node_sprite, so it is true just when that function would write. Before
// the page record exists, a node without an atlas counts as not differing, since there is no index
// to move. It asks for no cell.
bool node_sprite_differs(const engine::ui::ImageNode& node, SpriteId id) {
    const SpriteEntry e = resolve_sprite(id);
    if (const auto page = assets::atlas_page(e.page))
        return !(node.image == page->image && node.atlas && node.atlas->layout == page->layout &&
                 node.atlas->index == e.index);
    return node.atlas && node.atlas->index != e.index;
}

void set_node_sprite(engine::ui::ImageNode& node, SpriteId id) {
    const SpriteEntry e = resolve_sprite(id);
    const auto page = assets::atlas_page(e.page);
    if (page) {
        // Asked before the comparison, so a node that already points at the id still gets its cell
        // loaded.
        assets::ask_for_cell(e.page, e.index);
        if (node.image == page->image && node.atlas && node.atlas->layout == page->layout &&
            node.atlas->index == e.index)
            return;
        node.image = page->image;
        node.atlas = engine::render::TextureAtlas{page->layout, e.index};
    } else if (node.atlas && node.atlas->index != e.index) {
        // Without the page record only the index can follow the id. A later call, once the record
        // exists, finds any image or layout that does not match and sets all three.
        node.atlas->index = e.index;
    }
}

void ask_ahead(SpriteId id) {
    const SpriteEntry e = resolve_sprite(id);
    assets::ask_ahead_for_cell(e.page, e.index);
}

void set_world_sprite(Sprite& sprite, SpriteId id) {
    const SpriteEntry e = resolve_sprite(id);
    const auto page = assets::atlas_page(e.page);
    // This path returns before the ask below, so no cell is requested until the page record
    // exists.
    if (!page) {
        if (sprite.atlas && sprite.atlas->index != e.index) sprite.atlas->index = e.index;
        return;
    }
    assets::ask_for_world_cell(e.page, e.index);
    if (!(sprite.image == page->image)) sprite.image = page->image;
    // Scales closer than 0.00001 count as equal, so rounding alone causes no write.
    if (std::fabs(sprite.scale - page->world_scale) > 0.00001f) sprite.scale = page->world_scale;
    if (!sprite.atlas) {
        sprite.atlas = engine::render::TextureAtlas{page->layout, e.index};
        return;
    }
    if (!(sprite.atlas->layout == page->layout)) sprite.atlas->layout = page->layout;
    if (sprite.atlas->index != e.index) sprite.atlas->index = e.index;
}

std::array<float, 2> sprite_world_size(const engine::render::AtlasLayouts* layouts, SpriteId id) {
    constexpr std::array<float, 2> fallback{16, 16};
    // Checked before resolving, because resolve_sprite turns an id past the table into page 0,
    // cell 0, and that cell's size would be returned as if it were the id's.
    if (id > LAST_SPRITE_ID || !layouts) return fallback;
    const SpriteEntry e = resolve_sprite(id);
    const auto page = assets::atlas_page(e.page);
    if (!page) return fallback;
    const engine::render::AtlasLayout* layout = layouts->get(page->layout);
    if (!layout || e.index >= layout->cells.size()) return fallback;
    const engine::render::Rect& cell = layout->cells[e.index];
    // A cell 64 texels wide and 32 high on a page of world scale 0.25 measures 16 x 8 units.
    return {(cell.max[0] - cell.min[0]) * page->world_scale, (cell.max[1] - cell.min[1]) * page->world_scale};
}

void plugin(engine::App&) {}

}  // namespace kestrova::client::sprites
