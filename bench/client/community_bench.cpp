// The level browser taking the web service's answers: a page of 20 cards
// replacing the list, and one level's detail with a 63 × 63 body stored,
// shown and refreshed in the maps cache.
//
//   BM_ApplyLevelPage     aim ≤ 1 ms
//   BM_ApplyLevelDetail   aim ≤ 1 ms
//
// And the Explore tab rebuilt from 48 cards (four pages shown), with and
// without the filter sheet over it.
//
//   BM_ExploreRebuildFortyEightCards   aim ≤ 2 ms
#include <benchmark/benchmark.h>

#include "client/api/transport/api.hpp"
#include "client/community/community.hpp"
#include "client/community/explore_tab.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/hub/thumbs.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/view/frame.hpp"
#include "client/assets/assets.hpp"
#include "client/text_input.hpp"
#include "engine/app/commands.hpp"
#include "engine/ui/ui.hpp"
#include "client/maps_cache.hpp"
#include "client/settings/settings.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/generated.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"

namespace {

using namespace kestrova;
namespace community = client::community;
namespace api = client::api;

// Feeds hand-made service answers to the level browser and times how it takes them in, then times
// the Explore tab built from such cards. The two answer benchmarks follow one path: a Browser is
// set up, a request is opened through the community functions, and each round wraps the prepared
// answer in an event for apply_level_answer. The rebuild benchmark skips the answers and writes
// the browser's list directly. bench_card supplies the cards for all three.
protocol::LevelCard bench_card(int n) {
    protocol::LevelCard c;
    // The letter repeats after 20 cards: 0 gives CARDA2, 19 gives CARDT2 and 20 gives CARDA2
    // again. A page of 20 has distinct codes, while the list of 48 repeats some.
    c.codigo = "CARD" + std::string(1, static_cast<char>('A' + n % 20)) + "2";
    c.nome = "Mina número " + std::to_string(n);
    c.autor = "Mineira" + std::to_string(n);
    c.chave = std::string(32, 'b');
    c.tipo = "arena";
    c.modos = {"classic", "deathmatch", "paint"};
    c.truques = {"paiol"};
    c.etiquetas = {"caotico", "rapido"};
    c.preview = std::string(15 * 14, '.');
    return c;
}

// An app with the community plugin and the resources the benchmarks use. Its hook answers each
// request with a network failure, so the answers being timed are the ones the benchmarks pass in
// by hand.
struct Browser {
    engine::App app;
    Browser() {
        app.insert_resource(client::settings::default_settings());
        app.insert_resource(client::maps_cache::MapCache{});
        app.insert_resource(engine::Time{});
        api::Api a;
        a.answer_hook = [](const api::ApiRequest&) -> std::optional<api::ApiResult> {
            return Err(api::ApiFailure{api::failure::Network{}});
        };
        app.insert_resource(std::move(a));
        app.add_plugin(community::plugin);
    }
    engine::World& world() { return app.world(); }
};

void BM_ApplyLevelPage(benchmark::State& state) {
    Browser b;
    protocol::LevelPage page;
    for (int i = 0; i < 20; ++i) page.mapas.push_back(bench_card(i));
    page.pagina = 1;
    page.paginas = 5;
    page.total = 100;
    // Asked before the loop, because each event below carries the browser's current page_request
    // as its own request number.
    community::request_level_page(b.world());
    const api::ApiRequest request = api::ListLevels{};
    for (auto _ : state) {
        // The event is rebuilt every round, so the time includes copying the 20 cards into the
        // reply.
        api::ApiEvent e{request, api::ApiReply{api::reply::LevelPage{page}},
                        b.world().resource<community::LevelBrowser>().page_request};
        community::apply_level_answer(b.world(), e);
        benchmark::DoNotOptimize(b.world().resource<community::LevelBrowser>().cards.data());
    }
}
BENCHMARK(BM_ApplyLevelPage)->Unit(benchmark::kMicrosecond);

void BM_ApplyLevelDetail(benchmark::State& state) {
    Browser b;
    protocol::LevelDetail detail;
    detail.card = bench_card(0);
    detail.card.codigo = "BIG234";
    detail.card.tipo = "br";
    // Dereferenced without a check: the generated 63-wide layout has to be writable as a custom
    // map.
    detail.card.corpo = *core::write_custom_map(core::br_world_layout(63, 5));
    detail.estado = "public";
    // The level played before, so its cache entry is refreshed each time.
    client::maps_cache::Entry cached;
    cached.code = "BIG234";
    cached.body = *detail.card.corpo;
    b.world().resource_mut<client::maps_cache::MapCache>()->entries.push_back(cached);
    // Opens the view that the loop dereferences for its request number and its level. The code has
    // to match the detail, the request and the cache entry, all BIG234.
    community::open_level_by_code(b.world(), "BIG234");
    const api::ApiRequest request = api::GetLevel{"BIG234"};
    for (auto _ : state) {
        api::ApiEvent e{request, api::ApiReply{api::reply::LevelDetail{detail}},
                        b.world().resource<community::LevelBrowser>().view->request};
        community::apply_level_answer(b.world(), e);
        benchmark::DoNotOptimize(b.world().resource<community::LevelBrowser>().view->level);
    }
}
BENCHMARK(BM_ApplyLevelDetail)->Unit(benchmark::kMicrosecond);

// The tab's body (chips, 48 cards with their pictures kept from the first
// rebuild, the footer, the selected pane), spawned, applied and despawned;
// the argument opens the filter sheet over it.
void BM_ExploreRebuildFortyEightCards(benchmark::State& state) {
    Browser b;
    {
        // The inner block ends this mutable access before the world is handed to the panel
        // context.
        auto browser = b.world().resource_mut<community::LevelBrowser>();
        for (int i = 0; i < 48; ++i) browser->cards.push_back(bench_card(i));
        // Four of five pages at 12 cards each make the 48 shown, out of 60 in total.
        browser->page = 4;
        browser->pages = 5;
        browser->total = 60;
        browser->page_state = community::load::Loaded{};
        browser->filters_open = state.range(0) != 0;
    }
    const client::assets::GameAssets assets;
    const client::editor::icons::Icons icons;
    client::editor::view::Frame frame;
    frame.width = 800;
    frame.height = 450;
    client::editor::Editor ed;
    ed.hub_tab = client::editor::HubTab::Explore;
    const std::optional<client::text_input::TextEdit> entry;
    client::editor::hub_art::Thumbs thumbs;
    // The context holds plain pointers, so the objects it points to are declared before it and
    // live through the whole loop.
    client::editor::panels::PanelContext context;
    context.text_entry = &entry;
    context.assets = &assets;
    context.icons = &icons;
    context.frame = &frame;
    context.editor = &ed;
    context.thumbs = &thumbs;
    context.world = &b.world();
    // The interface nodes go into a world of their own, while the context's world still leads to
    // the browser's data.
    engine::World ui;
    for (auto _ : state) {
        const engine::Entity root = ui.spawn(engine::ui::Node{});
        engine::ChildSpawner parent(ui, root);
        community::build_explore_tab(parent, context, 0);
        // Applied twice per round: first for the commands queued by the build, then for the
        // despawn. The second call keeps nodes from piling up between rounds.
        ui.apply_commands();
        ui.commands().despawn(root);
        ui.apply_commands();
    }
}
// Argument 0 leaves the filter sheet closed and 1 opens it, which gives two separate figures.
BENCHMARK(BM_ExploreRebuildFortyEightCards)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
