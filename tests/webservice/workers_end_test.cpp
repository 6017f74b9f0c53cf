#include <gtest/gtest.h>

#include "engine/net/worker_thread.hpp"

namespace kestrova::webservice {
namespace {

// Every request's worker must have ended by the time the tests are over:
// one still running would log, or sit inside the TLS library, while the
// process tears down its globals.
class WorkersEnd : public ::testing::Environment {
public:
    void TearDown() override {
        EXPECT_TRUE(engine::net::wait_for_workers(std::chrono::seconds(20)))
            << engine::net::live_workers()
            << " net workers still running: " << engine::net::live_worker_names();
    }
};

[[maybe_unused]] const auto* const kWorkersEnd = ::testing::AddGlobalTestEnvironment(new WorkersEnd);

}  // namespace
}  // namespace kestrova::webservice
