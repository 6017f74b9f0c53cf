#pragma once
// A few long-lived HTTP(S) workers fed by one queue, for a caller that starts
// exchanges often: starting one only queues it, and a thread is started only
// while every worker is busy and fewer than the bound run. Each worker runs
// one exchange at a time with the checks of start_http_exchange (certificates
// and host names verified, no redirect followed, the token kept off plain
// http to other hosts) and calls its completion there exactly once.

#include <cstddef>
#include <memory>

#include "engine/net/https.hpp"

namespace kestrova::engine::net {

class HttpPool {
public:
    explicit HttpPool(std::size_t max_workers);
    // Exchanges under way end at once and queued ones never start; each of
    // their completions is still called once, with a failure. Returns when
    // every worker has left its last exchange.
    ~HttpPool();
    HttpPool(const HttpPool&) = delete;
    HttpPool& operator=(const HttpPool&) = delete;

    // Should no worker run and none start, the completion runs at once on the
    // calling thread with the failure.
    void start(HttpRequest request, HttpOptions options, HttpCompletion completion);

private:
    struct State;
    static void work(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};

}  // namespace kestrova::engine::net
