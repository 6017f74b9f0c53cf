#pragma once
// Invariant checks. Always on, in every build: a broken invariant logs what
// failed and where, then stops the program. Situations that play can reach are
// handled by the caller, never checked.

namespace kestrova::detail {
[[noreturn]] void check_failed(const char* condition, const char* message, const char* file, int line);
}

#define KESTROVA_CHECK(cond, message)                                                  \
    do {                                                                               \
        if (!(cond)) [[unlikely]]                                                      \
            ::kestrova::detail::check_failed(#cond, (message), __FILE__, __LINE__);    \
    } while (false)
