#include "engine/os/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

// An existing target that we cannot open for reading is something the player
// may still want; anything else (absent, readable) needs no keeping.
bool exists_but_unreadable(const fs::path& path) {
    // Non-blocking, so a named pipe in the file's place cannot stall the write.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno != ENOENT;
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
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) return Err{errno_error(errno, "cannot open", path)};
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return Err{errno_error(errno, "cannot stat", path)};
    if (S_ISDIR(st.st_mode)) return Err{errno_error(EISDIR, "cannot read", path)};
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

Result<fs::path, FileError> keep_as_bad(const fs::path& path) {
    fs::path bad = bad_path(path);
    if (::rename(path.c_str(), bad.c_str()) != 0) return Err{errno_error(errno, "cannot keep aside", path)};
    log::warn("kept unusable file {} as {}", path.string(), bad.string());
    return bad;
}

Result<void, FileError> write_file_atomic(const fs::path& path, std::string_view bytes, const WriteOptions& options) {
    const fs::path folder = path.parent_path();
    if (options.create_folders && !folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return Err{FileError{FileErrorKind::Io, fmt::format("cannot create {}: {}", folder.string(), ec.message())}};
    }

    // The temporary file lives beside the target so the rename stays within one
    // file system and is atomic.
    std::string tmpl = (folder / fmt::format(".{}.tmp.XXXXXX", path.filename().string())).string();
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
