// A game link's ping while four clients publish, again and again, a challenge
// whose tape loses: each publication is refused after its tape is replayed.
// The game server and the web service share one port and one process, as
// ./server.sh serves them, over TLS. The publishers are a process of their
// own, as remote clients are, so their side of TLS is not the server's
// work. Each iteration is one ping's round trip; the counters are its
// median, 99th percentile and worst in milliseconds, and the publications
// refused meanwhile. The publishers take turns over many accounts, so the
// service's limit on refused requests never steps in: what is measured is
// the replays' load.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/log.hpp"
#include "engine/net/http_pool.hpp"
#include "peer/test_ca.hpp"
#include "server/game_server.hpp"
#include "server/scripted_client.hpp"
#include "server/service_accounts.hpp"
#include "webservice/challenge_fixture.hpp"
#include "webservice/web_service.hpp"

namespace {

using namespace kestrova;
namespace net = engine::net;

const int kPublishers = std::getenv("PUBS") ? std::atoi(std::getenv("PUBS")) : 4;
constexpr int kAccounts = 64;

std::string read_line(int fd) {
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

// The publishers' process: told the port, the authority's file and the
// tokens, it publishes until its parent closes the pipe, then says how many
// publications were refused.
[[noreturn]] void publish_until_told(int from_parent, int to_parent, const std::string& body) {
    const std::string port = read_line(from_parent);
    const std::string ca_file = read_line(from_parent);
    std::vector<std::string> tokens;
    for (int i = 0; i < kAccounts; ++i) tokens.push_back(read_line(from_parent));
    std::atomic<bool> done{false};
    std::atomic<std::size_t> refused{0};
    std::vector<std::thread> publishers;
    for (int p = 0; p < kPublishers; ++p) {
        publishers.emplace_back([&, p] {
            net::HttpPool pool(1);
            net::HttpOptions options;
            options.extra_ca_file = ca_file;
            for (int n = p; !done; n += kPublishers) {
                net::HttpRequest r;
                r.method = net::HttpMethod::Post;
                r.url = "https://localhost:" + port + "/api/levels";
                r.headers = {{"Content-Type", "application/json"},
                             {"Authorization", "Bearer " + tokens[std::size_t(n % kAccounts)]}};
                r.body = body;
                std::promise<net::HttpOutcome> answer;
                auto outcome = answer.get_future();
                pool.start(std::move(r), options, [&answer](net::HttpOutcome o) { answer.set_value(std::move(o)); });
                const net::HttpOutcome o = outcome.get();
                if (o && o->status == 422) ++refused;
            }
        });
    }
    read_line(from_parent);  // its end
    done = true;
    for (auto& t : publishers) t.join();
    const std::string count = std::to_string(refused.load()) + "\n";
    (void)!::write(to_parent, count.data(), count.size());
    std::_Exit(0);
}

void BM_GamePingWhileRefusedPublishesRetry(benchmark::State& state) {
    log::set_level(log::Level::Warn);
    const core::CustomMap map = testing::escape_map();
    const std::string body = nlohmann::json{{"nome", "Mina Funda"},
                                            {"descricao", ""},
                                            {"etiquetas", nlohmann::json::array()},
                                            {"corpo", *core::write_custom_map(map)},
                                            {"fita", testing::held_run(map, 0)}}
                                 .dump();
    // Forked before any thread of this process starts.
    int down[2], up[2];
    if (::pipe(down) != 0 || ::pipe(up) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(down[1]);
        ::close(up[0]);
        publish_until_told(down[0], up[1], body);
    }
    ::close(down[0]);
    ::close(up[1]);

    peer::TestCa ca;
    const auto ca_file = std::filesystem::temp_directory_path() / ("kestrova-publish-load-" + std::to_string(::getpid()));
    std::ofstream(ca_file) << ca.cert_pem();
    webservice::WebServiceOptions so;
    so.start_time = 1'800'000'000;
    so.log_requests = false;
    so.new_account_secs = 0;
    webservice::WebService service(std::move(so));
    server::GameServerOptions go;
    go.tls = ca.issue_loopback();
    go.accounts = std::make_shared<server::ServiceAccounts>(service);
    server::GameServer game(std::move(go));
    game.start();
    webservice::mount_web_service(game.peer(), service);
    std::string told = std::to_string(game.port()) + "\n" + ca_file.string() + "\n";
    for (int i = 0; i < kAccounts; ++i) told += service.add_dev_account("Autor" + std::to_string(i))->token + "\n";
    (void)!::write(down[1], told.data(), told.size());

    server::ScriptedClient::Options co;
    co.ca_file = ca_file.string();
    server::ScriptedClient link(game.url("wss"), co);
    link.hello("Pinga");
    // The publications under way before the timing starts.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::vector<double> ms;
    std::uint64_t t = 1;
    for (auto _ : state) {
        const auto sent = std::chrono::steady_clock::now();
        link.sync(t++);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    (void)!::write(down[1], "\n", 1);
    const std::string refused = read_line(up[0]);
    ::waitpid(child, nullptr, 0);
    ::close(down[1]);
    ::close(up[0]);
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["worst_ms"] = ms.back();
    state.counters["refused"] = refused.empty() ? 0.0 : std::stod(refused);
    link.close();
    game.stop();
    std::filesystem::remove(ca_file);
    log::set_level(log::Level::Info);
}
BENCHMARK(BM_GamePingWhileRefusedPublishesRetry)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
