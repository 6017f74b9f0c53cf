#pragma once
// The options our servers share for the web service (the game server takes
// them too): port, folder, demo data, plain transport and fault knobs; and
// what starting with them takes: the store opened, the demo seeded, the
// faults set, and unless plain the server's certificate authority, kept in
// <folder>/ca.pem with its key beside it from one start to the next, and a
// loopback certificate it signed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "peer/test_ca.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::webservice {

inline constexpr std::uint16_t kDefaultPort = 7878;
inline constexpr std::size_t kDemoPlayers = 60;

struct ServiceArgs {
    std::uint16_t port = kDefaultPort;  // 0: a free port
    std::optional<std::filesystem::path> folder;  // none: default_folder()
    bool demo = false;
    bool plain = false;  // http and ws instead of https and wss
    bool no_ads = false;  // no rewarded ads offered
    std::optional<std::int64_t> publish_wait;  // none: kNewAccountSecs
    std::vector<FaultRule> faults;
};

// Takes args[i] (and its value, moving i on) when it is one of the shared
// options; false when it is not one of them. A bad value is an error.
Result<bool, std::string> take_service_option(const std::vector<std::string>& args, std::size_t& i, ServiceArgs& out);
// The lines of --help for the shared options.
std::string service_options_usage();

struct ServiceSetup {
    std::filesystem::path folder;
    std::unique_ptr<WebService> service;
    // Made at the first start and kept in the folder (its key readable by
    // the owner alone), so the ca.pem a player's game was told to trust
    // stays good from one start to the next.
    std::unique_ptr<peer::TestCa> ca;
    std::optional<peer::TlsIdentity> tls;
    std::optional<std::filesystem::path> ca_file;
};
Result<ServiceSetup, std::string> prepare_service(const ServiceArgs& args);

// How long the kept authority is valid, and what it signs at each start.
inline constexpr int kAuthorityDays = 3650;
inline constexpr int kServerCertDays = 397;
// The authority kept in the folder (ca.pem, ca-key.pem), or a new one
// written there when none is kept, it does not read or it would run out
// within a server certificate's life.
Result<std::unique_ptr<peer::TestCa>, std::string> kept_authority(const std::filesystem::path& folder);

// The line that starts the game against a server on this port.
std::string game_start_line(const ServiceSetup& setup, std::uint16_t port);

}  // namespace kestrova::webservice
