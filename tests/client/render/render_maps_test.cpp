// The map scenery: which pieces a match's map gets, and how the carts move
// and light. The systems run in a small app of their own (no window, no
// renderer); the drawing rules are checked on plain data.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "client/render/render_maps_rules.hpp"
#include "render_maps_support.hpp"

using namespace kestrova::testing::scenery;


TEST_F(Scenery, EveryBuiltInArenaGetsItsPieces) {
    struct Case {
        core::Trick trick;
        std::size_t pieces, flames, planks, shadows, steam, jets, splashes, carts, doors;
    };
    // Planks: the open cells around the props, each once (two boards apiece);
    // shadows and dust: one per prop and open cell around it.
    const Case cases[] = {
        {core::Trick::Galeria, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {core::Trick::Paiol, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {core::Trick::Cristal, 60, 60, 0, 0, 0, 0, 0, 0, 0},
        {core::Trick::Britagem, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {core::Trick::Escorada, 132, 0, 60, 36, 0, 0, 0, 0, 0},
        {core::Trick::Ramal, 8, 0, 0, 0, 0, 0, 0, 8, 0},
        {core::Trick::Gaiolas, 8, 0, 0, 0, 0, 0, 0, 0, 4},
        {core::Trick::Termal, 96, 0, 0, 0, 36, 60, 0, 0, 0},
        {core::Trick::Alagada, 4, 0, 0, 0, 0, 0, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.trick));
        start(match_on(c.trick));
        EXPECT_EQ(pieces().size(), c.pieces);
        EXPECT_EQ(count<rm::CrystalFlame>(), c.flames);
        std::size_t planks = 0;
        world().query<const rm::MapPiece, const er::Transform, engine::Without<er::Visibility>>().each(
            [&](const rm::MapPiece&, const er::Transform&) { ++planks; });
        EXPECT_EQ(planks, c.planks);
        EXPECT_EQ(count<rm::CeilingShadow>(), c.shadows);
        EXPECT_EQ(count<rm::CeilingDust>(), c.shadows);
        EXPECT_EQ(count<rm::SteamPuff>(), c.steam);
        EXPECT_EQ(count<rm::JetPuff>(), c.jets);
        EXPECT_EQ(count<rm::Splash>(), c.splashes);
        EXPECT_EQ(count<rm::TrolleyPart>(), c.carts);
        EXPECT_EQ(count<rm::CageDoor>(), c.doors);
        EXPECT_EQ(count<rm::CageLamp>(), c.doors);
        // Pieces start hidden; only their own systems show them.
        world().query<const rm::OverPaint>().each([](const rm::OverPaint&) { ADD_FAILURE() << "paint only"; });
    }
}

TEST_F(Scenery, TheSceneKeyDecidesWhenPiecesAreMadeAgain) {
    // A battle-royale round on the crystal arena's key: no pieces.
    core::Game royale = match_on(core::Trick::Cristal);
    royale.mode = core::Mode::BattleRoyale;
    start(std::move(royale));
    EXPECT_TRUE(pieces().empty());
    // The next round in another mode: the pieces come in that very frame.
    game().mode = core::Mode::Deathmatch;
    frame();
    const std::vector<engine::Entity> first = pieces();
    EXPECT_EQ(first.size(), 60u);
    // The same built-in key again: nothing is made anew.
    game().round_steps += 100;
    frame();
    EXPECT_EQ(pieces(), first);

    // Two player-made maps with the same trick and mode are two scenes.
    constexpr std::string_view kText = "###############\n#1_........._3#\n#_#.#.#.#.#.#_#\n#...../.......#\n"
                                       "#.#.#.#.#.#.#.#\n#.............#\n#.#.#.#.#.#.#.#\n#.............#\n"
                                       "#.#.#.#.#.#.#.#\n#.............#\n#_#.#.#.#.#.#_#\n#4_........._2#\n"
                                       "###############\n";
    const core::MapId a = map_of(kText, 1), b = map_of(kText, 2);
    start(match_on_map(a, core::Trick::Cristal));
    const std::vector<engine::Entity> on_a = pieces();
    EXPECT_EQ(on_a.size(), 5u);
    start(match_on_map(b, core::Trick::Cristal));
    const std::vector<engine::Entity> on_b = pieces();
    EXPECT_EQ(on_b.size(), 5u);
    for (engine::Entity e : on_a) EXPECT_FALSE(world().alive(e));

    // Leaving the match forgets the scene and the carts' track.
    world().resource_mut<rm::TrolleyTrack>()->facing = {2};
    engine::set_next_state(world(), client::AppState::Menu);
    frame();
    EXPECT_EQ(world().resource<rm::MapScene>(), rm::MapScene{});
    EXPECT_EQ(world().resource<rm::TrolleyTrack>(), rm::TrolleyTrack{});
    EXPECT_TRUE(pieces().empty());
}

TEST_F(Scenery, PlayerMadeMapsGetPiecesByTheirCells) {
    // Two props sharing the cells between them; water; three stations; belts.
    constexpr std::string_view kText = "###############\n#1_........._3#\n#_#.E.E.....#_#\n#.............#\n"
                                       "#.=@=@=@=.....#\n#..........~..#\n#.>>>v........#\n#.............#\n"
                                       "#.............#\n#.............#\n#_#.........#_#\n#4_........._2#\n"
                                       "###############\n";
    const core::MapId id = map_of(kText, 3);
    start(match_on_map(id, core::Trick::Escorada));
    // Props at (4,2) and (6,2) share column 5 of rows 1..3: one pair of boards
    // there, but a shadow and a dust piece for each prop.
    std::map<std::pair<int, int>, int> shadows, boards;
    world().query<const rm::CeilingShadow>().each(
        [&](const rm::CeilingShadow& s) { ++shadows[{s.covered.col, s.covered.row}]; });
    world().query<const rm::MapPiece, const er::Transform, engine::Without<er::Visibility>>().each(
        [&](const rm::MapPiece&, const er::Transform& t) {
            ++boards[{static_cast<int>(t.translation[0]) / 16, static_cast<int>(-t.translation[1]) / 16 - 1}];
        });
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ((shadows[{5, row}]), 2) << row;
        EXPECT_EQ((boards[{5, row}]), 2) << row;
        EXPECT_EQ((shadows[{3, row}]), 1) << row;
    }
    EXPECT_EQ(count<rm::CeilingDust>(), count<rm::CeilingShadow>());

    // Three stations: four parts for each of carts 0, 1 and 2.
    std::map<std::uint64_t, int> parts;
    world().query<const rm::TrolleyPart>().each([&](const rm::TrolleyPart& p) { ++parts[p.cart]; });
    EXPECT_EQ(parts, (std::map<std::uint64_t, int>{{0, 4}, {1, 4}, {2, 4}}));
    // Water: one splash per player record.
    EXPECT_EQ(count<rm::Splash>(), 4u);
    EXPECT_EQ(count<rm::OverPaint>(), 0u);

    core::Game paint = match_on_map(id, core::Trick::Escorada, core::Mode::Paint);
    paint.players.resize(8);
    start(std::move(paint));
    EXPECT_EQ(count<rm::OverPaint>(), 4u);  // the four belt cells
    EXPECT_EQ(count<rm::Splash>(), 8u);
    core::Game alone = match_on_map(id, core::Trick::Escorada, core::Mode::Deathmatch);
    alone.players.clear();
    start(std::move(alone));
    EXPECT_EQ(count<rm::Splash>(), 0u);

    // Rails without a station carry no cart.
    const core::MapId rails = map_of("###############\n#1_........._3#\n#_#.=====...#_#\n#.............#\n"
                                     "#.............#\n#.............#\n#.............#\n#.............#\n"
                                     "#.............#\n#.............#\n#_#.........#_#\n#4_........._2#\n"
                                     "###############\n",
                                     4);
    start(match_on_map(rails, core::Trick::Ramal));
    EXPECT_EQ(count<rm::TrolleyPart>(), 0u);
}

TEST_F(Scenery, CartsGlideFaceTheirWayAndDimWhileParked) {
    start(match_on(core::Trick::Ramal));
    auto& carts = std::get<core::trick_state::Ramal>(game().trick_state).trolleys;
    ASSERT_EQ(carts.size(), 2u);
    struct Part {
        bool shown = false;
        bool flip = false;
        er::Color color;
        float x = 0, y = 0;
    };
    const auto part = [&](std::uint64_t cart, std::uint64_t which) {
        Part out;
        world().query<const rm::TrolleyPart, const client::sprites::Sprite, const er::Transform, const er::Visibility>()
            .each([&](const rm::TrolleyPart& p, const client::sprites::Sprite& s, const er::Transform& t,
                      const er::Visibility& v) {
                if (p.cart != cart || p.part != which) return;
                out = {shown(v), s.flip_x, s.color, t.translation[0], t.translation[1]};
            });
        return out;
    };

    // A new cart rolling up faces right; once it rolls left it keeps facing
    // left while it climbs.
    carts[0] = {16 * 256, 8 * 256, 0, core::Dir::Up, false};
    carts[1].dir = core::Dir::Down;
    world().resource_mut<rm::TrolleyTrack>()->facing.clear();
    frame();
    EXPECT_FALSE(part(0, rm::kCartBody).flip);
    EXPECT_EQ(world().resource<rm::TrolleyTrack>().facing, (std::vector<std::uint8_t>{3, 3}));
    carts[0].dir = core::Dir::Left;
    frame();
    carts[0].dir = core::Dir::Up;
    frame();
    EXPECT_TRUE(part(0, rm::kCartBody).flip);
    EXPECT_EQ(world().resource<rm::TrolleyTrack>().facing[0], 2);

    // At a station: lights off while more than 60 steps are left, on after.
    carts[0].wait = 61;
    frame();
    EXPECT_TRUE(part(0, rm::kCartBody).shown);
    EXPECT_FALSE(part(0, rm::kCartLamp).shown);
    EXPECT_FALSE(part(0, rm::kCartBeam).shown);
    carts[0].wait = 60;
    frame();
    EXPECT_TRUE(part(0, rm::kCartLamp).shown);
    EXPECT_TRUE(part(0, rm::kCartBeam).shown);
    // Stuck: grey, the still frame, no lights.
    carts[0].stopped = true;
    frame();
    EXPECT_EQ(part(0, rm::kCartBody).color, er::srgb(0.6f, 0.6f, 0.62f, 1.0f));
    EXPECT_FALSE(part(0, rm::kCartLamp).shown);

    // Halfway between two steps: a cart that moved 16 units is drawn halfway,
    // on whole pixels.
    carts[1] = {100 * 16, 50 * 16, 0, core::Dir::Right, false};
    world().resource_mut<rm::TrolleyTrack>()->previous = {{carts[0].x, carts[0].y}, {100 * 16 - 16, 50 * 16}};
    alpha(0.5f);
    frame();
    const Part p = part(1, rm::kCartBody);
    EXPECT_EQ(p.x, std::round((100 * 16 - 8) / 16.0f));
    EXPECT_EQ(p.y, std::round(-50.0f - 4.0f));
    // A jump beyond 255 units is drawn where the cart is.
    world().resource_mut<rm::TrolleyTrack>()->previous[1] = {0, 0};
    frame();
    EXPECT_EQ(part(1, rm::kCartBody).x, 100.0f);
}

TEST(SceneryRules, CartBodyWheelsAndPoints) {
    core::Trolley cart{64, 0, 0, core::Dir::Right, false};
    EXPECT_EQ(rm::cart_body_sprite(cart), 2433u);
    cart.x = 128;
    EXPECT_EQ(rm::cart_body_sprite(cart), 2432u);
    cart.x = -64;  // truncation toward zero, the frame still alternates
    EXPECT_EQ(rm::cart_body_sprite(cart), 2433u);
    cart.x = 64;
    cart.wait = 1;
    EXPECT_EQ(rm::cart_body_sprite(cart), 2432u);
    cart.wait = 0;
    cart.stopped = true;
    EXPECT_EQ(rm::cart_body_sprite(cart), 2432u);

    const core::Trolley moving{256, 512, 0, core::Dir::Right, false};
    const core::Position before{240, 512};
    const auto half = rm::cart_point(moving, &before, 0.5f);
    EXPECT_FLOAT_EQ(half[0], 248.0f / 16);
    EXPECT_FLOAT_EQ(half[1], -32.0f);
    EXPECT_EQ(rm::cart_point(moving, nullptr, 0.5f), (std::array<float, 2>{16.0f, -32.0f}));
}
