#pragma once
// The player's drafts, kept in "editor.json" in the data folder: the records,
// the file's reader and its byte-exact writer, and how one draft is stored
// into the list. The file is read once at start; from then on the list is
// the truth and every change rewrites the whole file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace kestrova::client::settings {
class SettingsWriter;
}

namespace kestrova::client::editor {

struct Draft {
    std::uint64_t id = 0;
    std::string name;
    std::string desc;
    std::string body;  // the map's canonical text
    std::uint64_t saved = 0;  // seconds since 1970, 0 before
    std::string code;  // the linked community level's code
    std::string tape;  // challenge text of a recorded win
    std::string base;
    friend bool operator==(const Draft&, const Draft&) = default;
};

inline constexpr std::size_t kMaxDrafts = 30;

// Newest stored first; never more than kMaxDrafts.
struct Drafts {
    std::vector<Draft> list;
};

inline constexpr std::string_view kDraftsFile = "editor.json";

// Every draft of a file's text, in file order and not cut to kMaxDrafts; the
// error is the parser's message.
Result<std::vector<Draft>, std::string> parse_drafts(std::string_view text);

// The file's text: pretty-printed, two spaces a level, no final line break.
std::string drafts_text(std::span<const Draft> list);

// What the start made of the file: a file that did not read, or held more
// drafts than are kept, was kept aside whole as editor.json.bad.
enum class DraftsTrouble : std::uint8_t { None, Unreadable, TooMany };

struct LoadedDrafts {
    Drafts drafts;
    DraftsTrouble trouble = DraftsTrouble::None;
};

// Never fails: a missing file is no drafts, a malformed one is logged.
LoadedDrafts read_drafts_file();

// Puts the draft at the front, replacing the one of its id; a new id beyond
// kMaxDrafts is refused (false) and the list stays as it was.
bool store_draft(Drafts& drafts, Draft draft);

// The whole list over the file (temporary file, then rename); false when it
// could not be written, which is logged. `no_save`: a scripted run, which
// leaves the file alone.
bool write_drafts_file(const Drafts& drafts, bool no_save);

// For a program with a window: the list handed to the writer of the data
// files, which turns it into text and writes it at `path` on its thread.
void hand_over_drafts(settings::SettingsWriter& writer, std::filesystem::path path, std::vector<Draft> list);

}  // namespace kestrova::client::editor
