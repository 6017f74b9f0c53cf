// CPU time of the mine map scene's systems in a world of their own, over the
// carried campaign with every node discovered: the frame that builds the
// map (the layout, the plates, the chunk index, the first chunks under the
// view), a frame in which nothing moves, a frame whose view crosses a chunk
// boundary (a drag flipping the view between two places), and the party's
// search from the first node to the deepest one.
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/camera/resources.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_map/campaign_map.hpp"
#include "client/campaign/campaign_map/miners.hpp"
#include "client/campaign/campaign_map/systems.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/window/input.hpp"
#include "engine/window/touch.hpp"

namespace client = kestrova::client;
namespace cm = kestrova::client::campaign_menu;
namespace cmap = kestrova::client::campaign_map;
namespace core = kestrova::core;
namespace engine = kestrova::engine;

namespace {

core::CampaignRun whole_mine() {
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    for (const core::Node& n : core::campaign_graph(core::campaign_data()).value()->no) run.cleared.insert(n.id);
    run.node = "1-1";
    return run;
}

struct MapWorld {
    engine::World world;
    engine::Schedule chain;

    MapWorld() {
        client::campaign::Campaign campaign;
        campaign.saves.slots[0] = whole_mine();
        campaign.selected = 0;
        world.insert_resource(campaign);
        world.insert_resource(cm::MenuView{.page = cm::CampaignPage::Map, .node = "1-1"});
        world.insert_resource(cmap::MapScene{});
        world.insert_resource(engine::State<client::AppState>{client::AppState::Campaign});
        world.insert_resource(engine::Time{});
        world.insert_resource(engine::MouseButtons{});
        world.insert_resource(engine::Touches{});
        world.insert_resource(client::camera::Canvas{});
        world.insert_resource(client::camera::View{});
        world.insert_resource(client::camera::Lighting{});
        world.insert_resource(client::settings::default_settings());
        world.insert_resource(client::assets::GameAssets{});
        world.add_message<engine::MouseWheel>();
        world.add_message<engine::CursorMoved>();
        chain.add(cmap::map_systems());
        for (int i = 0; i < 6; ++i) frame();  // the map made over its opening frames, then standing
    }
    void frame() {
        world.resource_mut<client::camera::Lighting>()->lights.clear();
        chain.run(world);
        world.update_messages();
    }
    void set_page(cm::CampaignPage page) {
        world.resource_mut<cm::MenuView>()->page = page;
        frame();
    }
};

// The map is made over the frames after its page opens, the picture held:
// the argument is which of them is timed (1, the layout; 2, the plates, the
// signs and the chunk index; 3, the scene and the chunks under the view).
void BM_MineMapBuildWholeMine(benchmark::State& state) {
    const auto timed = state.range(0);
    MapWorld map;
    for (auto _ : state) {
        state.PauseTiming();
        map.set_page(cm::CampaignPage::Journal);
        map.world.resource_mut<cm::MenuView>()->page = cm::CampaignPage::Map;
        for (int i = 0; i < timed; ++i) map.frame();
        state.ResumeTiming();
        map.frame();
        state.PauseTiming();
        for (int i = int(timed) + 1; i < 4; ++i) map.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MineMapBuildWholeMine)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_MineMapStillFrame(benchmark::State& state) {
    MapWorld map;
    for (int i = 0; i < 30; ++i) map.frame();
    for (auto _ : state) map.frame();
}
BENCHMARK(BM_MineMapStillFrame)->Unit(benchmark::kMicrosecond);

void BM_MineMapChunkCrossing(benchmark::State& state) {
    MapWorld map;
    // A held left button: every cursor move is a drag that the view follows at once.
    map.world.resource_mut<engine::MouseButtons>()->press(engine::MouseButton::Left);
    map.frame();
    map.world.resource_mut<engine::MouseButtons>()->clear();
    float y = 0;
    map.world.write_message(engine::CursorMoved{{0, y}});
    map.frame();
    std::size_t crossed = 0;
    for (auto _ : state) {
        y = y == 0 ? -1 : 0;  // 270 world pixels a logical pixel: the window's height is not known
        map.world.write_message(engine::CursorMoved{{0, y}});
        const auto before = map.world.resource<cmap::MapScene>().chunk_window;
        map.frame();
        crossed += map.world.resource<cmap::MapScene>().chunk_window != before;
    }
    state.counters["crossed"] = benchmark::Counter(double(crossed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MineMapChunkCrossing)->Unit(benchmark::kMicrosecond);

void BM_MineMapWalkSearch(benchmark::State& state) {
    MapWorld map;
    const cmap::MapScene& scene = map.world.resource<cmap::MapScene>();
    cmap::NodeSpot first = scene.nodes.front(), deepest = first;
    for (const cmap::NodeSpot& n : scene.nodes)
        if (n.row > deepest.row) deepest = n;
    std::size_t cells = 0;
    for (auto _ : state) {
        const auto path = cmap::walk_search(scene.layout.cells, {first.col, first.row}, {deepest.col, deepest.row});
        cells = path.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["cells"] = double(cells);
    state.counters["walkable"] = double(scene.layout.cells.size());
}
BENCHMARK(BM_MineMapWalkSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
