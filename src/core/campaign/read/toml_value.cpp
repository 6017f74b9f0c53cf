/*
 * Parses a text with toml++ and copies the result into the plain tree that the record readers
 * walk. convert recurses through arrays and tables, noting at each step where the value or key was
 * written, and puts table entries back into document order. A syntax error leaves parse_toml as a
 * ContentError, not as an exception, so callers handle it like any other read fault.
 */
#include "core/campaign/read/toml_value.hpp"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <algorithm>

namespace kestrova::core {

namespace {

TextPos pos_of(const toml::source_region& region) {
    return {static_cast<std::uint32_t>(region.begin.line), static_cast<std::uint32_t>(region.begin.column)};
}

bool before(const TextPos& a, const TextPos& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
}

// 60 formats as "60" and gains ".0", while 0.5 and 1e+30 stay as they are. The "n" in the search
// set keeps "inf" and "nan" from gaining a suffix.
std::string float_text(double value) {
    std::string text = fmt::format("{}", value);
    // Whole floats are written as floats, never as integers: "60.0".
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

// Only the member that belongs to the kind is filled; the others keep their defaults, so readers
// must check `kind` before using one.
TomlValue convert(const toml::node& node) {
    TomlValue out;
    out.at = pos_of(node.source());
    switch (node.type()) {
        case toml::node_type::string:
            out.kind = TomlKind::String;
            out.text = node.as_string()->get();
            break;
        case toml::node_type::integer:
            out.kind = TomlKind::Integer;
            out.integer = node.as_integer()->get();
            break;
        case toml::node_type::floating_point:
            out.kind = TomlKind::Float;
            out.text = float_text(node.as_floating_point()->get());
            break;
        case toml::node_type::boolean:
            out.kind = TomlKind::Boolean;
            out.boolean = node.as_boolean()->get();
            break;
        case toml::node_type::array: {
            out.kind = TomlKind::Array;
            const toml::array& array = *node.as_array();
            out.entries.reserve(array.size());
            for (const toml::node& item : array) {
                TomlEntry entry;
                // An item has no key, so its own place is used and `key` stays empty.
                entry.at = pos_of(item.source());
                entry.value = convert(item);
                out.entries.push_back(std::move(entry));
            }
            break;
        }
        case toml::node_type::table: {
            out.kind = TomlKind::Table;
            const toml::table& table = *node.as_table();
            out.entries.reserve(table.size());
            for (auto&& [key, value] : table) {
                TomlEntry entry;
                entry.key = std::string(key.str());
                // The entry carries the key's place and its value carries its own: an unknown
                // field is reported at the key, a wrong type at the value.
                entry.at = pos_of(key.source());
                entry.value = convert(value);
                out.entries.push_back(std::move(entry));
            }
            // The library keeps a table's keys sorted; the document's order
            // is rebuilt from where each key was written.
            std::stable_sort(out.entries.begin(), out.entries.end(),
                             [](const TomlEntry& a, const TomlEntry& b) { return before(a.at, b.at); });
            break;
        }
        // Dates, times and date-times share one kind; the text shows whole seconds at most.
        default: {
            out.kind = TomlKind::DateTime;
            std::string written;
            if (const auto* v = node.as_date())
                written = fmt::format("{:04}-{:02}-{:02}", v->get().year, v->get().month, v->get().day);
            else if (const auto* t = node.as_time())
                written = fmt::format("{:02}:{:02}:{:02}", t->get().hour, t->get().minute, t->get().second);
            else if (const auto* dt = node.as_date_time())
                written = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", dt->get().date.year,
                                      dt->get().date.month, dt->get().date.day, dt->get().time.hour,
                                      dt->get().time.minute, dt->get().time.second);
            out.text = std::move(written);
            break;
        }
    }
    return out;
}

}  // namespace

std::string ContentError::text() const {
    if (!at) return message;
    return fmt::format("{} (linha {}, coluna {})", message, at->line, at->column);
}

// A linear search that does not descend into nested tables. The pointer refers into `entries` and
// lasts only as long as they stay unchanged.
const TomlValue* TomlValue::find(std::string_view key) const {
    for (const TomlEntry& entry : entries)
        if (entry.key == key) return &entry.value;
    return nullptr;
}

Result<TomlValue, ContentError> parse_toml(std::string_view text) {
    toml::table doc;
    // The parser reports syntax errors by throwing, so the exception is caught here and its
    // description and place are kept.
    try {
        doc = toml::parse(text);
    } catch (const toml::parse_error& e) {
        return Err{ContentError{std::string(e.description()), pos_of(e.source())}};
    }
    TomlValue root = convert(doc);
    // A missing root key is reported at the root's place, which is thereby fixed at the start of
    // the text.
    root.at = TextPos{1, 1};
    return root;
}

}  // namespace kestrova::core
