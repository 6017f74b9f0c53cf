// GET /api/shop over HTTPS on loopback to the service mounted on its own
// TLS server, a development account's token: as the game asks it, through
// a worker of a pool that keeps its link open between exchanges
// (BM_ShopOverKeptLink), and through a one-off exchange that opens a new
// link each time (BM_ShopOverLoopback). The time is the whole exchange,
// wall clock, from the request leaving to its answer read.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "engine/net/http_pool.hpp"
#include "engine/net/https.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "webservice/web_service.hpp"

namespace {

using namespace kestrova;

// The service with a development account that owns coins and a look, on
// its own TLS server, and the shop request the game sends with that token.
struct ShopOverTls {
    explicit ShopOverTls(const char* ca_name)
        : ca_file(std::filesystem::temp_directory_path() / ca_name), service(service_options()),
          server(peer::ServerOptions{ca.issue_loopback()}) {
        std::ofstream(ca_file) << ca.cert_pem();
        webservice::mount_web_service(server, service);
        const auto dev = *service.add_dev_account("Loja");
        service.grant(dev.id, 2500, 300, {"caramelo"});
        options.extra_ca_file = ca_file.string();
        request.url = "https://localhost:" + std::to_string(server.port()) + "/api/shop";
        request.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + dev.token}};
    }
    ~ShopOverTls() { std::filesystem::remove(ca_file); }
    static webservice::WebServiceOptions service_options() {
        webservice::WebServiceOptions o;
        o.start_time = 1'800'000'000;
        o.log_requests = false;
        return o;
    }

    peer::TestCa ca;
    std::filesystem::path ca_file;
    webservice::WebService service;
    peer::Server server;
    engine::net::HttpOptions options;
    engine::net::HttpRequest request;
};

// Times one `exchange()` an iteration; an answer other than a 200 stops it.
template <typename Exchange>
void time_exchanges(benchmark::State& state, Exchange&& exchange) {
    for (auto _ : state) {
        const engine::net::HttpOutcome outcome = exchange();
        if (!outcome || outcome->status != 200) {
            state.SkipWithError("not answered");
            break;
        }
        benchmark::DoNotOptimize(outcome->body.data());
    }
}

void BM_ShopOverLoopback(benchmark::State& state) {
    ShopOverTls shop("kestrova-shop-bench-ca.pem");
    time_exchanges(state, [&] {
        std::promise<engine::net::HttpOutcome> done;
        auto answer = done.get_future();
        engine::net::start_http_exchange(shop.request, shop.options,
                                         [&done](engine::net::HttpOutcome outcome) { done.set_value(std::move(outcome)); });
        return answer.get();
    });
}
BENCHMARK(BM_ShopOverLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShopOverKeptLink(benchmark::State& state) {
    ShopOverTls shop("kestrova-shop-bench-kept-ca.pem");
    engine::net::HttpPool pool(1);
    const auto exchange = [&] {
        std::promise<engine::net::HttpOutcome> done;
        auto answer = done.get_future();
        pool.start(shop.request, shop.options,
                   [&done](engine::net::HttpOutcome outcome) { done.set_value(std::move(outcome)); });
        return answer.get();
    };
    // The link is opened once, before the timing.
    if (const auto first = exchange(); !first || first->status != 200) {
        state.SkipWithError("not answered");
        return;
    }
    time_exchanges(state, exchange);
}
BENCHMARK(BM_ShopOverKeptLink)->Unit(benchmark::kMillisecond)->UseRealTime();

// The service's own part of it: the same request answered in-process.
void BM_ShopInProcess(benchmark::State& state) {
    webservice::WebService service(ShopOverTls::service_options());
    const auto dev = *service.add_dev_account("Loja");
    service.grant(dev.id, 2500, 300, {"caramelo"});
    peer::HttpRequest r;
    r.method = "GET";
    r.target = r.path = "/api/shop";
    r.headers = {{"Authorization", "Bearer " + dev.token}};
    for (auto _ : state) {
        const peer::HttpReply reply = service.handle(r);
        if (reply.status != 200) {
            state.SkipWithError("not answered");
            break;
        }
        benchmark::DoNotOptimize(reply.body.data());
    }
}
BENCHMARK(BM_ShopInProcess)->Unit(benchmark::kMicrosecond);

}  // namespace
