// The body rules every answer reader shares, shown through the smallest
// answer (`FriendAdded`, one required boolean), and the reader's own
// tokens: nesting, skipping, strings and positions.
#include "client/api/json.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/log.hpp"
#include "client/api/read_support.hpp"
#include "client/api/records_friends.hpp"
#include "client/api/records_ratings.hpp"
#include "client/api/values.hpp"

namespace kestrova::client::api {
namespace {

using test::expect_refused;
using test::Refusal;

// Wraps the inner text in as many arrays as asked: `nested(2, "1")` gives `[[1]]`.
std::string nested(std::size_t depth, std::string_view inside = "") {
    return std::string(depth, '[') + std::string(inside) + std::string(depth, ']');
}

TEST(JsonRead, AcceptsWhatTheBodyRulesAllow) {
    const std::string_view bodies[] = {
        " \t\r\n{\"accepted\": true} \r\n\t",
        "[true]",
        R"({"x": {"y": [1, {"z": null}], "w": "\"}"}, "accepted": true})",
        R"({"x": null, "accepted": true, "x": [1, 2.5e-3, -0, "é\n"]})",  // an unlisted key twice
        R"({"acc\u0065pted": true})",                                      // keys compare decoded
        R"({"accepted": true, "y": {}, "z": []})",
    };
    for (auto body : bodies) {
        auto r = friend_added_from_json(body);
        // A fatal check, because the next line reads through the result. The first refused body
        // therefore ends this test.
        ASSERT_TRUE(r) << body << "\n  " << describe(r.error());
        EXPECT_TRUE(r->accepted) << body;
    }
}

TEST(JsonRead, RefusesWhatTheBodyRulesForbid) {
    struct Case {
        std::string_view body;
        Refusal want;
    };
    // EndsEarly means the text stops where more could still follow: `tru` at the very end might
    // have become `true`, while `tru}` already cannot and is Malformed. The faults under `x` show
    // that a skipped value is still checked in full, down to number syntax, escapes and UTF-8.
    // `Accepted` differs in case, so it is passed over as an unknown key and the required one is
    // reported missing. An array that is too short gives ArrayLength with the wanted count, one
    // that is too long gives TrailingText.
    const Case cases[] = {
        {"", {ReadErrorKind::EndsEarly}},
        {" \n\t\r", {ReadErrorKind::EndsEarly}},
        {"\xEF\xBB\xBF{\"accepted\":true}", {ReadErrorKind::Malformed}},  // a byte-order mark is no white space
        {R"({"accepted":true} x)", {ReadErrorKind::TrailingText}},
        {R"({"accepted":true}{"accepted":true})", {ReadErrorKind::TrailingText}},
        {"{\"accepted\":true}\f", {ReadErrorKind::TrailingText}},
        {R"({"accepted":true)", {ReadErrorKind::EndsEarly}},
        {R"({"accepted":tru)", {ReadErrorKind::EndsEarly}},
        {R"({"accepted":tru})", {ReadErrorKind::Malformed}},
        {R"({"accepted":true,})", {ReadErrorKind::Malformed}},
        {R"({"accepted" true})", {ReadErrorKind::Malformed}},
        {R"({accepted:true})", {ReadErrorKind::Malformed}},
        {R"({"x":[1,],"accepted":true})", {ReadErrorKind::Malformed}},
        {R"({"x":[1},"accepted":true})", {ReadErrorKind::Malformed}},
        {R"({"x":01,"accepted":true})", {ReadErrorKind::Malformed}},
        {R"({"x":-,"accepted":true})", {ReadErrorKind::Malformed}},
        {R"({"x":1.,"accepted":true})", {ReadErrorKind::Malformed}},
        {R"({"x":"\q","accepted":true})", {ReadErrorKind::Malformed}},
        {R"({"x":"\ud800","accepted":true})", {ReadErrorKind::Malformed}},
        {"{\"x\":\"a\x01\",\"accepted\":true}", {ReadErrorKind::Malformed}},   // raw control character, skipped
        {"{\"x\":\"\xC3\",\"accepted\":true}", {ReadErrorKind::Malformed}},    // cut UTF-8, skipped
        {"{\"x\":\"\xED\xA0\x80\",\"accepted\":true}", {ReadErrorKind::Malformed}},  // a surrogate in UTF-8
        {R"({"accepted":true,"accepted":true})", {ReadErrorKind::RepeatedMember, "accepted"}},
        {R"({"accepted":false,"accepted":true})", {ReadErrorKind::RepeatedMember, "accepted"}},
        {R"({})", {ReadErrorKind::MissingMember, "accepted"}},
        {R"({"Accepted":true})", {ReadErrorKind::MissingMember, "accepted"}},
        {R"([])", {ReadErrorKind::ArrayLength, "FriendAdded", 1}},
        {R"([true,false])", {ReadErrorKind::TrailingText}},
        {R"({"accepted":"true"})", {ReadErrorKind::WrongType, "accepted"}},
        {R"({"accepted":1})", {ReadErrorKind::WrongType, "accepted"}},
        {R"(null)", {ReadErrorKind::WrongType}},
        {R"("accepted")", {ReadErrorKind::WrongType}},
    };
    // The body doubles as the row's label, since no two are alike.
    for (const auto& c : cases) expect_refused(friend_added_from_json(c.body), c.want, c.body);
}

