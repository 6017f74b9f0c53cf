// What the bots decide, pinned: the input digests of the recorded matches.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/bots/recorded_matches.hpp"

namespace kestrova::core {
namespace {

// Matched by position with kRecordedMatches, so a row added or moved there needs the same change
// here. The generator's final state is folded in too, so an extra random draw changes a digest
// even if no input differs.
constexpr std::uint64_t kPinnedDigests[] = {
    0x5a55fb45f0c1853cull,
    0x70fbb8ab9098db34ull,
    0xc83410a612963106ull,
    0x4340bb4c083c1ed6ull,
    0x425d8a08ce237fd1ull,
    0x6bfbc977f36aa127ull,
    0x54422d7b286cc3c7ull,
    0x6f426274533df8cbull,
    0x214ae1038c3572f4ull,
    0x83e605e90c48bb34ull,
    0xd3e6722bf5cd63caull,
    0x18d8d776a9116b07ull,
    0xb023ca42f79da3f6ull,
    0xf879b25e7b85bf41ull,
    0x13c0cdc37d45a929ull,
};

TEST(RecordedMatches, TheBotsDecideAsPinned) {
    // Stops the build when the lengths differ, before the loop could index past the shorter table.
    static_assert(std::size(kPinnedDigests) == std::size(testing::kRecordedMatches));
    for (std::size_t i = 0; i < std::size(kPinnedDigests); ++i) {
        const testing::RecordedMatch& r = testing::kRecordedMatches[i];
        EXPECT_EQ(testing::input_digest(r), kPinnedDigests[i])
            << "match " << i << ": " << mode_name(r.mode) << ", " << int(r.players) << " players";
    }
}

}  // namespace
}  // namespace kestrova::core
