/*
 * Appends one code point per case to a string already holding "x", so lost earlier text would show
 * too; a surrogate or a value past U+10FFFF must come out as the three bytes of U+FFFD.
 */
#include "base/utf8.hpp"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

TEST(Utf8, EncodesEachLengthAndReplacesWhatHasNoEncoding) {
    struct Case {
        char32_t c;
        std::string bytes;
    };
    const Case cases[] = {
        {U'A', "A"},
        {U'\u00e9', "\xC3\xA9"},
        {U'\u2605', "\xE2\x98\x85"},
        {U'\U0001F4A3', "\xF0\x9F\x92\xA3"},
        {char32_t{0xD800}, "\xEF\xBF\xBD"},    // lone surrogate
        {char32_t{0x110000}, "\xEF\xBF\xBD"},  // past the last code point
    };
    for (const auto& c : cases) {
        std::string out = "x";
        append_utf8(out, c.c);
        EXPECT_EQ(out, "x" + c.bytes) << static_cast<std::uint32_t>(c.c);
    }
}

}  // namespace
}  // namespace kestrova
