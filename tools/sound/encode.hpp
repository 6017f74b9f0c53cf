#pragma once
// Ogg Vorbis (VBR) and 16-bit WAV encodings of a finished clip.

#include <cstdint>
#include <string>
#include <vector>

#include "dsp.hpp"

namespace kestrova::sound {

// One buffer per channel, all of one length. The serial number is fixed by
// the caller, so the same clip always encodes to the same bytes.
std::vector<std::uint8_t> encode_ogg(const std::vector<Buf>& channels, int serial, const std::string& title,
                                     float quality);
// What a listener gets back: the decoded first channel's peak, and the peak
// of its last 10 ms.
struct Levels {
    bool ok = false;
    double peak = 0, tail_peak = 0;
};
Levels decoded_levels(const std::vector<std::uint8_t>& ogg);

std::vector<std::uint8_t> encode_wav(const std::vector<Buf>& channels);

}  // namespace kestrova::sound
