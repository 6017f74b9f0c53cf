#pragma once
// The `api` module: every web-service call goes through here. The main
// thread submits an ApiRequest and gets its id at once; a worker runs it
// over HTTPS and parses the answer; the next frame's drain hands it back as
// one ApiEvent with that id. Secrets (the token, an address, a code, a
// ticket) go only over TLS or to this machine.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "client/api/api_request.hpp"
#include "client/api/reply.hpp"
#include "engine/net/channel.hpp"
#include "engine/net/https.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::engine::net {
class HttpPool;
}  // namespace kestrova::engine::net

namespace kestrova::client::settings {
struct Settings;
}  // namespace kestrova::client::settings

namespace kestrova::client::api {

// Message: one finished request, kind and payload as submitted.
struct ApiEvent {
    ApiRequest request;
    ApiResult result;
    std::uint64_t id = 0;

    // Made, copied and moved out of line (event.cpp, event_copy.cpp): inline,
    // every file that keeps or passes on an event compiled the copies of each
    // request and answer kind again. An event is copied, never copy-assigned.
    ApiEvent(ApiRequest request, ApiResult result, std::uint64_t id);
    ApiEvent(const ApiEvent& other);
    ApiEvent(ApiEvent&& other) noexcept;
    ApiEvent& operator=(ApiEvent&& other) noexcept;
    ~ApiEvent();
};

// Answers a request on the main thread instead of the network (made-up
// data of a scripted capture), or declines with none.
using AnswerHook = std::function<std::optional<ApiResult>(const ApiRequest&)>;

inline constexpr std::size_t kMaxAnswerBytes = std::size_t{8} << 20;

// The exchanges that may run at once; more wait in the pool's queue. A page
// asks a few things at a time, and a silent service holds one a request.
inline constexpr std::size_t kApiWorkers = 4;

// The longest an exchange may take, answer included, unless the
// KESTROVA_HTTP_TIMEOUT_MS switch sets another.
inline constexpr std::chrono::milliseconds kApiTimeout{30'000};
// The switch's time-out: a whole number of milliseconds above 0; none
// (and so kApiTimeout) for anything else.
std::optional<std::chrono::milliseconds> api_timeout_from(const std::optional<std::string>& value);

// Resource.
struct Api {
    struct Inbox {
        explicit Inbox(engine::net::Receiver<ApiEvent> r) : receiver(std::move(r)) {}
        std::mutex mutex;
        engine::net::Receiver<ApiEvent> receiver;
    };
    engine::net::Sender<ApiEvent> sender;
    std::uint64_t last_id = 0;
    std::shared_ptr<Inbox> receiver;
    AnswerHook answer_hook;
    // What every exchange is started with: the extra authority the
    // KESTROVA_CA_FILE switch names, and the answer's size bound.
    engine::net::HttpOptions http;
    std::chrono::milliseconds timeout = kApiTimeout;
    // Origins already named in the log as refused for want of TLS.
    std::set<std::string> refused_origins;
    // Long-lived workers, so that a submission only queues its exchange.
    // Last, so it closes first: a closing pool ends the exchanges under way
    // and waits for its workers.
    std::shared_ptr<engine::net::HttpPool> workers;

    Api() : Api(engine::net::channel<ApiEvent>()) {}

private:
    explicit Api(std::pair<engine::net::Sender<ApiEvent>, engine::net::Receiver<ApiEvent>> ends);
};

// Returns the request's id; never waits for the network, and never hands
// the answer over before the next drain.
std::uint64_t submit_api_request(Api& api, const settings::Settings& settings, ApiRequest request);

// The exchange for a request to the service at `base` ("https://host:port"),
// with kApiTimeout: none for a kind that needs the token when none is given.
std::optional<engine::net::HttpRequest> build_api_http_request(std::string_view base,
                                                               const std::optional<std::string>& token,
                                                               const ApiRequest& request);

// "#3 VerifyLoginCode { email: .., code: .. }: Service 400 code_invalid":
// an event as a log line or a test's message may show it, without secrets.
std::string event_text(const ApiEvent& event);

// Moves the finished requests into ApiEvent messages, in the order they
// finished (the system of PreUpdate).
void drain_api_responses(engine::World& world);

}  // namespace kestrova::client::api

#include "client/api/transport/plugin.hpp"
