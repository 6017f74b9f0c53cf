#pragma once
// What the paired pads follow: the host's screen (menu, match or pause) and,
// for each seat, its player's colour, life, bomb held, detonator and
// emotes, published as one "state" text when it changes; and the short
// vibration cues of a seat's player who laid dynamite, died or won.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "client/remote_pad/remote_pad.hpp"
#include "core/game/events.hpp"
#include "protocol/pad_messages.hpp"

namespace kestrova::engine {
class App;
}
namespace kestrova::client::session {
struct Match;
}
namespace kestrova::client::remote_pad {

// What the screen state is made of, read from the frame's resources.
struct PadScreen {
    bool in_game = false;
    const session::Match* match = nullptr;
    bool modal_open = false;
    bool local_idle = true;  // this device is no pad of another game
    bool tutorial_open = false;
    bool pause_shown = false;
    std::span<const std::string> own_emotes;  // what this machine's player wears
};

// "#rrggbb" of sRGB components, each rounded half away from zero.
std::string colour_text(float r, float g, float b);
std::string seat_colour(std::size_t seat);
std::string team_colour(std::size_t team);

// The player seat k steers, if any: seat k below the humans of a match
// here; in a campaign, seat 0 steers this machine's own player.
std::optional<std::size_t> seat_player(const session::Match& match, std::size_t seat);

protocol::pad::PadView pad_view(const PadScreen& screen);
// Writes the state when its text differs from the last one written.
void sync_pad_state(RemotePads& pads, const PadScreen& screen);

// Cues of one frame, by the seats their players sit in, in event order.
struct Cue {
    std::size_t seat = 0;
    protocol::pad::HapticKind kind = protocol::pad::HapticKind::Bomb;
    friend bool operator==(const Cue&, const Cue&) = default;
};
std::vector<Cue> frame_cues(const session::Match& match, std::span<const core::GameEvent> events);
// At most one cue of a kind for a seat in a frame (`sent` holds the frame's),
// and one of any kind each 0.15 s; none for a seat without its pad.
void send_haptic(RemotePads& pads, std::vector<Cue>& sent, double now, Cue cue);
void pad_haptics(RemotePads& pads, const session::Match& match, std::span<const core::GameEvent> events, double now);

// The plugin's publishing pair in PostUpdate.
void add_publish_systems(engine::App& app);

}  // namespace kestrova::client::remote_pad
