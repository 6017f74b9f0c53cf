/*
 * Parses the options of a recording, plays one stage without a screen and writes each step's input
 * out as a challenge text. The match is built from the tape itself, through the same call a replay
 * uses, so both start alike. Script and pilot update one held input per slot, and those values go
 * to the game and onto the tape before the game advances. Only the tape may go to standard output;
 * summary and errors use standard error.
 */
#include "record_command.hpp"

#include <fmt/core.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/bots/challenge_pilot.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/challenge_text.hpp"
#include "core/campaign/run/tape.hpp"
#include "core/campaign/run/tape_replay.hpp"
#include "core/modes/match_step.hpp"
#include "play_command.hpp"

namespace kc = kestrova::core;

namespace kestrova::tools::campaign {

namespace {

const char* outcome_word(std::uint8_t outcome) {
    switch (outcome) {
        case kc::kLevelCleared:
            return "vencida";
        case kc::kLevelFailed:
            return "perdida";
        default:
            return "indecisa";
    }
}

// Through a temporary file renamed into place, so that a failed write never
// leaves half a tape where a whole one was.
bool write_file(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename. Flushing is part of the test
        // because buffered text may fail to reach the file only then.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush()) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace

// The stage id is args[1] and options start at args[2]; at throws std::out_of_range when the id is
// absent. A repeated option keeps its last value.
std::optional<RecordOptions> record_options(const std::vector<std::string>& args) {
    RecordOptions options;
    options.id = args.at(1);
    // Accepts only a whole decimal text up to max: "4" gives 4, while "4x", "-1" and an empty text
    // are refused, as is "5" when max is 4.
    const auto number = [](const std::string& text, std::uint64_t max) -> std::optional<std::uint64_t> {
        std::uint64_t v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc{} || end != text.data() + text.size() || v > max) return std::nullopt;
        return v;
    };
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& key = args[i];
        if (key == "--pilot") {
            options.pilot = true;
            continue;
        }
        if (i + 1 == args.size()) return std::nullopt;
        // Advancing i keeps a value from being read as an option: "--out --pilot" names a file
        // "--pilot" and leaves the pilot off.
        const std::string& value = args[++i];
        if (key == "--humans") {
            const auto n = number(value, 4);
            if (!n || *n == 0) return std::nullopt;
            options.humans = static_cast<std::uint8_t>(*n);
        } else if (key == "--seed") {
            const auto n = number(value, UINT64_MAX);
            if (!n) return std::nullopt;
            options.seed = *n;
        } else if (key == "--difficulty") {
            if (value == "facil")
                options.difficulty = kc::Difficulty::Easy;
            else if (value == "normal")
                options.difficulty = kc::Difficulty::Normal;
            else if (value == "dificil")
                options.difficulty = kc::Difficulty::Hard;
            else
                return std::nullopt;
        } else if (key == "--route") {
            const auto route = kc::route_branches(value);
            if (!route) return std::nullopt;
            options.route = *route;
        } else if (key == "--script") {
            options.script = value;
        } else if (key == "--out") {
            options.out = value;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

int record_command(const RecordOptions& options) {
    Script script;
    if (options.script) {
        std::string error;
        auto read = read_script(*options.script, error);
        if (!read) {
            fmt::print(stderr, "{}\n", error);
            return 1;
        }
        script = std::move(*read);
    }
    const std::uint32_t script_end = script.empty() ? 0 : script.rbegin()->first;
    const std::uint8_t humans = kc::campaign_humans(options.humans);

    kc::CampaignRun run = kc::new_campaign_run(options.difficulty, false, humans);
    // Set before the tape is made from the run, so that the route gets into it.
    run.last_branch = options.route;
    kc::Tape tape = kc::new_stage_tape(options.id, run, humans, 0, options.seed);
    std::optional<kc::Game> made = kc::tape_match(tape);
    if (!made) {
        fmt::print(stderr, "a fase não monta: {}\n", options.id);
        return 1;
    }
    kc::Game& game = *made;
    std::array<kc::PlayerInput, 4> held{};
    kc::Pilot pilot;
    std::uint32_t settling = 0;
    const auto level = [&] { return std::get<kc::LevelState>(game.mode_state).outcome; };
    // Every step is taped, the countdown's too, since the replay feeds the
    // tape from the match's first step.
    for (std::uint32_t n = 0; n < kc::kReplayCap && game.phase.kind != kc::PhaseKind::MatchOver; ++n) {
        // Once the level is decided, kReplaySettleSteps more steps are played and taped; the pass
        // after them breaks before pushing anything.
        if (level() != kc::kLevelUndecided && ++settling > kc::kReplaySettleSteps) break;
        const std::uint32_t next = game.round_steps + 1;
        // Script entries wait for a simulating phase and change only the slots they name. The
        // other slots keep the input held from earlier steps.
        if (game.phase.simulating())
            if (const auto at = script.find(next); at != script.end())
                for (const auto& [slot, input] : at->second) held[slot] = input;
        // The pilot takes slot 0 after the script's last entry: if that is step 120, it first acts
        // at 121. Without a script it acts from the start.
        if (options.pilot && next > script_end) held[0] = kc::pilot_input(game, pilot);
        std::uint32_t word = 0;
        for (std::uint8_t s = 0; s < humans; ++s) {
            kc::set_input(game, s, held[s]);
            // One byte per slot, slot 0 lowest: inputs 3 and 5 make 3 + 5 * 256 = 1283.
            word |= std::uint32_t{held[s]} << (8 * s);
        }
        kc::tape_push_input(tape, word);
        game.events.clear();
        kc::step(game);
    }

    const std::string text = kc::write_challenge(tape);
    if (options.out) {
        if (!write_file(*options.out, text)) {
            fmt::print(stderr, "não consegui gravar {}\n", *options.out);
            return 1;
        }
    } else {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);  // the tape before the summary, whatever the streams' buffers
    }
    fmt::print(stderr, "passos: {}\nresultado: {}\n", game.total_steps, outcome_word(level()));
    return 0;
}

}  // namespace kestrova::tools::campaign
