// The campaign claim's per-frame cost with three full save slots (every
// node of the carried campaign cleared with its sample, both endings),
// whose progress the service already took: an idle frame, and a frame in
// which the campaign changed and is gathered and fingerprinted afresh.

#include <benchmark/benchmark.h>

#include "client/api/transport/api.hpp"
#include "client/campaign/campaign.hpp"
#include "client/online/online_menu.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/claim.hpp"
#include "client/shop/shop.hpp"
#include "core/campaign/read/campaign_file.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/app.hpp"
#include "engine/app/schedule.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace shop = kestrova::client::shop;

struct FullClaim {
    engine::App app;
    engine::Schedule claim;
    FullClaim() {
        client::settings::Settings s = client::settings::default_settings();
        s.account_token = std::string(64, 'a');
        app.insert_resource(s);
        app.add_plugin(client::api::plugin);
        app.add_plugin(client::online_menu::plugin);
        app.add_plugin(shop::plugin);
        client::campaign::Campaign run;
        const auto graph = core::campaign_graph(core::campaign_data());
        for (auto& slot : run.saves.slots) {
            slot.emplace();
            if (graph)
                for (const core::Node& node : (*graph)->no) {
                    slot->cleared.insert(node.id);
                    slot->medals[node.id] = core::Medals{true, true, true};
                }
            slot->endings = {core::Ending::FoolsGold, core::Ending::True};
        }
        const shop::ClaimLists lists = shop::gather_claim(run.saves);
        app.insert_resource(std::move(run));
        app.world().resource_mut<shop::ClaimState>()->acked = shop::claim_fingerprint(std::string(64, 'a'), lists);
        claim.add(shop::claim_systems());
        claim.run(app.world());
    }
};

void BM_CampaignClaimIdleFrame(benchmark::State& state) {
    FullClaim f;
    for (auto _ : state) f.claim.run(f.app.world());
    state.counters["sent"] = static_cast<double>(f.app.world().resource<client::api::Api>().last_id);
}
BENCHMARK(BM_CampaignClaimIdleFrame);

void BM_CampaignClaimChangedFrame(benchmark::State& state) {
    FullClaim f;
    for (auto _ : state) {
        // Written to, as a level's end writes it: the kept lists are stale.
        f.app.world().resource_mut<client::campaign::Campaign>()->level_over = false;
        f.claim.run(f.app.world());
    }
    state.counters["sent"] = static_cast<double>(f.app.world().resource<client::api::Api>().last_id);
}
BENCHMARK(BM_CampaignClaimChangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
