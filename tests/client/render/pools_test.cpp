#include <gtest/gtest.h>

#include <optional>

#include "client/app/app.hpp"
#include "client/records/app_state.hpp"
#include "client/camera/resources.hpp"
#include "client/render/cell_tiles.hpp"
#include "client/render/render.hpp"
#include "client/session/session.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/render/transform.hpp"
#include "client/headless_program.hpp"

namespace app = kestrova::client::app;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
namespace render = kestrova::client::render;

namespace {

class RenderModule : public kestrova::testing::HeadlessProgramTest {
protected:
    // The checks read the pools' entities and their placing, never a
    // picture: a campaign screen's frame on the software renderer costs a
    // tenth of a second, and the longest test here runs a thousand of them.
    RenderModule() { no_pictures = true; }
    template <typename Marker>
    std::size_t count() {
        return world().query<const Marker>().count();
    }
    core::Game& game() {
        return world().resource_mut<client::session::Match>().bypass_change_detection().game;
    }
    void expect_every_pool_once() {
        EXPECT_EQ(count<render::FloorTile>(), 800u);
        EXPECT_EQ(count<render::ShadowTile>(), 800u);
        EXPECT_EQ(count<render::OverlayTile>(), 800u);
        EXPECT_EQ(count<render::GasTile>(), 800u);
        EXPECT_EQ(count<render::GasPuffTile>(), 800u);
        EXPECT_EQ(count<render::WarnTile>(), 800u);
        EXPECT_EQ(count<render::PaintTile>(), 195u);
        EXPECT_EQ(count<render::PlayerSprite>(), 32u);
        EXPECT_EQ(count<render::CrackSprite>(), 32u);
        EXPECT_EQ(count<render::DustSprite>(), 4u);
        EXPECT_EQ(count<render::Celebration>(), 1u);
    }
    void expect_no_pools() {
        EXPECT_EQ(count<render::FloorTile>(), 0u);
        EXPECT_EQ(count<render::PaintTile>(), 0u);
        EXPECT_EQ(count<render::PlayerSprite>(), 0u);
        EXPECT_EQ(count<render::Celebration>(), 0u);
    }
};

struct Drawn {
    kestrova::client::sprites::SpriteId sprite = 0;
    bool visible = false;
    float x = 0, y = 0, z = 0;
};

template <typename Marker>
Drawn drawn_at(engine::World& world, std::int32_t col, std::int32_t row) {
    Drawn out;
    world.query<const render::Slot, const kestrova::client::sprites::Sprite, const er::Transform,
                const er::Visibility, engine::With<Marker>>()
        .each([&](const render::Slot& s, const auto& sprite, const er::Transform& t, const er::Visibility& v) {
            if (s.col != col || s.row != row) return;
            out.sprite = sprite.atlas ? sprite.atlas->index : 0;
            out.visible = v != er::Visibility::Hidden;
            out.x = t.translation[0];
            out.y = t.translation[1];
            out.z = t.translation[2];
        });
    return out;
}

}  // namespace

TEST_F(RenderModule, ResourcesStartEmptyAndPoolsComeWithEachMatch) {
    EXPECT_TRUE(world().resource<render::CellAnims>().pop_in.empty());
    EXPECT_EQ(world().resource<kestrova::client::br_scenery::BrRegions>(), kestrova::client::br_scenery::BrRegions{});
    EXPECT_EQ(count<render::FloorTile>(), 0u);

    for (int round = 0; round < 2; ++round) {
        enter(client::AppState::InGame);
        expect_every_pool_once();
        enter(client::AppState::Menu);
        expect_no_pools();
        EXPECT_TRUE(world().resource<render::CellAnims>().pop_in.empty());
    }
}

// On the campaign's screens the pools are made ahead a few at a time, and a
// match left for them keeps its pools, hidden, for the next: a match entered
// then has each pool once, its floor as a match whose pools are new, and the
// menus keep none of them.
TEST_F(RenderModule, PoolsMadeAheadOrKeptOnTheCampaignsScreensAreTheNextMatchs) {
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) application.update();
    };
    const auto shown = [&]<typename Marker>(Marker) {
        std::size_t n = 0;
        world().query<const er::Visibility, engine::With<Marker>>().each(
            [&](const er::Visibility& v) { n += v != er::Visibility::Hidden; });
        return n;
    };
    std::optional<std::size_t> floor_shown;
    const auto enter_match = [&] {
        enter(client::AppState::InGame);
        expect_every_pool_once();
        // The match's first frame shows the same floor as pools made on entering it.
        if (!floor_shown) floor_shown = shown(render::FloorTile{});
        EXPECT_EQ(shown(render::FloorTile{}), *floor_shown);
        EXPECT_GT(*floor_shown, 0u);
    };
    struct Case {
        const char* what;
        int campaign_frames;      // before the match
        std::size_t least, most;  // floor tiles made ahead by then
    };
    for (const Case c : {Case{"none made", 1, 0, 0}, Case{"some made", 100, 1, 799}, Case{"all made", 200, 800, 800}}) {
        SCOPED_TRACE(c.what);
        enter(client::AppState::Campaign);
        frames(c.campaign_frames);
        EXPECT_GE(count<render::FloorTile>(), c.least);
        EXPECT_LE(count<render::FloorTile>(), c.most);
        EXPECT_EQ(shown(render::FloorTile{}), 0u);  // nothing made ahead shows on the campaign's screens
        enter_match();
        application.update();
        // Back on the campaign's screens, the match's pools wait hidden.
        enter(client::AppState::Campaign);
        expect_every_pool_once();
        EXPECT_EQ(shown(render::FloorTile{}), 0u);
        EXPECT_EQ(shown(render::PaintTile{}), 0u);
        EXPECT_EQ(shown(render::PlayerSprite{}), 0u);
        frames(c.campaign_frames);
        enter_match();
        enter(client::AppState::Menu);
        expect_no_pools();
    }
    // The campaign left for the menus: what was made ahead goes with it.
    enter(client::AppState::Campaign);
    frames(120);
    EXPECT_GT(count<render::FloorTile>(), 0u);
    enter(client::AppState::Menu);
    expect_no_pools();
}

