// The trophy road, the crates and claims, the season list and the pass.
#include "client/api/records_progress.hpp"

#include <gtest/gtest.h>

#include <string>

#include "base/log.hpp"
#include "client/api/read_support.hpp"

namespace kestrova::client::api {
namespace {

using protocol::CrateTier;
using protocol::MilestoneView;
using protocol::Race;
using test::expect_refused;
using test::Members;
using test::object;
using test::Refusal;

struct ProgressRow {
    const char* row;
    std::string body;
    std::optional<Refusal> refused;  // none: reads
};

// Each row is read on its own, so a refusal cannot affect the rows after it. Pass whole-body
// readers directly and positioned ones through `at_text`.
template <class Read>
void check_progress_rows(Read read, const std::vector<ProgressRow>& rows) {
    for (const auto& c : rows) {
        auto r = read(c.body);
        if (c.refused) {
            expect_refused(r, *c.refused, c.row);
        } else {
            EXPECT_TRUE(r) << c.row << "\n  " << describe(r.error());
        }
    }
}

// A positioned reader over a whole text, for the rows.
template <auto Read>
auto at_text(const std::string& text) {
    // The reader is a template argument and not a parameter, so `at_text<...>` is itself a
    // function of text alone and can be handed to `check_progress_rows`. Nothing here looks at
    // what follows the value.
    JsonRead in(text);
    return Read(in);
}

// A milestone without its optional rewards. It must end in its closing brace, because the test
// below cuts off the last character to add members.
const std::string kMilestone = R"({"trophies": -5, "scope": "seasonal", "reached": false, "claimed": false, "coins": 0})";
// The three members the road requires. The lists and the count of pending crates have defaults.
const Members kRoad = {{"all_time_peak", "900"}, {"season_peak", "300"}, {"season_id", "4"}};
// Here `item_key` is present as null while `race` has a value, so one crate covers both states of
// an optional member.
const Members kCrate = {{"id", "11"},      {"tier", R"("gold")"}, {"source", R"("road")"},        {"coins", "50"},
                       {"item_key", "null"}, {"race", R"("anao")"}, {"created_at", "1700000000"}};

TEST(ProgressJson, TheTrophyRoadAndItsMilestones) {
    const std::string list = "[" + kMilestone + "]";
    auto bare = at_text<milestone_list_from_json>(list);
    ASSERT_TRUE(bare) << describe(bare.error());
    EXPECT_EQ(bare->at(0), (MilestoneView{-5, protocol::MilestoneScope::Seasonal, false, false, {}, {}, 0, {}}));
    // Drops the closing brace, appends the given members and closes the object and the list again.
    // Members are added and not replaced, so a name already in `kMilestone` occurs twice, which
    // the "scope twice" row relies on.
    const auto milestone = [](std::string set) {
        return "[" + kMilestone.substr(0, kMilestone.size() - 1) + ", " + set + "}]";
    };
    // A tier may be written as plain text or as an object with the name as its only key and null
    // as the value. Both give the same tier.
    EXPECT_EQ(at_text<milestone_list_from_json>(milestone(R"("crate_tier": {"iron": null})"))->at(0).crate_tier,
              CrateTier::Iron);
    // Seven of the eight values suffice here, since the last has a default. The nulls before it
    // only hold their places.
    EXPECT_EQ(at_text<milestone_list_from_json>(R"([[0, "permanent", true, false, null, null, 0]])")->at(0).item_key,
              std::nullopt);
    // The names are matched with their case, so `Iron` is unlisted. An array that is too short
    // reports the full length of eight, although seven would have read.
    check_progress_rows(at_text<milestone_list_from_json>,
               {
                   {"tier Iron", milestone(R"("crate_tier": "Iron")"), Refusal{ReadErrorKind::UnlistedValue, "crate_tier"}},
                   {"four values", R"([[0, "permanent", true, false]])", Refusal{ReadErrorKind::ArrayLength, "MilestoneView", 8}},
                   {"scope twice", milestone(R"("scope": "daily")"), Refusal{ReadErrorKind::RepeatedMember, "scope"}},
                   {"a list of null", "null", Refusal{ReadErrorKind::WrongType}},
               });

    auto road = trophy_road_body_from_json(object(kRoad));
    ASSERT_TRUE(road) << describe(road.error());
    // Absent lists read as empty and an absent count as zero, so a new player's road needs no more
    // than the three required members.
    EXPECT_TRUE(road->races_unlocked.empty());
    EXPECT_TRUE(road->milestones.empty());
    EXPECT_EQ(road->pending_crates, 0u);
    auto full = trophy_road_body_from_json(
        object(kRoad, {{"races_unlocked", R"(["goblin"])"}, {"milestones", list}, {"pending_crates", "2"}}));
    ASSERT_TRUE(full) << describe(full.error());
    EXPECT_EQ(full->milestones.size(), 1u);
    // A default covers absence, not null. By position the first three values are enough, and with
    // two the error states all six.
    check_progress_rows(trophy_road_body_from_json,
               {
                   {"milestones null", object(kRoad, {{"milestones", "null"}}), Refusal{ReadErrorKind::WrongType, "milestones"}},
                   {"three values", "[900, 300, 4]", {}},
                   {"two values", "[900, 300]", Refusal{ReadErrorKind::ArrayLength, "TrophyRoadView", 6}},
                   {"no season", object(kRoad, {}, {"season_id"}), Refusal{ReadErrorKind::MissingMember, "season_id"}},
               });
    JsonRead race_none("null");
    // Null succeeds with an empty optional, which is not the same as a failed read.
    EXPECT_EQ(*option_race_from_json(race_none), std::nullopt);
    JsonRead tier_none("null");
    EXPECT_EQ(*option_crate_tier_from_json(tier_none), std::nullopt);
    JsonRead tier(R"({"kelmit": null})");
    EXPECT_EQ(*crate_tier_from_json(tier), CrateTier::Kelmit);
    // Takes the bare name, without quotes or JSON around it. `Wood` is refused because the case
    // counts.
    EXPECT_EQ(*crate_tier_variant_from_str("wood"), CrateTier::Wood);
    expect_refused(crate_tier_variant_from_str("Wood"), {ReadErrorKind::UnlistedValue}, "Wood");
    // The detail lists every accepted name in order, so adding or renaming a tier changes this
    // text too.
    EXPECT_NE(crate_tier_variant_from_str("x").error().detail.find(R"("wood", "iron", "gold" or "kelmit")"),
              std::string::npos);
}

TEST(ProgressJson, CratesAndTheirOpening) {
    // The second crate uses the array form. Its two nulls are an absent item and an absent race,
    // and they cannot be left out, because the time of creation comes after them.
    auto crates = crate_list_body_from_json("[" + object(kCrate) + R"(, [12, "wood", "", 0, null, null, 5]])");
    ASSERT_TRUE(crates) << describe(crates.error());
    ASSERT_EQ(crates->size(), 2u);
    EXPECT_EQ(crates->at(0).race, Race::Anao);
    EXPECT_EQ(crates->at(1).source, "");
    EXPECT_TRUE(crate_list_body_from_json("[]")->empty());
    // All seven places are needed in the array form, so six and four values fail alike. The id
    // stops at 2^63 - 1. A single bad element refuses the whole list, even after a good one, and
    // `{"id": 1}` is reported under `tier`, the first member it lacks.
    check_progress_rows(crate_list_body_from_json,
               {
                   {"empty body", "", Refusal{ReadErrorKind::EndsEarly}},
                   {"an object for the list", object(kCrate), Refusal{ReadErrorKind::WrongType}},
                   {"no source", "[" + object(kCrate, {}, {"source"}) + "]", Refusal{ReadErrorKind::MissingMember, "source"}},
                   {"id of 63 bits", "[" + object(kCrate, {{"id", "9223372036854775807"}}) + "]", {}},
                   {"id past 63 bits", "[" + object(kCrate, {{"id", "9223372036854775808"}}) + "]",
                    Refusal{ReadErrorKind::OutOfRange, "id"}},
                   {"six values", R"([[12, "wood", "", 0, null, null]])", Refusal{ReadErrorKind::ArrayLength, "CrateView", 7}},
                   {"four values", R"([[12, "wood", "", 0]])", Refusal{ReadErrorKind::ArrayLength, "CrateView", 7}},
                   {"one bad element fails the list", "[" + object(kCrate) + R"(, {"id": 1}])",
                    Refusal{ReadErrorKind::MissingMember, "tier"}},
               });
    const std::string crate_body = "[" + object(kCrate) + "]";
    JsonRead one(crate_body);
    // Steps into the list by hand so that the reader starts at the crate itself. The closing
    // bracket is left unread.
    EXPECT_TRUE(one.begin_array());
    EXPECT_EQ(crate_view_from_json(one)->id, 11);
    JsonRead none("null");
    EXPECT_EQ(*option_crate_view_from_json(none), std::nullopt);

    // The fewest members an opened crate can have. Everything else must come from defaults.
    const Members opened = {{"id", "3"}, {"tier", R"("wood")"}, {"coins", "50"}, {"total_coins", "50"}, {"balance", "900"}};
    auto o = open_crate_body_from_json(object(opened));
    ASSERT_TRUE(o) << describe(o.error());
    // The 0 between the two fifties is a field the text does not give. Comparing the whole record
    // also pins the defaults at the end: empty optionals and false flags.
    EXPECT_EQ(*o, (protocol::OpenCrateResult{3, CrateTier::Wood, 50, 0, 50, 900, {}, false, {}, false}));
    // The log is captured around the refusal to check that the line names the missing member. The
    // capture is ended inside the last expectation, so nothing in between should end it first.
    log::begin_capture();
    expect_refused(open_crate_body_from_json(object(opened, {}, {"balance"})), {ReadErrorKind::MissingMember, "balance"},
                   "no balance");
    EXPECT_NE(log::end_capture().find("`balance`"), std::string::npos);
    // The flag defaults to false when absent, as the record above shows, yet null is refused.
    expect_refused(open_crate_body_from_json(object(opened, {{"duplicate_converted", "null"}})),
                   {ReadErrorKind::WrongType, "duplicate_converted"}, "converted null");
}

TEST(ProgressJson, TheClaims) {
    const std::string road = object(kRoad);
    // A claim holds a full road, itself read from its three required members, plus the coins.
    auto claim = claim_trophy_body_from_json(R"({"road": )" + road + R"(, "coins": 40})");
    ASSERT_TRUE(claim) << describe(claim.error());
    EXPECT_EQ(claim->coins, 40u);
    EXPECT_EQ(claim->crate_created, std::nullopt);
    EXPECT_EQ(claim->unlocked_race, std::nullopt);
    EXPECT_EQ(claim->item_granted, std::nullopt);
    EXPECT_FALSE(claim->already_claimed);
    // For the optional crate, null and absence give equal results, unlike members with a plain
    // default. The two-value array on the next line must match them as well.
    EXPECT_EQ(*claim_trophy_body_from_json(R"({"road": )" + road + R"(, "coins": 40, "crate_created": null})"), *claim);
    EXPECT_EQ(*claim_trophy_body_from_json("[" + road + ", 40]"), *claim);
    // The nested crate is read by the same rules as in the list, with all its members required.
    auto with_crate = claim_trophy_body_from_json(R"({"road": )" + road + R"(, "coins": 40, "crate_created": )" +
                                                  object(kCrate) + R"(, "unlocked_race": "goblin"})");
    ASSERT_TRUE(with_crate) << describe(with_crate.error());
    EXPECT_EQ(with_crate->crate_created->tier, CrateTier::Gold);

    // By position the amount gained comes first and the resulting coins second, so `[5, 120]` is a
    // gain of 5. The remaining two fields take their defaults.
    EXPECT_EQ(*claim_result_body_from_json(R"({"gained": 0, "coins": 10})"), (protocol::ClaimResult{0, 10, 0, {}}));
    EXPECT_EQ(*claim_result_body_from_json("[5, 120]"), (protocol::ClaimResult{5, 120, 0, {}}));
    // White space after the value is allowed, a second value is not. An unknown race in the list
    // is reported under the list's name, as the element has no name of its own.
    check_progress_rows(claim_result_body_from_json,
               {
                   {"one value", "[5]", Refusal{ReadErrorKind::ArrayLength, "ClaimResult", 4}},
                   {"a line feed after", R"({"gained": 0, "coins": 10})"
                                         "\n",
                    {}},
                   {"a second object after", R"({"gained": 0, "coins": 10}{})", Refusal{ReadErrorKind::TrailingText}},
                   {"races unknown", R"({"gained": 0, "coins": 10, "races_unlocked": ["elfo"]})",
                    Refusal{ReadErrorKind::UnlistedValue, "races_unlocked"}},
               });
}

TEST(ProgressJson, TheSeasonList) {
    // The first season leaves out its end and still reads. The second gives all four values by
    // position, which the check on `ends_at` relies on.
    auto seasons = season_list_body_from_json(R"([{"id": 1, "name": "Cobre", "starts_at": 0}, [2, "Ferro", 10, 20]])");
    ASSERT_TRUE(seasons) << describe(seasons.error());
    EXPECT_EQ(seasons->at(1).ends_at, 20);
    expect_refused(season_list_body_from_json(R"({"id": 1})"), {ReadErrorKind::WrongType}, "an object");
}

// The eight members of a pass, in the order the array form expects. None has a default, as the row
// with seven values shows.
const Members kPass = {{"season", "2"},       {"xp", "1200"},   {"level", "7"},    {"premium", "false"},
                       {"day_xp", "80"},      {"missions", "[]"}, {"coins", "500"}, {"diamonds", "3"}};
// The progress lies above the goal on purpose, 12 against 10. The test below expects it unchanged,
// so the reader does not cap it.
const Members kMission = {{"period", R"("weekly")"}, {"slot", "1"},      {"mission", R"("kills")"},
                          {"goal", "10"},           {"progress", "12"}, {"done", "true"}};

TEST(ProgressJson, ThePass) {
    auto pass = pass_body_from_json(object(kPass));
    ASSERT_TRUE(pass) << describe(pass.error());
    EXPECT_TRUE(pass->missions.empty());
    // Takes one mission as object or array text and makes it the pass's only one. The other
    // members stay valid, so a refusal comes from the mission.
    const auto with_mission = [](std::string mission) { return object(kPass, {{"missions", "[" + mission + "]"}}); };
    auto weekly = pass_body_from_json(with_mission(object(kMission)));
    ASSERT_TRUE(weekly) << describe(weekly.error());
    EXPECT_EQ(weekly->missions.at(0).progress, 12);
    // A goal without data is written as a bare word.
    EXPECT_EQ(weekly->missions.at(0).mission, protocol::MissionGoal{protocol::mission_goal::Kills{}});
    // A goal that carries data is an object with one key, here the mode to play. The bare word
    // `play_mode` is refused in the table below because the mode would be missing.
    auto paint = pass_body_from_json(with_mission(object(kMission, {{"mission", R"({"play_mode": "Paint"})"}})));
    ASSERT_TRUE(paint) << describe(paint.error());
    EXPECT_EQ(paint->missions.at(0).mission, protocol::MissionGoal{protocol::mission_goal::PlayMode{core::Mode::Paint}});
    // By position a mission is its period, slot, goal kind, target, progress and done flag.
    auto top3 = pass_body_from_json(with_mission(R"(["daily", 0, "top3", 3, 0, false])"));
    ASSERT_TRUE(top3) << describe(top3.error());
    EXPECT_EQ(top3->missions.at(0).period, protocol::MissionPeriod::Daily);
    // Diamonds may go below zero, whereas the same amount in coins is out of range.
    EXPECT_EQ(pass_body_from_json(object(kPass, {{"diamonds", "-30"}}))->diamonds, -30);

    // The ranges are tested on both sides of their limits: 255 reads as a level and 256 does not,
    // 65535 as a goal and 65536 does not, 4294967295 as coins and 4294967296 does not. A number
    // written as `2.0` is refused for a whole-number member even though its value is whole. Names
    // without data, such as `win` or `daily`, may also be objects holding null, but their case
    // must match. The repeated slot is inserted after the opening brace, since `object` would
    // replace it.
    check_progress_rows(pass_body_from_json,
               {
                   {"no day_xp", object(kPass, {}, {"day_xp"}), Refusal{ReadErrorKind::MissingMember, "day_xp"}},
                   {"no season nor coins", object(kPass, {}, {"season", "coins"}), Refusal{ReadErrorKind::MissingMember, "season"}},
                   {"missions null", object(kPass, {{"missions", "null"}}), Refusal{ReadErrorKind::WrongType, "missions"}},
                   {"missions an object", object(kPass, {{"missions", object(kMission)}}), Refusal{ReadErrorKind::WrongType, "missions"}},
                   {"coins -30", object(kPass, {{"coins", "-30"}}), Refusal{ReadErrorKind::OutOfRange, "coins"}},
                   {"coins 2^32 - 1", object(kPass, {{"coins", "4294967295"}}), {}},
                   {"coins 2^32", object(kPass, {{"coins", "4294967296"}}), Refusal{ReadErrorKind::OutOfRange, "coins"}},
                   {"level 255", object(kPass, {{"level", "255"}}), {}},
                   {"level 256", object(kPass, {{"level", "256"}}), Refusal{ReadErrorKind::OutOfRange, "level"}},
                   {"season 2.0", object(kPass, {{"season", "2.0"}}), Refusal{ReadErrorKind::WrongType, "season"}},
                   {"xp as text", object(kPass, {{"xp", R"("10")"}}), Refusal{ReadErrorKind::WrongType, "xp"}},
                   {"seven values", "[2, 1200, 7, false, 80, [], 500]", Refusal{ReadErrorKind::ArrayLength, "PassView", 8}},
                   {"nine values", "[2, 1200, 7, false, 80, [], 500, 3, 0]", Refusal{ReadErrorKind::TrailingText}},
                   {"an extra key", object(kPass, {{"reward", R"({"a": [1]})"}}), {}},
                   {"text after", object(kPass) + " x", Refusal{ReadErrorKind::TrailingText}},
                   {"white space after", object(kPass) + " \n\r\n", {}},
                   {"goal play_mode bare", with_mission(object(kMission, {{"mission", R"("play_mode")"}})),
                    Refusal{ReadErrorKind::WrongType, "mission"}},
                   {"goal win object", with_mission(object(kMission, {{"mission", R"({"win": null})"}})), {}},
                   {"goal Win", with_mission(object(kMission, {{"mission", R"("Win")"}})), Refusal{ReadErrorKind::UnlistedValue, "mission"}},
                   {"period Daily", with_mission(object(kMission, {{"period", R"("Daily")"}})),
                    Refusal{ReadErrorKind::UnlistedValue, "period"}},
                   {"period object", with_mission(object(kMission, {{"period", R"({"daily": null})"}})), {}},
                   {"goal 65535", with_mission(object(kMission, {{"goal", "65535"}})), {}},
                   {"goal 65536", with_mission(object(kMission, {{"goal", "65536"}})), Refusal{ReadErrorKind::OutOfRange, "goal"}},
                   {"goal -1", with_mission(object(kMission, {{"goal", "-1"}})), Refusal{ReadErrorKind::OutOfRange, "goal"}},
                   {"five mission values", with_mission(R"(["daily", 0, "top3", 3, 0])"),
                    Refusal{ReadErrorKind::ArrayLength, "MissionView", 6}},
                   {"slot twice", with_mission(object(kMission).replace(1, 0, R"("slot": 2,)")),
                    Refusal{ReadErrorKind::RepeatedMember, "slot"}},
               });
    const std::string missions = "[" + object(kMission) + "]";
    // The list reader on its own, without a pass around it.
    JsonRead list(missions);
    EXPECT_EQ(mission_list_from_json(list)->size(), 1u);
}

}  // namespace
}  // namespace kestrova::client::api
