// Purchases and sign-ins a second as the store fills, with 1 and 8 clients
// asking at once. The service's own answer through WebService::handle, its
// store in a folder as a player's server keeps it; TLS is left out, since a
// link costs the same at any size of the store and only hides it on a shared
// machine. A purchase is ten diamonds exchanged for coins under an
// idempotency key of its own; a sign-in is a code asked for a new address and
// checked.
//
// The argument is how many earlier ones the store holds when the timing
// starts: one store is kept from run to run and topped up to it, so the runs
// go in rising order and `earlier` says what the store held (the 8 clients'
// run comes after the lone client's). `bytes_each` is
// what the store's pages grew by, per request made so far. `p99_ms` and
// `max_ms` are a request's wall time from asking to its answer (a sign-in's
// two requests one each), and `most_passed` how many other requests were
// answered while one waited for its own: where the service's lock lets a
// waiting request sit while others pass, it is in the thousands.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "webservice/sql.hpp"
#include "webservice/web_service.hpp"

namespace {

using namespace kestrova;

constexpr int kGrowthClients = 8;
constexpr std::int64_t kMostEarlier = 50'000;
// Each client's requests in a run: a fixed count, so what the store holds
// when a run starts does not depend on how long the run before it took.
constexpr benchmark::IterationCount kTimed = 1'000;

peer::HttpRequest post_request(std::string target, std::string body, std::vector<peer::Header> headers = {}) {
    peer::HttpRequest r;
    r.method = "POST";
    r.target = std::move(target);
    r.path = r.target;
    r.body = std::move(body);
    r.headers = std::move(headers);
    return r;
}

// One client's requests in a run: their wall times and how many others
// were answered meanwhile.
struct Waits {
    std::vector<double> ms;
    std::uint64_t most_passed = 0;
};

struct StoreRig {
    explicit StoreRig(const char* what)
        : folder(std::filesystem::temp_directory_path() /
                 ("kestrova-store-growth-" + std::string(what) + "-" + std::to_string(::getpid()))),
          service(options(folder)) {
        log::set_level(log::Level::Warn);
        for (int i = 0; i < kGrowthClients; ++i) {
            const auto dev = *service.add_dev_account("Cliente" + std::to_string(i));
            service.grant(dev.id, 2500, 1'000'000'000);
            tokens.push_back(dev.token);
        }
        start_bytes = used_bytes();
    }
    ~StoreRig() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        log::set_level(log::Level::Info);
    }
    static webservice::WebServiceOptions options(const std::filesystem::path& folder) {
        webservice::WebServiceOptions o;
        o.folder = folder;
        o.start_time = 1'800'000'000;
        o.log_requests = false;
        return o;
    }

    // Asks `request` of the service, and notes its wait in `waits`.
    peer::HttpReply timed(Waits* waits, const peer::HttpRequest& request) {
        const std::uint64_t before = answered.load();
        const auto started = std::chrono::steady_clock::now();
        peer::HttpReply reply = service.handle(request);
        const auto ended = std::chrono::steady_clock::now();
        const std::uint64_t after = answered.fetch_add(1);
        if (waits) {
            waits->ms.push_back(std::chrono::duration<double, std::milli>(ended - started).count());
            waits->most_passed = std::max(waits->most_passed, after - before);
        }
        return reply;
    }

    bool purchase(int client, Waits* waits) {
        const std::uint64_t n = made++;
        const auto reply = timed(waits, post_request(
            "/api/shop/exchange", R"({"diamonds":10})",
            {{"Content-Type", "application/json"},
             {"Authorization", "Bearer " + tokens[std::size_t(client)]},
             {"Idempotency-Key", "compra-" + std::to_string(client) + "-" + std::to_string(n)}}));
        return reply.status == 200;
    }

