#pragma once
// Ogg Vorbis (VBR) and 16-bit WAV encodings of a finished clip.

#include <cstdint>
#include <string>
#include <vector>

#include "dsp.hpp"

namespace kestrova::sound {

// One buffer per channel, all of one length. The serial number is fixed by
// the caller, so the same clip always encodes to the same bytes. The coder
// cuts what lies above lowpass_khz; 0 leaves the cut its quality's own.
std::vector<std::uint8_t> encode_ogg(const std::vector<Buf>& channels, int serial, const std::string& title,
                                     float quality, double lowpass_khz = 0);
// What a listener gets back: the decoded true peak of all channels (dBTP),
// the first channel's peak in its last 10 ms, and the loudness of all
// channels: a short clip's loudest 400 ms (LUFS) at full range and through
// a small speaker; a track's whole length (`whole`), at full range only.
struct Levels {
    bool ok = false;
    double true_peak_db = 0, tail_peak = 0, lufs = 0, speaker_lufs = 0;
};
Levels decoded_levels(const std::vector<std::uint8_t>& ogg, bool whole = false);

std::vector<std::uint8_t> encode_wav(const std::vector<Buf>& channels);

}  // namespace kestrova::sound
