#include "base/check.hpp"

#include <cstdio>
#include <cstdlib>

#include "base/log.hpp"

namespace kestrova::detail {

void check_failed(const char* condition, const char* message, const char* file, int line) {
    log::error("check failed: {} ({}) at {}:{}", condition, message, file, line);
    log::flush();
    // The log may be routed away from the terminal; the reason must still be seen.
    std::fprintf(stderr, "check failed: %s (%s) at %s:%d\n", condition, message, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace kestrova::detail
