#include <gtest/gtest.h>

#include <chrono>

#include "engine/net/worker_thread.hpp"

namespace kestrova::client::net {
namespace {

// A link's worker ends on its own thread after the link is let go: the
// program waits for it before its globals go, and so must the tests, or a
// worker still closing its socket runs into a logger and a TLS library
// already torn down as the process exits.
class WorkersEnd : public ::testing::Environment {
public:
    void TearDown() override {
        EXPECT_TRUE(engine::net::wait_for_workers(std::chrono::seconds(30)))
            << engine::net::live_workers()
            << " net workers still running: " << engine::net::live_worker_names();
    }
};

[[maybe_unused]] const auto* const kWorkersEnd = ::testing::AddGlobalTestEnvironment(new WorkersEnd);

}  // namespace
}  // namespace kestrova::client::net
