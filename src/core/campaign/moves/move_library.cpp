// Reading "golpes.toml": the tag picks the kind, whose reader walks the
// kind's own description (move_read.hpp).
#include <fmt/core.h>

#include "core/campaign/moves/move_def.hpp"
#include "core/campaign/moves/move_read.hpp"
#include "core/campaign/read/record.hpp"

namespace kestrova::core {

namespace {

template <std::size_t... K>
constexpr std::array<std::string_view, sizeof...(K)> kind_names(std::index_sequence<K...>) {
    return {std::variant_alternative_t<K, MoveDef>::tipo...};
}

MoveKind kind_from_text(std::string_view text, TextPos at) {
    for (std::size_t i = 0; i < kMoveKindNames.size(); ++i)
        if (kMoveKindNames[i] == text) return static_cast<MoveKind>(i);
    fault(fmt::format("unknown variant `{}`, expected {}", text, name_list(kMoveKindNames)), at);
}

MoveKind tag_from(const TomlValue& value) {
    if (value.kind != TomlKind::String) invalid_type(value, "variant identifier");
    return kind_from_text(value.text, value.at);
}

MoveDef move_from(const TomlValue& value) {
    if (value.kind == TomlKind::Table) {
        const TomlValue* tipo = value.find("tipo");
        if (!tipo) missing_field("tipo", value.at);
        return read_move_kind(static_cast<std::size_t>(tag_from(*tipo)), value);
    }
    if (value.kind == TomlKind::Array) {
        if (value.entries.empty()) missing_field("tipo", value.at);
        return read_move_kind(static_cast<std::size_t>(tag_from(value.entries[0].value)), value);
    }
    // A date-time reaches the reader as a map without a tag.
    if (value.kind == TomlKind::DateTime) missing_field("tipo", value.at);
    invalid_type(value, "internally tagged enum MoveDef");
}

}  // namespace

const std::array<std::string_view, kMoveKindCount> kMoveKindNames =
    kind_names(std::make_index_sequence<kMoveKindCount>{});

Result<MoveKind, ContentError> move_kind_from_str(std::string_view text) {
    return guarded([&] { return kind_from_text(text, TextPos{}); });
}

Result<MoveKind, ContentError> read_move_tag(const TomlValue& value) {
    return guarded([&] { return tag_from(value); });
}

Result<MoveDef, ContentError> read_move_def(const TomlValue& value) {
    return guarded([&] { return move_from(value); });
}

Result<MoveLibrary, ContentError> read_move_library(std::string_view text) {
    return read_document(text, [](const TomlValue& root) {
        MoveLibrary library;
        for (const TomlEntry& entry : root.entries) library.emplace(entry.key, move_from(entry.value));
        return library;
    });
}

MoveDef clone_move_def(const MoveDef& move) {
    // Every alternative is a plain value but the summon, whose std::string
    // member is copied into storage of its own.
    return move;
}

}  // namespace kestrova::core
