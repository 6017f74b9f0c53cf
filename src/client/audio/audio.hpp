#pragma once
// The requests through which any screen asks for a sound or a music track,
// the music state and the sound bank. Screens write these and never touch
// playback themselves.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/audio/carried_clips.hpp"
#include "core/game/boss_kind.hpp"
#include "engine/audio/audio_engine.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::audio {

inline constexpr std::uint8_t SFX_COUNT = static_cast<std::uint8_t>(EFFECT_COUNT);

// Message: play effect `id` at full gain, centred, at normal speed.
struct PlaySfx {
    std::uint8_t id = 0;
};

// Message: play effect `id` at `gain` (0..1), placed left (-1) or right (+1)
// of the listener.
struct PlaySfxAt {
    float gain = 1.0f;
    float pan = 0.0f;
    std::uint8_t id = 0;
};

// Message: play effect `id` at a playback-rate factor (1 = unchanged).
struct PlaySfxPitched {
    float speed = 1.0f;
    std::uint8_t id = 0;
};

// Message: speak line `kind` (0..4) in the voice of `race` (0..3).
struct PlayVoice {
    std::uint8_t race = 0;
    std::uint8_t kind = 0;
};

// Message: play the sound of emote `emote` (any number; taken modulo 14).
struct PlayEmoteSfx {
    std::uint64_t emote = 0;
};

// Message: play one of the nine short jingles.
struct PlaySynth {
    std::uint8_t jingle = 0;
};

// Resource: the music track the current screen asks for; 255 lets the
// state's own track play.
struct MusicOverride {
    std::uint8_t track = 255;
    friend bool operator==(const MusicOverride&, const MusicOverride&) = default;
};

// Resource: the in-match playlist; the next track is taken from the back.
struct Playlist {
    std::vector<std::uint8_t> queue;
    std::uint64_t seed = 0;
    float elapsed = 0.0f;
    std::uint8_t current = 255;
};

// Resource: what the music follower last saw of the running match.
struct MatchMusic {
    std::optional<std::uint16_t> round;
    std::uint32_t step = 0;
    bool tense = false;
    bool end_heard = false;
};

// Resource: the music's ducking under loud effects and its pause fade.
struct MusicDuck {
    float level = 1.0f;
    float floor = 1.0f;
    float hold = 0.0f;
    float fade = 1.0f;
    friend bool operator==(const MusicDuck&, const MusicDuck&) = default;
};

// Component: on each entity playing an effect, that effect's voice group, so
// the sounding copies of one effect can be counted.
struct SfxVoice {
    std::uint8_t group = 0;
};

// Component: the entity that plays one music track.
struct MusicPlayer {
    float gain = 0.0f;  // fade level, 0..1
    float rate = 1.0f;  // fade speed per second
    std::uint8_t track = 0;
    bool leaving = false;  // fading out; removed when gain reaches 0
    friend bool operator==(const MusicPlayer&, const MusicPlayer&) = default;
};

// Component: marks the entity speaking a character voice line.
struct ActiveVoice {};

// Resource: every carried clip, decoded into the output on first use (a slot
// once filled stays filled), and the music tracks with their lengths.
struct SoundBank {
    using Slot = std::optional<engine::audio::ClipId>;
    std::array<Slot, SFX_COUNT> sfx_clips{};
    std::array<Slot, 20> voice_clips{};
    std::array<Slot, 14> emote_clips{};
    std::array<Slot, 9> jingle_clips{};
    std::array<std::optional<engine::audio::StreamId>, 27> music_tracks{};
    std::array<float, 27> track_lengths{};
};

// Resource: the effect a boss's cue plays (255: none), by the kind that
// gave it. How a boss sounds belongs to its look, which the campaign
// renderer owns and fills this with; without it every cue is silent.
struct BossCueSounds {
    std::uint8_t (*sound)(core::BossKind kind, std::uint8_t cue) = nullptr;
};

// The points others order against.
enum class AudioSet : std::uint8_t {
    Requests,  // the module's own request writers (event sounds)
    Play,      // requests become sounding voices
};

void plugin(engine::App& app);

}  // namespace kestrova::client::audio
