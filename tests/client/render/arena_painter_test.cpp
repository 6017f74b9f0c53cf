/*
 * Checks the painter of arena previews from the request to the finished bytes, with sprite pages
 * made up in memory. A request becomes a game through picture_match, paint_scene draws that game
 * on a PictureCanvas, and light_canvas and reduce_canvas are tried on canvases filled by hand. The
 * page providers decide what sprites can show: none, white from every page, or white from one
 * page, so a pixel's value tells whether a sprite reached it. A canvas has to start at the pixel
 * position of picture_origin, or the expected coordinates do not line up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "client/render/arena_painter.hpp"
#include "client/campaign_fixture.hpp"
#include "core/campaign/run/trial_match.hpp"
#include "client/sprites/sprite_table.hpp"
#include "core/maps/registry.hpp"
#include "core/maps/layout_in_force.hpp"
#include "engine/render/color.hpp"

namespace render = kestrova::client::render;
namespace core = kestrova::core;
using kestrova::client::arena_picture::PreviewRequest;

namespace {

// No page at all: only what the painter draws without sprites shows.
struct NoPages final : render::SpritePages {
    // An empty view stands for a page that is missing, and the painter has to draw on without it.
    render::PageView page(std::size_t) override { return {}; }
};

// Every page exists and is opaque white wherever a sprite lies.
struct WhitePages final : render::SpritePages {
    render::PageView page(std::size_t) override {
        // The view points into rgba, so the provider has to outlive the canvas that draws from it.
        return {rgba.data(), rgba.size(), 2048, 2048};
    }
    std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(std::size_t{2048} * 2048 * 4, 255);
};

// One human and three bots fill four places, which the sheet test counts on. Lighting 0 is the
// flat level.
PreviewRequest fixed(core::Trick trick, std::uint8_t lighting = 0) {
    PreviewRequest q;
    q.map = core::map_choice::Fixed{trick};
    q.lighting = lighting;
    q.humans = 1;
    q.bots = 3;
    return q;
}

}  // namespace

TEST(ArenaPainter, ABuiltInArenaShowsOneCellOfCaveAround) {
    const core::Game game = render::picture_match(fixed(core::Trick::Paiol));
    // One cell before the map on both axes is 16 pixels, which is why the canvases below start at
    // -16, -16.
    EXPECT_EQ(render::picture_origin(game), (core::GridCell{-1, -1}));

    // The cave, sampled at four texels a pixel and tinted by the paiol theme.
    std::vector<std::uint8_t> cave(8 * 8 * 4);
    // The 256 bytes run through i * 7 modulo 256. Since 7 is odd, each byte value occurs exactly
    // once, so reading a wrong texel or channel cannot give the right number by chance.
    for (std::size_t i = 0; i < cave.size(); ++i) cave[i] = static_cast<std::uint8_t>(i * 7);
    const render::CaveView view{cave.data(), 8, 8};
    NoPages none;
    render::PictureCanvas bare(none, -16, -16);
    render::paint_scene(bare, game, fixed(core::Trick::Paiol), view);
    const auto& lin = render::to_linear_table();
    for (const auto& [px, py] : {std::pair{0, 0}, std::pair{5, 3}, std::pair{271, 239}}) {
        // The remainder of a negative number is negative in C++, so 8 is added and the remainder
        // taken again. For px = 5: 4 * (5 - 16) = -44, -44 % 8 = -4, and the texel is 4.
        const std::size_t sx = static_cast<std::size_t>(((4 * (px - 16)) % 8 + 8) % 8);
        const std::size_t sy = static_cast<std::size_t>(((4 * (py - 16)) % 8 + 8) % 8);
        const std::uint8_t* s = &cave[(sy * 8 + sx) * 4];
        // The tint is turned linear before it multiplies the linear texel. Multiplying the sRGB
        // values instead would give another colour.
        EXPECT_FLOAT_EQ(bare.at(px, py)[0], lin[s[0]] * kestrova::engine::render::srgb_to_linear(1.10f));
        EXPECT_FLOAT_EQ(bare.at(px, py)[2], lin[s[2]] * kestrova::engine::render::srgb_to_linear(0.84f));
    }

    // With sprites, the left, right and bottom rings still show only the cave.
    WhitePages white;
    render::PictureCanvas full(white, -16, -16);
    render::paint_scene(full, game, fixed(core::Trick::Paiol), view);
    for (std::int32_t y = 0; y < render::PictureCanvas::kHeight; ++y)
        for (std::int32_t x = 0; x < render::PictureCanvas::kWidth; ++x) {
            // The map covers x from 16 to 255 and ends at y 223, so these are the cells around it.
            // The ring above the map is left out of the check.
            const bool ring = x < 16 || x >= 256 || y >= 224;
            if (ring) {
                ASSERT_EQ(full.at(x, y)[1], bare.at(x, y)[1]) << x << "," << y;
            }
        }
    // The middle must differ from the bare canvas. Otherwise the ring check would also hold if no
    // sprite were drawn at all.
    EXPECT_NE(full.at(136, 120)[1], bare.at(136, 120)[1]);
}

TEST(ArenaPainter, ARandomMapIsAnEmptyArenaWithAQuestionMark) {
    PreviewRequest q = fixed(core::Trick::Galeria);
    q.map = core::map_choice::Random{};
    const core::Game game = render::picture_match(q);
    EXPECT_TRUE(game.players.empty());
    // Centres a mark 5 cells wide and 7 high. On a 15 by 13 map v is 5 and t is 3, so the dot of
    // the question mark lies at column 7, row 9.
    const std::int32_t v = (game.width - 5) / 2, t = (game.height - 7) / 2;
    const std::set<std::pair<std::int32_t, std::int32_t>> mark = {
        {v + 1, t}, {v + 2, t}, {v + 3, t}, {v, t + 1}, {v + 4, t + 1},
        {v + 4, t + 2}, {v + 3, t + 3}, {v + 2, t + 4}, {v + 2, t + 6}};
    // The outermost rows and columns are skipped, as they are neither floor nor mark.
    for (std::int32_t row = 1; row + 1 < game.height; ++row)
        for (std::int32_t col = 1; col + 1 < game.width; ++col) {
            const core::Tile tile = game.tiles[core::cell_index(game, col, row)];
            const core::Tile want = mark.contains({col, row}) ? core::Tile{core::TileKind::Crate, 2, 1}
                                                              : core::floor_tile();
            EXPECT_EQ(tile, want) << col << "," << row;
        }
    // The glowing tiles are its only lights, with the map darkened around them.
    const auto lights = render::picture_lights(game, q);
    // One light for each of the nine cells of the mark. The request has lighting 0, so the mark
    // glows even at the level where a fixed arena has no lights.
    ASSERT_EQ(lights.size(), 9u);
    for (const render::LightSpot& l : lights) EXPECT_EQ(l.radius, 24.0f);
}

TEST(ArenaPainter, ObjectsSortByKeyThenLayer) {
    std::vector<render::SortedSprite> objects;
    // Each sprite's id is its place in this list, so the result shows where it came from. Key 16
    // goes first, then key 32 by layer. Entries 3 and 5 tie on both and must keep their order,
    // which needs a stable sort.
    const std::pair<std::int32_t, std::uint8_t> order[] = {{32, 3}, {32, 1}, {16, 2}, {32, 0}, {32, 2}, {32, 0}};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        render::SortedSprite s;
        s.key = order[i].first;
        s.layer = order[i].second;
        s.draw.sprite = static_cast<kestrova::client::sprites::SpriteId>(i);
        objects.push_back(s);
    }
    render::sort_objects(objects);
    std::vector<kestrova::client::sprites::SpriteId> ids;
    for (const auto& o : objects) ids.push_back(o.draw.sprite);
    EXPECT_EQ(ids, (std::vector<kestrova::client::sprites::SpriteId>{2, 3, 5, 1, 4, 0}));
}

TEST(ArenaPainter, PlayerSheets) {
    core::Game game = render::picture_match(fixed(core::Trick::Galeria));
    ASSERT_GE(game.players.size(), 4u);
    struct Case {
        std::uint8_t slot;
        std::optional<std::uint32_t> skin;
        kestrova::client::sprites::SpriteId sheet;
    };
    // Without a skin the sheets lie 68 sprites apart from 148 on: slot 2 is 148 + 2 * 68 = 284 and
    // slot 3 is 148 + 3 * 68 = 352. Skin numbers beyond the catalogue share one sheet instead of
    // reading past its end.
    const Case cases[] = {
        {0, std::nullopt, 148}, {2, std::nullopt, 148 + 136}, {3, std::nullopt, 148 + 204},
        {0, 106, 4963},  // beyond the catalogue
        {0, 250, 4963},
    };
    for (const Case& c : cases) {
        core::Player p = game.players[0];
        p.slot = c.slot;
        EXPECT_EQ(render::player_sheet(game, p, c.skin), c.sheet) << int(c.slot);
    }
    // Battle royale: by slot alone, or by team and place in the team.
    game.mode = core::Mode::BattleRoyale;
    core::Player p = game.players[0];
    p.slot = 9;
    p.team = 4;
    game.rules.team_size = 1;
    // With teams of one the team is ignored: slot 9 gives 148 + 68 * 9 = 760, although the
    // player's team is 4.
    EXPECT_EQ(render::player_sheet(game, p, std::nullopt), 148u + 68u * 9u);
    game.rules.team_size = 2;
    // In larger teams the team picks the sheet and each further place in the team moves on by
    // eight: 4 + 8 * 1 = 12, so 148 + 68 * 12 = 964.
    EXPECT_EQ(render::player_sheet(game, p, std::nullopt), 148u + 68u * (4u + 8u * 1u));
}

TEST(ArenaPainter, FlatLightingKeepsTheMapAndShadesTheRim) {
    const PreviewRequest q = fixed(core::Trick::Cristal, 0);
    const core::Game game = render::picture_match(q);
    NoPages none;
    render::PictureCanvas canvas(none, -16, -16);
    // An even fill makes each pixel, divided by 0.5, the light factor that was applied to it.
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), 0.5f);
    render::light_canvas(canvas, game, q);
    // Inside the map rectangle (x in [0, 240], y in [-4, 208]) nothing changes.
    for (std::int32_t y = 0; y < render::PictureCanvas::kHeight; ++y)
        for (std::int32_t x = 0; x < render::PictureCanvas::kWidth; ++x) {
            // Canvas pixels are judged by their centres in map coordinates: pixel 16 lies at 0.5,
            // the first one inside the map.
            const float wx = x - 16 + 0.5f, wy = y - 16 + 0.5f;
            // The unshaded area starts 4 pixels above the map, so the top edge is not at zero like
            // the left one.
            if (wx >= 0 && wx <= 240 && wy >= -4 && wy <= 208) {
                ASSERT_EQ(canvas.at(x, y)[0], 0.5f) << x << "," << y;
            }
        }
    // Just outside the left edge about 0.44 of the rim factor 0.8; below the
    // map the shadow reaches further than beside it.
    EXPECT_NEAR(canvas.at(15, 100)[0] / 0.5f, 0.44f * 0.8f, 0.015f);
    // Pixel 7 has its centre at 7 - 16 + 0.5 = -8.5. The pixel below the map has its centre at 232
    // - 16 + 0.5 = 216.5, which is 8.5 past 208, so both lie equally far out and can be compared.
    const float beside = canvas.at(16 - 9, 100)[0];   // 8.5 px left of the map
    const float below = canvas.at(136, 16 + 208 + 8)[0];  // 8.5 px below it
    EXPECT_LT(below, beside);
}

TEST(ArenaPainter, LightLists) {
    // Full lighting of a crystal arena: four corner glows, a light per
    // crystal, a glow per miner.
    const PreviewRequest q = fixed(core::Trick::Cristal, 2);
    const core::Game game = render::picture_match(q);
    const auto lights = render::picture_lights(game, q);
    // The radius is what tells the kinds of light apart here: 88 for the corners, 26 for crystals
    // and 36 for miners. Changing a radius in the painter means changing it here too.
    const auto count = [&](float radius) {
        return std::count_if(lights.begin(), lights.end(), [&](const auto& l) { return l.radius == radius; });
    };
    EXPECT_EQ(count(88), 4);
    EXPECT_GT(count(26), 0);
    EXPECT_EQ(count(36), static_cast<long>(game.players.size()));
    // Light level 1 has no miner glows; flat has nothing at all.
    const auto light = render::picture_lights(game, fixed(core::Trick::Cristal, 1));
    EXPECT_FALSE(light.empty());
    EXPECT_TRUE(std::none_of(light.begin(), light.end(), [](const auto& l) { return l.radius == 36; }));
    EXPECT_TRUE(render::picture_lights(game, fixed(core::Trick::Cristal, 0)).empty());

    // Battle royale: only lamp tiles and miner glows.
    PreviewRequest br = fixed(core::Trick::Galeria, 2);
    br.mode = core::Mode::BattleRoyale;
    br.bots = 7;
    const core::Game world = render::picture_match(br);
    for (const auto& l : render::picture_lights(world, br))
        EXPECT_TRUE(l.radius == 16 || l.radius == 36) << l.radius;
}

TEST(ArenaPainter, OutputHalvesAndClips) {
    NoPages none;
    render::PictureCanvas canvas(none);
    // The rest of the canvas is brighter than white, so the neighbouring output pixel shows that
    // values above 1 are clipped to 255 instead of wrapping round.
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), 2.0f);
    // One output pixel from four canvas pixels: 0, 0, 1, 1 average 0.5 linear.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 0}})
        for (int c = 0; c < 3; ++c) canvas.at(x, y)[c] = 0.0f;
    for (const auto& [x, y] : {std::pair{0, 1}, std::pair{1, 1}})
        for (int c = 0; c < 3; ++c) canvas.at(x, y)[c] = 1.0f;
    // The average is taken in linear light and encoded afterwards, so 0.5 becomes 188. Averaging
    // encoded values would give about 128. The canvas of 272 by 240 halves to 136 by 120.
    const auto out = render::reduce_canvas(canvas);
    ASSERT_EQ(out.width, 136u);
    ASSERT_EQ(out.height, 120u);
    EXPECT_EQ(out.at(0, 0), (std::array<std::uint8_t, 4>{188, 188, 188, 255}));
    EXPECT_EQ(out.at(1, 0), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
}

TEST(ArenaPainter, AnArenaOutsideTheNineIsPicturedAsTheRandomMap) {
    NoPages none;
    PreviewRequest random = fixed(core::Trick::Galeria, 2);
    random.map = core::map_choice::Random{};
    const auto want = render::paint_arena_picture(none, {}, random);
    // A number outside the known arenas must fall back before it is used to look up a layout. Both
    // requests have the same lighting, so the whole pictures can be compared byte for byte.
    const auto got = render::paint_arena_picture(none, {}, fixed(static_cast<core::Trick>(12), 2));
    EXPECT_EQ(got.rgba, want.rgba);
    // A known arena must look different, or the equality above would prove nothing.
    EXPECT_NE(render::paint_arena_picture(none, {}, fixed(core::Trick::Galeria, 2)).rgba, want.rgba);
}

namespace {

// Only the page that holds `sprite` exists, opaque white.
struct OnePage final : render::SpritePages {
    // The page is looked up in the sprite table, so the sprite number must lie within it. Other
    // sprites on the same page can be drawn as well.
    explicit OnePage(std::uint32_t sprite) : wanted(kestrova::client::sprites::SPRITE_TABLE[sprite].page) {}
    render::PageView page(std::size_t index) override {
        if (index != wanted) return {};
        return {rgba.data(), rgba.size(), 2048, 2048};
    }
    std::size_t wanted;
    std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(std::size_t{2048} * 2048 * 4, 255);
};

// The green of the canvas pixel in the middle of a cell, with only the
// page of `sprite` to draw from.
float cell_middle(const core::Game& game, const PreviewRequest& q, std::uint32_t sprite, core::GridCell cell) {
    const core::GridCell origin = render::picture_origin(game);
    OnePage pages(sprite);
    // The canvas starts at the game's own origin, and the reading below subtracts the same origin.
    // With origin -1, column 3 is read at 16 * (3 + 1) + 8 = 72.
    render::PictureCanvas canvas(pages, 16 * origin.col, 16 * origin.row);
    // The empty cave view keeps the cave out of the reading.
    render::paint_scene(canvas, game, q, {});
    return canvas.at(16 * (cell.col - origin.col) + 8, 16 * (cell.row - origin.row) + 8)[1];
}

// Cells are stored row by row, so the remainder by the width is the column and the quotient the
// row: at width 15, index 47 is column 2, row 3. A layout without an exit gives nothing, which the
// caller has to check.
std::optional<core::GridCell> first_exit(const core::Game& game) {
    const core::MapLayout& layout = core::trick_grid(game);
    for (std::size_t i = 0; i < layout.cells.size(); ++i)
        if (layout.cells[i].kind == core::CellKind::Exit)
            return core::GridCell{static_cast<std::int32_t>(i % layout.width), static_cast<std::int32_t>(i / layout.width)};
    return std::nullopt;
}

}  // namespace

TEST(ArenaPainter, ACampaignLevelShowsItsExitsHatchAndASurvivalLevelItsElevator) {
    PreviewRequest q;
    q.humans = 1;
    q.mode = core::Mode::Campaign;
    struct Case {
        const char* stage;
        std::uint32_t hatch;  // before the level's first step
    };
    for (const Case c : {Case{"1-1", 2664}, Case{"3b-8", 2786}}) {
        const auto stage = kestrova::testing::campaign_stage_index(c.stage);
        ASSERT_TRUE(stage) << c.stage;
        // The match is painted without being stepped, so the hatch is still in the state the
        // sprite numbers above belong to.
        std::optional<core::Game> level = core::trial_stage_match(*stage, 1, 0, 9);
        ASSERT_TRUE(level) << c.stage;
        const auto exit = first_exit(*level);
        ASSERT_TRUE(exit) << c.stage << " has no exit";
        // Above zero means that something from the hatch's page was drawn over the exit.
        EXPECT_GT(cell_middle(*level, q, c.hatch, *exit), 0.0f) << c.stage;
        // The mode is changed in the game while the request still says Campaign, so this also
        // shows that the painter goes by the game when it decides on the hatch.
        level->mode = core::Mode::Classic;
        EXPECT_EQ(cell_middle(*level, q, c.hatch, *exit), 0.0f) << "no hatch outside the campaign";
    }
}
