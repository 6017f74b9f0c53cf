#pragma once
// The program's own files in the data folder (settings.json, campaign.json,
// mapas.json, editor.json, tapes): where they live, where an older release
// left them, and the one way they are written, so that no file the player had
// is ever lost to a crash or to a copy the program could not read.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova::client::data_files {

// The file in the data folder; none without a data folder. Not created.
std::optional<std::filesystem::path> data_path(std::string_view file_name);
// The file in a legacy data folder ("kelmit", "vesko") beside the current one.
std::optional<std::filesystem::path> legacy_data_path(std::string_view folder, std::string_view file_name);

struct FoundFile {
    std::string content;
    std::filesystem::path path;
};
// The first of these paths that holds a file, with its content. A file that
// is there but cannot be read (over the size limit, unreadable, a folder)
// ends the search with none; in the current data folder it is first renamed
// NAME.bad, so nothing the player had is replaced unseen. It is the start-up
// read of every data file, and clears, in the current data folder, the
// temporary copies that saves killed midway left beside the file and its
// NAME.bad: no save of that file may be under way when it is called.
std::optional<FoundFile> read_first(std::initializer_list<std::optional<std::filesystem::path>> paths);
// The file from the data folder, else from the legacy "kelmit" folder.
std::optional<FoundFile> data_path_for_read(std::string_view file_name);

// Writes the whole file through a temporary file renamed into place; a file
// already there that cannot be read is first kept as NAME.bad. Failures are
// logged with `what` (the file's purpose, for the player's log) and reported;
// a file this run could not keep aside is not replaced, and was logged then.
bool write_data_file(const std::filesystem::path& path, std::string_view content, std::string_view what);

// A copy of a file whose content could not be used, kept as NAME.bad before
// the program replaces it; when no whole copy can be made, the file is not
// replaced in this run. Only files in the current data folder get one: a
// legacy folder is never written. The copy's path, or none when none was made.
std::optional<std::filesystem::path> keep_bad_copy(const std::filesystem::path& path);

}  // namespace kestrova::client::data_files