TEST(JsonRead, ReadNestingIsBoundedAndSkippedNestingIsNot) {
    // Opens the arrays by hand and reads an emblem at that depth. The arrays are never closed, as
    // the emblem reader returns right after its own object, so only the depth at that point
    // matters.
    const auto emblem_inside = [](std::size_t arrays) {
        const std::string body = std::string(arrays, '[') + R"({"icon":1,"color":2})";
        JsonRead in(body);
        for (std::size_t i = 0; i < arrays; ++i) EXPECT_TRUE(in.begin_array());
        return clan_emblem_from_json(in);
    };
    // The emblem's own object is the 127th level.
    auto deepest = emblem_inside(126);
    ASSERT_TRUE(deepest) << describe(deepest.error());
    EXPECT_EQ((*deepest)->color, 2);
    // All 127 arrays still open without error, and the emblem's object, as level 128, is the one
    // refused.
    expect_refused(emblem_inside(127), {ReadErrorKind::TooDeep}, "128 levels");

    // Skipped values are not counted and are passed over without recursion.
    for (std::size_t depth : {500u, 100'000u}) {
        const std::string arrays = R"({"x":)" + nested(depth) + R"(,"accepted":true})";
        EXPECT_TRUE(friend_added_from_json(arrays)) << depth;
        std::string objects = R"({"x":)";
        // For a depth of 2 the finished text is `{"x":{"y":{"y":1}},"accepted":true}`: each pass
        // opens one object, and the closing braces are added together afterwards.
        for (std::size_t i = 0; i < depth; ++i) objects += R"({"y":)";
        objects += "1" + std::string(depth, '}') + R"(,"accepted":true})";
        EXPECT_TRUE(friend_added_from_json(objects)) << depth;
        const std::string unclosed = R"({"x":)" + std::string(depth, '[') + R"(,"accepted":true})";
        // Malformed and not EndsEarly: the innermost array is followed by a comma where a value or
        // a closing bracket has to stand, so the fault shows before the text runs out.
        expect_refused(friend_added_from_json(unclosed), {ReadErrorKind::Malformed}, "unclosed");
    }
}

TEST(JsonRead, StringsAreDecodedAndPositionsCountCharacters) {
    JsonRead in(R"("a\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00é")");
    auto text = option_string_from_json(in);
    ASSERT_TRUE(text) << describe(text.error());
    EXPECT_EQ(**text, "a\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x98\x80\xC3\xA9");

    // Lines and columns count from 1, a column per character.
    auto r = friend_added_from_json("{\n  \"é\": 1, \"accepted\": null\n}");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().at.line, 2u);
    // The position is that of the refused value, not of its key. On the second line the é takes
    // column 4, the key `accepted` starts at column 11 and `null` at 23. Counting bytes would give
    // 24, because é is two bytes long.
    EXPECT_EQ(r.error().at.column, 23u);
    const std::string line = describe(r.error());
    EXPECT_NE(line.find("`accepted` of FriendAdded"), std::string::npos) << line;
    EXPECT_NE(line.find("line 2 column 23"), std::string::npos) << line;

    // The program's own files are buffered by the same reader, positions kept.
    auto tree = json::parse("{\n \"a\": [1, \"é\", 2]}");
    ASSERT_TRUE(tree) << tree.error().message;
    const json::Member& a = tree->members.at(0);
    EXPECT_EQ(a.at.line, 2u);
    // A member's own position is the opening quote of its key, here after one space. The number 2
    // at the end of the array stands at column 16, again with é counted once.
    EXPECT_EQ(a.at.column, 2u);
    EXPECT_EQ(a.value.items.at(2).at.column, 16u);
    EXPECT_EQ(a.value.items.at(1).text, "é");
}

TEST(JsonRead, OneLogLinePerRefusedBody) {
    // The capture is ended before the counts are checked, so the lines hold only what the three
    // reads logged. The first body is accepted and must add nothing.
    log::begin_capture();
    EXPECT_TRUE(friend_added_from_json(R"({"accepted":false})"));
    EXPECT_FALSE(friend_added_from_json(R"({"accepted":false} x)"));
    EXPECT_FALSE(friend_added_from_json(""));
    const std::string lines = log::end_capture();
    const std::string said = "resposta da API inválida: ";
    std::size_t count = 0;
    // Searching on from `at + 1` steps past the hit just counted, without which the loop would not
    // end.
    for (auto at = lines.find(said); at != std::string::npos; at = lines.find(said, at + 1)) ++count;
    EXPECT_EQ(count, 2u) << lines;
    // Two line breaks for two refusals also rule out further log lines with some other wording.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
}

}  // namespace
}  // namespace kestrova::client::api
