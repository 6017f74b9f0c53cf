#pragma once
// The trilingual text of every campaign document: a depth's name, a story
// line, a level's title, an enemy's name, a boss's name.

#include <string>

#include "core/campaign/read/toml_value.hpp"

namespace kestrova::core {

struct Names {
    std::string pt;
    std::string en;
    std::string es;
    friend bool operator==(const Names&, const Names&) = default;
};

// The one lenient record: keys other than `pt`, `en` and `es` are skipped,
// and absent members are empty texts.
Result<Names, ContentError> read_names(const TomlValue& value);

}  // namespace kestrova::core
