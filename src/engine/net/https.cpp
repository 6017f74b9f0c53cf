#include "engine/net/https.hpp"

#include <curl/curl.h>
#include <fmt/core.h>

#include "engine/net/https_run.hpp"

#include <mutex>
#include <utility>

#include "base/log.hpp"
#include "engine/net/secret_route.hpp"
#include "engine/net/tls_trust.hpp"
#include "engine/net/worker_thread.hpp"

namespace kestrova::engine::net {
namespace {

struct Exchange {
    const HttpRequest& request;
    const HttpOptions& options;
    std::string body;
    bool too_large = false;
    std::string ca_error;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& ex = *static_cast<Exchange*>(user);
    const std::size_t n = size * count;
    if (ex.body.size() + n > ex.options.max_body) {
        ex.too_large = true;
        return 0;  // makes curl stop with a write error
    }
    ex.body.append(data, n);
    return n;
}

CURLcode add_authorities(CURL*, void* ssl_ctx, void* user) {
    auto& ex = *static_cast<Exchange*>(user);
    trust_system_authorities(static_cast<ssl_ctx_st*>(ssl_ctx));
    if (ex.options.extra_ca_file.empty()) return CURLE_OK;
    auto trusted = trust_extra_authorities(static_cast<ssl_ctx_st*>(ssl_ctx), ex.options.extra_ca_file);
    if (!trusted) {
        ex.ca_error = trusted.error();
        return CURLE_SSL_CACERT_BADFILE;
    }
    return CURLE_OK;
}

struct Handle {
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    ~Handle() {
        curl_slist_free_all(headers);
        if (curl) curl_easy_cleanup(curl);
    }
};

// Drives the one exchange through the worker's own multi handle, so that a
// wake-up from another thread breaks any wait at once; the stop flag says
// whether that wake-up meant the end.
CURLcode perform_until_stopped(CURL* c, const ExchangeStop& stop, bool& stopped) {
    if (curl_multi_add_handle(stop.multi, c) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode rc = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(stop.multi, &running) != CURLM_OK) {
            rc = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(stop.multi, &left))
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == c) rc = msg->data.result;
            break;
        }
        if (stop.stop->load()) {
            stopped = true;
            break;
        }
        curl_multi_poll(stop.multi, nullptr, 0, 1000, nullptr);
        if (stop.stop->load()) {
            stopped = true;
            break;
        }
    }
    curl_multi_remove_handle(stop.multi, c);
    return rc;
}

HttpOutcome perform(Exchange& ex, const ExchangeStop* stop) {
    Handle h;
    if (h.curl == nullptr) return Err(HttpFailure{"o cliente HTTP não iniciou"});
    CURL* c = h.curl;
    char error_text[CURL_ERROR_SIZE] = {};
    const HttpRequest& rq = ex.request;

    curl_easy_setopt(c, CURLOPT_URL, rq.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // A pool worker's multi handle outlives its exchanges and keeps their
    // links open for the next one (a new TLS link costs more than most
    // answers; one that died idle is found and made anew). A one-off
    // exchange's link ends with it.
    if (!stop) curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    // Only a GET goes over a kept link: curl sends a request again on a new
    // link when the kept one dies before any answer, and a request that
    // changes something must reach the service once.
    if (rq.method != HttpMethod::Get) curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(rq.timeout.count()));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_text);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &ex);
    // The trust store is set up in the callback rather than from curl's
    // bundle file, which would be parsed whole for every exchange.
    curl_easy_setopt(c, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, add_authorities);
    // Nor is a trust store kept from one link to the next: the authorities'
    // file is read again for each, so a local server started again with a
    // new authority is trusted without the program starting again.
    curl_easy_setopt(c, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &ex);

    switch (rq.method) {
        case HttpMethod::Get: curl_easy_setopt(c, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Post: curl_easy_setopt(c, CURLOPT_POST, 1L); break;
        default: curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method_name(rq.method)); break;
    }
    if (!rq.body.empty() || rq.method == HttpMethod::Post) {
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, rq.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(rq.body.size()));
    }

    // The account token goes only over TLS or to this machine: to any other
    // host over plain http the request goes without it, and the service
    // answers as it would a player who is signed out.
    const bool secrets = secret_may_travel_to(rq.url);
    for (const auto& header : rq.headers) {
        if (!secrets && curl_strequal(header.name.c_str(), "Authorization") != 0) {
            log::warn("the account token is not sent without TLS to {}", url_host(url_for_log(rq.url)));
            continue;
        }
        const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
        h.headers = curl_slist_append(h.headers, line.c_str());
    }
    // Only the caller's headers: no content type of curl's own choosing, and
    // no waiting for "100 Continue" before a larger body.
    bool has_content_type = false;
    for (const auto& header : rq.headers) has_content_type |= curl_strequal(header.name.c_str(), "Content-Type") != 0;
    if (!has_content_type) h.headers = curl_slist_append(h.headers, "Content-Type:");
    h.headers = curl_slist_append(h.headers, "Expect:");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, h.headers);

    bool stopped = false;
    const CURLcode rc = stop ? perform_until_stopped(c, *stop, stopped) : curl_easy_perform(c);
    if (stopped) return Err(HttpFailure{kExchangeStopped});
    if (ex.too_large) return Err(HttpFailure{fmt::format("resposta acima de {} bytes", ex.options.max_body)});
    if (!ex.ca_error.empty()) return Err(HttpFailure{ex.ca_error});
    if (rc != CURLE_OK) return Err(HttpFailure{error_text[0] != '\0' ? std::string(error_text) : curl_easy_strerror(rc)});
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return HttpResponse{static_cast<std::uint16_t>(status), std::move(ex.body)};
}

}  // namespace

const char* method_name(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Delete: return "DELETE";
        case HttpMethod::Patch: return "PATCH";
    }
    return "GET";
}

void init_http_client() {
    static std::once_flag curl_ready;
    std::call_once(curl_ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpOutcome run_http_exchange(const HttpRequest& request, const HttpOptions& options, const ExchangeStop* stop) {
    Exchange ex{request, options, {}, false, {}};
    return perform(ex, stop);
}

void start_http_exchange(HttpRequest request, HttpOptions options, HttpCompletion completion) {
    init_http_client();
    struct Job {
        HttpRequest request;
        HttpOptions options;
        HttpCompletion completion;
    };
    auto job = std::make_shared<Job>(Job{std::move(request), std::move(options), std::move(completion)});
    auto started = start_worker_thread("kestrova-http", 0, [job] {
        job->completion(run_http_exchange(job->request, job->options, nullptr));
    });
    if (!started) job->completion(Err(HttpFailure{fmt::format("o trabalho HTTP não iniciou: {}", started.error())}));
}

void start_http_exchange(HttpRequest request, HttpOptions options, Sender<HttpOutcome> results) {
    start_http_exchange(std::move(request), std::move(options),
                        [results = std::move(results)](HttpOutcome outcome) { results.send(std::move(outcome)); });
}

}  // namespace kestrova::engine::net
