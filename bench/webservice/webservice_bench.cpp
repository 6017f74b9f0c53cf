// The web service's own cost per request, in-process (no network): a
// leaderboard page out of 10,000 players, and a code asked and checked.

#include <benchmark/benchmark.h>

#include <string>

#include "base/log.hpp"
#include "webservice/web_service.hpp"

namespace {

using namespace kestrova;

webservice::WebServiceOptions quiet() {
    webservice::WebServiceOptions o;
    o.start_time = 1'800'000'000;
    o.log_requests = false;
    return o;
}

peer::HttpRequest request(std::string method, std::string target, std::string body = {}) {
    peer::HttpRequest r;
    r.method = std::move(method);
    r.target = std::move(target);
    // The path is the target without its query: "/api/leaderboard?board=total&page=3" gives
    // "/api/leaderboard". With no '?', find returns npos and substr keeps the whole target.
    r.path = r.target.substr(0, r.target.find('?'));
    r.body = std::move(body);
    return r;
}

void BM_LeaderboardPageOf10000(benchmark::State& state) {
    webservice::WebService service(quiet());
    // The board is filled before the loop, so seeding stays out of the timing.
    service.seed_demo(10'000);
    std::uint32_t page = 1;
    for (auto _ : state) {
        // Pages across the board, the deepest included.
        auto reply = service.handle(request("GET", "/api/leaderboard?board=total&page=" + std::to_string(page)));
        if (reply.status != 200) state.SkipWithError("not answered");
        benchmark::DoNotOptimize(reply.body.data());
        // Runs from 1 to 500 and round again: 499 gives 500, and 500 gives 1.
        page = page % 500 + 1;
    }
}
BENCHMARK(BM_LeaderboardPageOf10000)->Unit(benchmark::kMicrosecond);

// One iteration times both requests, the code asked for and its check, along with reading the code
// between them.
void BM_CodeThenVerify(benchmark::State& state) {
    log::set_level(log::Level::Warn);
    webservice::WebService service(quiet());
    std::uint64_t n = 0;
    for (auto _ : state) {
        // The counter gives every iteration an address of its own. It holds nothing that JSON must
        // escape, so the bodies below can be joined as plain text.
        const std::string email = "p" + std::to_string(n++) + "@example.com";
        auto asked = service.handle(request("POST", "/api/auth/code", R"({"email":")" + email + R"(","lang":"pt"})"));
        // A missing code becomes empty text, so the verify request is still sent and its status
        // decides.
        const std::string code = service.last_code(email).value_or("");
        auto checked = service.handle(
            request("POST", "/api/auth/verify", R"({"email":")" + email + R"(","code":")" + code + R"("})"));
        if (asked.status != 204 || checked.status != 200) state.SkipWithError("not answered");
    }
    log::set_level(log::Level::Info);
}
BENCHMARK(BM_CodeThenVerify)->Unit(benchmark::kMicrosecond);

}  // namespace
