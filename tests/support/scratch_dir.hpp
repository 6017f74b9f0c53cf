#pragma once
// A fresh folder under the system's temporary folder, removed with its
// contents when the test ends; and the report of folders of the same kind
// that an earlier run left there.

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace kestrova::testing {

// The temporary folder's entries named `prefix` + "<pid>-…" whose process has
// ended: a run that left them behind did not clean up after itself (it was
// killed, or a test forgot its folder). Said once per process and prefix on
// the test's output, and removed, so the fault shows once instead of piling
// up unseen. Folders of a running process (a test beside this one) are left
// alone.
inline void report_left_behind(std::string_view prefix) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> checked;
    {
        const std::lock_guard lock(mutex);
        if (!checked.emplace(prefix).second) return;
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        char* end = nullptr;
        const long pid = std::strtol(rest.c_str(), &end, 10);
        if (end == rest.c_str() || *end != '-' || pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::fprintf(stderr, "note: %s was left in the temporary folder by an earlier run (process %ld); removing it\n",
                     entry.path().c_str(), pid);
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

class ScratchDir {
public:
    ScratchDir() {
        const std::string prefix = "kestrova-test-";
        report_left_behind(prefix);
        std::string tmpl =
            (std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-XXXXXX")).string();
        path_ = ::mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl) : std::filesystem::path();
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace kestrova::testing
