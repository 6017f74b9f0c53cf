// Recorded campaign matches come back identically, in this process and in
// another; and a match made for a run keeps its route tricks across the
// full state.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "core/campaign/mine_fixture.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/tape.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/modes/match_step.hpp"
#include "protocol/full_state.hpp"

namespace kestrova::protocol {
namespace {

using CampaignTape = core::testing::MineFixture;

// Plays the tape's match on its inputs and digests the end state.
std::uint64_t end_hash(const core::Tape& tape) {
    // The match is built afresh from the tape on each call, so one replay cannot colour the next.
    std::optional<core::Game> g = core::tape_match(tape);
    // A match that cannot be built gives 0, which a caller must rule out before it compares
    // digests.
    if (!g) return 0;
    // Inputs are kept as runs: one word holds for count steps. Each seat reads its own eight bits,
    // so 0x0503 gives seat 0 the input 3 and seat 1 the input 5.
    for (const core::TapeEntry& e : tape.inputs)
        for (std::uint32_t k = 0; k < e.count; ++k) {
            for (std::uint8_t s = 0; s < tape.humans && s < g->players.size(); ++s)
                core::set_input(*g, s, static_cast<core::PlayerInput>(e.word >> (8 * s)));
            g->events.clear();
            core::step(*g);
        }
    const auto bytes = encode_full_state(*g);
    return core::fnv1a64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The same in a child process, handed back through a pipe.
std::uint64_t end_hash_elsewhere(const core::Tape& tape) {
    int fds[2];
    if (::pipe(fds) != 0) return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        const std::uint64_t h = end_hash(tape);
        // _exit leaves stdio buffers copied from the parent unflushed, so pending test output is
        // not printed twice.
        const bool ok = ::write(fds[1], &h, sizeof h) == sizeof h;
        ::_exit(ok ? 0 : 1);
    }
    ::close(fds[1]);
    // The parent's write end is closed by now, so a child that dies before writing gives end of
    // file here instead of a read that blocks.
    std::uint64_t h = 0;
    const bool got = ::read(fds[0], &h, sizeof h) == sizeof h;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return got ? h : 0;
}

TEST_F(CampaignTape, RecordedTapesReplayToTheSameStateEverywhere) {
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Hard, true, 2);
    core::Tape tape = core::new_stage_tape("caca", run, 2, 1, 4242);
    std::uint64_t rng = 17;
    std::uint32_t word = 0;
    for (int i = 0; i < 1200; ++i) {
        const std::uint64_t r = core::splitmix64_next(rng);
        // Bits 8 to 13 of the draw go to the first seat and bits 16 to 21 to the second; between
        // changes the word is held.
        if (r % 6 == 0) word = static_cast<std::uint32_t>((r >> 8) & 0x3F3F);
        core::tape_push_input(tape, word);
    }
    // Held words must have been merged into runs, or there would be one entry a step.
    ASSERT_LT(tape.inputs.size(), 1200u);
    const std::uint64_t here = end_hash(tape);
    // Without this, replays that all failed with 0 would pass as equal.
    ASSERT_NE(here, 0u);
    EXPECT_EQ(end_hash(tape), here);
    EXPECT_EQ(end_hash_elsewhere(tape), here);
    tape.seed += 1;
    EXPECT_NE(end_hash(tape), here) << "the seed matters";
}

TEST_F(CampaignTape, RouteTricksSurviveTheFullState) {
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    run.last_branch = {{"2", "2b"}};
    std::optional<core::Game> g = core::stage_match(run, "coracao", 1, 0, 3);
    ASSERT_TRUE(g);
    for (int i = 0; i < 240; ++i) core::step(*g);
    const auto bytes = encode_full_state(*g);
    auto decoded = decode_game(bytes);
    ASSERT_TRUE(decoded) << decode_error_text(decoded.error());
    // Checked by value, because a field left out of the bytes would still let the two encodings
    // below agree.
    EXPECT_EQ(std::get<core::LevelState>(decoded->mode_state).modules[0], core::Trick::Cristal);
    EXPECT_EQ(encode_full_state(*decoded), bytes);
}

}  // namespace
}  // namespace kestrova::protocol
