// The account and the small records it shares: every row is read from the
// body text and from a buffered value, which must agree.
#include <gtest/gtest.h>

#include <string>

#include "client/api/read_support.hpp"
#include "client/api/records_account.hpp"

namespace kestrova::client::api {
namespace {

using protocol::Account;
using protocol::Race;
using test::expect_refused;
using test::Members;
using test::object;
using test::Refusal;

// The values are raw JSON text, so strings carry their own quotes. Tests pass this to `object`
// with members to set and names to leave out; a member set again replaces the one here, since a
// second copy would be refused as repeated.
const Members kRequired = {
    {"id", "7"},
    {"nick", R"("Ana")"},
    {"email", R"("ana@example.org")"},
    {"season", R"({"id": 3, "name": "Veio", "starts_at": 1700000000, "ends_at": 1710000000})"},
    {"modes", "[]"},
    {"total", "40"},
};

// Reads `body` both ways; they must give the same record or the same kind of error.
Result<Account, ReadError> both(const std::string& body) {
    // This result is also the one returned, so callers check the reader that works straight from
    // the text.
    auto direct = account_from_json(body);
    // The buffered path needs a body that parses as JSON. One that doesn't fails the test here,
    // even if the direct reader refuses it as well, so broken text can't be tested through this
    // helper.
    auto tree = json::parse(body);
    EXPECT_TRUE(tree) << body;
    if (tree) {
        auto held = account_from_content(*tree);
        // Checked before the contents, so that one reader accepting what the other refuses is
        // reported even though neither block below would run.
        EXPECT_EQ(direct.has_value(), held.has_value()) << body;
        if (direct && held) {
            EXPECT_EQ(*direct, *held) << body;
        }
        if (!direct && !held) {
            // Only the kind and the key have to agree. Other details of the error, such as the
            // count of values, are left to the tests that need them.
            EXPECT_EQ(direct.error().kind, held.error().kind) << body;
            EXPECT_EQ(direct.error().key, held.error().key) << body;
        }
    }
    return direct;
}

// The expected record sets just the members in the body and keeps the rest as constructed, so
// comparing whole records covers every default at once.
TEST(AccountJson, TheSixRequiredMembersReadWithEveryDefault) {
    auto a = both(object(kRequired));
    ASSERT_TRUE(a) << describe(a.error());
    Account want;
    want.id = 7;
    want.nick = "Ana";
    want.email = "ana@example.org";
    want.season = {3, "Veio", 1700000000, 1710000000};
    want.total = 40;
    EXPECT_EQ(*a, want);
    // Named apart because the comparison above takes its default from the same type and would
    // still pass if that default changed.
    EXPECT_EQ(a->race, Race::Humano);
}

// Several values sit on an edge: coins at 4294967295, the largest 32-bit unsigned number, negative
// diamonds and points, which are allowed, and a race written as an object with one key and a null
// value, the longer form of a plain name.
TEST(AccountJson, EveryMemberAsGiven) {
    const std::string body = object(kRequired, {
        {"modes", R"([{"mode": "gold", "points": -3, "peak_points": 9, "floor": 0, "shield": 2, "games": 5, "wins": 1}])"},
        {"total_position", "12"},
        {"nick_change_at", "-5"},
        {"coins", "4294967295"},
        {"skin", R"("caramelo")"},
        {"diamonds", "-5"},
        {"dynamite", R"("d")"},
        {"celebration", R"("c")"},
        {"frame", R"("f")"},
        {"tombstone", R"("t")"},
        {"emotes", R"(["e1", "e2"])"},
        {"birth_year", "1990"},
        {"race", R"({"goblin": null})"},
        {"all_time_peak", "800"},
        {"races_unlocked", R"(["anao", "goblin", "anao"])"},
        {"clan", R"({"icon": 3, "color": 9})"},
        {"pending_crates", "2"},
    });
    auto a = both(body);
    ASSERT_TRUE(a) << describe(a.error());
    // Fatal if it fails, because the next lines index the first element.
    ASSERT_EQ(a->modes.size(), 1u);
    EXPECT_EQ(a->modes[0].points, -3);
    // The body's rating has no position, which has to read as empty and not as place 0.
    EXPECT_EQ(a->modes[0].position, std::nullopt);
    EXPECT_EQ(a->total_position, 12u);
    EXPECT_EQ(a->nick_change_at, -5);
    EXPECT_EQ(a->coins, 4294967295u);
    EXPECT_EQ(a->skin, "caramelo");
    EXPECT_EQ(a->diamonds, -5);
    EXPECT_EQ(a->tombstone, "t");
    EXPECT_EQ(a->emotes, (std::vector<std::string>{"e1", "e2"}));
    EXPECT_EQ(a->birth_year, 1990);
    EXPECT_EQ(a->race, Race::Goblin);
    EXPECT_EQ(a->all_time_peak, 800);
    // Order and repeats are kept as sent; the list isn't turned into a set.
    EXPECT_EQ(a->races_unlocked, (std::vector{Race::Anao, Race::Goblin, Race::Anao}));
    EXPECT_EQ(a->clan, (protocol::ClanEmblem{3, 9}));
    EXPECT_EQ(a->pending_crates, 2u);
}

// Each row changes one thing in a body that otherwise reads, so the refusal can only come from
// that change.
TEST(AccountJson, MembersAreHeldToTheirKindsAndWidths) {
    struct Case {
        const char* row;
        std::string body;
        std::optional<Refusal> refused;  // none: reads
    };
    // Null is taken by optional members such as `skin` and `clan`, but not by those that merely
    // have a default, such as `coins` or `emotes`. Numbers aren't converted: 7.0 and "7" are wrong
    // types, while -1 and 2^32 are whole numbers out of range. When two members are missing the
    // first in the record's order is named, and a member missing from a nested record is reported
    // by its own name, "starts_at" and not "season". Text inserted at offset 1 lands just after
    // the opening brace, which is how a key is repeated.
    const Case cases[] = {
        {"no email", object(kRequired, {}, {"email"}), Refusal{ReadErrorKind::MissingMember, "email"}},
        {"no nick nor total", object(kRequired, {}, {"nick", "total"}), Refusal{ReadErrorKind::MissingMember, "nick"}},
        {"no season", object(kRequired, {}, {"season"}), Refusal{ReadErrorKind::MissingMember, "season"}},
        {"coins null", object(kRequired, {{"coins", "null"}}), Refusal{ReadErrorKind::WrongType, "coins"}},
        {"skin null", object(kRequired, {{"skin", "null"}}), {}},
        {"clan null", object(kRequired, {{"clan", "null"}}), {}},
        {"coins 2^32", object(kRequired, {{"coins", "4294967296"}}), Refusal{ReadErrorKind::OutOfRange, "coins"}},
        {"coins -1", object(kRequired, {{"coins", "-1"}}), Refusal{ReadErrorKind::OutOfRange, "coins"}},
        {"coins 7.0", object(kRequired, {{"coins", "7.0"}}), Refusal{ReadErrorKind::WrongType, "coins"}},
        {"coins as digits", object(kRequired, {{"coins", "\"7\""}}), Refusal{ReadErrorKind::WrongType, "coins"}},
        {"birth year 70000", object(kRequired, {{"birth_year", "70000"}}), Refusal{ReadErrorKind::OutOfRange, "birth_year"}},
        {"race goblin", object(kRequired, {{"race", "\"goblin\""}}), {}},
        {"race {goblin: {}}", object(kRequired, {{"race", R"({"goblin": {}})"}}), Refusal{ReadErrorKind::WrongType, "race"}},
        {"race 1", object(kRequired, {{"race", "1"}}), Refusal{ReadErrorKind::WrongType, "race"}},
        {"race Goblin", object(kRequired, {{"race", "\"Goblin\""}}), Refusal{ReadErrorKind::UnlistedValue, "race"}},
        {"race null", object(kRequired, {{"race", "null"}}), Refusal{ReadErrorKind::WrongType, "race"}},
        {"unlocked race unknown", object(kRequired, {{"races_unlocked", R"(["anao", "elfo"])"}}),
         Refusal{ReadErrorKind::UnlistedValue, "races_unlocked"}},
        {"emotes null", object(kRequired, {{"emotes", "null"}}), Refusal{ReadErrorKind::WrongType, "emotes"}},
        {"season without end", object(kRequired, {{"season", R"({"id": 1, "name": "", "starts_at": 0})"}}), {}},
        {"season end null", object(kRequired, {{"season", R"({"id": 1, "name": "", "starts_at": 0, "ends_at": null})"}}), {}},
        {"season without start", object(kRequired, {{"season", R"({"id": 1, "name": ""})"}}),
         Refusal{ReadErrorKind::MissingMember, "starts_at"}},
        {"season null", object(kRequired, {{"season", "null"}}), Refusal{ReadErrorKind::WrongType, "season"}},
        {"emblem without colour", object(kRequired, {{"clan", R"({"icon": 3})"}}), Refusal{ReadErrorKind::MissingMember, "color"}},
        {"rating without wins", object(kRequired, {{"modes", R"([{"mode": "paint", "points": 1, "peak_points": 1, "floor": 0, "shield": 0, "games": 0}])"}}),
         Refusal{ReadErrorKind::MissingMember, "wins"}},
        {"an unknown member", object(kRequired, {{"theme", R"({"deep": [[{"x": null}]]})"}}), {}},
        {"nick twice", object(kRequired) .replace(1, 0, R"("nick": "Bia",)"), Refusal{ReadErrorKind::RepeatedMember, "nick"}},
        {"skin twice, first null", object(kRequired, {{"skin", "null"}}).replace(1, 0, R"("skin": "x",)"),
         Refusal{ReadErrorKind::RepeatedMember, "skin"}},
        {"not an object", "\"account\"", Refusal{ReadErrorKind::WrongType}},
    };
    for (const auto& c : cases) {
        auto r = both(c.body);
        if (c.refused) {
            // The key is compared too, so a refusal for the wrong member fails the row.
            expect_refused(r, *c.refused, c.row);
        } else {
            // The message is built only when the expectation fails, so `error()` isn't called on a
            // result that holds a value.
            EXPECT_TRUE(r) << c.row << "\n  " << describe(r.error());
        }
    }
}

// In the array form a value is known by its place alone. All 22 places are needed except the last,
// which may be left out because it has a default.
TEST(AccountJson, TheArrayFormTakesEveryValueButTheDefaultedLast) {
    const std::string season = R"({"id": 3, "name": "Veio", "starts_at": 1700000000})";
    // Six required values and fourteen more, up to `races_unlocked`; each test adds what it wants
    // for places 21, `clan`, and 22, `pending_crates`. The 5 in ninth place is `coins`, checked
    // below to show the places line up.
    const std::string first20 = "[7, \"Ana\", \"a@b.c\", " + season +
                                R"(, [], 40, null, null, 5, null, 0, null, null, null, null, [], null, "anao", 0, [])";
    auto full = both(first20 + ", null, 3]");
    ASSERT_TRUE(full) << describe(full.error());
    EXPECT_EQ(full->race, Race::Anao);
    EXPECT_EQ(full->pending_crates, 3u);
    EXPECT_EQ(full->coins, 5u);
    // The last member is defaulted and may be left out, but `clan` before
    // it is only optional.
    auto without_last = both(first20 + ", null]");
    ASSERT_TRUE(without_last) << describe(without_last.error());
    EXPECT_EQ(without_last->pending_crates, 0u);
    // Leaving out both `clan` and the last value is refused: the error carries the 22 places
    // expected and the 20 values found.
    auto short_by_two = both(first20 + "]");
    expect_refused(short_by_two, {ReadErrorKind::ArrayLength, "Account", 22}, "20 values");
    EXPECT_EQ(short_by_two.error().count, 20u);
    // One value too many is reported as text left over after the record, not as a wrong length.
    expect_refused(both(first20 + ", null, 3, 4]"), {ReadErrorKind::TrailingText, "Account"}, "23 values");
    // The same six members are enough in the object form. Here they aren't, since defaults can't
    // stand in for the places after them.
    expect_refused(both("[7, \"Ana\", \"a@b.c\", " + season + ", [], 40]"), {ReadErrorKind::ArrayLength, "Account", 22},
                   "6 values");
}

// The state decides which other members matter, and it may come last, so members met before it
// have to be held until it is known.
TEST(PresenceJson, TaggedByStateAnywhere) {
    using namespace protocol::presence;
    struct Case {
        std::string_view body;
        std::optional<protocol::Presence> read;
        // Defaults to empty so that rows which read can leave it out.
        std::optional<Refusal> refused = {};
    };
    const Lobby lobby{"ABCD", core::Mode::Paint, 2, 4};
    // Members that the state doesn't use are ignored even with a wrong type: "offline" accepts a
    // numeric code. The mode may be a name or an object with one key, but the state has to be a
    // plain string, and both match by exact case. In the array form the state comes first. A
    // capacity of 256 is one past what 8 bits hold, and a repeated member is refused even when
    // both values agree.
    const Case cases[] = {
        {R"({"state": "offline", "code": 5, "x": [1]})", Offline{}},
        {R"({"state": "online"})", Online{}},
        {R"({"state": "lobby", "code": "ABCD", "mode": "Paint", "members": 2, "capacity": 4})", lobby},
        {R"({"code": "ABCD", "mode": "Paint", "members": 2, "capacity": 4, "state": "lobby"})", lobby},
        {R"({"code": "ABCD", "mode": {"Paint": {}}, "members": 2, "capacity": 4, "state": "lobby"})", lobby},
        {R"({"code": "ABCD", "mode": {"Paint": null}, "members": 2, "capacity": 4, "state": "lobby"})", lobby},
        {R"({"state": "playing", "mode": "GoldRush", "code": "x"})", Playing{core::Mode::GoldRush}},
        {R"(["lobby", "ABCD", "Paint", 2, 4])", lobby},
        {R"(["offline"])", Offline{}},
        {R"({"state": "lobby", "code": "ABCD", "mode": "Paint", "members": 2, "capacity": 256})", {},
         Refusal{ReadErrorKind::OutOfRange, "capacity"}},
        {R"({"state": "lobby", "code": "ABCD", "mode": "Paint", "capacity": 4})", {},
         Refusal{ReadErrorKind::MissingMember, "members"}},
        {R"({"state": "lobby"})", {}, Refusal{ReadErrorKind::MissingMember, "code"}},
        {R"({"state": "playing", "mode": "goldrush"})", {}, Refusal{ReadErrorKind::UnlistedValue, "mode"}},
        {R"({"state": "playing", "mode": 2})", {}, Refusal{ReadErrorKind::WrongType, "mode"}},
        {R"({"state": "playing", "mode": "Paint", "mode": "Paint"})", {}, Refusal{ReadErrorKind::RepeatedMember, "mode"}},
        {R"({"state": "Lobby"})", {}, Refusal{ReadErrorKind::UnlistedValue, "state"}},
        {R"({"state": {"lobby": null}})", {}, Refusal{ReadErrorKind::WrongType, "state"}},
        {R"({"code": "ABCD"})", {}, Refusal{ReadErrorKind::MissingMember, "state"}},
        {R"({"state": "online", "state": "online"})", {}, Refusal{ReadErrorKind::RepeatedMember, "state"}},
        {R"(["playing"])", {}, Refusal{ReadErrorKind::ArrayLength, "Presence::Playing", 1}},
        {R"(["offline", 1])", {}, Refusal{ReadErrorKind::TrailingText}},
        {R"([])", {}, Refusal{ReadErrorKind::ArrayLength, "Presence"}},
        {R"("offline")", {}, Refusal{ReadErrorKind::WrongType}},
    };
    for (const auto& c : cases) {
        // A new reader for each row, since reading moves it through the text.
        JsonRead in(c.body);
        auto r = presence_from_json(in);
        if (c.refused) {
            expect_refused(r, *c.refused, c.body);
            // Rows that expect a refusal have no record to compare, so the checks below would read
            // an empty optional.
            continue;
        }
        ASSERT_TRUE(r) << c.body << "\n  " << describe(r.error());
        EXPECT_EQ(*r, *c.read) << c.body;
    }

    // The held members are read, so their nesting counts (the presence's
    // own object is the first level), where a skipped member's would not.
    const auto with_member = [](std::size_t arrays) {
        // Opens and closes the given number of arrays inside one member of the object, which adds
        // one level of its own.
        return R"({"state": "offline", "x": )" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
    };
    // 126 arrays and the object make 127 levels, the deepest that still reads.
    const std::string fits = with_member(126);
    JsonRead ok(fits);
    EXPECT_TRUE(presence_from_json(ok));
    // One array more makes 128 levels and is refused, although "offline" has no use for the
    // member.
    const std::string deep = with_member(127);
    JsonRead too_deep(deep);
    expect_refused(presence_from_json(too_deep), {ReadErrorKind::TooDeep}, "held member 128 levels");
}

// The counts are unsigned and none has a default, so a zero has to be written out.
TEST(StatsJson, FourRequiredCounts) {
    JsonRead zeros(R"({"games": 0, "wins": 0, "kills": 0, "deaths": 0})");
    EXPECT_EQ(*stats_from_json(zeros), protocol::Stats{});
    JsonRead negative(R"({"games": 0, "wins": 0, "kills": -1, "deaths": 0})");
    expect_refused(stats_from_json(negative), {ReadErrorKind::OutOfRange, "kills"}, "kills -1");
    // Both `wins` and `deaths` are missing; the error names the earlier one.
    JsonRead no_wins(R"({"games": 0, "kills": 0})");
    expect_refused(stats_from_json(no_wins), {ReadErrorKind::MissingMember, "wins"}, "no wins");
}

}  // namespace
}  // namespace kestrova::client::api
