#include "peer/open_files.hpp"

#include <sys/resource.h>

#include <fmt/core.h>

#include <algorithm>

namespace kestrova::peer {

namespace {
// The process's own files beside its links: standard streams, the poller and
// its wake-ups, the listening socket, a store and its journal, logs, and
// the sockets of links that are closing.
constexpr std::size_t kOwnFiles = 64;
}  // namespace

std::size_t files_needed(const ServerOptions& options, std::size_t links) {
    return (options.max_links ? options.max_links : links) + options.max_pending + kOwnFiles;
}

Result<void, std::string> raise_open_files(std::size_t needed) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return Err(std::string("o limite de arquivos abertos não se lê"));
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? needed : std::min<rlim_t>(limit.rlim_max, needed);
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed) return {};
    return Err(fmt::format("o limite de arquivos abertos é {} (no máximo {}), abaixo dos {} que as ligações "
                           "pedem; aumente-o com ulimit -Hn {}",
                           limit.rlim_cur, limit.rlim_max, needed, needed));
}

}  // namespace kestrova::peer
