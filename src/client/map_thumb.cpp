/*
 * Turns map layouts into small RGBA pictures and into legend rows. The plugin uploads the pictures
 * that never change once and keeps them in the `MapThumbs` resource with the GPU handle.
 * Player-made maps go through `map_thumbnail`, which looks in the cache, then the map registry,
 * then draws and stores. Its request counter orders entries for eviction, so each lookup of a
 * player-made map changes the resource. The legend is built straight from the cells and shares
 * only the theme numbering with the pictures.
 */
#include "client/map_thumb.hpp"

#include <algorithm>

#include "client/glyph_color.hpp"
#include "client/texts.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/registry.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::map_thumb {

namespace render = engine::render;
using core::CellKind;

namespace {


// The kinds a thumbnail has always coloured take their glyph's colour; the
// campaign's pieces draw as floor.
GlyphRgb cell_colour(core::Cell cell, std::uint8_t theme) {
    switch (cell.kind) {
        case CellKind::Spawn:
        case CellKind::Barrel:
        case CellKind::Crystal:
        case CellKind::Belt:
        case CellKind::Lever:
        case CellKind::Prop:
        case CellKind::Rail:
        case CellKind::Station:
        case CellKind::Water:
        case CellKind::Vent:
        case CellKind::Cage:
        case CellKind::Wall:
        case CellKind::Crate:
        case CellKind::Random: return glyph_rgb(core::cell_glyph(cell), theme);
        // A kind missing from the list above falls through to the floor colour, so a new cell kind
        // stays invisible in thumbnails until it is listed.
        default: return theme_glyph_colors(theme).free_floor;
    }
}

render::ImageId add_image(render::GpuStores& gpu, std::uint32_t w, std::uint32_t h, std::vector<std::uint8_t> px) {
    // Blocks of three pixels stay crisp when the menus scale them up.
    return gpu.create_image({{w, h}, render::Format::Rgba8Srgb, render::Sampling::Blocky}, std::move(px));
}

// Pixels along one edge, three per cell: 15 cells give 45. Zero or a negative count gives 0 rather
// than wrapping to a huge unsigned size.
std::uint32_t side(std::int32_t cells) { return cells > 0 ? 3u * static_cast<std::uint32_t>(cells) : 0u; }

}  // namespace

std::vector<std::uint8_t> map_thumbnail_pixels(const core::MapLayout& layout, std::uint8_t theme) {
    // Stands in for cells the layout lacks when its list is shorter than width times height.
    const GlyphRgb floor = theme_glyph_colors(theme).free_floor;
    const std::uint32_t w = side(layout.width), h = side(layout.height);
    std::vector<std::uint8_t> out(std::size_t{w} * h * 4);
    std::uint8_t* o = out.data();
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            // Integer division maps each 3 x 3 block to one cell of the row-major list. With a
            // width of 15, pixel x = 7, y = 4 reads cell 1 * 15 + 2 = 17.
            const std::size_t i = std::size_t{y / 3} * static_cast<std::size_t>(layout.width) + x / 3;
            const GlyphRgb c = i < layout.cells.size() ? cell_colour(layout.cells[i], theme) : floor;
            *o++ = c.r;
            *o++ = c.g;
            *o++ = c.b;
            *o++ = 255;
        }
    return out;
}

std::vector<std::uint8_t> random_map_pixels() {
    constexpr std::uint32_t w = 45, h = 39;
    constexpr const char* kGlyph[7] = {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."};
    std::vector<std::uint8_t> out(std::size_t{w} * h * 4);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            GlyphRgb c{62, 54, 80};
            if (x < 3 || x >= w - 3 || y < 3 || y >= h - 3) c = {150, 144, 170};
            // The 5 x 7 glyph is scaled by three, filling x 15 to 29 and y 9 to 29. The bounds
            // must come first, since they keep both glyph indices in range. Pixel x = 20, y = 10
            // reads row 0, column 1, a '#'.
            if (x >= 15 && x < 30 && y >= 9 && y < 30 && kGlyph[(y - 9) / 3][(x - 15) / 3] == '#') c = {255, 214, 80};
            std::uint8_t* o = out.data() + (std::size_t{y} * w + x) * 4;
            o[0] = c.r;
            o[1] = c.g;
            o[2] = c.b;
            o[3] = 255;
        }
    return out;
}

