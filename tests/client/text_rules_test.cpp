// Loose comparison of names: letter case aside, nothing else forgiven.

#include "client/text_rules.hpp"

#include <gtest/gtest.h>

namespace kestrova::client {
namespace {

TEST(TextRules, SameTextLooseIgnoresCaseOnly) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"Mineira", "mineira", true},
        {"JOÃO", "joão", true},
        {"ÉRIKA", "érika", true},
        {"ΣΟΦΙΑ", "σοφια", true},
        {"Mineira", " mineira", false},  // a surrounding blank counts
        {"Mineira", "mineira ", false},
        {"mi neira", "mineira", false},
        {"", "", true},
        {"a", "", false},
        {"Straße", "STRASSE", false},    // lower-casing, not case folding
        {"\xff\xfe", "\xff\xfe", true},  // malformed text still equals itself
    };
    for (const Case& c : cases) EXPECT_EQ(same_text_loose(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(lower_text("ÁRVORE Grande"), "árvore grande");
}

}  // namespace
}  // namespace kestrova::client
