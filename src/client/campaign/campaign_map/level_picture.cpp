/*
 * Draws a stage as a small RGBA picture and keeps one image per stage id. level_picture looks in
 * the cache first and asks level_picture_pixels for the bytes only on a miss. The pixels are made
 * in two passes: one colour per cell, then each cell blown up to 3 x 3. Both functions work out
 * the size from the layout on their own, so the clamp to zero and the factor of three must stay
 * the same in both.
 */
#include "client/campaign/campaign_map/level_picture.hpp"

#include <array>

#include "client/campaign/campaign_map/campaign_map.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/campaign/stages/stage_cells.hpp"

namespace kestrova::client::campaign_map {

namespace {

using Rgb = std::array<std::uint8_t, 3>;
using core::CellKind;

constexpr Rgb kEnemy{236, 76, 76}, kRock{120, 116, 146}, kCrate{158, 108, 62}, kFloor{58, 46, 52};

// The kinds that show before the rolled cells, and those after.
std::optional<Rgb> marked_kind(CellKind kind) {
    switch (kind) {
        case CellKind::Spawn: return Rgb{255, 214, 82};
        case CellKind::Switch: return Rgb{120, 200, 255};
        case CellKind::Door: return Rgb{196, 200, 216};
        default: return std::nullopt;
    }
}
std::optional<Rgb> layout_kind(CellKind kind) {
    switch (kind) {
        case CellKind::Barrel: return Rgb{232, 112, 40};
        case CellKind::Crystal: return Rgb{110, 225, 255};
        case CellKind::Belt: return Rgb{204, 190, 64};
        case CellKind::Lever: return Rgb{238, 70, 100};
        case CellKind::Prop: return Rgb{240, 214, 150};
        case CellKind::Rail: return Rgb{122, 134, 156};
        case CellKind::Station: return Rgb{232, 238, 248};
        case CellKind::Water: return Rgb{64, 136, 232};
        case CellKind::Vent: return Rgb{120, 240, 210};
        case CellKind::Cage: return Rgb{196, 140, 240};
        default: return std::nullopt;
    }
}

}  // namespace

std::vector<std::uint8_t> level_picture_pixels(const core::Stage& stage) {
    const core::MapLayout& layout = stage.layout;
    // A negative size counts as zero; cast directly, it would turn into a huge unsigned number.
    const auto cols = static_cast<std::size_t>(std::max(layout.width, 0));
    const auto rows = static_cast<std::size_t>(std::max(layout.height, 0));
    std::vector<bool> enemy(cols * rows, false);
    // Actors outside the grid are dropped here, as a column past the end would otherwise mark a
    // cell of the next row.
    for (const core::StageActor& a : stage.actors)
        if (a.a_partir_de < 2 && !a.so_dificil && a.column < cols && a.row < rows) enemy[a.row * cols + a.column] = true;
    const std::vector<core::Tile> rolled = core::roll_stage_cells(stage, 1);
    std::vector<Rgb> cells(cols * rows, kFloor);
    // The first match wins, so the order is the rule: a door under a rolled wall still shows as a
    // door, while a barrel there is hidden by the rock. A cell missing from either list reads as
    // free or floor.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const CellKind kind = i < layout.cells.size() ? layout.cells[i].kind : CellKind::Free;
        const core::TileKind tile = i < rolled.size() ? rolled[i].kind : core::TileKind::Floor;
        if (enemy[i]) cells[i] = kEnemy;
        else if (const auto c = marked_kind(kind)) cells[i] = *c;
        else if (tile == core::TileKind::Wall) cells[i] = kRock;
        else if (tile == core::TileKind::Crate) cells[i] = kCrate;
        else if (const auto l = layout_kind(kind)) cells[i] = *l;
    }
    const std::size_t w = cols * 3, h = rows * 3;
    std::vector<std::uint8_t> out(w * h * 4);
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            // Whole division finds the cell: with 10 columns, pixel (7, 4) reads cell 1 * 10 + 2 =
            // 12.
            const Rgb& c = cells[(y / 3) * cols + x / 3];
            std::uint8_t* p = &out[(y * w + x) * 4];
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
            p[3] = 255;
        }
    return out;
}

engine::render::ImageId level_picture(Thumbs& thumbs, const core::Stage& stage) {
    // The id alone is the key, so a stage whose layout changes under the same id still gets the
    // picture cached for it.
    if (const auto found = thumbs.images.find(stage.id); found != thumbs.images.end()) return found->second;
    const auto w = static_cast<std::uint32_t>(std::max(stage.layout.width, 0) * 3);
    const auto h = static_cast<std::uint32_t>(std::max(stage.layout.height, 0) * 3);
    // Blocks of three pixels stay crisp when the card scales them.
    const engine::render::ImageId image = thumbs.gpu.create_image(
        {{w, h}, engine::render::Format::Rgba8Srgb, engine::render::Sampling::Blocky}, level_picture_pixels(stage));
    thumbs.images.emplace(stage.id, image);
    return image;
}

}  // namespace kestrova::client::campaign_map
