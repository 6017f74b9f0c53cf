#pragma once
// Spectrogram contact sheets: one cell per clip, with its number, name and
// length, so a whole set can be looked at in a picture viewer.

#include <filesystem>
#include <string>
#include <vector>

#include "dsp.hpp"

namespace kestrova::sound {

struct SheetCell {
    std::string label;  // "12 Countdown"
    const Buf* samples;
};

bool write_sheet(const std::filesystem::path& path, const std::string& title,
                 const std::vector<SheetCell>& cells);

// One strip a track: the energy of the twelve pitch classes (C at the bottom)
// across the whole track, each column scaled to its loudest class, so chords
// and their changes at the bar lines can be seen.
bool write_chroma_sheet(const std::filesystem::path& path, const std::string& title,
                        const std::vector<SheetCell>& cells);

}  // namespace kestrova::sound
