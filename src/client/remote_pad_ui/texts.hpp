#pragma once
// The pairing modal's words in the three languages. A failure reason is a
// key shown as it is, untranslated.

#include <cstdint>
#include <string>
#include <string_view>

#include "client/remote_pad/remote_pad.hpp"
#include "client/texts.hpp"

namespace kestrova::client::remote_pad_ui {

enum class PadText : std::uint8_t {
    Title,
    Connecting,
    OpeningSession,
    ScanOrType,
    Reconnecting,
    Error,
    Menu,
    SeatConnected,
    SeatReconnecting,
    SeatOpen,
    Kick,
    UseThisDevice,
    KickAll,
    Close,
};
std::string_view pad_text(Lang lang, PadText text);

// "J1 (Menu)" for the seat that also steers the menus, "J2" … "J4".
std::string seat_label(Lang lang, std::uint8_t seat);
// The line under the code: opening, scan or type, reconnecting, or the error.
std::string status_line(Lang lang, const remote_pad::HostLinkState& state);

}  // namespace kestrova::client::remote_pad_ui
