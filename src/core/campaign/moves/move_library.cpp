// Reading "golpes.toml": the tag picks the kind, whose reader walks the
// kind's own description (move_read.hpp).
#include <fmt/core.h>

#include "core/campaign/moves/move_def.hpp"
#include "core/campaign/moves/move_read.hpp"
#include "core/campaign/read/record.hpp"

namespace kestrova::core {

namespace {

// Expands to one tipo per alternative, so entry K belongs to alternative K by construction and a
// new kind gets its text without a list to edit.
template <std::size_t... K>
constexpr std::array<std::string_view, sizeof...(K)> kind_names(std::index_sequence<K...>) {
    return {std::variant_alternative_t<K, MoveDef>::tipo...};
}

// A linear, case-sensitive search: `vapor` is found at index 18, `Vapor` gives a fault that lists
// the accepted names.
Read<MoveKind> kind_from_text(std::string_view text, TextPos at) {
    for (std::size_t i = 0; i < kMoveKindNames.size(); ++i)
        if (kMoveKindNames[i] == text) return static_cast<MoveKind>(i);
    return fault(fmt::format("unknown variant `{}`, expected {}", text, name_list(kMoveKindNames)), at);
}

Read<MoveKind> tag_from(const TomlValue& value) {
    if (value.kind != TomlKind::String) return invalid_type(value, "variant identifier");
    return kind_from_text(value.text, value.at);
}

// Passes on the whole value, still holding its tag, because the kind's reader needs the fields
// around it.
Read<MoveDef> move_from(const TomlValue& value, const TomlValue& tipo) {
    auto kind = tag_from(tipo);
    if (!kind) return failed(kind);
    return read_move_kind(static_cast<std::size_t>(*kind), value);
}

}  // namespace

Read<MoveDef> read_move_def(const TomlValue& value) {
    if (value.kind == TomlKind::Table) {
        // find yields null for an absent key, so test it before the dereference below.
        const TomlValue* tipo = value.find("tipo");
        if (!tipo) return missing_field("tipo", value.at);
        return move_from(value, *tipo);
    }
    if (value.kind == TomlKind::Array) {
        // The tag is element 0, so an empty array must be caught before the indexing.
        if (value.entries.empty()) return missing_field("tipo", value.at);
        return move_from(value, value.entries[0].value);
    }
    // A date-time reaches the reader as a map without a tag.
    if (value.kind == TomlKind::DateTime) return missing_field("tipo", value.at);
    return invalid_type(value, "internally tagged enum MoveDef");
}

// constinit guarantees compile-time initialisation, so start-up code elsewhere can use the table
// whatever the initialisation order.
constinit const std::array<std::string_view, kMoveKindCount> kMoveKindNames =
    kind_names(std::make_index_sequence<kMoveKindCount>{});

// Bare text has no place in a document, hence the default position.
Result<MoveKind, ContentError> move_kind_from_str(std::string_view text) {
    return kind_from_text(text, TextPos{});
}

Result<MoveKind, ContentError> read_move_tag(const TomlValue& value) { return tag_from(value); }

Result<MoveLibrary, ContentError> read_move_library(std::string_view text) {
    // The return type is spelled out because the two returns differ in type.
    return read_document(text, [](const TomlValue& root) -> Read<MoveLibrary> {
        MoveLibrary library;
        for (const TomlEntry& entry : root.entries) {
            auto move = read_move_def(entry.value);
            // The first bad move ends the reading, and the moves gathered so far are dropped.
            if (!move) return failed(move);
            // emplace keeps the existing move if the key is already present.
            library.emplace(entry.key, std::move(*move));
        }
        return library;
    });
}

MoveDef clone_move_def(const MoveDef& move) {
    // Every alternative is a plain value but the summon, whose std::string
    // member is copied into storage of its own.
    return move;
}

}  // namespace kestrova::core
