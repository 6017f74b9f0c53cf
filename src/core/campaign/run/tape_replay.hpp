#pragma once
// Replays a tape headless, as fast as the processor allows, and reports how
// its match ended. The match engine is deterministic, so the replay reaches
// the end the recorded match reached; the result word also says whether the
// content changed since the recording and whether a limit or the caller cut
// the replay short.

#include <cstdint>
#include <functional>

#include "core/campaign/run/tape.hpp"

namespace kestrova::core {

inline constexpr std::uint32_t kReplayCap = 144'000;  // 40 minutes of steps
inline constexpr std::uint64_t kReplayStopEvery = 1'000;
inline constexpr std::uint32_t kReplaySettleSteps = 151;

// Result word: bits 0-31 the match's step count at the end; 32-39 the
// stage's outcome (0 won, 1 lost, 2 undecided or no stage); 40 the stage
// changed since the recording; 48 the step cap was reached; 56 cancelled;
// 57 alone when no match could be made.
inline constexpr std::uint64_t kReplayChanged = std::uint64_t{1} << 40;
inline constexpr std::uint64_t kReplayCapped = std::uint64_t{1} << 48;
inline constexpr std::uint64_t kReplayCancelled = std::uint64_t{1} << 56;
inline constexpr std::uint64_t kReplayNoMatch = std::uint64_t{1} << 57;

// Kept by the caller across replays. The stop question is asked whenever the
// counter reaches a multiple of 1000; a true answer cancels the replay.
struct ReplayProgress {
    std::uint64_t& counter;
    std::function<bool()> stop;
    bool& cancelled;
};

std::uint64_t replay_tape(const Tape& tape, std::uint32_t limit, ReplayProgress& progress);

// The feeding and settling of replay_tape on a match the caller made and
// keeps: the result word without the content bit.
std::uint64_t feed_tape(Game& match, const Tape& tape, std::uint32_t limit, ReplayProgress& progress);

inline std::uint32_t replay_steps(std::uint64_t word) { return static_cast<std::uint32_t>(word); }
inline std::uint8_t replay_outcome(std::uint64_t word) { return static_cast<std::uint8_t>(word >> 32); }

}  // namespace kestrova::core
