#pragma once
// The tickets a ranked redirect hands out: each seats one account in one
// ranked room, once, for a short while. Two servers in one process may share
// a store, so a redirect to the other one is honoured there.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/game/mode.hpp"

namespace kestrova::server {

// How long a ticket seats its holder after the redirect.
inline constexpr double kTicketSecs = 30.0;
// A ranked room plays this long after the redirect, with whoever claimed.
inline constexpr double kRankedStartSecs = 3.0;

// A squad's room on the server its members were sent away from to play.
struct HomeRoom {
    std::string server;  // that server's address
    std::string room;
};

struct RankedTicket {
    std::string room;  // the ranked room's code
    std::int64_t account = 0;
    core::Mode mode = core::Mode::Classic;
    double starts_at = 0.0;  // on the servers' clock
    // A battle royale of squads: the room plays teams of four, and a squad
    // member's ticket names its team.
    bool squads = false;
    std::optional<std::uint8_t> team;
    // A squad member sent to another server: its squad's room, which waits
    // for it where it came from.
    std::optional<HomeRoom> home;
    // The way back to `room`, a squad's room, after the match elsewhere; no
    // seat in a ranked room.
    bool back = false;
};

class TicketStore {
public:
    // A new random ticket, valid until `now` + kTicketSecs.
    std::string issue(RankedTicket ticket, double now);
    // The ticket's seat, once, for the account it was made for; none for a
    // ticket unknown, taken, late or another account's (which keeps it).
    std::optional<RankedTicket> take(std::string_view ticket, std::int64_t account, double now);
    // Where the clocks of the servers that share the store start, so that
    // a time one of them writes on a ticket means the same to the others.
    std::chrono::steady_clock::time_point origin() const { return origin_; }

private:
    struct Held {
        RankedTicket ticket;
        double expires = 0.0;
    };
    const std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::map<std::string, Held, std::less<>> held_;
};

}  // namespace kestrova::server
