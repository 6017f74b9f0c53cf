/*
 * Pins the small map pictures and the map legends that the client's menus show. The picture tests
 * turn a layout and a theme byte into a flat buffer of pixel bytes and look at single pixels
 * through thumb_pixel. The legend tests go by map choice instead, so their layouts first have to
 * be registered under an id. The last test folds whole pictures into checksums, which catches
 * changes at pixels that the samples do not touch.
 */
#include "client/map_thumb.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/maps/builtin.hpp"
#include "core/maps/registry.hpp"

namespace thumb = kestrova::client::map_thumb;
namespace core = kestrova::core;
using kestrova::client::Lang;

namespace {

using Rgb = std::array<std::uint8_t, 3>;

// Pixels lie row by row, four bytes each: in a picture 6 wide, (4, 1) starts at byte (1 * 6 + 4) *
// 4 = 40. The fourth byte is dropped, so these comparisons cover colour alone. Nothing checks the
// range, so x and y must lie inside the picture.
Rgb thumb_pixel(const std::vector<std::uint8_t>& px, std::uint32_t width, std::uint32_t x, std::uint32_t y) {
    const std::size_t i = (std::size_t{y} * width + x) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}

// A w x h layout of free cells with the given cells placed.
core::MapLayout layout_of(std::int32_t w, std::int32_t h, std::initializer_list<std::pair<int, core::Cell>> cells) {
    core::MapLayout l;
    l.width = w;
    l.height = h;
    l.cells.assign(static_cast<std::size_t>(w * h), core::Cell{core::CellKind::Free, 0});
    // Both per-cell arrays keep the same length, so an index valid in one is valid in the other.
    l.trick_cells.resize(l.cells.size());
    // The int of each pair is a flat index, y * w + x, and must be below w * h. Where an index is
    // given twice, the later pair wins.
    for (const auto& [i, c] : cells) l.cells[static_cast<std::size_t>(i)] = c;
    return l;
}

// The tag fills every byte of the id, so maps with different tags cannot share an id.
core::MapDef registered(core::MapLayout layout, std::uint8_t theme, std::uint8_t tag) {
    core::MapDef def;
    def.layout = std::move(layout);
    def.map.theme = theme;
    def.id.bytes.fill(tag);
    return def;
}

}  // namespace

TEST(MapThumbnail, SizeAndColours) {
    const auto& galeria = core::builtin_trick_layout(0);
    const auto built_in = thumb::map_thumbnail_pixels(galeria, 255);
    // The arena is 15 x 13 cells and each cell becomes a 3 x 3 block, which gives 45 x 39 pixels
    // of four bytes.
    EXPECT_EQ(built_in.size(), std::size_t{45} * 39 * 4);
    // Galeria has no theme: its border wall in the plain wall colour, every
    // pixel of the 3 x 3 block alike.
    EXPECT_EQ(thumb_pixel(built_in, 45, 0, 0), (Rgb{150, 144, 170}));
    EXPECT_EQ(thumb_pixel(built_in, 45, 2, 2), (Rgb{150, 144, 170}));

    // A larger square map keeps the scale of 3, so 31 cells give 93 pixels. Pixel (92, 92) is the
    // very last one and belongs to cell (30, 30).
    const auto big = thumb::map_thumbnail_pixels(layout_of(31, 31, {}), 0);
    EXPECT_EQ(big.size(), std::size_t{93} * 93 * 4);
    EXPECT_EQ(thumb_pixel(big, 93, 92, 92), (Rgb{69, 55, 59}));  // paiol floor

    struct Case {
        core::Cell cell;
        std::uint8_t theme;
        Rgb colour;
    };
    // Spawn 7 expects the colour of spawn 3, so a number past the fourth spawn still gets a
    // defined colour. Theme 254 stands for a byte that names no theme and gets the plain floor,
    // the same colour as inside the random map's frame.
    const Case cases[] = {
        {{core::CellKind::Spawn, 0}, 3, {214, 64, 64}},
        {{core::CellKind::Spawn, 3}, 3, {168, 84, 199}},
        {{core::CellKind::Spawn, 7}, 3, {168, 84, 199}},
        {{core::CellKind::Crate, 0}, 255, {184, 126, 66}},
        {{core::CellKind::Random, 0}, 8, {122, 98, 60}},
        {{core::CellKind::Wall, 0}, 2, {143, 148, 168}},
        {{core::CellKind::Station, 0}, 5, {232, 238, 248}},
        {{core::CellKind::Exit, 0}, 7, {46, 63, 74}},  // anything else: the floor
        {{core::CellKind::Free, 0}, 254, {62, 54, 80}},
    };
    for (const Case& c : cases) {
        // The cell under test is the second of two, so its block covers x 3 to 5 and y 0 to 2 of a
        // 6 x 3 picture, and (4, 1) is its centre. Placing it at index 1 also shows that the
        // cell's offset is applied.
        const auto px = thumb::map_thumbnail_pixels(layout_of(2, 1, {{1, c.cell}}), c.theme);
        EXPECT_EQ(thumb_pixel(px, 6, 4, 1), c.colour) << int(c.cell.kind) << " theme " << int(c.theme);
    }
    // A degenerate size is an empty picture.
    core::MapLayout none;
    // One negative side makes the product -12, which would turn into a huge number as an unsigned
    // size. The answer has to be an empty buffer.
    none.width = -3;
    none.height = 4;
    EXPECT_TRUE(thumb::map_thumbnail_pixels(none, 0).empty());
}

