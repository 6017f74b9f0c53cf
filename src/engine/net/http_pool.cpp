#include "engine/net/http_pool.hpp"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/net/https_run.hpp"
#include "engine/net/worker_thread.hpp"

namespace kestrova::engine::net {

namespace {
struct Job {
    HttpRequest request;
    HttpOptions options;
    HttpCompletion completion;
};
}  // namespace

// Shared with the workers, so that a worker's last steps after the pool is
// gone still find it.
struct HttpPool::State {
    std::size_t max_workers = 1;
    std::mutex mutex;
    std::condition_variable work;   // a job came, or the pool closes
    std::condition_variable ended;  // a worker left
    std::deque<Job> jobs;
    std::size_t workers = 0;
    std::size_t idle = 0;
    // The multi handles of the running workers, woken when the pool closes.
    std::vector<CURLM*> multis;
    std::atomic<bool> stop{false};
};

HttpPool::HttpPool(std::size_t max_workers) : state_(std::make_shared<State>()) {
    state_->max_workers = std::max<std::size_t>(max_workers, 1);
}

HttpPool::~HttpPool() {
    State& s = *state_;
    std::deque<Job> left;
    {
        std::lock_guard lock(s.mutex);
        s.stop = true;
        left.swap(s.jobs);
        for (CURLM* multi : s.multis) curl_multi_wakeup(multi);
        s.work.notify_all();
    }
    for (Job& job : left) job.completion(Err(HttpFailure{kExchangeStopped}));
    std::unique_lock lock(s.mutex);
    s.ended.wait(lock, [&] { return s.workers == 0; });
}

void HttpPool::start(HttpRequest request, HttpOptions options, HttpCompletion completion) {
    init_http_client();
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    s.jobs.push_back(Job{std::move(request), std::move(options), std::move(completion)});
    if (s.jobs.size() <= s.idle || s.workers >= s.max_workers) {
        // With every worker busy, the first to finish takes it: no wake-up.
        if (s.idle > 0) s.work.notify_one();
        return;
    }
    ++s.workers;
    lock.unlock();
    auto started = start_worker_thread("kestrova-http", 0, [state = state_] { work(state); });
    if (started) return;
    lock.lock();
    --s.workers;
    // A running worker takes the job in its turn; with none, nobody would.
    if (s.workers > 0 || s.jobs.empty()) return;
    Job job = std::move(s.jobs.back());
    s.jobs.pop_back();
    lock.unlock();
    job.completion(Err(HttpFailure{fmt::format("o trabalho HTTP não iniciou: {}", started.error())}));
}

void HttpPool::work(const std::shared_ptr<State>& state) {
    State& s = *state;
    CURLM* multi = curl_multi_init();
    std::unique_lock lock(s.mutex);
    if (multi) s.multis.push_back(multi);
    for (;;) {
        ++s.idle;
        s.work.wait(lock, [&] { return s.stop.load() || !s.jobs.empty(); });
        --s.idle;
        if (s.stop) break;
        Job job = std::move(s.jobs.front());
        s.jobs.pop_front();
        lock.unlock();
        const ExchangeStop stop{multi, &s.stop};
        job.completion(multi ? run_http_exchange(job.request, job.options, &stop)
                             : HttpOutcome(Err(HttpFailure{"o cliente HTTP não iniciou"})));
        job = Job{};  // what the completion holds goes before the next wait
        lock.lock();
    }
    if (multi) {
        s.multis.erase(std::find(s.multis.begin(), s.multis.end(), multi));
        lock.unlock();
        curl_multi_cleanup(multi);
        lock.lock();
    }
    --s.workers;
    s.ended.notify_all();
}

}  // namespace kestrova::engine::net
