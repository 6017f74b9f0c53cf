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

void BM_ShopOverLoopback(benchmark::State& state) {
    peer::TestCa ca;
    const auto ca_file = std::filesystem::temp_directory_path() / "kestrova-shop-bench-ca.pem";
    std::ofstream(ca_file) << ca.cert_pem();
    webservice::WebServiceOptions o;
    o.start_time = 1'800'000'000;
    o.log_requests = false;
    webservice::WebService service(o);
    peer::Server server{peer::ServerOptions{ca.issue_loopback()}};
    webservice::mount_web_service(server, service);
    const auto dev = *service.add_dev_account("Loja");
    service.grant(dev.id, 2500, 300, {"caramelo"});

    engine::net::HttpOptions options;
    options.extra_ca_file = ca_file.string();
    engine::net::HttpRequest request;
    request.url = "https://localhost:" + std::to_string(server.port()) + "/api/shop";
    request.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + dev.token}};
    for (auto _ : state) {
        std::promise<engine::net::HttpOutcome> done;
        auto answer = done.get_future();
        engine::net::start_http_exchange(request, options,
                                         [&done](engine::net::HttpOutcome outcome) { done.set_value(std::move(outcome)); });
        const engine::net::HttpOutcome outcome = answer.get();
        if (!outcome || outcome->status != 200) {
            state.SkipWithError("not answered");
            break;
        }
        benchmark::DoNotOptimize(outcome->body.data());
    }
    std::filesystem::remove(ca_file);
}
BENCHMARK(BM_ShopOverLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShopOverKeptLink(benchmark::State& state) {
    peer::TestCa ca;
    const auto ca_file = std::filesystem::temp_directory_path() / "kestrova-shop-bench-kept-ca.pem";
    std::ofstream(ca_file) << ca.cert_pem();
    webservice::WebServiceOptions o;
    o.start_time = 1'800'000'000;
    o.log_requests = false;
    webservice::WebService service(o);
    peer::Server server{peer::ServerOptions{ca.issue_loopback()}};
    webservice::mount_web_service(server, service);
    const auto dev = *service.add_dev_account("Loja");
    service.grant(dev.id, 2500, 300, {"caramelo"});

    engine::net::HttpOptions options;
    options.extra_ca_file = ca_file.string();
    engine::net::HttpRequest request;
    request.url = "https://localhost:" + std::to_string(server.port()) + "/api/shop";
    request.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + dev.token}};
    engine::net::HttpPool pool(1);
    const auto exchange = [&] {
        std::promise<engine::net::HttpOutcome> done;
        auto answer = done.get_future();
        pool.start(request, options, [&done](engine::net::HttpOutcome outcome) { done.set_value(std::move(outcome)); });
        return answer.get();
    };
    // The link is opened once, before the timing.
    if (const auto first = exchange(); !first || first->status != 200) {
        state.SkipWithError("not answered");
        return;
    }
    for (auto _ : state) {
        const engine::net::HttpOutcome outcome = exchange();
        if (!outcome || outcome->status != 200) {
            state.SkipWithError("not answered");
            break;
        }
        benchmark::DoNotOptimize(outcome->body.data());
    }
    std::filesystem::remove(ca_file);
}
BENCHMARK(BM_ShopOverKeptLink)->Unit(benchmark::kMillisecond)->UseRealTime();

// The service's own part of it: the same request answered in-process.
void BM_ShopInProcess(benchmark::State& state) {
    webservice::WebServiceOptions o;
    o.start_time = 1'800'000'000;
    o.log_requests = false;
    webservice::WebService service(o);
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
