/*
 * Records a match's inputs as a tape, writes tapes to the folder named by the environment, and
 * checks the tape of a won level. record_step feeds the Recorder's tape, and write_tape stores it
 * at most once under a name made from the stage and the time. check_victory_tape works on the same
 * Recorder: it turns the tape into text, has that text checked against the map and queues it for
 * the hook that accepts verified challenges. save_tape_on_exit ends the recording by removing the
 * Recorder.
 */
#include "client/campaign/tapes.hpp"

#include <chrono>
#include <system_error>

#include "base/log.hpp"
#include "client/records/match.hpp"
#include "core/campaign/run/challenge_check.hpp"
#include "core/campaign/run/challenge_text.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/world.hpp"
#include "engine/os/env.hpp"
#include "engine/os/files.hpp"

namespace kestrova::client::campaign {

namespace {

bool name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

std::int64_t now_secs() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

// The folder made, then the text written in place of any file of that name;
// the path written, or none after the failure is logged.
std::optional<std::filesystem::path> write_into(const std::filesystem::path& folder, const std::string& name,
                                                std::string_view text) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        log::warn("não foi possível gravar a fita: {}", ec.message());
        return std::nullopt;
    }
    std::filesystem::path path = folder / name;
    // The folder was made above, so the write is told not to create any.
    if (auto written = engine::os::write_file_atomic(path, text, {.create_folders = false}); !written) {
        log::warn("não foi possível gravar a fita: {}", written.error().message);
        return std::nullopt;
    }
    return path;
}

}  // namespace

void record_step(Recorder& recorder, bool paused, std::uint32_t word) {
    if (paused) {
        // Only the latest word of a pause is held, and it enters the tape when play resumes. Words
        // 1, then 4 and 6 while paused, then 6 again give input 1, pause 6, input 6.
        recorder.held_input = word;
        return;
    }
    if (recorder.held_input) {
        core::tape_push_pause(recorder.tape, *recorder.held_input);
        recorder.held_input.reset();
    }
    core::tape_push_input(recorder.tape, word);
}

std::string tape_file_name(std::string_view stage_id, std::int64_t secs) {
    std::string name;
    for (const char c : stage_id)
        if (name_char(c)) name += c;
    // Dots alone would name the folder or its parent.
    if (name.find_first_not_of('.') == std::string::npos) name.clear();
    // "../a b" at second 100 gives "..ab-100.tape", and ".." gives "-100.tape". Two tapes of one
    // stage within the same second share a name, and the later one replaces the earlier.
    return name + "-" + std::to_string(secs < 0 ? 0 : secs) + ".tape";
}

std::optional<std::filesystem::path> record_folder() {
    auto folder = engine::os::env_var("KELMIT_RECORD");
    if (!folder || folder->empty()) return std::nullopt;
    return std::filesystem::path(*folder);
}

void write_tape(Recorder& recorder) {
    if (recorder.written) return;
    // A write that fails below is not tried again.
    recorder.written = true;
    const auto folder = record_folder();
    if (!folder) return;
    if (const auto path = write_into(*folder, tape_file_name(recorder.tape.stage, now_secs()),
                                     core::write_challenge(recorder.tape)))
        log::info("fita gravada: {}", path->string());
}

void save_tape_on_exit(engine::World& world) {
    auto recorder = world.get_resource_mut<Recorder>();
    if (!recorder) return;
    write_tape(*recorder);
    // The removal is queued rather than done here, where recorder still refers to the resource.
    world.queue([](engine::World& w) { w.remove_resource<Recorder>(); });
}

std::optional<bool> check_victory_tape(engine::World& world, const core::MapId& map) {
    const auto* match = world.get_resource<session::Match>();
    const auto* recorder = world.get_resource<Recorder>();
    if (!match || !recorder) return std::nullopt;
    if (!core::mode_as<core::LevelState>(match->game)) return std::nullopt;
    const std::optional<core::StageResult> result = core::end_kits(match->game);
    if (!result || !result->won) return std::nullopt;

    // This one text is checked, written and handed to the hook, so what was verified is exactly
    // what is passed on.
    std::string text = core::write_challenge(recorder->tape);
    const auto checked = core::check_challenge(text, map, [] { return false; });
    if (!checked) {
        log::warn("a fita da vitória não passou na conferência: {}", checked.error().message);
        return false;
    }
    // Named by the map's key without a time, so a later win on the same map replaces the file. A
    // failed write does not change the answer.
    if (const auto folder = record_folder())
        if (const auto path = write_into(*folder, "desafio-" + core::key_hex(map) + ".tape", text))
            log::info("fita da vitória gravada: {}", path->string());
    // The hook is looked up when the queue runs, so true below means that the tape passed the
    // check, not that anything accepted it. mutable lets the captured text be moved out.
    world.queue([text = std::move(text)](engine::World& w) mutable {
        const auto* hooks = w.get_resource<Hooks>();
        if (!hooks || !hooks->accept_verified_challenge) {
            log::info("a fita da vitória ficou sem editor que a recebesse");
            return;
        }
        hooks->accept_verified_challenge(w, std::move(text));
    });
    return true;
}

}  // namespace kestrova::client::campaign
