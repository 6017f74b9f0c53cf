#pragma once
// The program's command line: serving (the default) the game with the web
// service beside it, with its address, folder, limits and fault knobs, or
// `dev-account NICK` to add an account for development to the service's
// store.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/result.hpp"
#include "server/faults.hpp"
#include "webservice/command_line.hpp"

namespace kestrova::server {

inline constexpr std::uint16_t kDefaultPort = webservice::kDefaultPort;

struct ServeCommand {
    std::string bind = "127.0.0.1";
    // Port, folder (store, mailbox, ca.pem), demo data, plain ws and the web
    // service's faults.
    webservice::ServiceArgs service;
    std::size_t max_rooms = 64;  // counted as four-player rooms
    std::size_t max_links = 256;
    std::size_t max_rooms_per_address = 16;
    std::size_t max_links_per_address = 64;
    std::size_t step_threads = 0;  // 0: one a core, but one
    FaultKnobs faults;
    std::uint64_t fault_seed = 0;
    bool campaign_pilot = false;
    bool no_campaign = false;
    std::optional<std::uint64_t> campaign_fingerprint;
    std::size_t ranked_size = 2;               // queued players that make a ranked match
    std::optional<std::string> redirect_to;   // where ranked matches are played, when not here
    // Community levels rooms may play: each code and the file of its map.
    std::vector<std::pair<std::string, std::filesystem::path>> levels;
};

struct DevAccountCommand {
    std::string nick;
    std::optional<std::filesystem::path> folder;  // none: the default folder
    std::vector<std::string> friends;            // nicknames it befriends
    bool cooldown = false;                       // its next nickname change waits 30 days
    std::optional<std::uint32_t> ban_secs;       // banned for this long
    std::optional<std::uint32_t> coins;          // its coin balance
    std::optional<std::int32_t> diamonds;        // its diamond balance
    std::optional<std::int32_t> trophies;        // its trophies (and peak) on this season's classic board
    std::uint32_t pass_xp = 0;                   // season-pass XP gained, with its levels' rewards
};

struct HelpCommand {};

using Command = std::variant<ServeCommand, DevAccountCommand, HelpCommand>;

// The arguments after the program's name. An error names the argument.
Result<Command, std::string> parse_command_line(const std::vector<std::string>& args);
std::string usage_text();

}  // namespace kestrova::server