render::ImageId map_thumbnail(MapThumbs& thumbs, const core::MapChoice& choice) {
    if (const auto* fixed = std::get_if<core::map_choice::Fixed>(&choice)) {
        const auto t = static_cast<std::size_t>(fixed->trick);
        return t < thumbs.fixed.size() ? thumbs.fixed[t] : thumbs.placeholder;
    }
    const auto* custom = std::get_if<core::map_choice::Custom>(&choice);
    if (!custom) return thumbs.placeholder;
    // Counts requests, not time. It rises before the lookup, so hits and new entries alike get a
    // number higher than any stored one.
    ++thumbs.asked;
    if (auto it = thumbs.custom.find(custom->id); it != thumbs.custom.end()) {
        it->second.last_asked = thumbs.asked;
        return it->second.image;
    }
    const core::MapDef* def = core::find_map(custom->id);
    // Nothing is cached on this path, so a map registered later gets its real picture at the next
    // request.
    if (!def || !thumbs.gpu) return thumbs.placeholder;
    // Making room before the insert keeps the map within its limit. With last requests 7, 3 and 9,
    // the entry with 3 goes. Its image is removed as well, so an id returned earlier for that map
    // must not be kept; ask again for each use.
    if (thumbs.custom.size() >= kMaxCustomThumbs) {
        auto oldest = std::min_element(thumbs.custom.begin(), thumbs.custom.end(), [](const auto& a, const auto& b) {
            return a.second.last_asked < b.second.last_asked;
        });
        thumbs.gpu.remove_image(oldest->second.image);
        thumbs.custom.erase(oldest);
    }
    const render::ImageId image = add_image(thumbs.gpu, side(def->layout.width), side(def->layout.height),
                                            map_thumbnail_pixels(def->layout, def->map.theme));
    // An empty id means no image was made; leaving it out of the cache lets the next request try
    // again.
    if (image == render::ImageId{}) return thumbs.placeholder;
    thumbs.custom.emplace(custom->id, CustomThumb{image, thumbs.asked});
    return image;
}

std::vector<LegendEntry> map_legend(const core::MapChoice& choice) {
    const core::MapLayout* layout = nullptr;
    std::uint8_t theme = 255;
    if (const auto* fixed = std::get_if<core::map_choice::Fixed>(&choice)) {
        const auto t = static_cast<std::uint8_t>(fixed->trick);
        if (t >= core::kTrickCount) return {};
        layout = &core::builtin_trick_layout(t);
        // Trick 1 uses theme 0, trick 8 theme 7. Trick 0 wraps to 255, which counts as unthemed
        // below. The plugin applies the same shift, so picture and legend agree.
        theme = static_cast<std::uint8_t>(t - 1);
    } else if (const auto* custom = std::get_if<core::map_choice::Custom>(&choice)) {
        const core::MapDef* def = core::find_map(custom->id);
        if (!def) return {};
        layout = &def->layout;
        theme = def->map.theme;
    } else {
        return {};
    }
    // One pass records which kinds occur, so repeated cells still give a single row and the order
    // below does not depend on the layout.
    std::array<bool, core::kCellKindCount> has{};
    for (const core::Cell& c : layout->cells) has[static_cast<std::size_t>(c.kind)] = true;
    const auto present = [&](CellKind k) { return has[static_cast<std::size_t>(k)]; };
    const bool themed = theme <= 8;
    const auto glyph = [](char g) { return LegendLabel{LegendKind::Glyph, g}; };

    std::vector<LegendEntry> out;
    if (present(CellKind::Barrel)) out.push_back({2418, glyph('o')});
    if (present(CellKind::Crystal)) out.push_back({2421, glyph('/')});
    if (present(CellKind::Belt)) out.push_back({2437, glyph('>')});
    if (present(CellKind::Lever)) out.push_back({2425, glyph('L')});
    if (present(CellKind::Prop)) out.push_back({2427, glyph('E')});
    if (present(CellKind::Station)) out.push_back({2432, {LegendKind::StationCart, 0}});
    if (present(CellKind::Water)) out.push_back({2452, glyph('~')});
    // Themed sprites lie at a fixed stride: theme 2 gives 4591 + 88 = 4679, while an unthemed map
    // uses 2454.
    if (present(CellKind::Vent)) out.push_back({themed ? 4591u + 44u * theme : 2454u, glyph('n')});
    if (present(CellKind::Cage)) out.push_back({2434, glyph('A')});
    // Rails get their own row only when no station is present.
    if (present(CellKind::Rail) && !present(CellKind::Station))
        out.push_back({themed ? 4563u + 44u * theme : 2445u, glyph('=')});
    if (present(CellKind::Random)) out.push_back({themed ? 3715u + 15u * theme : 28u, {LegendKind::RandomCrates, 0}});
    return out;
}

std::string_view legend_label_text(Lang lang, const LegendLabel& label) {
    switch (label.kind) {
        case LegendKind::StationCart: return Tri{"Carrinho", "Cart", "Vagoneta"}.pick(lang);
        case LegendKind::RandomCrates:
            return Tri{"Caixotes: mudam a cada partida", "Crates: change every match",
                             "Cajones: cambian en cada partida"}
                .pick(lang);
        case LegendKind::Glyph: break;
    }
    return {};
}

void plugin(engine::App& app) {
    engine::World& world = app.world();
    MapThumbs thumbs;
    // Must be set before the first `add_image`; the handle then stays in the resource for maps
    // drawn later.
    thumbs.gpu = render::gpu_stores(world);
    for (std::uint8_t t = 0; t < core::kTrickCount; ++t) {
        const core::MapLayout& layout = core::builtin_trick_layout(t);
        thumbs.fixed[t] = add_image(thumbs.gpu, side(layout.width), side(layout.height),
                                    map_thumbnail_pixels(layout, static_cast<std::uint8_t>(t - 1)));
    }
    // The size given here must match the one fixed inside `random_map_pixels`.
    thumbs.placeholder = add_image(thumbs.gpu, 45, 39, random_map_pixels());
    world.insert_resource(std::move(thumbs));
}

}  // namespace kestrova::client::map_thumb
