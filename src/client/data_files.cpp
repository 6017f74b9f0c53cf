#include "client/data_files.hpp"

#include "base/log.hpp"
#include "engine/os/files.hpp"
#include "engine/os/paths.hpp"

namespace kestrova::client::data_files {

std::optional<std::filesystem::path> data_path(std::string_view file_name) {
    auto folder = engine::os::data_folder();
    if (!folder) return std::nullopt;
    return *folder / file_name;
}

std::optional<std::filesystem::path> legacy_data_path(std::string_view folder, std::string_view file_name) {
    auto root = engine::os::data_root();
    if (!root) return std::nullopt;
    return *root / folder / file_name;
}

namespace {

// Said once: every later save of the file is refused without a word.
void log_not_kept(const std::filesystem::path& path, const engine::os::FileError& error) {
    log::warn("não foi possível pôr {} de lado ({}); nada o substituirá até o programa abrir de novo",
              path.string(), error.message);
}

}  // namespace

std::optional<FoundFile> read_first(std::initializer_list<std::optional<std::filesystem::path>> paths) {
    for (const auto& path : paths) {
        if (!path) continue;
        // A save killed midway leaves its temporary file (up to a whole
        // file's bytes) for ever; the start-up read of the file, before any
        // save of it, is the one moment none of them is a write under way.
        // A legacy folder is never written, so nothing there is ours to clear.
        if (*path == data_path(path->filename().string())) {
            engine::os::remove_temporary_copies(*path);
            engine::os::remove_temporary_copies(engine::os::bad_path(*path));
        }
        auto content = engine::os::read_file(*path);
        if (content) return FoundFile{std::move(*content), *path};
        if (content.error().kind == engine::os::FileErrorKind::NotFound) continue;
        // There but unusable (too large, unreadable, not a file): the player
        // starts from the defaults, and the next write must not replace what
        // is there unseen. A legacy folder is never written, so its file
        // stays as it is.
        log::warn("não foi possível ler {}: {}", path->string(), content.error().message);
        if (*path == data_path(path->filename().string())) {
            if (auto kept = engine::os::keep_as_bad(*path); !kept) log_not_kept(*path, kept.error());
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<FoundFile> data_path_for_read(std::string_view file_name) {
    return read_first(
        {data_path(file_name), legacy_data_path(engine::os::kLegacyDataFolderNames[0], file_name)});
}

bool write_data_file(const std::filesystem::path& path, std::string_view content, std::string_view what) {
    auto written = engine::os::write_file_atomic(path, content);
    if (!written && written.error().kind != engine::os::FileErrorKind::Held)
        log::warn("não foi possível salvar {} em {}: {}", what, path.string(), written.error().message);
    return written.has_value();
}

std::optional<std::filesystem::path> keep_bad_copy(const std::filesystem::path& path) {
    if (path != data_path(path.filename().string())) return std::nullopt;
    auto kept = engine::os::keep_as_bad(path, engine::os::KeepAside::Copy);
    if (!kept) {
        log_not_kept(path, kept.error());
        return std::nullopt;
    }
    return std::move(*kept);
}

}  // namespace kestrova::client::data_files
