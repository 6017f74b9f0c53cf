// Compiled once in the test helpers' library: the bodies were emitted again
// in every test batch that made a scratch folder.
#include "support/scratch_dir.hpp"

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

// An entry counts as abandoned only when its name carries a process id and that process is gone;
// other names are skipped. A scan error ends the work quietly.
void report_left_behind(std::string_view prefix) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> checked;
    {
        const std::lock_guard lock(mutex);
        // The lock covers only the set, so a second thread with the same prefix returns at once,
        // even while the first is still scanning.
        if (!checked.emplace(prefix).second) return;
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        char* end = nullptr;
        // With the prefix "kestrova-test-", the name "kestrova-test-4321-ab12cd" leaves
        // "4321-ab12cd", and strtol stops at the dash with 4321.
        const long pid = std::strtol(rest.c_str(), &end, 10);
        if (end == rest.c_str() || *end != '-' || pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 delivers nothing and only asks whether the process exists. EPERM means it runs
        // under another user, so only ESRCH lets the folder go.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::fprintf(stderr, "note: %s was left in the temporary folder by an earlier run (process %ld); removing it\n",
                     entry.path().c_str(), pid);
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

ScratchDir::ScratchDir() {
    const std::string prefix = "kestrova-test-";
    report_left_behind(prefix);
    std::string tmpl =
        (std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's in tmpl. On failure path_ stays empty, which the
    // destructor checks before removing anything.
    path_ = ::mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl) : std::filesystem::path();
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace kestrova::testing
