/*
 * Checks which IPv4 and IPv6 addresses are worth offering to other machines, that the probe for
 * one yields nothing when no target leads off this machine, and that two wall clock readings agree
 * in scale.
 */
#include "engine/os/lan.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/os/clock.hpp"

namespace os = kestrova::engine::os;

TEST(Lan, OnlyAddressesOthersCanReachAreUsable) {
    struct Case {
        const char* address;
        bool usable;
    };
    const Case cases[] = {
        {"192.168.1.20", true}, {"10.0.0.7", true},  {"0.0.0.0", false}, {"127.0.0.1", false},
        {"127.8.9.10", false},  {"::1", false},      {"", false},        {"128.0.0.1", true},
    };
    for (const auto& c : cases) EXPECT_EQ(os::usable_lan_address(c.address), c.usable) << c.address;
}

TEST(Lan, ProbeSkipsBadTargetsAndNeverOffersLoopback) {
    // Targets on loopback route through loopback, so the probe finds nothing;
    // malformed targets are skipped without failing the probe.
    const std::vector<std::string> targets = {"not an address", "127.0.0.1:notaport", "127.0.0.1:70000",
                                              "localhost:80", "127.0.0.1:80", "127.0.0.2:9"};
    EXPECT_EQ(os::probe_lan_ipv4(targets), std::nullopt);
    EXPECT_EQ(os::probe_lan_ipv4(std::vector<std::string>{}), std::nullopt);
}

TEST(Clock, WallClockUnitsAgree) {
    // The ticks are read first: if a second turns over between the calls, seconds is the larger,
    // which the last check allows.
    const int64_t ticks = os::unix_time_100ns();
    const int64_t seconds = os::unix_time_seconds();
    EXPECT_GT(ticks, int64_t{1'700'000'000} * 10'000'000);  // after November 2023
    EXPECT_LE(ticks / 10'000'000, seconds);
}
