// Linked into every test executable, whose calls of setenv, unsetenv, putenv
// and clearenv the linker sends here (--wrap): a change of the environment
// while another thread of the process runs fails the running test and is not
// made. The C library lets nobody change the environment while another
// thread may read it, and the software Vulkan driver's, the sound library's,
// a server's or a worker's threads read it whenever they like: such a change
// crashes or reads garbage by chance. A switch of the program goes through
// ScopedSwitches instead, at any time; a variable a library reads is set
// before the first window, device or server starts.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <set>
#include <thread>
#include <vector>

#include "support/scoped_env.hpp"

extern "C" {
int __real_setenv(const char* name, const char* value, int overwrite);
int __real_unsetenv(const char* name);
int __real_putenv(char* entry);
int __real_clearenv();
}

namespace {

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KESTROVA_ENV_GUARD_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define KESTROVA_ENV_GUARD_TSAN 1
#endif

// ThreadSanitizer starts a thread of its own when the program makes its
// first one, and keeps it to the end; it reads no environment. Making a
// thread before any test has it started, so it can be told apart from ours.
const std::set<std::string>& sanitizer_threads() {
    static const std::set<std::string> ids = [] {
        std::set<std::string> found;
#ifdef KESTROVA_ENV_GUARD_TSAN
        pid_t made = 0;
        std::thread([&made] { made = ::gettid(); }).join();
        // The joined thread's task may linger a moment after the join.
        const std::string made_path = "/proc/self/task/" + std::to_string(made);
        for (int i = 0; i < 500 && ::access(made_path.c_str(), F_OK) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (DIR* tasks = ::opendir("/proc/self/task")) {
            const std::string self = std::to_string(::gettid());
            while (const dirent* e = ::readdir(tasks))
                if (e->d_name[0] != '.' && self != e->d_name) found.insert(e->d_name);
            ::closedir(tasks);
        }
#endif
        return found;
    }();
    return ids;
}

// Before main, while the process has no thread of ours.
[[maybe_unused]] const bool sanitizer_threads_known = !sanitizer_threads().empty();

// The names of the process's threads other than the calling one and the
// sanitizer's.
std::vector<std::string> other_threads() {
    std::vector<std::string> names;
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr) return names;
    const std::string self = std::to_string(::gettid());
    while (const dirent* e = ::readdir(tasks)) {
        if (e->d_name[0] == '.' || self == e->d_name || sanitizer_threads().count(e->d_name) != 0) continue;
        std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name.empty() ? e->d_name : name);
    }
    ::closedir(tasks);
    return names;
}

// Whether the environment may change now; a failure of the running test
// (or, outside any test, on the standard error) when it may not.
bool may_change(const char* call, const char* name) {
    const std::vector<std::string> others = other_threads();
    if (others.empty()) return true;
    std::string list;
    for (const std::string& n : others) list += (list.empty() ? "" : ", ") + n;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string who =
        test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : std::string("a test");
    const std::string what = who + " changes the environment (" + call + " " + (name ? name : "") + ") while " +
                             std::to_string(others.size()) + " other threads run (" + list +
                             "): set the program's switches with ScopedSwitches, and "
                             "a library's variables before the first window, device or server starts";
    if (test != nullptr) ADD_FAILURE() << what;
    else std::fprintf(stderr, "%s\n", what.c_str());
    errno = EBUSY;
    return false;
}

}  // namespace

namespace kestrova::testing {

bool wait_until_alone(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!other_threads().empty()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace kestrova::testing

extern "C" {

int __wrap_setenv(const char* name, const char* value, int overwrite) {
    return may_change("setenv", name) ? __real_setenv(name, value, overwrite) : -1;
}

int __wrap_unsetenv(const char* name) { return may_change("unsetenv", name) ? __real_unsetenv(name) : -1; }

int __wrap_putenv(char* entry) {
    const std::string name = entry ? std::string(entry).substr(0, std::string(entry).find('=')) : std::string();
    return may_change("putenv", name.c_str()) ? __real_putenv(entry) : -1;
}

int __wrap_clearenv() { return may_change("clearenv", nullptr) ? __real_clearenv() : -1; }

}  // extern "C"
