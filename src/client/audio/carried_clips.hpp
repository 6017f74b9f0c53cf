#pragma once
// The clips carried inside the program: one archive of Ogg Vorbis files and
// a table of where each clip lies in it, both written by the sound generator
// (tools/sound) at build time. A clip is found by its kind and number.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kestrova::client::audio {

enum class ClipKind : std::uint8_t { Effect, VoiceLine, EmoteSound, Jingle, MusicTrack };

inline constexpr std::size_t EFFECT_COUNT = 133;
inline constexpr std::size_t VOICE_LINE_COUNT = 20;
inline constexpr std::size_t EMOTE_SOUND_COUNT = 14;
inline constexpr std::size_t JINGLE_COUNT = 9;
inline constexpr std::size_t MUSIC_TRACK_COUNT = 27;
inline constexpr std::size_t CLIP_COUNT =
    EFFECT_COUNT + VOICE_LINE_COUNT + EMOTE_SOUND_COUNT + JINGLE_COUNT + MUSIC_TRACK_COUNT;

struct CarriedClip {
    ClipKind kind;
    std::uint8_t number;
    std::string_view name;  // effects: the English label of the sound test
    std::uint32_t offset;   // into the archive
    std::uint32_t size;
    bool placeholder;  // stands in until the real clip is made
    float loudness;    // LUFS it was levelled to: an effect's, voice's or cue's loudest 400 ms, a track's whole length
};

// In table order: every kind in the order of ClipKind, numbers ascending.
extern const std::array<CarriedClip, CLIP_COUNT> CARRIED_CLIPS;

// The bytes of one carried Ogg file; empty for a number beyond its kind's count.
std::span<const std::uint8_t> carried_clip(ClipKind kind, std::size_t number);
std::span<const std::uint8_t> carried_archive();

}  // namespace kestrova::client::audio
