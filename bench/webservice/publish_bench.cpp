// Publishing a community level, in-process: the body read and checked by
// the level checker, and for a challenge its winning tape replayed
// headless. Each level is removed again so the next one is no copy.

#include <benchmark/benchmark.h>

#include <string>

#include "base/log.hpp"
#include "core/maps/generated.hpp"
#include "webservice/challenge_fixture.hpp"
#include "webservice/web_service.hpp"

namespace {

using namespace kestrova;

std::string json_text(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

peer::HttpRequest signed_request(std::string method, std::string target, const std::string& token, std::string body = {}) {
    peer::HttpRequest r;
    r.method = std::move(method);
    r.target = std::move(target);
    r.path = r.target;
    r.body = std::move(body);
    r.headers.push_back(peer::Header{"Authorization", "Bearer " + token});
    return r;
}

void publish_loop(benchmark::State& state, const core::CustomMap& map, const std::string& tape) {
    log::set_level(log::Level::Warn);
    webservice::WebServiceOptions o;
    o.start_time = 1'800'000'000;
    o.log_requests = false;
    o.new_account_secs = 0;
    webservice::WebService service(std::move(o));
    const std::string token = service.add_dev_account("Ana")->token;
    std::string body = R"({"nome":"Mina Funda","descricao":"","etiquetas":[],"corpo":)" +
                       json_text(*core::write_custom_map(map));
    if (!tape.empty()) body += R"(,"fita":)" + json_text(tape);
    body += "}";
    for (auto _ : state) {
        const auto reply = service.handle(signed_request("POST", "/api/levels", token, body));
        if (reply.status != 201) {
            state.SkipWithError(("not published: " + reply.body).c_str());
            break;
        }
        const std::string code = reply.body.substr(reply.body.find("\"codigo\":\"") + 10, 6);
        service.handle(signed_request("DELETE", "/api/levels/" + code, token));
    }
    log::set_level(log::Level::Info);
}

// The widest challenge, its exit at the far wall: the longest walk to win.
void BM_PublishChallengeWithItsWin21x13(benchmark::State& state) {
    const core::CustomMap map = testing::escape_map(21, 13, 17);
    publish_loop(state, map, testing::held_run(map));
}
BENCHMARK(BM_PublishChallengeWithItsWin21x13)->Unit(benchmark::kMillisecond);

// The largest map there is: a 63 x 63 battle-royale world, checked whole.
void BM_PublishBattleRoyale63(benchmark::State& state) {
    publish_loop(state, core::br_world_layout(63, 7), {});
}
BENCHMARK(BM_PublishBattleRoyale63)->Unit(benchmark::kMillisecond);

}  // namespace
