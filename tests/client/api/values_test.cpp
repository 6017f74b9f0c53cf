// The shared values: enumerations by their exact names (string or
// one-member object), tags as plain strings, integers held to their widths,
// optional and listed values, from the body and from buffered values alike.
#include "client/api/values.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "client/api/read_support.hpp"
#include "client/api/records_account.hpp"

namespace kestrova::client::api {
namespace {

using test::expect_refused;
using test::Refusal;

// Every reader of the table gives its value as an index (an enumeration's
// position, a goal's variant) or an integer, so one table holds them all.
using Reading = Result<std::optional<long long>, ReadError>;
using Reader = std::function<Reading(std::string_view)>;

// Brings any reader's result to one type. An optional gives its content or none, a variant its
// index and anything else its cast value; an error passes through unchanged. So "null" read as an
// optional u8 is a success holding none, {"win": null} read as a goal gives 1, and the race "anao"
// gives 2.
template <class T>
Reading as_number(Result<T, ReadError> r) {
    if (!r) return Err(r.error());
    // The branch is chosen by what the type offers. The branches not taken are discarded at
    // compile time, which lets the double dereference stand here although an enumeration could not
    // be dereferenced.
    if constexpr (requires { r->has_value(); }) {
        if (!r->has_value()) return std::optional<long long>{};
        return std::optional<long long>(static_cast<long long>(**r));
    } else if constexpr (requires { r->index(); }) {
        return std::optional<long long>(static_cast<long long>(r->index()));
    } else {
        return std::optional<long long>(static_cast<long long>(*r));
    }
}

// The reader is a template argument, so the lambda captures nothing. Each call starts a fresh
// JsonRead on the body, and one Reader can serve many rows.
template <auto Read>
Reader at() {
    return [](std::string_view body) {
        JsonRead in(body);
        return as_number(Read(in));
    };
}

// Parses the whole body into a tree first and reads the value from that. The body must therefore
// be valid JSON even in the rows that expect a refusal.
template <auto Read>
Reader buffered() {
    return [](std::string_view body) -> Reading {
        auto tree = json::parse(body);
        // An ASSERT needs a function that returns void, and this lambda returns a Reading. The
        // check is an EXPECT, and the line after it leaves with an empty error before the tree is
        // dereferenced.
        EXPECT_TRUE(tree) << body;
        if (!tree) return Err(ReadError{});
        return as_number(Read(*tree));
    };
}

// The first field is only a label for messages. In a refused row the value is not compared, so its
// {} has no meaning there; in a row that reads, none means that the reader succeeded and found
// null.
struct ValueCase {
    const char* reader;
    Reader read;
    std::string_view body;
    std::optional<long long> value;  // read: the value (none: none read)
    std::optional<Refusal> refused = {};
};

void run_values(const std::vector<ValueCase>& cases) {
    for (const auto& c : cases) {
        // The label joins reader and body, as in "u8 256", which is enough to find the row that
        // failed.
        const std::string row = std::string(c.reader) + " " + std::string(c.body);
        auto r = c.read(c.body);
        if (c.refused) {
            expect_refused(r, *c.refused, row);
            continue;
        }
        // This returns from run_values and not from the calling test, so a row that unexpectedly
        // fails to read ends the table. A wrong value on the next line lets the remaining rows
        // run.
        ASSERT_TRUE(r) << row << "\n  " << describe(r.error());
        EXPECT_EQ(*r, c.value) << row;
    }
}

constexpr auto kUnlisted = Refusal{ReadErrorKind::UnlistedValue};
constexpr auto kWrongType = Refusal{ReadErrorKind::WrongType};
constexpr auto kOutOfRange = Refusal{ReadErrorKind::OutOfRange};

TEST(Values, EnumerationsByTheirExactNames) {
    const auto race = at<race_from_json>();
    // The same enumeration read from a parsed tree, held to the same rules: {"anao": {}} is
    // refused here as {"goblin": {}} is from the body.
    const auto race_held = buffered<race_from_content>();
    const auto currency = at<currency_from_json>();
    const auto period = at<mission_period_from_json>();
    // play_mode carries a mode, so its bare name is a wrong type and not an unlisted value. The
    // mode inside may be a string or an object of one member with null. Its names are capitalised:
    // "Paint" reads and "paint" is unlisted.
    const auto goal = at<mission_goal_from_json>();
    // Numbers on the right are positions, so reordering an enumeration or the goal's variants
    // breaks these rows. A name must match in case and spacing. In object form there must be
    // exactly one member and its value must be null: an unknown name is unlisted, while any other
    // shape is a wrong type. The status refuses the object form altogether. A mode held in a tree
    // is looser than the rest, since {"Paint": {}} reads there just as null does, though {"Paint":
    // {"a": 1}} does not.
    run_values({
        {"race", race, R"("goblin")", 1},
        {"race", race, R"({"goblin": null})", 1},
        {"race", race, R"({"humano":null})", 0},
        {"race", race, R"("esqueleto")", 3},
        {"race", race, R"("Goblin")", {}, kUnlisted},
        {"race", race, R"("Humano")", {}, kUnlisted},
        {"race", race, R"(" goblin")", {}, kUnlisted},
        {"race", race, R"({"Goblin": null})", {}, kUnlisted},
        {"race", race, R"({"goblin": {}})", {}, kWrongType},
        {"race", race, R"({"humano": 1})", {}, kWrongType},
        {"race", race, R"({"goblin": null, "anao": null})", {}, kWrongType},
        {"race", race, R"({})", {}, kWrongType},
        {"race", race, R"(1)", {}, kWrongType},
        {"race", race, R"(null)", {}, kWrongType},
        {"race", race, R"(["goblin"])", {}, kWrongType},
        {"race held", race_held, R"({"anao": null})", 2},
        {"race held", race_held, R"({"anao": {}})", {}, kWrongType},
        {"race held", race_held, R"("Anao")", {}, kUnlisted},
        {"currency", currency, R"("coins")", 0},
        {"currency", currency, R"({"diamonds": null})", 1},
        {"currency", currency, R"("coin")", {}, kUnlisted},
        {"period", period, R"("daily")", 0},
        {"period", period, R"({"weekly":null})", 1},
        {"period", period, R"("Daily")", {}, kUnlisted},
        {"period", period, R"("daily ")", {}, kUnlisted},
        {"period", period, R"({"weekly":0})", {}, kWrongType},
        {"scope", at<milestone_scope_from_json>(), R"("seasonal")", 1},
        {"scope", at<milestone_scope_from_json>(), R"({"seasonal": null})", 1},
        {"scope", at<milestone_scope_from_json>(), R"("Seasonal")", {}, kUnlisted},
        {"goal", goal, R"("kills")", 3},
        {"goal", goal, R"({"win": null})", 1},
        {"goal", goal, R"({"play_mode": "Paint"})", 4},
        {"goal", goal, R"({"play_mode": {"Classic": null}})", 4},
        {"goal", goal, R"("play_mode")", {}, kWrongType},
        {"goal", goal, R"({"play_mode": null})", {}, kWrongType},
        {"goal", goal, R"({"play_mode": {"Paint": {}}})", {}, kWrongType},
        {"goal", goal, R"({"play_mode": "paint"})", {}, kUnlisted},
        {"goal", goal, R"({"play_mode": "Paint", "win": null})", {}, kWrongType},
        {"goal", goal, R"("Win")", {}, kUnlisted},
        {"goal", goal, R"({"win": 0})", {}, kWrongType},
        {"status", at<verify_status_from_json>(), R"("need_nick")", 1},
        {"status", at<verify_status_from_json>(), R"("Logged_in")", {}, kUnlisted},
        {"status", at<verify_status_from_json>(), R"({"logged_in": null})", {}, kWrongType},
        {"state", at<presence_state_from_json>(), R"("playing")", 3},
        {"state", at<presence_state_from_json>(), R"("Offline")", {}, kUnlisted},
        {"mode held", buffered<mode_from_content>(), R"("GoldRush")", 2},
        {"mode held", buffered<mode_from_content>(), R"({"Paint": {}})", 3},
        {"mode held", buffered<mode_from_content>(), R"({"Paint": null})", 3},
        {"mode held", buffered<mode_from_content>(), R"("goldrush")", {}, kUnlisted},
        {"mode held", buffered<mode_from_content>(), R"(2)", {}, kWrongType},
        {"mode held", buffered<mode_from_content>(), R"({"Paint": {"a": 1}})", {}, kWrongType},
        {"mode held", buffered<mode_from_content>(), R"(["Paint"])", {}, kWrongType},
    });
}

TEST(Values, IntegersAreHeldToTheirWidths) {
    // The optional readers turn null into none, while u16_from_json, the plain one in the table,
    // refuses null as a wrong type.
    const auto u8 = at<option_u8_from_json>();
    const auto u16 = at<option_u16_from_json>();
    const auto u32 = at<option_u32_from_json>();
    const auto i32 = at<option_i32_from_json>();
    const auto i64 = at<option_i64_from_json>();
    // The buffered reader has to draw the same lines as those reading the body: -1 is out of
    // range, 7.0 a wrong type.
    const auto held_u32 = buffered<u32_from_content>();
    // Each width is tried at its limit and one past it. The way a number is written decides before
    // its size: 1e2 is 100 and would fit a u8, but an exponent or a fraction makes it a wrong
    // type. A whole number too long even for 64 bits is still out of range. The lowest i64 is
    // written as a subtraction because 9223372036854775808 does not fit a long long before the
    // minus is applied.
    run_values({
        {"u8", u8, "255", 255},
        {"u8", u8, "null", std::nullopt},
        {"u8", u8, "-0", 0},
        {"u8", u8, "256", {}, kOutOfRange},
        {"u8", u8, "-1", {}, kOutOfRange},
        {"u8", u8, "7.0", {}, kWrongType},
        {"u8", u8, "1e2", {}, kWrongType},
        {"u8", u8, "\"7\"", {}, kWrongType},
        {"u8", u8, "true", {}, kWrongType},
        {"u16", u16, "65535", 65535},
        {"u16", u16, "65536", {}, kOutOfRange},
        {"u16 plain", at<u16_from_json>(), "70000", {}, kOutOfRange},
        {"u16 plain", at<u16_from_json>(), "null", {}, kWrongType},
        {"u32", u32, "4294967295", 4294967295},
        {"u32", u32, "4294967296", {}, kOutOfRange},
        {"i32", i32, "-2147483648", -2147483648LL},
        {"i32", i32, "2147483648", {}, kOutOfRange},
        {"i32", i32, "-2147483649", {}, kOutOfRange},
        {"i64", i64, "9223372036854775807", 9223372036854775807LL},
        {"i64", i64, "-9223372036854775808", -9223372036854775807LL - 1},
        {"i64", i64, "9223372036854775808", {}, kOutOfRange},
        {"i64", i64, "-9223372036854775809", {}, kOutOfRange},
        {"i64", i64, "123456789012345678901234567890", {}, kOutOfRange},
        {"i64", i64, "-2.5E+3", {}, kWrongType},
        {"u32 held", held_u32, "4294967295", 4294967295},
        {"u32 held", held_u32, "-1", {}, kOutOfRange},
        {"u32 held", held_u32, "7.0", {}, kWrongType},
        {"u32 held", held_u32, "null", {}, kWrongType},
    });
}

TEST(Values, TextsAndLists) {
    // A null and an empty string must stay apart: the first gives none, the second a text of
    // length zero.
    JsonRead none("null");
    EXPECT_EQ(*option_string_from_json(none), std::nullopt);
    JsonRead empty(R"("")");
    EXPECT_EQ(*option_string_from_json(empty), std::optional<std::string>(""));
    JsonRead number("1");
    expect_refused(option_string_from_json(number), kWrongType, "text 1");

    // Each element may take either form of the enumeration, and the order of the list is kept.
    JsonRead races(R"(["anao", {"esqueleto": null}])");
    EXPECT_EQ(*race_list_from_json(races), (std::vector{protocol::Race::Anao, protocol::Race::Esqueleto}));
    // One bad element refuses the whole list, even after a good one, and with that element's own
    // kind of error. A null is not an empty list.
    const struct {
        std::string_view body;
        Refusal want;
    } refused[] = {
        {"null", kWrongType},
        {R"({"anao": null})", kWrongType},
        {R"(["anao", 1])", kWrongType},
        {R"(["anao", "Anao"])", kUnlisted},
    };
    // Every body goes through the reader on the text and the reader on the tree, which must refuse
    // it alike.
    for (const auto& c : refused) {
        JsonRead in(c.body);
        expect_refused(race_list_from_json(in), c.want, c.body);
        expect_refused(race_list_from_content(*json::parse(c.body)), c.want, c.body);
    }
    // Inside the raw string the \n is two characters, a JSON escape. The parser turns it into one
    // line break, which is what the expected value holds.
    EXPECT_EQ(*string_list_from_content(*json::parse(R"(["a", "b\n"])")), (std::vector<std::string>{"a", "b\n"}));
    JsonRead strings(R"([])");
    EXPECT_TRUE(string_list_from_json(strings)->empty());
    expect_refused(string_list_from_content(*json::parse(R"(["a", null])")), kWrongType, "strings with null");
}

TEST(Values, AnUnlistedValueIsShownCutShort) {
    // An enumeration's place is the only one where a text of the body is
    // shown, and only its start: a token sent in its place stays out.
    const std::string secret = std::string(32, 'a') + "TOKEN-TAIL";
    // The text is 42 characters: 32 of the letter a, then a tail of 10. No race has that name, so
    // the reader refuses it as unlisted.
    const std::string body = "\"" + secret + "\"";
    JsonRead in(body);
    auto r = race_from_json(in);
    ASSERT_FALSE(r);
    const std::string line = describe(r.error());
    // The two checks hold the cut between two bounds: all 32 leading letters must be shown, and
    // the full tail must not. Without the second check, a message that left the text out
    // altogether would pass.
    EXPECT_EQ(line.find("TOKEN-TAIL"), std::string::npos) << line;
    EXPECT_NE(line.find(std::string(32, 'a')), std::string::npos) << line;
}

}  // namespace
}  // namespace kestrova::client::api
