#pragma once
// The program's command line: serving (the default) with its address, TLS,
// accounts, limits and fault knobs, or `dev-account NICK` to add an account
// for development.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/result.hpp"
#include "server/faults.hpp"

namespace kestrova::server {

inline constexpr std::uint16_t kDefaultPort = 7878;

struct ServeCommand {
    std::uint16_t port = kDefaultPort;  // 0: a free port
    std::string bind = "127.0.0.1";
    std::optional<std::filesystem::path> tls_dir;   // wss, the authority written there as ca.pem
    std::optional<std::filesystem::path> accounts;  // none: the default file
    std::size_t max_rooms = 64;
    std::size_t max_links = 256;
    FaultKnobs faults;
    std::uint64_t fault_seed = 0;
};

struct DevAccountCommand {
    std::string nick;
    std::optional<std::filesystem::path> accounts;
};

struct HelpCommand {};

using Command = std::variant<ServeCommand, DevAccountCommand, HelpCommand>;

// The arguments after the program's name. An error names the argument.
Result<Command, std::string> parse_command_line(const std::vector<std::string>& args);
std::string usage_text();

}  // namespace kestrova::server
