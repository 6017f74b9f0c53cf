#include <gtest/gtest.h>
#include <openssl/crypto.h>
#include <openssl/err.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/worker_thread.hpp"
#include "net_fixture.hpp"

namespace kestrova::engine::net {
namespace {

// Every worker a test started must have ended by the time the tests are
// over: a worker left running is a leaked thread, and it would still be
// logging while the process tears down.
class WorkersEnd : public ::testing::Environment {
public:
    void TearDown() override {
        EXPECT_TRUE(wait_for_workers(testing::kPatience))
            << live_workers() << " net workers still running: " << live_worker_names();
    }
};

[[maybe_unused]] const auto* const kWorkersEnd = ::testing::AddGlobalTestEnvironment(new WorkersEnd);

// Looks at the TLS library's error queue of its thread as the thread ends:
// its destructor runs after the worker has left the census and before the
// library's own per-thread clean-up, which is the window in which the
// program may already be exiting.
struct TlsQueueAtThreadEnd {
    std::shared_ptr<std::promise<unsigned long>> report;
    ~TlsQueueAtThreadEnd() {
        if (!report) return;
        const unsigned long left = ERR_peek_error();
        OPENSSL_thread_stop();  // the look itself made a queue; the process may exit before the thread ends
        report->set_value(left);
    }
};
thread_local TlsQueueAtThreadEnd tls_queue_at_thread_end;

TEST(WorkerThread, HandsBackItsTlsStateBeforeItLeavesTheCensus) {
    auto report = std::make_shared<std::promise<unsigned long>>();
    auto seen = report->get_future();
    ASSERT_TRUE(start_worker_thread("kestrova-tls", 0, [report] {
        ERR_raise(ERR_LIB_SSL, ERR_R_INTERNAL_ERROR);  // as a failed handshake leaves it
        tls_queue_at_thread_end.report = report;
    }));
    ASSERT_EQ(seen.wait_for(testing::kPatience), std::future_status::ready);
    EXPECT_EQ(seen.get(), 0u) << "the error queue outlived the worker: at exit it would leak";
}

// A worker that does not end is named in the report, so that the failure
// says which link or request hung.
TEST(WorkerThread, NamesTheWorkersStillRunning) {
    std::promise<void> go;
    auto gone = go.get_future().share();
    std::promise<void> ended;
    auto done = ended.get_future();
    ASSERT_TRUE(start_worker_thread("kestrova-stays", 0, [gone, &ended] {
        gone.wait();
        ended.set_value();
    }));
    EXPECT_NE(live_worker_names().find("kestrova-stays"), std::string::npos) << live_worker_names();
    go.set_value();
    done.wait();
    EXPECT_TRUE(wait_for_workers(testing::kPatience));
    EXPECT_EQ(live_worker_names().find("kestrova-stays"), std::string::npos) << live_worker_names();
}

// The program waits for its workers on the way out only so long: one may
// still be ending while the process runs its exit handlers.
TEST(WorkerThreadDeathTest, AWorkerEndingDuringTheExitLeavesTheCensusSafely) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, whose census the exit creates and destroys
    EXPECT_EXIT(
        {
            // Registered before the census exists, so it runs after the
            // census's own clean-up: long enough (on the wall clock, since
            // nothing else marks it) for the worker to end meanwhile.
            std::atexit([] { std::this_thread::sleep_for(std::chrono::milliseconds(400)); });
            if (!start_worker_thread("kestrova-late", 0, [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }))
                std::_Exit(2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kestrova::engine::net
