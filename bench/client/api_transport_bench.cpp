// The api module's cost on the main thread: one submission (building the
// request and queuing it for the long-lived workers; the exchange itself
// runs there),
// and one frame's drain of 100 finished requests into ApiEvent messages.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "base/log.hpp"
#include "client/api/transport/api.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"

namespace {

using namespace kestrova;
namespace api = client::api;

void submit_in_batches(benchmark::State& state) {
    engine::App app;
    app.add_plugin(api::plugin);
    auto settings = client::settings::default_settings();
    // Nothing listens there: the worker's exchange ends at once, refused.
    settings.server_url = "ws://127.0.0.1:9";
    std::size_t in_flight = 0;
    for (auto _ : state) {
        api::submit_api_request(*app.world().resource_mut<api::Api>(), settings, api::GetSeasons{});
        if (++in_flight == 64) {
            state.PauseTiming();
            // Let the workers finish before the next batch, so the queue
            // does not grow under the timed submissions.
            std::size_t done = 0;
            while (done < in_flight) {
                app.update();
                for (const auto& e : app.world().read_messages<api::ApiEvent>()) done += e.id > 0 ? 1 : 0;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            in_flight = 0;
            state.ResumeTiming();
        }
    }
}

void BM_ApiSubmit(benchmark::State& state) {
    log::set_level(log::Level::Warn);
    submit_in_batches(state);  // its App, and the workers with it, closes before the log says more again
    log::set_level(log::Level::Info);
}
BENCHMARK(BM_ApiSubmit)->Unit(benchmark::kMicrosecond);

void BM_ApiDrain100(benchmark::State& state) {
    engine::App app;
    app.add_plugin(api::plugin);
    engine::World& world = app.world();
    const auto& sender = world.resource<api::Api>().sender;
    protocol::FriendsView friends;
    friends.friends.resize(3);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::uint64_t i = 0; i < 100; ++i)
            sender.send(api::ApiEvent{api::GetFriends{}, api::ApiResult{api::ApiReply{api::reply::Friends{friends}}}, i});
        world.update_messages();
        world.update_messages();
        state.ResumeTiming();
        api::drain_api_responses(world);
    }
}
BENCHMARK(BM_ApiDrain100)->Unit(benchmark::kMicrosecond);

}  // namespace
