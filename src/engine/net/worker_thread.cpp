#include "engine/net/worker_thread.hpp"

#include <openssl/crypto.h>
#include <pthread.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <memory>
#include <utility>

namespace kestrova::engine::net {
namespace {

// The one process-wide record of the net layer: how many workers run.
struct Census {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t live = 0;
};
Census& census() {
    static Census c;
    return c;
}

void count(int delta) {
    auto& c = census();
    std::lock_guard lock(c.mutex);
    c.live = static_cast<std::size_t>(static_cast<long>(c.live) + delta);
    c.changed.notify_all();
}

struct Start {
    std::string name;
    std::function<void()> body;
};

void* run(void* arg) {
    std::unique_ptr<Start> start(static_cast<Start*>(arg));
    pthread_setname_np(pthread_self(), start->name.c_str());
    start->body();
    start.reset();  // what the body holds (channel ends among it) goes first
    // The TLS library keeps per-thread state (its error queue, its random
    // generators) that it frees when the thread ends. Once the census drops,
    // the program may exit, and the library's exit handler retires the keys
    // of that state: a thread that ends after it leaks its state. So it goes
    // here, while the library is certain to be up.
    OPENSSL_thread_stop();
    count(-1);
    return nullptr;
}

}  // namespace

Result<void, std::string> start_worker_thread(const std::string& name, std::size_t stack_size,
                                              std::function<void()> body) {
    auto start = std::make_unique<Start>(Start{name.substr(0, 15), std::move(body)});
    pthread_attr_t attr;
    if (int rc = pthread_attr_init(&attr); rc != 0) return Err(std::string(std::strerror(rc)));
    int rc = pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (rc == 0 && stack_size != 0) rc = pthread_attr_setstacksize(&attr, stack_size);
    pthread_t thread;
    if (rc == 0) {
        count(+1);
        rc = pthread_create(&thread, &attr, run, start.get());
        if (rc != 0) count(-1);
    }
    pthread_attr_destroy(&attr);
    if (rc != 0) return Err(std::string(std::strerror(rc)));
    start.release();  // the thread owns it now
    return {};
}

std::size_t live_workers() {
    auto& c = census();
    std::lock_guard lock(c.mutex);
    return c.live;
}

bool wait_for_workers(std::chrono::milliseconds limit) {
    auto& c = census();
    std::unique_lock lock(c.mutex);
    return c.changed.wait_for(lock, limit, [&] { return c.live == 0; });
}

}  // namespace kestrova::engine::net
