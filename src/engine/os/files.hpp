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

// Held: a file this run could not keep aside, which nothing may replace
// until the next run (see keep_as_bad).
enum class FileErrorKind : uint8_t { NotFound, TooLarge, Io, Held };

struct FileError {
    FileErrorKind kind = FileErrorKind::Io;
    std::string message;  // the system's reason, for log lines

    friend bool operator==(const FileError&, const FileError&) = default;
};

// Files the program reads are its own small documents; anything larger than
// this is refused rather than read into memory.
inline constexpr std::uintmax_t kMaxReadBytes = 64u * 1024u * 1024u;

// Only a regular file (or a link to one) is read: a named pipe or a device in
// a file's place would block the read, or never end, so it fails at once
// like a file that cannot be opened.
Result<std::string, FileError> read_file(const std::filesystem::path& path, std::uintmax_t max_bytes = kMaxReadBytes);

struct WriteOptions {
    // Permission bits of a newly written file, less the umask.
    unsigned mode = 0644;
    // Create the folder and its missing parents first.
    bool create_folders = true;
};

// Replaces the file's whole content. When the file exists but cannot be read
// (wrong owner or permissions, an I/O error, not a regular file), it is first
// kept aside as NAME.bad so replacing it loses nothing. A held file is not
// replaced (FileErrorKind::Held).
Result<void, FileError> write_file_atomic(const std::filesystem::path& path, std::string_view bytes,
                                          const WriteOptions& options = {});

enum class KeepAside : uint8_t {
    // The file itself becomes NAME.bad: one that cannot be read, or a secret's.
    Move,
    // NAME.bad is a copy and the file stays in place until something replaces
    // it, so the next start still finds it there rather than reading an
    // older file from somewhere else.
    Copy,
};

// Every file the program keeps aside goes through here. For a file whose
// content could not be used (corrupt, unreadable, too large): keeps it as
// NAME.bad, readable by its owner only (it may hold anything the player had,
// a token an old release kept in the clear among it), and gives that path.
// An older NAME.bad is replaced only once the new one is whole and on disk.
// When the file cannot be kept (a full disk), nothing half-made is left and
// the file is held for the rest of the run: write_file_atomic refuses to
// replace it, so a later save that finds room cannot lose it either. Callers
// do this before writing a fresh file in its place and say once, in the log,
// that it failed.
Result<std::filesystem::path, FileError> keep_as_bad(const std::filesystem::path& path,
                                                     KeepAside how = KeepAside::Move);
// Whether keep_as_bad could not keep this file aside in this run.
bool held(const std::filesystem::path& path);

std::filesystem::path bad_path(const std::filesystem::path& path);

// Removes the temporary files a writer killed mid-write left beside this
// file (write_file_atomic's and keep_as_bad's); they may hold a secret's
// bytes. Only call it where no write of the same file may be under way.
void remove_temporary_copies(const std::filesystem::path& path);

}  // namespace kestrova::engine::os
