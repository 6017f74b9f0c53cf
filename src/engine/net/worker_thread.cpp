#include "engine/net/worker_thread.hpp"

#include <openssl/crypto.h>
#include <pthread.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

namespace kestrova::engine::net {
namespace {

// The one process-wide record of the net layer: which workers run.
struct Census {
    std::mutex mutex;
    std::condition_variable changed;
    std::multiset<std::string> live;
};
Census& census() {
    // Never destroyed: a detached worker may still be on its way out while
    // the process exits (the program waits for its workers only so long),
    // and its leaving must not touch a census the exit has torn down.
    static Census& c = *new Census;
    return c;
}

void enter(const std::string& name) {
    auto& c = census();
    std::lock_guard lock(c.mutex);
    c.live.insert(name);
}

void leave(const std::string& name) {
    auto& c = census();
    std::lock_guard lock(c.mutex);
    if (auto it = c.live.find(name); it != c.live.end()) c.live.erase(it);
    c.changed.notify_all();
}

struct Start {
    std::string name;
    std::function<void()> body;
};

void* run(void* arg) {
    std::unique_ptr<Start> start(static_cast<Start*>(arg));
    pthread_setname_np(pthread_self(), start->name.c_str());
    const std::string name = start->name;
    start->body();
    start.reset();  // what the body holds (channel ends among it) goes first
    // The TLS library keeps per-thread state (its error queue, its random
    // generators) that it frees when the thread ends. Once the census drops,
    // the program may exit, and the library's exit handler retires the keys
    // of that state: a thread that ends after it leaks its state. So it goes
    // here, while the library is certain to be up.
    OPENSSL_thread_stop();
    leave(name);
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
        enter(start->name);
        rc = pthread_create(&thread, &attr, run, start.get());
        if (rc != 0) leave(start->name);
    }
    pthread_attr_destroy(&attr);
    if (rc != 0) return Err(std::string(std::strerror(rc)));
    start.release();  // the thread owns it now
    return {};
}

std::size_t live_workers() {
    auto& c = census();
    std::lock_guard lock(c.mutex);
    return c.live.size();
}

std::string live_worker_names() {
    auto& c = census();
    std::lock_guard lock(c.mutex);
    std::string names;
    for (const auto& name : c.live) names += (names.empty() ? "" : ", ") + name;
    return names;
}

bool wait_for_workers(std::chrono::milliseconds limit) {
    auto& c = census();
    std::unique_lock lock(c.mutex);
    return c.changed.wait_for(lock, limit, [&] { return c.live.empty(); });
}

}  // namespace kestrova::engine::net
