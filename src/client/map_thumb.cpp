#include "client/map_thumb.hpp"

#include <algorithm>

#include "client/menu/texts.hpp"
#include "client/ui/palette.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/registry.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::map_thumb {

namespace render = engine::render;
using core::CellKind;

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

struct ThemeColours {
    Rgb wall, crate, random, floor;
};

// By theme + 1, row 0 without theme.
constexpr std::array<ThemeColours, 10> kThemes{{
    {{150, 144, 170}, {184, 126, 66}, {112, 80, 52}, {62, 54, 80}},
    {{154, 143, 166}, {182, 119, 108}, {114, 76, 71}, {69, 55, 59}},
    {{151, 139, 195}, {126, 135, 175}, {79, 85, 113}, {60, 51, 101}},
    {{143, 148, 168}, {200, 117, 73}, {125, 74, 48}, {56, 59, 69}},
    {{155, 145, 149}, {172, 129, 83}, {108, 82, 55}, {66, 57, 55}},
    {{153, 145, 155}, {150, 133, 122}, {93, 84, 80}, {64, 56, 62}},
    {{137, 147, 190}, {157, 135, 88}, {98, 86, 58}, {54, 58, 81}},
    {{172, 126, 205}, {191, 121, 75}, {120, 76, 50}, {67, 52, 78}},
    {{125, 156, 173}, {160, 134, 87}, {100, 85, 57}, {46, 63, 74}},
    {{160, 132, 190}, {200, 160, 84}, {122, 98, 60}, {62, 48, 82}},
}};

// A slot's colour in bytes.
constexpr Rgb slot_bytes(std::size_t slot) {
    const ui::Rgb& c = ui::slot_rgb(slot);
    const auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
    return {byte(c[0]), byte(c[1]), byte(c[2])};
}

Rgb cell_colour(core::Cell cell, const ThemeColours& t) {
    switch (cell.kind) {
        case CellKind::Spawn:
            return slot_bytes(cell.payload);
        case CellKind::Barrel: return {232, 112, 40};
        case CellKind::Crystal: return {110, 225, 255};
        case CellKind::Belt: return {204, 190, 64};
        case CellKind::Lever: return {238, 70, 100};
        case CellKind::Prop: return {240, 214, 150};
        case CellKind::Rail: return {122, 134, 156};
        case CellKind::Station: return {232, 238, 248};
        case CellKind::Water: return {64, 136, 232};
        case CellKind::Vent: return {120, 240, 210};
        case CellKind::Cage: return {196, 140, 240};
        case CellKind::Wall: return t.wall;
        case CellKind::Crate: return t.crate;
        case CellKind::Random: return t.random;
        default: return t.floor;
    }
}

render::ImageId add_image(render::GpuStores& gpu, std::uint32_t w, std::uint32_t h, std::vector<std::uint8_t> px) {
    // Blocks of three pixels stay crisp when the menus scale them up.
    return gpu.create_image({{w, h}, render::Format::Rgba8Srgb, render::Sampling::Blocky}, std::move(px));
}

std::uint32_t side(std::int32_t cells) { return cells > 0 ? 3u * static_cast<std::uint32_t>(cells) : 0u; }

}  // namespace

std::vector<std::uint8_t> map_thumbnail_pixels(const core::MapLayout& layout, std::uint8_t theme) {
    const ThemeColours& t = kThemes[theme <= 8 ? theme + 1 : 0];
    const std::uint32_t w = side(layout.width), h = side(layout.height);
    std::vector<std::uint8_t> out(std::size_t{w} * h * 4);
    std::uint8_t* o = out.data();
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::size_t i = std::size_t{y / 3} * static_cast<std::size_t>(layout.width) + x / 3;
            const Rgb c = i < layout.cells.size() ? cell_colour(layout.cells[i], t) : t.floor;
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
            Rgb c{62, 54, 80};
            if (x < 3 || x >= w - 3 || y < 3 || y >= h - 3) c = {150, 144, 170};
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
    ++thumbs.asked;
    if (auto it = thumbs.custom.find(custom->id); it != thumbs.custom.end()) {
        it->second.last_asked = thumbs.asked;
        return it->second.image;
    }
    const core::MapDef* def = core::find_map(custom->id);
    if (!def || !thumbs.gpu) return thumbs.placeholder;
    if (thumbs.custom.size() >= kMaxCustomThumbs) {
        auto oldest = std::min_element(thumbs.custom.begin(), thumbs.custom.end(), [](const auto& a, const auto& b) {
            return a.second.last_asked < b.second.last_asked;
        });
        thumbs.gpu.remove_image(oldest->second.image);
        thumbs.custom.erase(oldest);
    }
    const render::ImageId image = add_image(thumbs.gpu, side(def->layout.width), side(def->layout.height),
                                            map_thumbnail_pixels(def->layout, def->map.theme));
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
        theme = static_cast<std::uint8_t>(t - 1);
    } else if (const auto* custom = std::get_if<core::map_choice::Custom>(&choice)) {
        const core::MapDef* def = core::find_map(custom->id);
        if (!def) return {};
        layout = &def->layout;
        theme = def->map.theme;
    } else {
        return {};
    }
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
    if (present(CellKind::Vent)) out.push_back({themed ? 4591u + 44u * theme : 2454u, glyph('n')});
    if (present(CellKind::Cage)) out.push_back({2434, glyph('A')});
    if (present(CellKind::Rail) && !present(CellKind::Station))
        out.push_back({themed ? 4563u + 44u * theme : 2445u, glyph('=')});
    if (present(CellKind::Random)) out.push_back({themed ? 3715u + 15u * theme : 28u, {LegendKind::RandomCrates, 0}});
    return out;
}

std::string_view legend_label_text(Lang lang, const LegendLabel& label) {
    switch (label.kind) {
        case LegendKind::StationCart: return menu::Tri{"Carrinho", "Cart", "Vagoneta"}.pick(lang);
        case LegendKind::RandomCrates:
            return menu::Tri{"Caixotes: mudam a cada partida", "Crates: change every match",
                             "Cajones: cambian en cada partida"}
                .pick(lang);
        case LegendKind::Glyph: break;
    }
    return {};
}

void plugin(engine::App& app) {
    engine::World& world = app.world();
    MapThumbs thumbs;
    thumbs.gpu = render::gpu_stores(world);
    for (std::uint8_t t = 0; t < core::kTrickCount; ++t) {
        const core::MapLayout& layout = core::builtin_trick_layout(t);
        thumbs.fixed[t] = add_image(thumbs.gpu, side(layout.width), side(layout.height),
                                    map_thumbnail_pixels(layout, static_cast<std::uint8_t>(t - 1)));
    }
    thumbs.placeholder = add_image(thumbs.gpu, 45, 39, random_map_pixels());
    world.insert_resource(std::move(thumbs));
}

}  // namespace kestrova::client::map_thumb
