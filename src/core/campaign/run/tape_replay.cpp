/*
 * Feeds a tape's entries into a match, lets a decided stage play on to its end, and packs the
 * final state into one word. replay_tape makes the match and compares the digests; feed_tape does
 * the stepping on whatever match it is given. Steps are counted in the caller's ReplayProgress,
 * which also carries the stop question and the cancelled flag.
 */
#include "core/campaign/run/tape_replay.hpp"

#include <algorithm>

#include "core/game/match_phases.hpp"
#include "core/modes/match_step.hpp"

namespace kestrova::core {

namespace {

struct Replay {
    Game& game;
    const Tape& tape;
    ReplayProgress& progress;

    // The lowest byte belongs to slot 0: the word 0x0201 gives slot 0 input 1 and slot 1 input 2.
    // The bound of 4 keeps the shift inside the 32-bit word.
    void set_inputs(std::uint32_t word) {
        for (std::size_t i = 0; i < tape.humans && i < 4 && i < game.players.size(); ++i)
            set_input(game, static_cast<std::uint8_t>(i), static_cast<PlayerInput>(word >> (8 * i)));
    }

    // One counted step's bookkeeping; false when the caller asked to stop.
    bool count() {
        ++progress.counter;
        // The counter is not reset between replays, so one that starts at 900 asks after its 100th
        // counted step. An empty stop function is not called.
        if (progress.counter % kReplayStopEvery == 0 && progress.stop && progress.stop()) {
            progress.cancelled = true;
            return false;
        }
        return true;
    }

    void advance() {
        game.events.clear();
        step(game);
    }

    bool over() const { return game.phase.kind == PhaseKind::MatchOver; }
    const LevelState* level() const { return std::get_if<LevelState>(&game.mode_state); }
};

}  // namespace

std::uint64_t feed_tape(Game& match, const Tape& tape, std::uint32_t limit, ReplayProgress& progress) {
    const std::uint32_t cap = std::min(limit, kReplayCap);
    Replay r{match, tape, progress};

    bool cancelled = false;
    bool capped = false;
    std::uint32_t fed = 0;
    bool feeding = true;
    for (const TapeEntry& entry : tape.inputs) {
        if (!feeding) break;
        if (entry.count == 0) {
            // The recorded pause: one step the match spends paused, outside
            // every count and limit.
            r.game.events.clear();
            r.set_inputs(entry.word);
            (void)pause(r.game, 0);
            step(r.game);
            // Resumes only a match that is really paused after the step, as the pause may not have
            // taken hold.
            if (r.game.paused) (void)resume(r.game);
            continue;
        }
        for (std::uint32_t k = 0; k < entry.count; ++k) {
            r.set_inputs(entry.word);
            r.advance();
            if (!r.count()) {
                cancelled = true;
                feeding = false;
                break;
            }
            if (r.over()) {
                feeding = false;
                break;
            }
            // Tested after the step and after the match-over check, so a tape exactly as long as
            // the cap is reported as capped unless the match ends on that step.
            if (++fed >= cap) {
                capped = true;
                feeding = false;
                break;
            }
        }
    }

    // A stage decided by the last inputs plays its ending out to the
    // match-over phase; one still undecided ends at once.
    for (std::uint32_t k = 0; !cancelled && k < kReplaySettleSteps; ++k) {
        // No inputs are set here, so the last ones stay in force. A match without a level state
        // has no outcome to test and is stepped until it is over or the settle steps run out.
        const LevelState* level = r.level();
        if (r.over() || (level && level->outcome == kLevelUndecided)) break;
        r.advance();
        if (!r.count()) cancelled = true;
    }

    const LevelState* level = r.level();
    // A stage lost at step 500 gives 0x1000001F4: 500 in the low half and outcome 1 above it.
    std::uint64_t word = r.game.total_steps;
    word |= std::uint64_t{level ? level->outcome : kLevelUndecided} << 32;
    if (capped) word |= kReplayCapped;
    if (cancelled) word |= kReplayCancelled;
    return word;
}

std::uint64_t replay_tape(const Tape& tape, std::uint32_t limit, ReplayProgress& progress) {
    std::optional<Game> made = tape_match(tape);
    if (!made) return kReplayNoMatch;
    std::uint64_t word = feed_tape(*made, tape, limit, progress);
    // Changed content is still replayed and only marked, so the outcome in the word may then
    // differ from the recorded one.
    if (tape_stage_digest(tape) != tape.check) word |= kReplayChanged;
    return word;
}

}  // namespace kestrova::core
