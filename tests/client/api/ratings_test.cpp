// A rating and a clan emblem: every value in their array form, widths held.
#include <gtest/gtest.h>

#include <string>

#include "client/api/read_support.hpp"
#include "client/api/records_ratings.hpp"

namespace kestrova::client::api {
namespace {

using protocol::ClanEmblem;
using protocol::ModeRating;
using test::expect_refused;
using test::Members;
using test::object;
using test::Refusal;

// Feeds small JSON texts to the rating and emblem readers and compares what comes out with a
// hand-built record or an expected refusal. Rating bodies start from one eight-member fixture that
// object() edits, so a row shows just its difference. They pass through rating(), which runs the
// streamed and the buffered reader on the same body. Refusals go to expect_refused, which compares
// the error's kind and, where the row gives them, the name and the wanted length.
const Members kRating = {{"mode", R"("classic")"}, {"points", "120"}, {"position", "null"}, {"peak_points", "150"},
                         {"floor", "0"},          {"shield", "2"},     {"games", "10"},      {"wins", "4"}};

// One rating in a list, as the readers meet it; the buffered reading must agree.
Result<ModeRating, ReadError> rating(const std::string& body) {
    const std::string list = "[" + body + "]";
    JsonRead in(list);
    auto r = mode_rating_from_json(in);
    // The parse result is dereferenced unchecked, so a body passed here must be well-formed JSON
    // even when the record in it is to be refused.
    auto held = mode_rating_from_content(*json::parse(body));
    EXPECT_EQ(r.has_value(), held.has_value()) << body;
    if (!r) return Err(r.error());
    EXPECT_EQ(r->size(), 1u);
    if (held) {
        EXPECT_EQ(*held, r->front()) << body;
    }
    return r->front();
}

TEST(RatingsJson, ARatingOfOneMode) {
    const ModeRating want{"classic", 120, std::nullopt, 150, 0, 2, 10, 4};
    EXPECT_EQ(*rating(object(kRating)), want);
    // A position left out reads the same as a null one, but in the array form its place must be
    // filled.
    EXPECT_EQ(*rating(object(kRating, {}, {"position"})), want);
    EXPECT_EQ(*rating(R"(["classic", 120, null, 150, 0, 2, 10, 4])"), want);
    EXPECT_EQ(rating(object(kRating, {{"position", "3"}}))->position, 3u);
    EXPECT_EQ(rating(object(kRating, {{"points", "-20"}, {"floor", "-1"}}))->points, -20);
    EXPECT_EQ(rating(object(kRating, {{"mode", R"("chess")"}}))->mode, "chess");  // any string, matching no board
    EXPECT_EQ(*rating(object(kRating, {{"extra", R"({"a": [1, {"b": null}]})"}})), want);

    struct Case {
        const char* row;
        std::string body;
        Refusal want;
    };
    // Shield 256 is one past what eight bits hold. With mode and wins both gone, the error names
    // mode, the earlier field. replace(1, 0, ...) inserts right after the opening brace, so the
    // fixture's own mode becomes the repeat. Without position in the array the values shift: 150
    // lands in position, 4 in games, and wins has none, hence a length error wanting 8.
    const Case cases[] = {
        {"shield 256", object(kRating, {{"shield", "256"}}), {ReadErrorKind::OutOfRange, "shield"}},
        {"games -1", object(kRating, {{"games", "-1"}}), {ReadErrorKind::OutOfRange, "games"}},
        {"wins 3.0", object(kRating, {{"wins", "3.0"}}), {ReadErrorKind::WrongType, "wins"}},
        {"no wins", object(kRating, {}, {"wins"}), {ReadErrorKind::MissingMember, "wins"}},
        {"no mode nor wins", object(kRating, {}, {"mode", "wins"}), {ReadErrorKind::MissingMember, "mode"}},
        {"mode twice", object(kRating).replace(1, 0, R"("mode": "paint",)"), {ReadErrorKind::RepeatedMember, "mode"}},
        {"seven values", R"(["classic", 120, null, 150, 0, 2, 10])", {ReadErrorKind::ArrayLength, "ModeRating", 8}},
        {"without position in the array", R"(["classic", 120, 150, 0, 2, 10, 4])",
         {ReadErrorKind::ArrayLength, "ModeRating", 8}},
        {"nine values", R"(["classic", 120, null, 150, 0, 2, 10, 4, 0])", {ReadErrorKind::TrailingText, "ModeRating"}},
        {"null", "null", {ReadErrorKind::WrongType}},
    };
    for (const auto& c : cases) expect_refused(rating(c.body), c.want, c.row);

    // The same object reads well inside brackets, so the refusal here comes from the missing list
    // alone.
    const std::string one = object(kRating);
    JsonRead not_a_list(one);
    expect_refused(mode_rating_from_json(not_a_list), {ReadErrorKind::WrongType}, "an object for the list");
}

TEST(RatingsJson, MemberNamesMatchExactly) {
    const std::string_view keys[] = {"mode", "points", "position", "peak_points", "floor", "shield", "games", "wins"};
    // A name maps to its index in the record's order, 0 to 7, and 8 stands for no match. The text
    // and byte lookups must give the same index.
    for (std::uint8_t i = 0; i < 8; ++i) {
        EXPECT_EQ(mode_rating_field_from_str(keys[i]), i) << keys[i];
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(keys[i].data());
        EXPECT_EQ(mode_rating_field_from_bytes({bytes, keys[i].size()}), i) << keys[i];
    }
    for (std::string_view other : {"Mode", "mode ", "", "win", "winss", "peak"})
        EXPECT_EQ(mode_rating_field_from_str(other), 8) << other;
}

TEST(RatingsJson, AClanEmblem) {
    struct Case {
        std::string_view body;
        // The outer optional says whether a value is expected at all, the inner one whether the
        // emblem is null. The "null" row therefore holds a filled outer optional with an empty
        // inner one.
        std::optional<std::optional<ClanEmblem>> read;
        std::optional<Refusal> refused = {};
    };
    const Case cases[] = {
        {"null", std::optional<ClanEmblem>{}},
        {R"({"icon": 3, "color": 9})", ClanEmblem{3, 9}},
        {R"({"icon": 3, "color": 9, "name": "x"})", ClanEmblem{3, 9}},
        {R"([3, 9])", ClanEmblem{3, 9}},
        {R"({"icon": 3})", {}, Refusal{ReadErrorKind::MissingMember, "color"}},
        {R"([3])", {}, Refusal{ReadErrorKind::ArrayLength, "ClanEmblem", 2}},
        {R"({"icon": 3, "color": 300})", {}, Refusal{ReadErrorKind::OutOfRange, "color"}},
        {R"(3)", {}, Refusal{ReadErrorKind::WrongType}},
    };
    for (const auto& c : cases) {
        JsonRead in(c.body);
        auto r = clan_emblem_from_json(in);
        if (c.refused) {
            expect_refused(r, *c.refused, c.body);
            continue;
        }
        // A failed read has to end the test here, because the next line dereferences the result.
        ASSERT_TRUE(r) << c.body << "\n  " << describe(r.error());
        EXPECT_EQ(*r, *c.read) << c.body;
    }
}

}  // namespace
}  // namespace kestrova::client::api
