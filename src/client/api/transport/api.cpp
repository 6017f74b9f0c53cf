#include "client/api/transport/api.hpp"

#include <fmt/core.h>

#include <fstream>
#include <random>
#include <string>

#include "base/log.hpp"
#include "client/api/catalogue.hpp"
#include "client/api/request_text.hpp"
#include "client/env.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/net/http_pool.hpp"
#include "engine/net/secret_route.hpp"

namespace kestrova::client::api {
namespace {

namespace net = engine::net;

net::HttpMethod http_method(ApiMethod m) {
    switch (m) {
        case ApiMethod::Get:
            return net::HttpMethod::Get;
        case ApiMethod::Post:
            return net::HttpMethod::Post;
        case ApiMethod::Put:
            return net::HttpMethod::Put;
        case ApiMethod::Delete:
            return net::HttpMethod::Delete;
        case ApiMethod::Patch:
            break;
    }
    return net::HttpMethod::Patch;
}

ApiFailure local_unauthorized() {
    ApiError e;
    e.error = ApiErrorCode::Unauthorized;
    return failure::Service{0, e};
}

// What the completion owns: where to send, and what it answers.
struct Completion {
    net::Sender<ApiEvent> sender;
    ApiRequest request;
    std::uint64_t id = 0;

    void operator()(net::HttpOutcome outcome) {
        ApiResult result = Err(ApiFailure{failure::Network{}});
        if (!outcome) {
            // The engine's message names the exchange without its secrets.
            log::info("API sem resposta: {}", outcome.error().message);
        } else {
            result = parse_api_response(api_kind(request), outcome->status, outcome->body);
        }
        // Dropped without a trace when the program is gone.
        sender.send(ApiEvent{std::move(request), std::move(result), id});
    }
};

// The requests that spend or grant the account's coins, diamonds or items.
bool spends(std::uint8_t kind) {
    switch (kind) {
        case 19: case 20: case 21: case 22: case 23: case 39: case 40: case 42: case 44: return true;
        default: return false;
    }
}

// A random 64-bit value and the request id: new for every press.
std::string idempotency_key(std::uint64_t id) {
    std::random_device random;
    const std::uint64_t value = (std::uint64_t{random()} << 32) | random();
    return fmt::format("{:016x}-{}", value, id);
}

}  // namespace

Api::Api(std::pair<net::Sender<ApiEvent>, net::Receiver<ApiEvent>> ends)
    : sender(std::move(ends.first)),
      receiver(std::make_shared<Inbox>(std::move(ends.second))),
      workers(std::make_shared<net::HttpPool>(kApiWorkers)) {
    http.max_body = kMaxAnswerBytes;
}

std::optional<std::chrono::milliseconds> api_timeout_from(const std::optional<std::string>& value) {
    if (!value || value->empty() || value->size() > 9) return std::nullopt;
    long long ms = 0;
    for (const char c : *value) {
        if (c < '0' || c > '9') return std::nullopt;
        ms = ms * 10 + (c - '0');
    }
    if (ms == 0) return std::nullopt;
    return std::chrono::milliseconds(ms);
}

std::optional<net::HttpRequest> build_api_http_request(std::string_view base, const std::optional<std::string>& token,
                                                       const ApiRequest& request) {
    const ApiRoute route = api_route(request);
    if (route.token == TokenUse::Required && !token) return std::nullopt;
    net::HttpRequest out;
    out.method = http_method(route.method);
    out.url = std::string(base) + route.path;
    out.headers.push_back({"Accept", "application/json"});
    if (route.body) {
        out.body = std::move(*route.body);
        out.headers.push_back({"Content-Type", "application/json"});
    }
    if (token && route.token != TokenUse::Never) out.headers.push_back({"Authorization", "Bearer " + *token});
    out.timeout = kApiTimeout;
    return out;
}

std::uint64_t submit_api_request(Api& api, const settings::Settings& settings, ApiRequest request) {
    const std::uint64_t id = ++api.last_id;
    if (api.answer_hook) {
        if (auto answer = api.answer_hook(request)) {
            api.sender.send(ApiEvent{std::move(request), std::move(*answer), id});
            return id;
        }
    }
    const std::string base = env::api_base_url(settings.server_url);
    std::optional<std::string> token = settings.account_token;
    const std::uint8_t kind = api_kind(request);
    const TokenUse use = token_use(kind);
    if (use == TokenUse::Required && !token) {
        api.sender.send(ApiEvent{std::move(request), Err(local_unauthorized()), id});
        return id;
    }
    // No secret leaves for an origin without TLS that is not this machine:
    // the signed-in requests are not made (and the token stays stored), the
    // ones that may go signed out go without it.
    if (!net::secret_may_travel_to(base)) {
        if (use == TokenUse::Required || carries_secret_body(kind)) {
            const std::string host(net::url_host(base));
            if (api.refused_origins.insert(host).second)
                log::info("API: {} sem TLS: os pedidos da conta não vão", host);
            api.sender.send(ApiEvent{std::move(request), Err(ApiFailure{failure::Network{}}), id});
            return id;
        }
        if (use == TokenUse::IfPresent) token.reset();
    }
    auto http = build_api_http_request(base, token, request);
    http->timeout = api.timeout;
    // A spending request delivered twice (a retry of the link, a proxy) is
    // applied once: the service answers a key it has seen with that answer.
    if (spends(kind)) http->headers.push_back({"Idempotency-Key", idempotency_key(id)});
    api.workers->start(std::move(*http), api.http, Completion{api.sender, std::move(request), id});
    return id;
}

std::string event_text(const ApiEvent& event) {
    return "#" + std::to_string(event.id) + " " + request_text(event.request) + ": " + result_text(event.result);
}

void drain_api_responses(engine::World& world) {
    std::vector<ApiEvent> done;
    {
        const auto& inbox = world.resource<Api>().receiver;
        std::lock_guard lock(inbox->mutex);
        done = inbox->receiver.drain();
    }
    for (ApiEvent& e : done) world.write_message(std::move(e));
}

void plugin(engine::App& app) {
    if (!app.world().has_resource<Api>()) {
        Api api;
        if (auto ca = env::env_lookup("KELMIT_CA_FILE"); ca && !ca->empty()) {
            // Requests to a peer signed by it then fail as Network, each
            // with its own line; this one says why.
            if (!std::ifstream(*ca)) log::error("KESTROVA_CA_FILE: {} não pôde ser lido", *ca);
            api.http.extra_ca_file = *ca;
        }
        if (const auto value = env::env_lookup("KESTROVA_HTTP_TIMEOUT_MS")) {
            if (const auto timeout = api_timeout_from(value))
                api.timeout = *timeout;
            else
                log::warn("KESTROVA_HTTP_TIMEOUT_MS: \"{}\" is not a number of milliseconds; {} ms", *value,
                          kApiTimeout.count());
        }
        app.insert_resource(std::move(api));
    }
    app.add_message<ApiEvent>();
    app.add_systems(engine::PreUpdate, drain_api_responses);
}

}  // namespace kestrova::client::api
