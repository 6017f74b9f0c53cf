#include <gtest/gtest.h>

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
        EXPECT_TRUE(wait_for_workers(testing::kPatience)) << live_workers() << " net workers still running";
    }
};

[[maybe_unused]] const auto* const kWorkersEnd = ::testing::AddGlobalTestEnvironment(new WorkersEnd);

}  // namespace
}  // namespace kestrova::engine::net