    bool sign_in(Waits* waits) {
        const std::string email = "p" + std::to_string(made++) + "@example.com";
        peer::HttpReply asked;
        std::string code;
        {
            // The service tells only the last kKeptCodes codes it sent:
            // asking and reading are one step for the clients here, so no
            // other client's codes push this one out between the two.
            std::lock_guard lock(asking);
            asked = timed(waits, post_request("/api/auth/code", R"({"email":")" + email + R"(","lang":"pt"})"));
            code = service.last_code(email).value_or("");
        }
        const auto checked = timed(
            waits, post_request("/api/auth/verify", R"({"email":")" + email + R"(","code":")" + code + R"("})"));
        return asked.status == 204 && checked.status == 200;
    }

    // The store's pages in use, the write-ahead log's included.
    std::int64_t used_bytes() {
        webservice::sql::Db db((folder / "webservice.sqlite").string());
        const auto pragma = [&db](const char* sql) {
            auto q = db.query(sql);
            q.step();
            return q.integer(0);
        };
        return (pragma("PRAGMA page_count") - pragma("PRAGMA freelist_count")) * pragma("PRAGMA page_size");
    }

    std::filesystem::path folder;
    webservice::WebService service;
    std::vector<std::string> tokens;
    std::atomic<std::uint64_t> made{0};
    std::atomic<std::uint64_t> answered{0};
    std::array<Waits, kGrowthClients> waits;
    std::mutex asking;
    std::int64_t start_bytes = 0;
};

std::unique_ptr<StoreRig> purchase_rig, sign_in_rig;

// The clients' waits of a run, as counters.
void count_waits(benchmark::State& state, StoreRig& rig) {
    std::vector<double> ms;
    std::uint64_t most_passed = 0;
    for (Waits& w : rig.waits) {
        ms.insert(ms.end(), w.ms.begin(), w.ms.end());
        most_passed = std::max(most_passed, w.most_passed);
        w = {};
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["max_ms"] = ms.back();
    state.counters["most_passed"] = double(most_passed);
}

template <bool (*ask)(StoreRig&, int, Waits*)>
void after_earlier(benchmark::State& state, std::unique_ptr<StoreRig>& rig, const char* what) {
    if (state.thread_index() == 0) {
        if (!rig) rig = std::make_unique<StoreRig>(what);
        while (rig->made < std::uint64_t(state.range(0)))
            if (!ask(*rig, 0, nullptr)) {
                state.SkipWithError("not answered while filling");
                break;
            }
        state.counters["earlier"] = double(rig->made);
        for (Waits& w : rig->waits) w.ms.reserve(std::size_t(kTimed) * 2);
    }
    // The other clients reach the rig only once the timing starts.
    for (auto _ : state)
        if (!ask(*rig, state.thread_index(), &rig->waits[std::size_t(state.thread_index())])) {
            state.SkipWithError("not answered");
            break;
        }
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        state.counters["bytes_each"] = double(rig->used_bytes() - rig->start_bytes) / double(rig->made);
        count_waits(state, *rig);
        if (state.range(0) == kMostEarlier && state.threads() == kGrowthClients) rig.reset();
    }
}

bool purchase(StoreRig& r, int client, Waits* waits) { return r.purchase(client, waits); }
bool sign_in(StoreRig& r, int, Waits* waits) { return r.sign_in(waits); }

void BM_PurchasesAfter(benchmark::State& state) { after_earlier<purchase>(state, purchase_rig, "purchases"); }
BENCHMARK(BM_PurchasesAfter)
    ->Arg(0)->Arg(10'000)->Arg(kMostEarlier)->Threads(1)->Threads(kGrowthClients)->UseRealTime()->Iterations(kTimed);

void BM_SignInsAfter(benchmark::State& state) { after_earlier<sign_in>(state, sign_in_rig, "sign-ins"); }
BENCHMARK(BM_SignInsAfter)
    ->Arg(0)->Arg(10'000)->Arg(kMostEarlier)->Threads(1)->Threads(kGrowthClients)->UseRealTime()->Iterations(kTimed);

}  // namespace
