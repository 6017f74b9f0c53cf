#include "engine/os/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>

#include "base/log.hpp"

namespace kestrova::engine::os {
namespace fs = std::filesystem;

namespace {

FileError errno_error(int err, std::string_view what, const fs::path& path) {
    return FileError{err == ENOENT ? FileErrorKind::NotFound : FileErrorKind::Io,
                     fmt::format("{} {}: {}", what, path.string(), std::strerror(err))};
}

// Closes the descriptor on every path out of a function.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Opens a file for reading without waiting: a named pipe in a file's place
// opens at once, for the caller to refuse.
int open_for_reading(const fs::path& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }

// An existing target that we cannot read is something the player may still
// want; anything else (absent, a readable file) needs no keeping.
bool exists_but_unreadable(const fs::path& path) {
    Fd f{open_for_reading(path)};
    if (f.fd < 0) return errno != ENOENT;
    struct stat st {};
    return ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode);
}

std::string temporary_template(const fs::path& path) {
    return (path.parent_path() / fmt::format(".{}.tmp.XXXXXX", path.filename().string())).string();
}

// The files of this run that could not be kept aside; see keep_as_bad.
struct HeldFiles {
    std::mutex mutex;
    std::set<fs::path> paths;
};
HeldFiles& held_files() {
    static HeldFiles files;
    return files;
}

void hold(const fs::path& path) {
    auto& files = held_files();
    std::lock_guard lock(files.mutex);
    files.paths.insert(path);
}

void sync_folder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

fs::path bad_path(const fs::path& path) {
    fs::path p = path;
    p += ".bad";
    return p;
}

Result<std::string, FileError> read_file(const fs::path& path, std::uintmax_t max_bytes) {
    Fd f{open_for_reading(path)};
    if (f.fd < 0) return Err{errno_error(errno, "cannot open", path)};
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return Err{errno_error(errno, "cannot stat", path)};
    if (S_ISDIR(st.st_mode)) return Err{errno_error(EISDIR, "cannot read", path)};
    if (!S_ISREG(st.st_mode))
        return Err{FileError{FileErrorKind::Io, fmt::format("cannot read {}: not a regular file", path.string())}};
    std::string out;
    if (st.st_size > 0) out.reserve(static_cast<size_t>(std::min<std::uintmax_t>(st.st_size, max_bytes)));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(f.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Err{errno_error(errno, "cannot read", path)};
        }
        if (n == 0) break;
        if (out.size() + static_cast<size_t>(n) > max_bytes)
            return Err{FileError{FileErrorKind::TooLarge,
                                 fmt::format("{} is larger than {} bytes", path.string(), max_bytes)}};
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

namespace {
// Read without changing it: umask() itself can only be read by setting it,
// which would race with files other threads create meanwhile.
mode_t process_umask() {
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found) return static_cast<mode_t>(mask);
    }
    return 022;
}
}  // namespace

namespace {

// Readable by its owner only, adding no bit the file lacked. Only a regular
// file: a folder without its search bit, or a link's target, is no better.
Result<void, FileError> make_private(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return Err{errno_error(errno, "cannot stat", path)};
    if (!S_ISREG(st.st_mode) || (st.st_mode & 077) == 0) return {};
    if (::chmod(path.c_str(), st.st_mode & 0700) != 0) return Err{errno_error(errno, "cannot protect", path)};
    return {};
}

// Copies through a temporary file beside the copy, renamed into place once
// it is whole and synced, so a copy that runs out of room leaves nothing.
Result<void, FileError> copy_whole(const fs::path& from, const fs::path& to) {
    Fd in{open_for_reading(from)};
    if (in.fd < 0) return Err{errno_error(errno, "cannot open", from)};
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) return Err{errno_error(errno, "cannot stat", from)};
    if (!S_ISREG(st.st_mode))
        return Err{FileError{FileErrorKind::Io, fmt::format("cannot copy {}: not a regular file", from.string())}};
    std::string tmpl = temporary_template(to);
    // mkostemp creates the file readable by its owner only, before any byte.
    Fd out{::mkostemp(tmpl.data(), O_CLOEXEC)};
    if (out.fd < 0) return Err{errno_error(errno, "cannot create a temporary file for", to)};
    const fs::path tmp = tmpl;
    auto fail = [&](int err, std::string_view what) -> Result<void, FileError> {
        ::unlink(tmp.c_str());
        return Err{errno_error(err, what, to)};
    };
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno, "cannot read the file copied to");
        }
        if (n == 0) break;
        if (!write_all(out.fd, std::string_view(buffer, static_cast<size_t>(n)))) return fail(errno, "cannot write");
    }
    if (::fsync(out.fd) != 0) return fail(errno, "cannot flush");
    if (::close(out.release()) != 0) return fail(errno, "cannot close");
    if (::rename(tmp.c_str(), to.c_str()) != 0) return fail(errno, "cannot replace");
    sync_folder(to.parent_path());
    return {};
}

}  // namespace

