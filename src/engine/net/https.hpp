#pragma once
// HTTP(S) exchanges, one worker thread per exchange. The caller never waits:
// starting an exchange only hands it to a new thread, and its completion runs
// there exactly once, with either the answer or a transport failure.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "engine/net/channel.hpp"

namespace kestrova::engine::net {

enum class HttpMethod : std::uint8_t { Get, Post, Put, Delete, Patch };

struct HttpHeader {
    std::string name;
    std::string value;
    friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<HttpHeader> headers;  // sent in this order
    std::string body;                 // bytes; empty sends none
    std::chrono::milliseconds timeout{30000};  // for the whole exchange
};

// Any status, also outside 2xx: telling success from failure is the caller's.
struct HttpResponse {
    std::uint16_t status = 0;
    std::string body;  // bytes
};

// No connection, a name or TLS failure, a time-out, a broken exchange.
struct HttpFailure {
    std::string message;
};

using HttpOutcome = Result<HttpResponse, HttpFailure>;

struct HttpOptions {
    // PEM file of authorities trusted beside the system's (loopback peers).
    std::string extra_ca_file;
    // Larger answers fail rather than fill memory.
    std::size_t max_body = std::size_t{16} << 20;
};

using HttpCompletion = std::function<void(HttpOutcome)>;

// Runs the exchange on a worker thread of its own and calls `completion` there
// once. Certificates and host names are always verified; redirects are not
// followed (a 3xx reaches the completion as it is). Should no thread start,
// the completion runs at once on the calling thread with the failure.
void start_http_exchange(HttpRequest request, HttpOptions options, HttpCompletion completion);

// The same, handing the outcome to a channel instead.
void start_http_exchange(HttpRequest request, HttpOptions options, Sender<HttpOutcome> results);

const char* method_name(HttpMethod method);

}  // namespace kestrova::engine::net
