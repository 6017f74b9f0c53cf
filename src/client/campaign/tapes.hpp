#pragma once
// Recorded input tapes: the inputs of a campaign level or of a test run kept
// while it is played, written as challenge text after a recorded level (for
// development and regression material), and the tape of a won test run,
// checked by replay before it becomes the challenge of the edited map.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "client/records/tape_recorder.hpp"

namespace kestrova::core {
struct MapId;
}
namespace kestrova::engine {
class World;
}

namespace kestrova::client::campaign {

// The file a tape of the stage recorded at `secs` (since 1970) is written
// as. Only letters, digits, ".", "-" and "_" of the stage id are kept, so a
// player-made stage's id cannot lead out of the folder.
std::string tape_file_name(std::string_view stage_id, std::int64_t secs);

// The folder RECORD names (under that name alone), when set to valid text.
std::optional<std::filesystem::path> record_folder();

// Writes the tape into the record folder, once.
void write_tape(Recorder& recorder);

// On leaving the game: a tape not yet written is written (a level left from
// the pause keeps its partial tape) and the recorder goes.
void save_tape_on_exit(engine::World& world);

// A won level's tape checked by replay on `map`, for a test run that wants
// it: a passing tape is handed to the editor (and kept in the record folder),
// a failing one only logged. True when it passed; none while no level is won.
std::optional<bool> check_victory_tape(engine::World& world, const core::MapId& map);

// What the campaign client calls of modules that come after it; an empty
// entry is skipped.
struct Hooks {
    // The editor: a checked challenge text for the open document.
    void (*accept_verified_challenge)(engine::World&, std::string text) = nullptr;
};

}  // namespace kestrova::client::campaign
