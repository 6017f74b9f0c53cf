#pragma once
// Inside the net layer: one exchange run on the calling thread, for the
// one-off workers of start_http_exchange and the pool's long-lived ones.

#include <curl/curl.h>

#include <atomic>

#include "engine/net/https.hpp"

namespace kestrova::engine::net {

// A pool worker's own multi handle and the pool's stop flag: once the flag is
// set and the handle woken, the exchange under way ends at once with
// kExchangeStopped.
struct ExchangeStop {
    CURLM* multi = nullptr;
    const std::atomic<bool>* stop = nullptr;
};

inline constexpr const char* kExchangeStopped = "troca interrompida: o cliente HTTP fechou";

void init_http_client();

// Without `stop`, the exchange runs to its own end (answer, failure or
// time-out).
HttpOutcome run_http_exchange(const HttpRequest& request, const HttpOptions& options, const ExchangeStop* stop);

}  // namespace kestrova::engine::net
