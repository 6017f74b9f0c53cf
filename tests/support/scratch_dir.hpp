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
void report_left_behind(std::string_view prefix);

class ScratchDir {
public:
    ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace kestrova::testing
