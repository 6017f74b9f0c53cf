#pragma once
// Loudness as the ear weighs it: the K-weighting and gating of broadcast
// loudness meters (ITU-R BS.1770), in LUFS. Every clip is levelled and
// checked with it, so a sub-bass thump and a bright hiss of the same reading
// sound about as loud; an unweighted RMS lets a thump meet its level while
// sounding soft.
//
// Kept apart from the synthesis kit (plain spans of samples, any rate) so the
// tests measure what the program carries with the very same code.

#include <span>
#include <vector>

namespace kestrova::sound {

enum class Listening {
    Full,     // a full-range speaker or headphones
    Speaker,  // a laptop's or phone's speaker: a 4th-order 250 Hz high-pass first
};

// The channels of one clip, each a span of samples in [-1, 1], all as long
// as the first. A mono clip is one channel: played centred at equal power it
// reads the same as the clip does here.
using Channels = std::vector<std::span<const float>>;

// The loudest 400 ms (momentary loudness, read every 10 ms); a clip shorter
// than the window is read as the clip followed by silence.
double momentary_max_lufs(const Channels& channels, double rate, Listening how = Listening::Full);

// The whole clip's loudness: 400 ms blocks every 100 ms, those under
// -70 LUFS and then those 10 LU under the mean of the rest left out.
double integrated_lufs(const Channels& channels, double rate, Listening how = Listening::Full);

// The loudness in LUFS of each 400 ms block every `hop` seconds, for
// measures over time (a match's mix, say).
std::vector<double> momentary_lufs(const Channels& channels, double rate, double hop,
                                   Listening how = Listening::Full);
// The same for blocks of any length: each `window` seconds every `hop`.
std::vector<double> block_lufs(const Channels& channels, double rate, double window, double hop,
                               Listening how = Listening::Full);

// The true peak over all channels, linear (1 is 0 dBTP): the largest
// magnitude of the clip 4x oversampled through the meters' interpolating
// filter (BS.1770, annex 2), so the peaks a converter or a resampler makes
// between the samples count too.
double true_peak(const Channels& channels);
// Per sample of one channel, the largest magnitude of the oversampled signal
// around it: what a limiter holds to keep the true peak.
std::vector<float> true_peak_envelope(std::span<const float> channel);
double true_peak_db(const Channels& channels);

}  // namespace kestrova::sound
