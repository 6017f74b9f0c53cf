// Pictures of whole mine-map layouts painted from their sprite ids, for
// looking at the pieces side by side: the fixture mine new, halfway and
// finished, and the carried mine finished. Only when KESTROVA_RENDER_SHOTS
// names a folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/assets/assets.hpp"
#include "client/campaign/mine_layout.hpp"
#include "client/headless_program.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/nodes.hpp"
#include "core/campaign/mine_fixture.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace mine = kestrova::client::campaign;

// Marks the root of a painted layout, so that the next paint can find it and remove it first.
struct MarkLayoutPicture {};

class MineLayoutPictures : public kestrova::testing::HeadlessProgramTest {
protected:
    MineLayoutPictures() {
        shot_window = "1440x900";
        // Has to name the test below and the variable that shot() takes its folder from.
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
    }
    // The layout at `px` UI pixels a cell, in list order: floors and their
    // track, shadows, rock, lamps, and a ring where each plate stands.
    void paint(const mine::MineLayout& m, float px) {
        for (const engine::Entity e : world().query<engine::With<MarkLayoutPicture>>().entities()) world().despawn(e);
        const auto& assets = world().resource<client::assets::GameAssets>();
        // The bounds include both end cells, hence the + 1: columns 1 to 25 and rows 3 to 53 are
        // 25 by 51 cells, or 350 by 714 pixels at 14 a cell.
        const float w = float(m.bounds.max_x - m.bounds.min_x + 1) * px, h = float(m.bounds.max_y - m.bounds.min_y + 1) * px;
        eui::Node root = client::ui::placed(10, 10, w, h);
        // Takes the smallest column and row off each cell, so the top left cell lands at 0, 0 even
        // when the layout reaches into negative cells.
        const auto at = [&](mine::MineCell c) {
            return client::ui::placed(float(c[0] - m.bounds.min_x) * px, float(c[1] - m.bounds.min_y) * px, px, px);
        };
        world()
            .commands()
            .spawn(MarkLayoutPicture{}, root, eui::BackgroundColor{engine::render::srgb(0.05f, 0.04f, 0.05f, 1)},
                   eui::GlobalZIndex{30})
            .with_children([&](engine::ChildSpawner& c) {
                // Every piece becomes a child of the root, and later children are drawn over
                // earlier ones, so the order of the loops below is the order of the layers.
                const auto piece = [&](mine::MineCell cell, std::uint64_t id) {
                    c.spawn(at(cell), client::sprites::sprite_image_node(assets, static_cast<std::uint32_t>(id)));
                };
                for (const mine::MineTile& t : m.tiles) {
                    piece(t.cell, t.sprite);
                    if (t.shape) piece(t.cell, *t.shape);
                }
                for (const mine::MineShadow& s : m.shadows) piece(s.cell, s.code);
                for (const mine::MineWall& wall : m.walls) piece(wall.cell, wall.sprite);
                // A lit lamp uses the sprite after its dark one, except 109, which is drawn the
                // same either way.
                for (const mine::MineLamp& l : m.lamps) piece(l.cell, l.sprite + (l.lit && l.sprite != 109 ? 1 : 0));
                for (const mine::MinePlate& p : m.plates)
                    c.spawn(at(p.cell), eui::BorderColor{engine::render::srgb(1, 0.83f, 0.3f, p.boss ? 1.0f : 0.6f)});
            });
        // The new nodes get a few frames to be laid out before a picture is taken.
        for (int i = 0; i < 4; ++i) application.update();
    }
    void shot(const std::string& name) {
        // The variable must be set by now, since a path cannot be built from a null pointer.
        const std::filesystem::path dir = std::filesystem::path(std::getenv("KESTROVA_RENDER_SHOTS")) / "mine_layout";
        std::filesystem::create_directories(dir);
        engine::render::screenshot(world(), (dir / (name + ".png")).string());
        application.update();
    }
};

// Clears the first nodes in the order of the file, which need not be the order of play. The count
// is cut to the size of the graph, so 10'000 simply means all of them.
core::CampaignRun cleared(const core::CampaignFile& graph, std::size_t first) {
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    for (std::size_t i = 0; i < first && i < graph.no.size(); ++i) run.cleared.insert(graph.no[i].id);
    return run;
}

TEST_F(MineLayoutPictures, Screenshots) {
    {
        const auto graph = core::campaign_graph(core::campaign_data());
        ASSERT_TRUE(graph);
        // Painted at half the cell size used for the fixture mine below.
        paint(mine::layout_mine_map(**graph, cleared(**graph, 10'000)), 7);
        shot("carried-finished");
        paint(mine::layout_mine_map(**graph, cleared(**graph, 20)), 7);
        shot("carried-early");
    }
    (void)core::testing::load_campaign_from(core::testing::mine_dir());
    // Asked for again because the fixture mine has just replaced the data that the first graph
    // came from; the inner block keeps that one from being used by mistake.
    const auto graph = core::campaign_graph(core::campaign_data());
    ASSERT_TRUE(graph);
    const char* names[] = {"fixture-new", "fixture-halfway", "fixture-finished"};
    // How many nodes are cleared for each name above, matched by position.
    const std::size_t firsts[] = {0, 5, 10'000};
    for (int i = 0; i < 3; ++i) {
        paint(mine::layout_mine_map(**graph, cleared(**graph, firsts[i])), 14);
        shot(names[i]);
    }
    (void)core::reload_campaign_data();
}

}  // namespace