TEST(MapThumbnail, TheRandomMapPicture) {
    const auto px = thumb::random_map_pixels();
    // The samples below index the buffer directly, up to pixel (44, 38), so a wrong size must end
    // the test here.
    ASSERT_EQ(px.size(), std::size_t{45} * 39 * 4);
    const Rgb frame{150, 144, 170}, inside{62, 54, 80}, mark{255, 214, 80};
    struct Case {
        std::uint32_t x, y;
        Rgb colour;
    };
    // The frame is one block of 3 pixels thick: x 2 is still frame and x 3 is inside. The glyph
    // has 5 x 7 blocks and starts at (15, 9), so column c and row r begin at (15 + 3c, 9 + 3r).
    // Pixel (26, 11) is thus the far corner of column 3 in row 0, and (21, 30) lies just below the
    // glyph.
    const Case cases[] = {
        {0, 0, frame}, {2, 20, frame}, {42, 20, frame}, {44, 38, frame}, {20, 36, frame},
        {3, 3, inside}, {15, 9, inside},  // glyph (0, 0) is empty
        {18, 9, mark}, {26, 11, mark},    // row 0: ".###."
        {15, 12, mark}, {27, 14, mark},   // row 1: "#...#"
        {21, 24, inside}, {24, 26, inside},  // row 5 is empty
        {21, 27, mark}, {23, 29, mark},      // row 6: "..#.."
        {24, 27, inside}, {21, 30, inside},
    };
    for (const Case& c : cases) EXPECT_EQ(thumb_pixel(px, 45, c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST(MapLegend, ListsTheTrickPiecesInOrder) {
    using K = core::CellKind;
    using E = thumb::LegendEntry;
    using L = thumb::LegendLabel;
    using thumb::LegendKind;
    struct Case {
        const char* name;
        core::MapLayout layout;
        std::uint8_t theme;
        std::vector<E> legend;
    };
    // A station beside rails replaces the rail entry with the cart, while rails alone list '='.
    // The expected order is fixed and does not follow the cells: in "no theme" the random crates
    // sit in cell 0 and are still listed last. A vent under theme 9 expects the same number as
    // under 255.
    const Case cases[] = {
        {"rails with a station", layout_of(3, 1, {{0, {K::Rail, 0}}, {1, {K::Station, 0}}}), 255,
         {{2432, L{LegendKind::StationCart, 0}}}},
        {"rails alone", layout_of(3, 1, {{0, {K::Rail, 0}}}), 4, {{4563 + 44 * 4, L{LegendKind::Glyph, '='}}}},
        {"random crates", layout_of(3, 1, {{2, {K::Random, 0}}}), 1, {{3715 + 15, L{LegendKind::RandomCrates, 0}}}},
        {"no theme", layout_of(4, 1, {{0, {K::Random, 0}}, {1, {K::Vent, 2}}, {2, {K::Rail, 0}}}), 255,
         {{2454, L{LegendKind::Glyph, 'n'}}, {2445, L{LegendKind::Glyph, '='}}, {28, L{LegendKind::RandomCrates, 0}}}},
        {"theme out of range", layout_of(2, 1, {{0, {K::Vent, 0}}}), 9, {{2454, L{LegendKind::Glyph, 'n'}}}},
        {"the order", layout_of(9, 1, {{0, {K::Cage, 0}}, {1, {K::Water, 0}}, {2, {K::Prop, 0}}, {3, {K::Lever, 0}},
                                       {4, {K::Belt, 1}}, {5, {K::Crystal, 0}}, {6, {K::Barrel, 0}}}),
         255,
         {{2418, L{LegendKind::Glyph, 'o'}}, {2421, L{LegendKind::Glyph, '/'}}, {2437, L{LegendKind::Glyph, '>'}},
          {2425, L{LegendKind::Glyph, 'L'}}, {2427, L{LegendKind::Glyph, 'E'}}, {2452, L{LegendKind::Glyph, '~'}},
          {2434, L{LegendKind::Glyph, 'A'}}}},
    };
    std::uint8_t tag = 1;
    for (const Case& c : cases) {
        // map_legend is handed nothing but the id, so the layout must reach it through the object
        // declared next, which lives until the end of this round. A new tag each time keeps one
        // case from finding another's map.
        const core::MapDef def = registered(c.layout, c.theme, tag++);
        const core::MapUnderTest under(def);
        EXPECT_EQ(thumb::map_legend(core::map_choice::Custom{def.id}), c.legend) << c.name;
    }
    // Built-in arenas take their trick's theme; the random map and unknown
    // maps list nothing.
    const auto ramal = thumb::map_legend(core::map_choice::Fixed{core::Trick::Ramal});
    // front() on an empty vector is undefined, so the test stops here if the list is empty.
    ASSERT_FALSE(ramal.empty());
    EXPECT_EQ(ramal.front(), (E{2432, L{LegendKind::StationCart, 0}}));
    EXPECT_TRUE(thumb::map_legend(core::map_choice::Random{}).empty());
    EXPECT_TRUE(thumb::map_legend(core::map_choice::Custom{core::MapId{}}).empty());
    // The nine tricks are numbered 0 to 8, so 9 is the first value past the end.
    EXPECT_TRUE(thumb::map_legend(core::map_choice::Fixed{static_cast<core::Trick>(9)}).empty());
}

TEST(MapLegend, LabelTexts) {
    using thumb::LegendKind;
    EXPECT_EQ(thumb::legend_label_text(Lang::Pt, {LegendKind::StationCart, 0}), "Carrinho");
    EXPECT_EQ(thumb::legend_label_text(Lang::En, {LegendKind::StationCart, 0}), "Cart");
    EXPECT_EQ(thumb::legend_label_text(Lang::Es, {LegendKind::StationCart, 0}), "Vagoneta");
    EXPECT_EQ(thumb::legend_label_text(Lang::Pt, {LegendKind::RandomCrates, 0}), "Caixotes: mudam a cada partida");
    EXPECT_EQ(thumb::legend_label_text(Lang::En, {LegendKind::RandomCrates, 0}), "Crates: change every match");
    EXPECT_EQ(thumb::legend_label_text(Lang::Es, {LegendKind::RandomCrates, 0}), "Cajones: cambian en cada partida");
    EXPECT_EQ(thumb::legend_label_text(Lang::En, {LegendKind::Glyph, 'o'}), "");
}

// The pictures the menus have always shown, pinned by a checksum of their
// bytes: the nine built-in arenas, and one layout of every cell kind under
// each theme byte (none, the nine, one out of range).
TEST(MapThumbnail, PicturesStayAsTheyWere) {
    // This is 64-bit FNV-1a, with the product wrapping at 64 bits. The running hash is passed in
    // and returned, so several pictures chain into one sum and their order counts as well as their
    // bytes.
    const auto fnv = [](std::uint64_t h, const std::vector<std::uint8_t>& px) {
        for (const std::uint8_t b : px) h = (h ^ b) * 0x100000001b3ull;
        return h;
    };
    std::uint64_t built_in = 0xcbf29ce484222325ull;
    // Trick t wears theme t - 1. For trick 0 the cast turns -1 into 255, the byte for no theme.
    for (std::uint8_t t = 0; t < core::kTrickCount; ++t)
        built_in = fnv(built_in, thumb::map_thumbnail_pixels(core::builtin_trick_layout(t), static_cast<std::uint8_t>(t - 1)));
    std::vector<std::pair<int, core::Cell>> all;
    // Each kind takes four cells in a row, one for each parameter 0 to 3: kind 2 with parameter 3
    // lands at 2 * 4 + 3 = 11. The 10 x 10 layout below has room for 25 kinds, and the cells left
    // over stay free.
    for (int k = 0; k < core::kCellKindCount; ++k)
        for (std::uint8_t p = 0; p < 4; ++p) all.push_back({k * 4 + p, {static_cast<core::CellKind>(k), p}});
    core::MapLayout every = layout_of(10, 10, {});
    for (const auto& [i, c] : all) every.cells[static_cast<std::size_t>(i)] = c;
    std::uint64_t kinds = 0xcbf29ce484222325ull;
    for (const std::uint8_t theme : {255, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        kinds = fnv(kinds, thumb::map_thumbnail_pixels(every, theme));
    // A new trick, a new cell kind or a different theme order changes these sums too, because the
    // loops above run over the counts and the list.
    EXPECT_EQ(built_in, 0xccd648c8e0f12cbcull);
    EXPECT_EQ(kinds, 0x3975c92a18ff1029ull);
}
