#pragma once
// The music's rules: which of the 27 tracks a screen or a match wants, how
// the in-match playlist shuffles and advances, when a match turns tense,
// how tracks fade in and out, and how ducking and the pause fade move. The
// systems that apply them to the playing entities are in audio.cpp.

#include <cstdint>
#include <optional>
#include <string_view>

#include "client/audio/audio.hpp"
#include "client/records/app_state.hpp"
#include "core/game/mode.hpp"

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::audio {

inline constexpr std::uint8_t MUSIC_TRACKS = static_cast<std::uint8_t>(MUSIC_TRACK_COUNT);
inline constexpr std::uint8_t NO_TRACK = 255;

// Track numbers with a role of their own.
namespace track {
inline constexpr std::uint8_t Menu = 0, Galeria = 1, Boca = 10, Mapa = 12, RetaFinal = 7, Resultados = 8,
                              Victory = 9, FinalOuro = 16, FimFase = 26;
}

// The track's log name ("Galeria", "RetaFinal"); "?" past the last track.
std::string_view track_name(std::uint8_t track);
// 9, 16 and 26 play once; every other track loops.
bool plays_once(std::uint8_t track);
// Seconds of the fade-in of a newly started track; 0: it starts at full level.
float fade_in_secs(std::uint8_t track);
// Seconds of the fade-out of the tracks that give way to `wanted`.
float fade_out_secs(std::uint8_t wanted);

// The track a match starts with, by its mode; a level's music key replaces
// it (any key not named by a track, or none, is Boca).
std::uint8_t mode_start_track(core::Mode mode);
std::uint8_t level_music_track(std::string_view key);

// Takes the next track from the back of the queue, refilling it first with
// tracks 1 to 6 (the current one left out) in a shuffled order. Returns the
// new current track.
std::uint8_t advance_playlist(Playlist& playlist);

// What follow_match_music looks at: the match (none without one), the frame
// clock in nanoseconds, and the level's music key when the match plays a
// level that was found.
struct MatchLook {
    const core::Game* game = nullptr;
    std::uint64_t now_ns = 0;
    std::optional<std::string_view> level_music;
};
void follow_match(const MatchLook& look, MatchMusic& music, Playlist& playlist);

// The track the program wants now. A MusicOverride past the last track
// counts as none.
std::uint8_t wanted_track(AppState state, const MusicOverride& override_track, const core::Game* game,
                          const Playlist& playlist, const MatchMusic& music);

// One frame of ducking and of the pause fade.
void step_duck(MusicDuck& duck, float dt, bool paused);
// music_volume / 10 x 0.7 x the duck level x the pause fade.
float base_music_volume(std::uint8_t music_volume, const MusicDuck& duck);

// One frame of a player's fade toward `wanted` (the wanted track's player
// fades in, the others are marked leaving and fade out). False: the player
// has faded out and goes.
bool step_fade(MusicPlayer& player, std::uint8_t wanted, float dt);

// A newly spawned player of `track`.
MusicPlayer new_music_player(std::uint8_t track);

}  // namespace kestrova::client::audio