Result<fs::path, FileError> keep_as_bad(const fs::path& path, KeepAside how) {
    const fs::path bad = bad_path(path);
    Result<void, FileError> kept;
    if (how == KeepAside::Copy) {
        kept = copy_whole(path, bad);
    } else if (::rename(path.c_str(), bad.c_str()) != 0) {
        kept = Err{errno_error(errno, "cannot keep aside", path)};
    } else {
        sync_folder(path.parent_path());
    }
    if (kept) kept = make_private(bad);
    if (!kept) {
        // Nothing to protect when there is no file.
        if (kept.error().kind != FileErrorKind::NotFound) hold(path);
        return Err{kept.error()};
    }
    log::warn("kept unusable file {} as {}", path.string(), bad.string());
    return bad;
}

bool held(const fs::path& path) {
    auto& files = held_files();
    std::lock_guard lock(files.mutex);
    return files.paths.count(path) != 0;
}

void remove_temporary_copies(const fs::path& path) {
    const std::string prefix = fmt::format(".{}.tmp.", path.filename().string());
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // mkstemp's six characters follow the prefix.
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
        if (::unlink(entry.path().c_str()) == 0) log::info("removed {}, left by a write that never ended", name);
    }
}

Result<void, FileError> write_file_atomic(const fs::path& path, std::string_view bytes, const WriteOptions& options) {
    if (held(path))
        return Err{FileError{FileErrorKind::Held,
                             fmt::format("{} stays as it is in this run: it could not be kept aside", path.string())}};
    const fs::path folder = path.parent_path();
    if (options.create_folders && !folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return Err{FileError{FileErrorKind::Io, fmt::format("cannot create {}: {}", folder.string(), ec.message())}};
    }

    // The temporary file lives beside the target so the rename stays within one
    // file system and is atomic.
    std::string tmpl = temporary_template(path);
    // mkostemp creates the file readable by its owner only, before any byte
    // (a secret's file is never readable by others, not even for a moment).
    Fd f{::mkostemp(tmpl.data(), O_CLOEXEC)};
    if (f.fd < 0) return Err{errno_error(errno, "cannot create a temporary file for", path)};
    const fs::path tmp = tmpl;
    auto fail = [&](int err, std::string_view what) -> Result<void, FileError> {
        ::unlink(tmp.c_str());
        return Err{errno_error(err, what, path)};
    };
    // fchmod sets the bits as given; a file created with open() would have
    // had the umask taken off, and so does this one.
    if (::fchmod(f.fd, static_cast<mode_t>(options.mode) & ~process_umask()) != 0)
        return fail(errno, "cannot set the mode of");
    if (!write_all(f.fd, bytes)) return fail(errno, "cannot write");
    if (::fsync(f.fd) != 0) return fail(errno, "cannot flush");
    if (::close(f.release()) != 0) return fail(errno, "cannot close");

    if (exists_but_unreadable(path)) {
        if (auto kept = keep_as_bad(path); !kept) {
            ::unlink(tmp.c_str());
            return Err{kept.error()};
        }
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(errno, "cannot replace");
    sync_folder(folder);
    return {};
}

}  // namespace kestrova::engine::os
