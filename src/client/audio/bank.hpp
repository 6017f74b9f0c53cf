#pragma once
// The sound bank: carried clips decoded into the output once, on first use,
// and the music tracks handed to it as Ogg sources with their lengths.

#include <cstdint>
#include <optional>
#include <span>

#include "client/audio/audio.hpp"
#include "client/audio/carried_clips.hpp"

namespace kestrova::client::audio {

// Decodes one carried clip in full; a clip that does not decode is a broken
// build and stops the program, naming `name`.
engine::audio::Pcm decode_clip(std::span<const std::uint8_t> bytes, const char* name);

// Seconds of an Ogg Vorbis file from its identification header's rate and
// the granule of its last end-of-stream page, without decoding; +infinity
// when either is missing or the rate is 0.
float track_length(std::span<const std::uint8_t> ogg);

// The empty slots, the 27 tracks added as streams of `engine` (when there is
// one) and their lengths.
SoundBank load_sound_bank(engine::audio::AudioEngine* engine);

// Slot index of an effect id: any id above 132 is effect 0.
constexpr std::size_t sfx_slot(std::uint8_t id) { return id < SFX_COUNT ? id : 0; }

// Effect `slot` decoded in full; it reads only carried bytes, so any thread may.
engine::audio::Pcm decode_effect(std::uint8_t slot);
// The same for any short clip: an effect, voice line, emote sound or jingle.
engine::audio::Pcm decode_short_clip(ClipKind kind, std::size_t number);

// Fills the slot of an effect, voice line, emote sound or jingle with
// samples decoded elsewhere, unless it is filled (or there is no such slot).
void put_clip(SoundBank& bank, ClipKind kind, std::size_t number, const engine::audio::Pcm& pcm,
              engine::audio::AudioEngine& engine);
// Whether the short clip's slot is filled; a number past its kind's count
// reads as filled, as there is nothing to fill.
bool clip_in(const SoundBank& bank, ClipKind kind, std::size_t number);

// Whether the menus play the short clip: the interface's move, confirm and
// back, the miners' cheers and greetings (the menu hero, an unlocked race)
// and the jingles (crates, the trophy road, stories). Only these are kept
// decoded from the start; the rest are a match's and wait for one to be on
// its way.
bool plays_in_menus(ClipKind kind, std::size_t number);

// Empties the slot of every clip only a match plays (not `plays_in_menus`),
// giving its samples back to the output.
void remove_match_clips(SoundBank& bank, engine::audio::AudioEngine& engine);

// The clip of effect `id`, decoding it now if its slot is empty.
std::optional<engine::audio::ClipId> sfx_clip(SoundBank& bank, std::uint8_t id,
                                              engine::audio::AudioEngine& engine);
// The same rule for the other kinds: the emote's clip is its number mod 14;
// a jingle above 8 has no clip.
std::optional<engine::audio::ClipId> emote_clip(SoundBank& bank, std::uint64_t emote,
                                                engine::audio::AudioEngine& engine);
// Voice line `index` (race x 5 + kind); none past the 20 lines.
std::optional<engine::audio::ClipId> voice_clip(SoundBank& bank, std::size_t index,
                                                engine::audio::AudioEngine& engine);
std::optional<engine::audio::ClipId> jingle_clip(SoundBank& bank, std::uint8_t jingle,
                                                 engine::audio::AudioEngine& engine);

}  // namespace kestrova::client::audio