TEST_F(RenderModule, CellPassDrawsTheVisibleCellsOfTheMatch) {
    enter(client::AppState::InGame);
    application.update();
    ASSERT_TRUE(world().has_resource<client::session::Match>());
    core::Game& g = game();
    world().resource_mut<client::camera::View>()->scroll = {0, 0};
    g.tiles[core::cell_index(g, 3, 1)] = core::item_tile(core::Item::Kick);
    g.tiles[core::cell_index(g, 2, 1)] = core::floor_tile();
    g.flames[core::cell_index(g, 2, 1)] = core::Flame{1, 32, 16, 0, false};
    application.update();
    const core::Game& now = game();

    // The corner wall and the floor window.
    const Drawn corner = drawn_at<render::OverlayTile>(world(), 0, 0);
    EXPECT_TRUE(corner.visible);
    EXPECT_EQ(corner.x, 8.0f);
    EXPECT_EQ(corner.y, -16.0f);
    EXPECT_FLOAT_EQ(corner.z, 10.0f + 16.0f / 8192.0f);
    EXPECT_FALSE(drawn_at<render::FloorTile>(world(), now.width, 0).visible);
    EXPECT_TRUE(drawn_at<render::FloorTile>(world(), now.width - 1, now.height - 1).visible);
    EXPECT_FALSE(drawn_at<render::OverlayTile>(world(), 0, now.height).visible);

    // The new item pops in and has its blob; the flame burns.
    EXPECT_TRUE(drawn_at<render::OverlayTile>(world(), 3, 1).visible);
    EXPECT_TRUE(drawn_at<render::BlobTile>(world(), 3, 1).visible);
    EXPECT_TRUE(world().resource<render::CellAnims>().pop_in.contains(render::CellKey{3, 1}));
    EXPECT_TRUE(drawn_at<render::FlameTile>(world(), 2, 1).visible || now.flames[core::cell_index(now, 2, 1)].timer == 0);
    EXPECT_FALSE(drawn_at<render::FlameTile>(world(), 5, 5).visible && now.flames[core::cell_index(now, 5, 5)].timer == 0);

    // Scrolled so the window starts above and left of the arena.
    world().resource_mut<client::camera::View>()->scroll = {-32, -16};
    application.update();
    EXPECT_FALSE(drawn_at<render::FloorTile>(world(), 1, 0).visible);
    EXPECT_TRUE(drawn_at<render::FloorTile>(world(), 2, 1).visible);
    EXPECT_TRUE(drawn_at<render::OverlayTile>(world(), 2, 1).visible);  // cell (0, 0): the corner wall
}

TEST_F(RenderModule, AnItemInFlightIsHeldBackUntilItLands) {
    enter(client::AppState::InGame);
    application.update();
    core::Game& g = game();
    world().resource_mut<client::camera::View>()->scroll = {0, 0};
    g.tiles[core::cell_index(g, 4, 1)] = core::item_tile(core::Item::Glove);
    g.tiles[core::cell_index(g, 6, 1)] = core::gold_tile(3);
    auto flight = [&](std::int32_t col, std::uint8_t gold, bool banked) {
        return world().spawn(render::DropFlight{{0, 0}, {col, 1}, 0, 0.3f, gold, banked});
    };
    const engine::Entity item = flight(4, 0, false);
    const engine::Entity two = flight(6, 2, false);
    const engine::Entity one = flight(6, 1, false);
    flight(6, 5, true);  // gold for the bank hides nothing
    application.update();
    EXPECT_FALSE(drawn_at<render::OverlayTile>(world(), 4, 1).visible);
    EXPECT_FALSE(drawn_at<render::OverlayTile>(world(), 6, 1).visible);
    world().despawn(one);
    application.update();
    EXPECT_TRUE(drawn_at<render::OverlayTile>(world(), 6, 1).visible);
    world().despawn(item);
    world().despawn(two);
    application.update();
    EXPECT_TRUE(drawn_at<render::OverlayTile>(world(), 4, 1).visible);
}
