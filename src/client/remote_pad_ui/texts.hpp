#pragma once
// The pairing modal's words in the three languages. A relay's refusal is a
// key shown as it is, untranslated; the link's own failures are told in
// words.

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
    // The local pad screen.
    ControllerMode,
    TypeCode,
    Back,
    ConnectingTo,
    Cancel,
    PadHint,
    Disconnect,
    HostReconnecting,
    WaitingForMatch,
    MatchActive,
    Paused,
    // The pairing modal once its link has failed.
    NoConnection,
    Unreachable,
    Lost,
};
std::string_view pad_text(Lang lang, PadText text);

// "J1 (Menu)" for the seat that also steers the menus, "J2" … "J4".
std::string seat_label(Lang lang, std::uint8_t seat);
// The line under the code: opening, scan or type, reconnecting, or the
// failure: the relay out of reach or lost said in words, with the way to
// try again; a relay's refusal as "Error (code)".
std::string status_line(Lang lang, const remote_pad::HostLinkState& state);

// The local pad screen's status line: the seat's state, " · ", the round
// trip ("-- ms" until the first answer).
std::string seat_status_line(Lang lang, const remote_pad::local_state::Joined& seat);
// "J1 · AB2C".
std::string seat_badge(const remote_pad::local_state::Joined& seat);

}  // namespace kestrova::client::remote_pad_ui
