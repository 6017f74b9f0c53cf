#pragma once
// Whole-file reads and writes. A write never leaves a half-written file in
// place: the bytes go to a temporary file beside the target, which is then
// renamed over it, so a crash mid-write keeps the previous file intact.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace kestrova::engine::os {

enum class FileErrorKind : uint8_t { NotFound, TooLarge, Io };

struct FileError {
    FileErrorKind kind = FileErrorKind::Io;
    std::string message;  // the system's reason, for log lines

    friend bool operator==(const FileError&, const FileError&) = default;
};

// Files the program reads are its own small documents; anything larger than
// this is refused rather than read into memory.
inline constexpr std::uintmax_t kMaxReadBytes = 64u * 1024u * 1024u;

Result<std::string, FileError> read_file(const std::filesystem::path& path, std::uintmax_t max_bytes = kMaxReadBytes);

struct WriteOptions {
    // Permission bits of a newly written file, less the umask.
    unsigned mode = 0644;
    // Create the folder and its missing parents first.
    bool create_folders = true;
};

// Replaces the file's whole content. When the file exists but cannot be read
// (wrong owner or permissions, an I/O error), it is first kept aside as
// NAME.bad so replacing it loses nothing.
Result<void, FileError> write_file_atomic(const std::filesystem::path& path, std::string_view bytes,
                                          const WriteOptions& options = {});

// For a file whose content could not be used (corrupt, unparsable): renames it
// to NAME.bad, replacing an older NAME.bad, and gives the new path. Callers do
// this before writing a fresh file in its place.
Result<std::filesystem::path, FileError> keep_as_bad(const std::filesystem::path& path);

std::filesystem::path bad_path(const std::filesystem::path& path);

}  // namespace kestrova::engine::os
