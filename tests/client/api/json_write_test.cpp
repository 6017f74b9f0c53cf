// The compact writer of request bodies.
#include "protocol/json/json_write.hpp"

#include <gtest/gtest.h>

#include <string>

#include "client/api/values.hpp"
#include "client/api/json.hpp"

namespace kestrova::client::api {
namespace {

TEST(JsonWrite, TextsAreEscapedByTheTable) {
    struct Case {
        std::string_view text;
        std::string_view written;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"plain", R"("plain")"},
        {"a\"b\\c/", R"("a\"b\\c/")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string_view("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
        {"\x0b\x1b", R"("\u000b\u001b")"},
        {"São Paulo ★", "\"São Paulo ★\""},
    };
    for (const auto& c : cases) {
        JsonWrite w;
        w.value(c.text);
        EXPECT_EQ(w.body(), c.written) << c.text;
        // What the writer writes reads back as the same text.
        JsonRead in(w.body());
        auto back = option_string_from_json(in);
        ASSERT_TRUE(back) << describe(back.error());
        EXPECT_EQ(**back, c.text);
    }
}

TEST(JsonWrite, MembersInOrderWithoutWhiteSpace) {
    JsonWrite w;
    // No call here writes a comma or a colon: the writer places them itself.
    w.begin_object();
    w.key("nick");
    w.value("Ana");
    w.key("year");
    w.value(std::uint16_t{1990});
    w.key("none");
    // An empty optional still writes its value as null. Leaving it out would put the next key
    // directly after this one.
    w.value(std::optional<std::string>{});
    w.key("some");
    w.value(std::optional<std::int32_t>{-7});
    w.key("all");
    w.value(true);
    w.key("list");
    w.value(std::vector<std::string>{"a", "b"});
    w.key("empty");
    w.value(std::vector<std::int64_t>{});
    w.key("nested");
    w.begin_array();
    w.begin_object();
    w.end_object();
    // The smallest 64-bit number is built by subtraction because 9223372036854775808 does not fit
    // a signed literal before the minus sign is applied.
    w.value(std::int64_t{-9223372036854775807LL - 1});
    w.value(std::uint32_t{4294967295u});
    w.null();
    w.end_array();
    w.end_object();
    // `take` is called on the moved writer, so `w` is not used after this line.
    EXPECT_EQ(std::move(w).take(),
              R"({"nick":"Ana","year":1990,"none":null,"some":-7,"all":true,"list":["a","b"],"empty":[],)"
              R"("nested":[{},-9223372036854775808,4294967295,null]})");
}

}  // namespace
}  // namespace kestrova::client::api
