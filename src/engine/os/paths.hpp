#pragma once
// Where the program keeps its files. The root is the folder named by APPDATA
// when set (tests point it at a scratch folder), else $XDG_CONFIG_HOME, else
// ~/.config. The program's own folder inside it is "kestrova"; earlier
// releases used "kelmit" and "vesko", which are read but never written.

#include <filesystem>
#include <optional>
#include <string_view>

namespace kestrova::engine::os {

inline constexpr std::string_view kDataFolderName = "kestrova";
inline constexpr std::string_view kLegacyDataFolderNames[] = {"kelmit", "vesko"};

// None when no variable names a usable folder (all unset or empty).
std::optional<std::filesystem::path> data_root();

// data_root() / "kestrova". The folder is not created.
std::optional<std::filesystem::path> data_folder();

}  // namespace kestrova::engine::os
