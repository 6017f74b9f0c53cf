// Requests a second the web service answers over HTTPS on loopback, with 1, 8
// and 64 clients asking at once, each as the game asks: a read (GET
// /api/shop) over a link kept open between exchanges, and a purchase (POST
// /api/shop/exchange, ten diamonds for coins, under an idempotency key of its
// own) over a new link each time, as the game sends every spending request.
// The service keeps its store in a folder, as a player's server does; each
// client is a player of its own. items_per_second is the figure.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "engine/net/http_pool.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "webservice/web_service.hpp"

namespace {

using namespace kestrova;
namespace net = engine::net;

constexpr int kMostClients = 64;

// The service on its own TLS server, as the programs serve it, with one
// account a client, each rich in diamonds.
struct ServiceRig {
    ServiceRig()
        : folder(std::filesystem::temp_directory_path() / ("kestrova-requests-bench-" + std::to_string(::getpid()))),
          ca_file(folder / "ca.pem"), service(service_options(folder)), server(server_options(ca)) {
        std::ofstream(ca_file) << ca.cert_pem();
        webservice::mount_web_service(server, service);
        options.extra_ca_file = ca_file.string();
        for (int i = 0; i < kMostClients; ++i) {
            const auto dev = *service.add_dev_account("Cliente" + std::to_string(i));
            service.grant(dev.id, 2500, 1'000'000'000, {"caramelo"});
            tokens.push_back(dev.token);
        }
    }
    ~ServiceRig() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    static webservice::WebServiceOptions service_options(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        webservice::WebServiceOptions o;
        o.folder = folder;
        o.start_time = 1'800'000'000;
        o.log_requests = false;
        return o;
    }
    // As the programs serve it; but the clients all come from one loopback
    // address, so the share of links one address may hold, meant for
    // strangers, is the whole.
    static peer::ServerOptions server_options(const peer::TestCa& ca) {
        peer::ServerOptions o;
        o.tls = ca.issue_loopback();
        o.http_workers = webservice::kServiceWorkers;
        o.link_threads = peer::kProgramLinkThreads;
        o.max_pending_per_address = o.max_pending;
        return o;
    }
    std::string url(const char* path) const { return "https://localhost:" + std::to_string(server.port()) + path; }

    std::filesystem::path folder;
    std::filesystem::path ca_file;
    peer::TestCa ca;
    webservice::WebService service;
    peer::Server server;
    net::HttpOptions options;
    std::vector<std::string> tokens;
};

std::unique_ptr<ServiceRig> rig;

net::HttpRequest shop_read(const ServiceRig& r, int client) {
    net::HttpRequest q;
    q.url = r.url("/api/shop");
    q.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + r.tokens[std::size_t(client)]}};
    return q;
}

net::HttpRequest purchase(const ServiceRig& r, int client, std::uint64_t n) {
    net::HttpRequest q;
    q.method = net::HttpMethod::Post;
    q.url = r.url("/api/shop/exchange");
    q.headers = {{"Accept", "application/json"},
                 {"Content-Type", "application/json"},
                 {"Authorization", "Bearer " + r.tokens[std::size_t(client)]},
                 {"Idempotency-Key", "bench-" + std::to_string(client) + "-" + std::to_string(n)}};
    q.body = R"({"diamonds":10})";
    return q;
}

template <typename MakeRequest>
void ask_in_turn(benchmark::State& state, MakeRequest make) {
    if (state.thread_index() == 0) {
        log::set_level(log::Level::Warn);
        rig = std::make_unique<ServiceRig>();
    }
    net::HttpPool pool(1);
    std::uint64_t n = 0;
    for (auto _ : state) {
        std::promise<net::HttpOutcome> done;
        auto answer = done.get_future();
        pool.start(make(*rig, state.thread_index(), n++), rig->options,
                   [&done](net::HttpOutcome outcome) { done.set_value(std::move(outcome)); });
        const net::HttpOutcome outcome = answer.get();
        if (!outcome || outcome->status != 200) {
            state.SkipWithError(outcome ? ("status " + std::to_string(outcome->status)).c_str()
                                        : outcome.error().message.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        rig.reset();
        log::set_level(log::Level::Info);
    }
}

void BM_ServiceReads(benchmark::State& state) {
    ask_in_turn(state, [](const ServiceRig& r, int client, std::uint64_t) { return shop_read(r, client); });
}
BENCHMARK(BM_ServiceReads)->Threads(1)->Threads(8)->Threads(kMostClients)->UseRealTime()->MinTime(3.0);

void BM_ServicePurchases(benchmark::State& state) {
    ask_in_turn(state, purchase);
}
BENCHMARK(BM_ServicePurchases)->Threads(1)->Threads(8)->Threads(kMostClients)->UseRealTime()->MinTime(3.0);

}  // namespace
