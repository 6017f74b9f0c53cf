// The level browser taking the web service's answers: a page of 20 cards
// replacing the list, and one level's detail with a 63 × 63 body stored,
// shown and refreshed in the maps cache.
//
//   BM_ApplyLevelPage     aim ≤ 1 ms
//   BM_ApplyLevelDetail   aim ≤ 1 ms
#include <benchmark/benchmark.h>

#include "client/api/transport/api.hpp"
#include "client/community/community.hpp"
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

protocol::LevelCard bench_card(int n) {
    protocol::LevelCard c;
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
    community::request_level_page(b.world());
    const api::ApiRequest request = api::ListLevels{};
    for (auto _ : state) {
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
    detail.card.corpo = *core::write_custom_map(core::br_world_layout(63, 5));
    detail.estado = "public";
    // The level played before, so its cache entry is refreshed each time.
    client::maps_cache::Entry cached;
    cached.code = "BIG234";
    cached.body = *detail.card.corpo;
    b.world().resource_mut<client::maps_cache::MapCache>()->entries.push_back(cached);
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

}  // namespace
