#pragma once
// The one-line connection status of the online pages: what the link is
// doing, the last failure, the room's search or match, or the ping.

#include <cstdint>
#include <optional>
#include <string>

#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"

namespace kestrova::client::online_menu {

enum class StatusStyle : std::uint8_t { Plain, Error, Hint };

struct StatusLabel {
    std::string text;
    StatusStyle style = StatusStyle::Plain;
    friend bool operator==(const StatusLabel&, const StatusLabel&) = default;
};

// `rooms`: on the rules page, whether it was opened from the room (the room
// page always speaks of its room, other pages never).
std::optional<StatusLabel> connection_status_label(const net::Net& net, const OnlineUi& ui, std::uint8_t lang,
                                                   menu::MenuPage page, bool rooms);

}  // namespace kestrova::client::online_menu
