#pragma once
// The match heard: each game event of a frame becomes an effect request,
// centred, pitched or placed around the player the listener follows; beside
// them the rising pitch of explosions that follow each other closely, their
// chord, the countdown beeps and the ten-second warning.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/camera/resources.hpp"

namespace kestrova::core {
struct Game;
}
namespace kestrova::client::session {
struct FrameEvents;
}

namespace kestrova::client::audio {

// What event_sfx keeps from frame to frame; all of it follows the match
// within a frame or empties itself, so nothing is reset on a new match.
struct EventSfxMemory {
    struct Blast {
        float time = 0.0f;
        float gain = 1.0f;
        float pan = 0.0f;
    };
    std::uint32_t explosion_turn = 0;
    std::vector<Blast> recent;  // explosion requests of the last 0.3 s
    float last_chord = 0.0f;
    bool in_countdown = false;
    std::uint32_t countdown_secs = 0;
    bool timed = false;
    std::uint32_t timed_secs = 0;
};

// One frame's requests, each kind in the order written.
struct SfxRequests {
    std::vector<PlaySfx> plain;
    std::vector<PlaySfxPitched> pitched;
    std::vector<PlaySfxAt> placed;
    bool empty() const { return plain.empty() && pitched.empty() && placed.empty(); }
    void clear() {
        plain.clear();
        pitched.clear();
        placed.clear();
    }
};

// What the frame's events are heard against. Without a match every event is
// centred and the beeps and the warning are skipped.
struct EventSfxContext {
    const core::Game* game = nullptr;
    camera::Spectate spectate;
    float now = 0.0f;  // the frame clock's elapsed seconds
    // The identifier of an enemy kind in the campaign's definitions; empty
    // when the definitions are missing or the kind is unknown.
    std::string_view (*enemy_id)(std::uint8_t kind) = nullptr;
    // The effect of a boss's cue (BossCueSounds); none: every cue is silent.
    std::uint8_t (*boss_cue_sound)(core::BossKind kind, std::uint8_t cue) = nullptr;
};

// The frame's requests for its game events (none: a frame without any),
// appended to `out`.
void event_sounds(EventSfxMemory& memory, const EventSfxContext& context, const session::FrameEvents* events,
                  SfxRequests& out);

// The effect a lost level plays, by its objective's place in the objective
// list (none: no stage): 80 for survive, demolition, gold and escape, 63
// otherwise.
std::uint8_t failure_effect(std::optional<std::size_t> objective_index);

}  // namespace kestrova::client::audio
