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

}  // namespace kestrova::sound
