/*
 * Reads the text by walking a table's entries against the field list, so a matching key goes
 * through the same typed reader the strict layer would use.
 */
#include "core/campaign/read/names.hpp"

#include "core/campaign/read/record.hpp"

namespace kestrova::core {

namespace {

constexpr std::array kNamesFields{
    field<&Names::pt, read_string>("pt"),
    field<&Names::en, read_string>("en"),
    field<&Names::es, read_string>("es"),
};
constexpr auto kNamesKeys = field_keys(kNamesFields);

}  // namespace

Result<Names, ContentError> read_names(const TomlValue& value) {
    // An array is still read by position here: two strings fill `pt` and `en`.
    if (value.kind != TomlKind::Table)
        return read_record(value, kNamesFields, {"struct Names", kNamesKeys, {}});
    Names out;
    for (const TomlEntry& entry : value.entries) {
        for (const auto& f : kNamesFields) {
            if (f.key != entry.key) continue;
            auto read = f.read(entry.value, &out);
            if (!read) return failed(read);
        }
    }
    return out;
}

}  // namespace kestrova::core
