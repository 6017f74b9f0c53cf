#pragma once
// The tags a published map may carry: which of them a kind of map is offered,
// and how each reads in the three languages.

#include <cstdint>
#include <string_view>
#include <vector>

#include "client/texts.hpp"

namespace kestrova::client::editor {

// The tag numbers (positions in the tag list) offered for a map kind key
// ("arena", "desafio", "br"), in list order; none for another key.
std::vector<std::uint8_t> map_tag_index(std::string_view kind);
// "?" for a key that names no tag.
std::string_view map_tag_label(Lang lang, std::string_view key);

}  // namespace kestrova::client::editor
