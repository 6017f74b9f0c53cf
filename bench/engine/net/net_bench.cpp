// Costs of the net layer on loopback: a channel hop, a websocket round trip
// through the worker, and a whole HTTPS exchange on a fresh worker.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/net/channel.hpp"
#include "engine/net/https.hpp"
#include "engine/net/websocket.hpp"
#include "engine/net/worker_thread.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"

namespace net = kestrova::engine::net;

namespace {

// Times traffic through the net layer against a test server in this process. Tls holds that
// server, with a certificate issued by its own test authority, and a temporary file with the
// authority's certificate for the clients. Members are built in order of declaration, so `ca` must
// stand before `server`, which is made from it. The file goes when the object does, so a Tls must
// outlive the clients given its path.
struct Tls {
    kestrova::peer::TestCa ca;
    std::string ca_file;
    kestrova::peer::Server server{kestrova::peer::ServerOptions{ca.issue_loopback()}};
    Tls() {
        // The process id keeps two runs at the same time from sharing, and removing, one file.
        ca_file = (std::filesystem::temp_directory_path() / ("kestrova-bench-" + std::to_string(getpid()) + ".pem")).string();
        // The temporary stream closes at the end of this statement, so the file is written out
        // before a client is given its path.
        std::ofstream(ca_file) << ca.cert_pem();
    }
    ~Tls() { std::filesystem::remove(ca_file); }
};

void BM_ChannelSendReceive(benchmark::State& state) {
    auto [tx, rx] = net::channel<std::string>();
    for (auto _ : state) {
        tx.send("0123456789abcdef");
        benchmark::DoNotOptimize(rx.try_recv());
    }
}
BENCHMARK(BM_ChannelSendReceive);

void BM_WsEchoRoundTrip(benchmark::State& state) {
    Tls tls;
    tls.server.websocket("/echo", kestrova::peer::echo_handlers());
    net::WsOptions options;
    options.extra_ca_file = tls.ca_file;
    auto link = net::ws_connect(tls.server.url("wss", "/echo"), options);
    if (!link || !std::holds_alternative<net::WsOpened>(*link->events.recv_for(std::chrono::seconds(10)))) {
        state.SkipWithError("no link");
        return;
    }
    const std::string message(static_cast<std::size_t>(state.range(0)), 'm');
    for (auto _ : state) {
        link->outgoing.send(message);
        benchmark::DoNotOptimize(link->events.recv_for(std::chrono::seconds(10)));
    }
    // Lets go of the sending end before waiting for the workers; `tls` was declared before `link`,
    // so the server outlives the link.
    link->outgoing.reset();
    net::wait_for_workers(std::chrono::seconds(10));
}
// Measured in real time, since much of the round trip passes on threads other than this one.
BENCHMARK(BM_WsEchoRoundTrip)->Arg(64)->Arg(16384)->UseRealTime();

void BM_HttpsExchange(benchmark::State& state) {
    Tls tls;
    tls.server.route("GET", "/ping", [](const kestrova::peer::HttpRequest&) {
        kestrova::peer::HttpReply reply;
        reply.body = "{}";
        return reply;
    });
    net::HttpRequest request;
    request.url = tls.server.url("https", "/ping");
    for (auto _ : state) {
        // Each pass needs a new channel, as the sending end is moved into the exchange.
        auto [tx, rx] = net::channel<net::HttpOutcome>();
        net::start_http_exchange(request, net::HttpOptions{tls.ca_file}, std::move(tx));
        auto outcome = rx.recv_for(std::chrono::seconds(10));
        // Catches both no outcome within ten seconds and an outcome that holds an error.
        if (!outcome || !*outcome) state.SkipWithError("exchange failed");
    }
    net::wait_for_workers(std::chrono::seconds(10));
}
BENCHMARK(BM_HttpsExchange)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_HttpExchangePlain(benchmark::State& state) {
    kestrova::peer::Server server;
    server.route("GET", "/ping", [](const kestrova::peer::HttpRequest&) {
        kestrova::peer::HttpReply reply;
        reply.body = "{}";
        return reply;
    });
    net::HttpRequest request;
    request.url = server.url("http", "/ping");
    for (auto _ : state) {
        auto [tx, rx] = net::channel<net::HttpOutcome>();
        // Plain HTTP has no certificate to check, so no authority file is given; otherwise the
        // exchange matches BM_HttpsExchange, and the difference shows what TLS adds.
        net::start_http_exchange(request, net::HttpOptions{}, std::move(tx));
        auto outcome = rx.recv_for(std::chrono::seconds(10));
        if (!outcome || !*outcome) state.SkipWithError("exchange failed");
    }
    net::wait_for_workers(std::chrono::seconds(10));
}
BENCHMARK(BM_HttpExchangePlain)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
