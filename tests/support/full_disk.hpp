#pragma once
// A disk with little room left, for one child process: the files it writes
// cannot grow past a size, and a write past it fails (EFBIG) as one on a full
// disk fails, instead of killing the process. The room can be given back
// within the same child, as when the player frees some space.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace kestrova::testing {

inline void set_room(rlim_t bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}
inline void make_room() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Runs `body` in a child with `bytes` of room and gives its exit code: 0 when
// every check inside held, the number of the first that failed otherwise, or
// -1 when the child did not end on its own.
inline int with_room(rlim_t bytes, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        set_room(bytes);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Runs `body` in a child with `bytes` of room, past which a write kills it
// (SIGXFSZ) midway, as a kill at any moment might; gives the signal that
// ended the child, or 0 when it ended on its own.
inline int killed_past_room(rlim_t bytes, const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return 0;
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        set_room(bytes);
        body();
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSIGNALED(status)) return 0;
    return WTERMSIG(status);
}

}  // namespace kestrova::testing
