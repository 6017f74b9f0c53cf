#pragma once
// The relay program's options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.hpp"

namespace kestrova::pad_relay {

struct RelayCommand {
    std::uint16_t port = 7879;  // 0: a free port
    std::string bind = "127.0.0.1";
    std::optional<std::string> tls_dir;  // wss with a fresh authority, written there as ca.pem
    bool help = false;
};

Result<RelayCommand, std::string> parse_relay_command(const std::vector<std::string>& args);
const char* relay_usage();

}  // namespace kestrova::pad_relay
