// The clan records.
#include "client/api/records_clan.hpp"

#include <gtest/gtest.h>

#include <string>

#include "client/api/read_support.hpp"

namespace kestrova::client::api {
namespace {

using protocol::ClanMember;
using protocol::ClanView;
using protocol::Race;
using test::expect_refused;
using test::Members;
using test::object;
using test::Refusal;

// Each pair holds a member's name and its value as raw JSON, so text values carry their own
// quotes. The tests pass the table to `object` with replacements or additions second and names to
// leave out third. The two clan members are spelled differently on purpose: one is an object, the
// other a bare array, and both must read within one list.
const Members kClan = {
    {"id", "-4"},    {"name", R"("Picaretas")"}, {"icon", "3"},  {"color", "9"},
    {"open", "true"}, {"owner", "77"},          {"members", R"([{"id": 77, "nick": "Ana", "wins": 12, "skin": "caramelo"}, [78, "Bo", 3]])"},
    {"wins", "15"},  {"week_ends_at", "-1"},     {"tiers", R"([{"reached": true, "received": false}, [false, false]])"},
    {"requests", R"([{"id": 90, "nick": "Cy"}])"},
};
// The same clan by position, ten values long and without its closing bracket. A test ends it with
// "]" or appends further values first, so the text is not valid JSON until something is added.
const std::string kClanArray =
    R"([-4, "Picaretas", 3, 9, true, 77, [[77, "Ana", 12, "humano", "caramelo"], [78, "Bo", 3]], 15, -1, [[true, false]])";

// The result has two layers: a failed `Result` means the text was refused, while an empty optional
// means the text was a JSON null. That is why the tests write `**c` or `->value()` to reach the
// clan.
Result<std::optional<ClanView>, ReadError> clan(const std::string& text) {
    JsonRead in(text);
    return option_clan_view_from_json(in);
}

TEST(ClanJson, AClanView) {
    auto c = clan(object(kClan));
    ASSERT_TRUE(c) << describe(c.error());
    ASSERT_TRUE(*c);
    const ClanView& v = **c;
    EXPECT_EQ(v.id, -4);
    // Ana's object names no race and still reads as `Humano`, so that is the value for an absent
    // race. Bo's array stops after three values, which leaves both race and skin to their
    // defaults.
    EXPECT_EQ(v.members.at(0), (ClanMember{77, "Ana", 12, Race::Humano, "caramelo"}));
    EXPECT_EQ(v.members.at(1), (ClanMember{78, "Bo", 3, Race::Humano, {}}));
    EXPECT_EQ(v.week_ends_at, -1);
    EXPECT_TRUE(v.tiers.at(0).reached);
    EXPECT_EQ(v.requests.at(0).nick, "Cy");

    EXPECT_EQ(*clan("null"), std::nullopt);
    // Requests may be left out and then read as an empty list. The default stands for absence
    // only: the "requests null" row below is refused with WrongType.
    EXPECT_TRUE(clan(object(kClan, {}, {"requests"}))->value().requests.empty());
    auto eleven = clan(kClanArray + R"(, [[90, "Cy"]]])");
    ASSERT_TRUE(eleven) << describe(eleven.error());
    EXPECT_EQ(eleven->value().requests.size(), 1u);
    // Ten values are enough because only the last of the eleven, the requests, has a default. Nine
    // values lack the tiers as well and are refused, and the error then gives the full length, 11,
    // rather than the shortest accepted one.
    auto ten = clan(kClanArray + "]");
    ASSERT_TRUE(ten) << describe(ten.error());
    EXPECT_TRUE(ten->value().requests.empty());

    // An empty `refused` means the row must read. Each refusal changes one thing in a clan that
    // otherwise reads, so the expected error can come only from that change. 256 is the first
    // number past eight bits, and the twelfth value shows that surplus values count as trailing
    // text, not as a wrong array length.
    const struct {
        const char* row;
        std::string text;
        std::optional<Refusal> refused;
    } rows[] = {
        {"no tiers", object(kClan, {}, {"tiers"}), Refusal{ReadErrorKind::MissingMember, "tiers"}},
        {"nine values", R"([-4, "Picaretas", 3, 9, true, 77, [], 15, -1])", Refusal{ReadErrorKind::ArrayLength, "ClanView", 11}},
        {"twelve values", kClanArray + R"(, [], 0])", Refusal{ReadErrorKind::TrailingText}},
        {"icon 256", object(kClan, {{"icon", "256"}}), Refusal{ReadErrorKind::OutOfRange, "icon"}},
        {"color 256", object(kClan, {{"color", "256"}}), Refusal{ReadErrorKind::OutOfRange, "color"}},
        {"wins -1", object(kClan, {{"wins", "-1"}}), Refusal{ReadErrorKind::OutOfRange, "wins"}},
        {"a member without wins", object(kClan, {{"members", R"([{"id": 1, "nick": "A"}])"}}),
         Refusal{ReadErrorKind::MissingMember, "wins"}},
        {"a member's race unknown", object(kClan, {{"members", R"([{"id": 1, "nick": "A", "wins": 0, "race": "elfo"}])"}}),
         Refusal{ReadErrorKind::UnlistedValue, "race"}},
        {"a member's skin null", object(kClan, {{"members", R"([{"id": 1, "nick": "A", "wins": 0, "skin": null}])"}}), {}},
        {"a tier of one value", object(kClan, {{"tiers", "[[true]]"}}), Refusal{ReadErrorKind::ArrayLength, "ClanTierView", 2}},
        {"no tiers yet", object(kClan, {{"tiers", "[]"}}), {}},
        {"requests null", object(kClan, {{"requests", "null"}}), Refusal{ReadErrorKind::WrongType, "requests"}},
        {"a number", "5", Refusal{ReadErrorKind::WrongType}},
    };
    for (const auto& c : rows) {
        auto r = clan(c.text);
        if (c.refused) {
            expect_refused(r, *c.refused, c.row);
        } else {
            // The streamed part is evaluated only when the expectation fails, so `r.error()` is
            // not touched on a result that holds a value.
            EXPECT_TRUE(r) << c.row << "\n  " << describe(r.error());
        }
    }

    // The array form takes the race in fourth place, before the skin, which is left out here.
    JsonRead members(R"([[1, "A", 0, "goblin"]])");
    EXPECT_EQ(clan_member_list_from_json(members)->at(0).race, Race::Goblin);
    JsonRead tiers("[]");
    EXPECT_TRUE(clan_tier_list_from_json(tiers)->empty());
}

TEST(ClanJson, TheClanSearch) {
    auto found = clan_search_body_from_json(
        R"([{"id": -5, "name": "Veio", "icon": 1, "color": 2, "open": false, "members": 12}, [6, "Ouro", 0, 0, true, 0]])");
    ASSERT_TRUE(found) << describe(found.error());
    EXPECT_EQ(found->at(0), (protocol::ClanBrief{-5, "Veio", 1, 2, false, 12}));
    EXPECT_TRUE(clan_search_body_from_json("[]")->empty());
    // A complete brief that reads as it stands. Every refusal below replaces or drops a single
    // member of it.
    const Members brief = {{"id", "1"}, {"name", R"("V")"}, {"icon", "1"}, {"color", "2"}, {"open", "true"}, {"members", "3"}};
    expect_refused(clan_search_body_from_json("[" + object(brief, {{"icon", "256"}}) + "]"),
                   {ReadErrorKind::OutOfRange, "icon"}, "icon 256");
    expect_refused(clan_search_body_from_json("[" + object(brief, {{"members", "-1"}}) + "]"),
                   {ReadErrorKind::OutOfRange, "members"}, "members -1");
    expect_refused(clan_search_body_from_json("[" + object(brief, {}, {"open"}) + "]"),
                   {ReadErrorKind::MissingMember, "open"}, "no open");
    // This object would be accepted as an element, but the body itself has to be an array.
    expect_refused(clan_search_body_from_json(object(brief)), {ReadErrorKind::WrongType}, "an object");
    // Kept in a named string so that the text outlives the reader, whether or not the reader keeps
    // a copy of it.
    const std::string one = object(brief);
    JsonRead in(one);
    EXPECT_EQ(clan_brief_from_json(in)->members, 3u);
}

}  // namespace
}  // namespace kestrova::client::api
