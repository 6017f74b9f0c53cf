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

Names names_from(const TomlValue& value) {
    if (value.kind != TomlKind::Table)
        return read_record(value, kNamesFields, {"struct Names", kNamesKeys, {}});
    Names out;
    for (const TomlEntry& entry : value.entries) {
        for (const auto& f : kNamesFields)
            if (f.key == entry.key) f.read(entry.value, &out);
    }
    return out;
}

Result<Names, ContentError> read_names(const TomlValue& value) {
    return guarded([&] { return names_from(value); });
}

}  // namespace kestrova::core
