/*
 * Finds a clip by arithmetic: its kind's first row plus its number gives a row of CARRIED_CLIPS,
 * which locates a view into the embedded archive, with nothing copied.
 */
#include "client/audio/carried_clips.hpp"

#include "embedded/sound_clips.hpp"

namespace kestrova::client::audio {
namespace {

// Running totals in ClipKind's order: 0, 133, 153, 167 and 176. Jingle 2 is therefore row 169.
constexpr std::array<std::size_t, 5> kFirst = {
    0, EFFECT_COUNT, EFFECT_COUNT + VOICE_LINE_COUNT, EFFECT_COUNT + VOICE_LINE_COUNT + EMOTE_SOUND_COUNT,
    EFFECT_COUNT + VOICE_LINE_COUNT + EMOTE_SOUND_COUNT + JINGLE_COUNT};
constexpr std::array<std::size_t, 5> kCount = {EFFECT_COUNT, VOICE_LINE_COUNT, EMOTE_SOUND_COUNT,
                                               JINGLE_COUNT, MUSIC_TRACK_COUNT};

}  // namespace

std::span<const std::uint8_t> carried_archive() { return embedded::sound_clips(); }

std::span<const std::uint8_t> carried_clip(ClipKind kind, std::size_t number) {
    const auto k = static_cast<std::size_t>(kind);
    if (k >= kFirst.size() || number >= kCount[k]) return {};
    const CarriedClip& clip = CARRIED_CLIPS[kFirst[k] + number];
    const auto archive = carried_archive();
    // Widened before the addition, so a 64-bit size_t keeps the sum from wrapping past the check.
    if (std::size_t(clip.offset) + clip.size > archive.size()) return {};
    return archive.subspan(clip.offset, clip.size);
}

}  // namespace kestrova::client::audio
