/*
 * Runs the text rules over tables of inputs and the exact results they must give. A rule takes a
 * string view and returns the accepted text, possibly changed, or an empty optional when it
 * refuses, so one helper can drive them through a function pointer. The tables also fix where the
 * rules differ: one nick rule repairs what the other turns down, and the clan rule repairs white
 * space yet refuses a foreign character.
 */
#include "protocol/validation.hpp"

#include <gtest/gtest.h>

namespace kestrova::protocol {
namespace {

using Rule = std::optional<std::string> (*)(std::string_view);

// Holds views, not copies, so the text behind both members must outlive the call to `check`;
// literals and the tests' local strings do.
struct ValidationCase {
    std::string_view input;
    std::optional<std::string_view> expected;
};

// Returns void because a failing ASSERT_TRUE leaves its function with a bare return. That skips
// the rest of this table and keeps an empty optional from being dereferenced, while a second
// `check` in the same test still runs.
void check(Rule rule, std::initializer_list<ValidationCase> cases) {
    for (const auto& c : cases) {
        const auto got = rule(c.input);
        if (c.expected) {
            ASSERT_TRUE(got) << "«" << c.input << "» was refused";
            EXPECT_EQ(*got, *c.expected) << "«" << c.input << "»";
        } else {
            EXPECT_FALSE(got) << "«" << c.input << "» gave «" << got.value_or("") << "»";
        }
    }
}

// Differs from an expected "": this one demands a refusal, the other an accepted empty text.
constexpr std::nullopt_t refused = std::nullopt;

// Dropping a character can bring two spaces together, so "a × b" must still come out with one. The
// cut keeps 16 characters and trims after it: "abcdefghijklmno x" has 17, its first 16 end in a
// space, and 15 remain. Refusal is for input of which nothing is left.
TEST(Validation, NormalizeNick) {
    check(normalize_nick, {
                              {"  Zé   do\tBar!!  ", "Zé do Bar!!"},
                              {"a×b÷c", "abc"},
                              {"a × b", "a b"},
                              {"\xF0\x9F\x98\x80\xF0\x9F\x8E\x89", refused},  // two emoji
                              {"", refused},
                              {" \u3000\u2028 ", refused},  // white space of several kinds only
                              {"abcdefghijklmnopqrst", "abcdefghijklmnop"},
                              {"abcdefghijklmno x", "abcdefghijklmno"},  // the cut ends on a space
                              {"ÀÉÎÕÜçñ ÿ", "ÀÉÎÕÜçñ ÿ"},
                              {"Ana\u00A0Maria", "Ana Maria"},  // no-break space is white space
                              {"x\xFFy", "xy"},                 // a broken byte is dropped
                              {"a'b-c.d?e_f!", "a'b-c.d?e_f!"},
                              {"ab#c$", "abc"},
                          });
}

// Inner white space must already be in its final form: "a  b" is refused, although the repairing
// rule would join the two spaces. Space at the ends is still trimmed.
TEST(Validation, ValidateNick) {
    check(validate_nick, {
                             {"ab", refused},
                             {"a  b", refused},
                             {"Zé#", refused},
                             {"Zé!", "Zé!"},
                             {" Ana ", "Ana"},
                             {"abcdefghijklmnopq", refused},  // 17 characters
                             {"abcdefghijklmnop", "abcdefghijklmnop"},
                             {"Ana\tB", refused},  // a tab is repaired, not accepted
                         });
}

TEST(Validation, ValidateClanName) {
    check(validate_clan_name, {
                                  {"Os  Brabos", "Os Brabos"},
                                  {"  Os \t Brabos ", "Os Brabos"},
                                  {"Os/Brabos", refused},
                                  {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},  // 20
                                  {"abcdefghijklmnopqrstu", refused},                // 21
                                  {"ab", refused},
                                  {"a b", "a b"},
                                  {"Ação", "Ação"},
                                  {"clã×", refused},
                              });
}

// The dot rules bind the domain, not the part before the @: "ana..souza" passes, "example..com"
// does not. É is lowered too, not just ASCII letters.
TEST(Validation, ValidateEmail) {
    const std::string at_254 = std::string(250, 'a') + "@b.c";
    const std::string at_255 = std::string(251, 'a') + "@b.c";
    // 257 bytes before trimming and 254 after, so this passes only if the length is measured on
    // the trimmed text.
    const std::string upper_254 = "  " + std::string(250, 'A') + "@B.C\t";
    const std::string lower_254 = std::string(250, 'a') + "@b.c";
    check(validate_email, {
                              {"  Ana.Souza@Example.COM ", "ana.souza@example.com"},
                              {"ÉLOÏSE@exemplo.br", "éloïse@exemplo.br"},
                              {"@example.com", refused},
                              {"ana@", refused},
                              {"ana@example", refused},
                              {"ana@.example.com", refused},
                              {"ana@example..com", refused},
                              {"ana@b@example.com", refused},
                              {"ana@example.com.", refused},
                              {"ana souza@example.com", refused},
                              {"ana\u00A0souza@example.com", refused},
                              {"ana\x01@example.com", refused},
                              {"ana\u0085x@example.com", refused},  // a C1 control (also white space)
                              {"ana..souza@example.com", "ana..souza@example.com"},
                              {"ana", refused},
                              {"", refused},
                              {at_254, at_254},
                              {at_255, refused},
                              {upper_254, lower_254},
                              {"ana\xFF@example.com", refused},
                          });
}

// Separators go before the count: "123 456" is 7 characters long, yet gives six digits.
TEST(Validation, LoginAndRoomCodes) {
    check(normalize_login_code, {
                                    {"123 456", "123456"},
                                    {"123-456", "123456"},
                                    {" 1-2-3 4\t5 6 ", "123456"},
                                    {"12345", refused},
                                    {"1234567", refused},
                                    {"12a456", refused},
                                    {"１23456", refused},  // a full-width digit is no ASCII digit
                                });
    check(normalize_code, {
                              {"ab-cd", "ABCD"},
                              {" x y z w ", "XYZW"},
                              {"2345", "2345"},
                              {"ABCO", refused},
                              {"ABCI", refused},
                              {"AB10", refused},
                              {"ABC", refused},
                              {"ABCDE", refused},
                              {"ABÇD", refused},
                          });
}

}  // namespace
}  // namespace kestrova::protocol
