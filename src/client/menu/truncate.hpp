#pragma once
// Fitting user texts (names, addresses, codes) into rows by character count.

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrova::client::menu {

// Characters are Unicode scalar values. A text longer than `limit` keeps
// limit - 1 characters, its beginning (or its end with `keep_end`), and marks
// the cut with "…"; a cut never falls inside a character.
std::string truncate_chars(std::string_view text, std::size_t limit, bool keep_end);

// The number of bytes outside 0x80..0xBF.
std::size_t char_count(std::string_view text);

}  // namespace kestrova::client::menu
