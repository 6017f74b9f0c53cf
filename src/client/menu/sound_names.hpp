#pragma once
// The names of the sound test's 160 rows: the 27 music tracks, then the 133
// sound effects in clip order (effect n is row 27 + n).

#include <cstdint>
#include <string_view>

#include "client/audio/carried_clips.hpp"
#include "client/menu/texts.hpp"

namespace kestrova::client::menu {

inline constexpr std::uint64_t kMusicTrackCount = audio::MUSIC_TRACK_COUNT;
inline constexpr std::uint64_t kSoundNameCount = audio::MUSIC_TRACK_COUNT + audio::EFFECT_COUNT;

// Rows above 159 read as row 159.
std::string_view sound_name(Lang lang, std::uint64_t row);
const Tri& sound_names_row(std::uint64_t row);

}  // namespace kestrova::client::menu
