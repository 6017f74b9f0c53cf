#pragma once
// Stand-ins for the two ends of a pad room, for tests and for trying the
// relay by hand: `PadPhone` speaks as a phone's pad page does, and
// `ScriptedHost` as the game hosting pads. Each opens its websocket as the
// game's pad link does (text frames, 64 KiB, TLS checked against a test's
// authority when given), through a loopback forwarder so that cut() can end
// it as a lost network does, without a close frame.
//
// Every wait has a bounded patience: a relay that never answers fails the
// script with a clear message instead of hanging it. Nothing is timed.
// Pongs never reach next(): they only tell sync() that the relay has handled
// everything sent before; a phone keeps the haptic cues it receives.

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/pad_messages.hpp"

namespace kestrova::pad_relay {

// What a script met instead of what it waited for.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ScriptOptions {
    std::string ca_file;  // an authority to trust beside the system's (a test's)
    std::chrono::seconds patience{20};
    // Keep-alive as the real ends send it: a pad every 2 s, a host every 3 s.
    // Off for a script that wants its silence seen.
    bool pings = true;
};

class ScriptLink;

class PadPhone {
public:
    // The relay's websocket address ("ws://host:port/ws/pad"). Opens the link
    // and waits for it to open; throws ScriptError when it does not.
    explicit PadPhone(std::string relay_url, ScriptOptions options = {});
    ~PadPhone();
    PadPhone(const PadPhone&) = delete;
    PadPhone& operator=(const PadPhone&) = delete;

    // "pad_join" and the relay's first answer: Joined (its slot and token
    // kept) or Err.
    protocol::pad::PadServerMsg join(std::string code, std::optional<std::string> token = std::nullopt);
    // A new link, and "pad_join" with the code and the token last given.
    protocol::pad::PadServerMsg rejoin();
    // The held bits from now on, as one "in" numbered from 1 after each join.
    void hold(std::uint8_t bits);
    // A press: the bits added to what is held, then let go again.
    void tap(std::uint8_t bits);
    void event(std::string name, std::optional<std::uint8_t> arg = std::nullopt);
    void leave();
    // Ends the link without a close frame.
    void cut();
    // Keeps the link open but sends and receives nothing more, as a phone
    // whose network went away: the relay's read time-out finds it.
    void fall_silent();
    void send_text(std::string text);

    // A ping whose pong must come back: the relay has handled all before it.
    void sync();
    protocol::pad::PadServerMsg next_msg();
    template <typename T>
    T next() {
        protocol::pad::PadServerMsg msg = next_msg();
        if (auto* t = std::get_if<T>(&msg)) return std::move(*t);
        throw ScriptError("the relay sent " + protocol::pad::to_json(msg) + " instead");
    }
    // The link's end, which must come before any other message.
    void wait_end();

    const std::vector<protocol::pad::HapticKind>& haptics() const { return haptics_; }
    const std::optional<std::string>& token() const { return token_; }
    std::optional<std::uint64_t> slot() const { return slot_; }

private:
    void open();
    protocol::pad::PadServerMsg answer_to_join();
    // Keeps a haptic cue; false for any other text.
    bool take_haptic(const std::string& text);

    std::string url_;
    ScriptOptions options_;
    std::unique_ptr<ScriptLink> link_;
    std::string code_;
    std::optional<std::string> token_;
    std::optional<std::uint64_t> slot_;
    std::uint32_t sequence_ = 1;
    std::uint8_t held_ = 0;
    std::uint64_t syncs_ = 0;
    std::deque<std::string> pending_;  // texts that came ahead of a sync's pong
    std::vector<protocol::pad::HapticKind> haptics_;
};

class ScriptedHost {
public:
    explicit ScriptedHost(std::string relay_url, ScriptOptions options = {});
    ~ScriptedHost();
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    // "host_open" with the token last hosted (or none) and the relay's first
    // answer: Hosted (its code and token kept) or Err.
    protocol::pad::HostServerMsg open(bool accepting = true);
    // A new link, opened the same way.
    protocol::pad::HostServerMsg reopen(bool accepting = true);
    void send(const protocol::pad::HostClientMsg& msg);
    void send_text(std::string text);
    void cut();
    // Lets go of the link as a game that quits: a close frame.
    void close();

    void sync();
    protocol::pad::HostServerMsg next_msg();
    template <typename T>
    T next() {
        protocol::pad::HostServerMsg msg = next_msg();
        if (auto* t = std::get_if<T>(&msg)) return std::move(*t);
        throw ScriptError("the relay sent " + protocol::pad::to_json(msg) + " instead");
    }
    void wait_end();

    const std::string& code() const { return code_; }
    const std::optional<std::string>& token() const { return token_; }

private:
    std::string url_;
    ScriptOptions options_;
    std::unique_ptr<ScriptLink> link_;
    std::string code_;
    std::optional<std::string> token_;
    std::uint64_t syncs_ = 0;
    std::deque<std::string> pending_;
};

// The relay and room of a pad address as its QR code carries it,
// "http://HOST:PORT/c/CODE" ("https" for a relay over TLS): the relay's
// websocket address and the code. None for anything else.
struct PadAddress {
    std::string relay_url;
    std::string code;
};
std::optional<PadAddress> parse_pad_address(std::string_view url);

// One step of a phone's script: "hold:B", "tap:B", "ev:NAME", "wait:MS",
// "cut", "rejoin", "leave"; steps are separated by commas.
struct PhoneStep {
    enum class Kind : std::uint8_t { Hold, Tap, Event, Wait, Cut, Rejoin, Leave };
    Kind kind = Kind::Hold;
    std::uint32_t value = 0;  // the bits of Hold and Tap, the milliseconds of Wait
    std::string name;         // of Event
};
// Fails with the step that does not read.
std::optional<std::vector<PhoneStep>> parse_phone_script(std::string_view text, std::string& error);

}  // namespace kestrova::pad_relay
