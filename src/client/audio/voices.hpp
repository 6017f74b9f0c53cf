#pragma once
// The miners speak: the frame's game events become voice lines and the two
// jingles of stuns and revivals, with cool-downs, a chance for bomb remarks
// and, in battle royale, only for speakers on screen; and the rule by which
// one line a frame is chosen to sound, the important ones cutting in.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/camera/resources.hpp"

namespace kestrova::core {
struct Game;
}
namespace kestrova::client::looks {
struct Races;
}
namespace kestrova::client::session {
struct FrameEvents;
}

namespace kestrova::client::audio {

inline constexpr float VOICE_GAIN = 0.84f;

// Line kinds.
namespace line {
inline constexpr std::uint8_t Remark = 0, Hurt = 1, Death = 2, Victory = 3, Emote = 4;
}

// What event_voices keeps between frames, for the life of the program.
struct VoiceMemory {
    std::array<float, 32> last_remark = filled(-100.0f);
    float last_any = -100.0f;
    float last_victory = -100.0f;
    std::uint64_t chance = 0;

  private:
    static constexpr std::array<float, 32> filled(float v) {
        std::array<float, 32> a{};
        for (float& x : a) x = v;
        return a;
    }
};

struct VoiceContext {
    const core::Game* game = nullptr;
    const looks::Races* races = nullptr;
    camera::Spectate spectate;
    camera::View view;
    float now = 0.0f;  // the frame clock's elapsed seconds
};

struct VoiceRequests {
    std::vector<PlayVoice> voices;
    std::vector<PlaySynth> jingles;
    void clear() {
        voices.clear();
        jingles.clear();
    }
};

// The lines and jingles the frame's events ask for, appended to `out`.
void event_voice_requests(VoiceMemory& memory, const VoiceContext& context,
                          const session::FrameEvents& events, VoiceRequests& out);

// The one request of a frame that may sound: the last of kind 3 or 4, else
// the first. A race above 3 speaks as race mod 4; a kind above 4 is dropped.
std::optional<PlayVoice> choose_voice(std::span<const PlayVoice> requests);
// Kinds 3 and 4 stop the line that is sounding; the others wait for silence.
constexpr bool cuts_in(std::uint8_t kind) { return kind >= line::Victory; }
constexpr std::size_t voice_clip_index(PlayVoice v) { return std::size_t(v.race % 4) * 5 + v.kind; }

// The playback speed of a line: 1 +/- 3 %, from the player's own state.
float voice_speed(std::uint64_t& state);

}  // namespace kestrova::client::audio
