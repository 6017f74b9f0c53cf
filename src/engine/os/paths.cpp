/*
 * Picks the root folder from the first environment variable that qualifies, then appends the
 * program's own folder name; neither step touches the disk.
 */
#include "engine/os/paths.hpp"

#include "engine/os/env.hpp"

namespace kestrova::engine::os {

std::optional<std::filesystem::path> data_root() {
    if (auto appdata = env_var("APPDATA"); appdata && !appdata->empty()) return std::filesystem::path(*appdata);
    // A relative XDG_CONFIG_HOME is invalid by the base-directory rules and is ignored.
    if (auto xdg = env_var("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/')
        return std::filesystem::path(*xdg);
    // With HOME=/home/x this gives /home/x/.config, and data_folder then gives
    // /home/x/.config/kestrova. An empty HOME counts as unset.
    if (auto home = env_var("HOME"); home && !home->empty()) return std::filesystem::path(*home) / ".config";
    return std::nullopt;
}

std::optional<std::filesystem::path> data_folder() {
    auto root = data_root();
    if (!root) return std::nullopt;
    return *root / kDataFolderName;
}

}  // namespace kestrova::engine::os
