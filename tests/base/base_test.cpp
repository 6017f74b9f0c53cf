/*
 * Pins down what the base helpers promise: a Result holds either a value or an error, a broken
 * check ends the process and prints its condition and message, captured log text comes out
 * formatted, and embedded bytes arrive unchanged. The Result cases go through a small digit
 * parser. The two death tests match what the dying process prints against a regular expression,
 * hence the escaped brackets.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/check.hpp"
#include "base/log.hpp"
#include "base/result.hpp"
#include "embedded/test_fixture.hpp"

namespace kestrova {
namespace {

enum class ParseError { Empty, Bad };

Result<int, ParseError> parse_digit(std::string_view s) {
    // Comes before the size test, which would turn an empty text into Bad.
    if (s.empty()) return Err{ParseError::Empty};
    if (s.size() != 1 || s[0] < '0' || s[0] > '9') return Err{ParseError::Bad};
    return s[0] - '0';
}

TEST(Result, CarriesValueOrError) {
    struct Case { std::string_view text; bool ok; int value; ParseError error; };
    const Case cases[] = {
        {"7", true, 7, {}},
        {"", false, 0, ParseError::Empty},
        {"x", false, 0, ParseError::Bad},
        {"12", false, 0, ParseError::Bad},
    };
    for (const auto& c : cases) {
        auto r = parse_digit(c.text);
        ASSERT_EQ(bool(r), c.ok) << c.text;
        if (c.ok) EXPECT_EQ(*r, c.value) << c.text;
        else EXPECT_EQ(r.error(), c.error) << c.text;
    }
    EXPECT_EQ(parse_digit("x").value_or(-1), -1);
}

TEST(Result, VoidResult) {
    Result<void, std::string> ok;
    Result<void, std::string> bad = Err{std::string("broken")};
    EXPECT_TRUE(ok);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "broken");
}

TEST(ResultDeathTest, ValueOfErrorStops) {
    auto r = parse_digit("");
    EXPECT_DEATH((void)r.value(), "value\\(\\) of a Result holding an error");
}

TEST(CheckDeathTest, BrokenInvariantLogsAndAborts) {
    int slot = 9;
    EXPECT_DEATH(KESTROVA_CHECK(slot < 4, "player slot out of range"),
                 "check failed: slot < 4 \\(player slot out of range\\)");
}

TEST(Log, CaptureSeesFormattedMessages) {
    log::begin_capture();
    log::info("{} miners, {} bombs", 4, 12);
    log::debug("below the level, not written");
    const std::string text = log::end_capture();
    EXPECT_EQ(text, "4 miners, 12 bombs\n");
}

TEST(Embed, CarriesTheFileBytesExactly) {
    const auto bytes = embedded::test_fixture();
    // The length is given because a string made from the bare literal would stop at the NUL: 14
    // bytes through the newline, the NUL itself and 9 after it make 24.
    const std::string expected("carried bytes\n\0after nul", 24);
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), expected);
}

}  // namespace
}  // namespace kestrova
