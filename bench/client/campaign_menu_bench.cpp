// CPU time of the campaign menu's navigation and rebuild: a whole rebuild of
// the saved games with three used slots, of the new game's set-up and of the
// mine map with its level's picture cached (the old tree despawned, the page
// spawned, its commands applied), a frame in which nothing changed; the
// first picture of a 21 x 13 level; the arrows' search over the whole mine;
// a rebuild of a told scene's page and a frame of its animations; a rebuild
// of the Mine Journal and a frame of the rolling credits; a rebuild of a
// co-op host's mine map with the room box of four members.
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_map/campaign_map.hpp"
#include "client/campaign/campaign_map/level_picture.hpp"
#include "client/campaign/campaign_menu/actions.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/systems.hpp"
#include "client/campaign/campaign_story/systems.hpp"
#include "client/input/input.hpp"
#include "client/net/net.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/window/button_input.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/key_code.hpp"

namespace client = kestrova::client;
namespace cm = kestrova::client::campaign_menu;
namespace core = kestrova::core;
namespace engine = kestrova::engine;

namespace {

struct CampaignScreen {
    engine::World world;
    engine::Schedule frame_chain;

    explicit CampaignScreen(cm::CampaignPage page) {
        client::campaign::Campaign campaign;
        for (auto& slot : campaign.saves.slots) {
            slot = core::new_campaign_run(core::Difficulty::Hard, true, 2);
            slot->ticks_played = 2232000;
        }
        campaign.selected = 0;
        world.insert_resource(campaign);
        world.insert_resource(cm::MenuView{.page = page, .node = "1-1"});
        world.insert_resource(client::campaign_map::Thumbs{});
        world.insert_resource(engine::State<client::AppState>{client::AppState::Campaign});
        world.insert_resource(engine::Time{});
        world.insert_resource(engine::KeyInput{});
        world.insert_resource(engine::Gamepads{});
        world.insert_resource(client::camera::Canvas{});
        world.insert_resource(client::input::InputKind::Keyboard);
        world.insert_resource(client::settings::default_settings());
        world.insert_resource(client::assets::GameAssets{});
        frame_chain.add(cm::frame_systems());
        frame();  // builds the page
        frame();
    }
    void frame() { frame_chain.run(world); }
    void rebuild() {
        world.resource_mut<cm::MenuView>().set_changed();
        frame();
    }
};

void BM_CampaignMenuRebuildSavedGames(benchmark::State& state) {
    CampaignScreen screen(cm::CampaignPage::Slots);
    for (auto _ : state) screen.rebuild();
}
BENCHMARK(BM_CampaignMenuRebuildSavedGames)->Unit(benchmark::kMicrosecond);

void BM_CampaignMenuRebuildNewGame(benchmark::State& state) {
    CampaignScreen screen(cm::CampaignPage::NewGame);
    for (auto _ : state) screen.rebuild();
}
BENCHMARK(BM_CampaignMenuRebuildNewGame)->Unit(benchmark::kMicrosecond);

void BM_CampaignMenuRebuildMineMap(benchmark::State& state) {
    CampaignScreen screen(cm::CampaignPage::Map);
    for (auto _ : state) screen.rebuild();
}
BENCHMARK(BM_CampaignMenuRebuildMineMap)->Unit(benchmark::kMicrosecond);

// The host of a room of four (one of them away) on the shared run's map.
void BM_CampaignMenuRebuildCoopHostMap(benchmark::State& state) {
    CampaignScreen screen(cm::CampaignPage::Map);
    kestrova::protocol::RoomView room;
    room.code = "ABCD";
    room.settings.mode = core::Mode::Campaign;
    for (const char* name : {"Ana", "Bia", "Cai", "Duda"}) {
        kestrova::protocol::MemberView m;
        m.name = name;
        m.connected = std::string_view(name) != "Duda";
        room.members.push_back(m);
    }
    client::net::Net net;
    net.room = room;
    screen.world.insert_resource(std::move(net));
    {
        auto c = screen.world.resource_mut<client::campaign::Campaign>();
        client::campaign_online::CoopCampaign coop;
        coop.room_code = "ABCD";
        client::campaign_online::CoopView view;
        view.run = *c->saves.slots[0];
        view.selected = "1-1";
        coop.view = std::move(view);
        coop.linked_slot = 0;
        c->coop = coop;
        c->people = 4;
    }
    screen.frame();
    for (auto _ : state) screen.rebuild();
}
BENCHMARK(BM_CampaignMenuRebuildCoopHostMap)->Unit(benchmark::kMicrosecond);

void BM_CampaignMenuStillFrame(benchmark::State& state) {
    CampaignScreen screen(cm::CampaignPage::Slots);
    for (auto _ : state) screen.frame();
}
BENCHMARK(BM_CampaignMenuStillFrame);

// The prologue's first frame, its line not typed yet.
void open_prologue(CampaignScreen& screen) {
    auto view = screen.world.resource_mut<cm::MenuView>();
    view->page = cm::CampaignPage::Story;
    view->story = cm::StoryView{.id = "prologo", .frames = {0, 1, 2, 3}, .then = {}};
}

void BM_StoryPageRebuild(benchmark::State& state) {
    CampaignScreen screen(cm::CampaignPage::Map);
    open_prologue(screen);
    screen.frame();
    for (auto _ : state) screen.rebuild();
}
BENCHMARK(BM_StoryPageRebuild)->Unit(benchmark::kMicrosecond);

// A frame of the animations while the line is typed: every frame shows a
// character more, the picture zooms and the portrait bobs.
void BM_AnimateStoryTyping(benchmark::State& state) {
    CampaignScreen screen(cm::CampaignPage::Map);
    open_prologue(screen);
    screen.frame();
    screen.world.apply_commands();
    engine::Schedule animate;
    animate.add(client::campaign_story::frame_systems());
    std::uint64_t i = 0;
    for (auto _ : state) {
        // The first half second of the line, over and over.
        screen.world.resource_mut<engine::Time>()->elapsed = engine::Duration::millis(std::int64_t(i++ % 30) * 16);
        animate.run(screen.world);
    }
}
BENCHMARK(BM_AnimateStoryTyping);

// The Mine Journal of the carried content, a few chapters seen, the focus
// down the list.
void BM_JournalRebuild(benchmark::State& state) {
    CampaignScreen screen(cm::CampaignPage::Journal);
    screen.world.resource_mut<client::campaign::Campaign>()->saves.slots[0]->story_seen = {"prologo", "perfuratriz",
                                                                                           "paiol"};
    screen.world.resource_mut<cm::MenuView>()->selected = 7;
    screen.frame();
    for (auto _ : state) screen.rebuild();
}
BENCHMARK(BM_JournalRebuild)->Unit(benchmark::kMicrosecond);

// A frame of the rolling credits: the column moved, nothing rebuilt.
void BM_CreditsFrame(benchmark::State& state) {
    CampaignScreen screen(cm::CampaignPage::Credits);
    screen.frame();
    screen.world.apply_commands();
    engine::Schedule animate;
    animate.add(client::campaign_story::frame_systems());
    std::uint64_t i = 0;
    for (auto _ : state) {
        screen.world.resource_mut<engine::Time>()->elapsed = engine::Duration::millis(std::int64_t(i++ % 600) * 16);
        animate.run(screen.world);
    }
}
BENCHMARK(BM_CreditsFrame);

// A 21 x 13 level with crates to roll, a border of rock and a few enemies.
core::Stage level_21_by_13() {
    core::Stage stage;
    stage.id = "bench";
    stage.layout.width = 21;
    stage.layout.height = 13;
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 21; ++c) {
            const bool edge = r == 0 || c == 0 || r == 12 || c == 20;
            const core::CellKind k = edge ? core::CellKind::Wall
                                     : (r % 2 == 0 && c % 2 == 0) ? core::CellKind::Wall
                                     : (r + c) % 3 == 0 ? core::CellKind::Random
                                                        : core::CellKind::Free;
            stage.layout.cells.push_back({k});
        }
    stage.layout.trick_cells.resize(stage.layout.cells.size());
    stage.layout.cells[22] = {core::CellKind::Spawn};
    stage.caixotes = 60;
    for (std::uint32_t i = 0; i < 6; ++i) stage.actors.push_back({.column = 3 + 2 * i, .row = 5});
    return stage;
}

void BM_LevelPictureFirstDrawing(benchmark::State& state) {
    const core::Stage stage = level_21_by_13();
    for (auto _ : state) {
        client::campaign_map::Thumbs thumbs;
        benchmark::DoNotOptimize(client::campaign_map::level_picture(thumbs, stage));
    }
}
BENCHMARK(BM_LevelPictureFirstDrawing)->Unit(benchmark::kMicrosecond);

// Every node of the mine discovered: a run that has cleared them all.
void BM_NeighbourNodeWholeMine(benchmark::State& state) {
    const core::CampaignFile& graph = *core::campaign_graph(core::campaign_data()).value();
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    for (const core::Node& n : graph.no) run.cleared.insert(n.id);
    const std::string& middle = graph.no[graph.no.size() / 2].id;
    for (auto _ : state) benchmark::DoNotOptimize(cm::neighbour_node(graph, run, middle, 1, 0));
    state.counters["nodes"] = double(graph.no.size());
}
BENCHMARK(BM_NeighbourNodeWholeMine)->Unit(benchmark::kMicrosecond);

}  // namespace
