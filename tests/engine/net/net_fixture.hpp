#pragma once
// Shared pieces of the net tests: a test authority written to a file the
// clients are told to trust, and bounded waits on channels (a safety net so a
// broken worker fails the test instead of hanging it; never a timing check).

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/net/channel.hpp"
#include "engine/net/websocket.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"

namespace kestrova::engine::net::testing {

inline constexpr std::chrono::seconds kPatience{20};

class TempFile {
public:
    explicit TempFile(const std::string& content) {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("kestrova-net-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".pem");
        std::ofstream(path_) << content;
    }
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// An authority, its certificate on disk, and a TLS peer signed by it.
struct TlsPeer {
    peer::TestCa ca;
    TempFile ca_file{ca.cert_pem()};
    peer::Server server{peer::ServerOptions{ca.issue_loopback()}};
};

template <typename T>
T next(Receiver<T>& rx) {
    auto value = rx.recv_for(kPatience);
    if (!value) {
        ADD_FAILURE() << "nothing arrived on the channel";
        throw std::runtime_error("channel wait ran out");
    }
    return std::move(*value);
}

// Every event until Closed, which must come.
inline std::vector<WsEvent> events_until_closed(Receiver<WsEvent>& rx) {
    std::vector<WsEvent> out;
    for (;;) {
        out.push_back(next(rx));
        if (std::holds_alternative<WsClosed>(out.back())) return out;
    }
}

// Waits, boundedly, for a condition another thread makes true.
template <typename F>
bool eventually(F condition) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace kestrova::engine::net::testing
