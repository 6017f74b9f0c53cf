#pragma once
// The open-file limit a server needs: every link it lets in holds a file
// descriptor, so a limit below its caps would end in refused accepts under a
// flood rather than in the caps the program chose.

#include <cstddef>
#include <string>

#include "base/result.hpp"
#include "peer/server.hpp"

namespace kestrova::peer {

// File descriptors a server with these options may hold at once: every link
// it allows and a margin for the process's own files. Where the server puts
// no cap on websockets, `links` is the program's own.
std::size_t files_needed(const ServerOptions& options, std::size_t links = 0);

// Raises the process's soft limit on open files to `needed` where the hard
// limit allows; an error that says what to do when it does not.
Result<void, std::string> raise_open_files(std::size_t needed);

}  // namespace kestrova::peer
