#pragma once
// UTF-8 encoding of one code point, shared by every reader that builds text
// from code points (map texts, JSON escapes, key names).

#include <string>

namespace kestrova {

// Appends the code point as UTF-8; a surrogate or a value past U+10FFFF,
// which has no UTF-8 form, becomes U+FFFD so the text stays valid.
void append_utf8(std::string& out, char32_t c);

}  // namespace kestrova
