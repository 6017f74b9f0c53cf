#include "protocol/web_json.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "protocol/web_ads.hpp"
#include "protocol/web_json_support.hpp"

namespace kestrova::protocol {
namespace {

using json::write_answer;
using answer_test::reread;
using answer_test::RoundTrip;

ShopView a_shop() {
    ShopView v;
    v.coins = 900;
    v.diamonds = -1;
    v.owned = {"caramelo"};
    v.equipped = "caramelo";
    v.emotes = {"emote_zzz"};
    v.offers = {{"caramelo", Currency::Coins, 500, std::nullopt}, {"cavaleiro", Currency::Diamonds, 280, 400}};
    v.prices_change_at = 1'800'241'200;
    v.gifts_left = 5;
    v.race = Race::Esqueleto;
    v.races_unlocked = {Race::Esqueleto, Race::Humano};
    return v;
}

PassView a_pass() {
    PassView v;
    v.season = 3;
    v.xp = 1500;
    v.level = 1;
    v.missions = {{MissionPeriod::Daily, 0, mission_goal::Play{}, 3, 1, false},
                  {MissionPeriod::Daily, 1, mission_goal::Kills{}, 10, 10, true},
                  {MissionPeriod::Weekly, 0, mission_goal::PlayMode{core::Mode::BattleRoyale}, 5, 0, false}};
    v.diamonds = 7;
    return v;
}

// Every answer record, written as the service writes it and read back as
// the program reads it: the same bytes again.
TEST(WebJson, EveryAnswerReadsBackAsItWasWritten) {
    const RoundTrip cases[] = {
        {write_answer(a_shop()), reread<ShopView>},
        {write_answer(ShopView{}), reread<ShopView>},
        {write_answer(AdReward{50, 950, {true, 2, 50}}), reread<AdReward>},
        {write_answer(a_pass()), reread<PassView>},
        {write_answer(ClaimTrophyResult{{10, 20, 1, {Race::Anao}, {{100, MilestoneScope::Seasonal, true, true,
                                                                    Race::Anao, CrateTier::Gold, 50, "x"}}, 1},
                                        600,
                                        CrateView{4, CrateTier::Gold, "trilha", 0, std::nullopt, Race::Goblin, 99},
                                        Race::Anao,
                                        std::nullopt,
                                        400,
                                        false}),
         reread<ClaimTrophyResult>},
        {write_answer(OpenCrateResult{4, CrateTier::Kelmit, 10, 500, 510, 1010, "x", true, Race::Goblin, true}),
         reread<OpenCrateResult>},
        {write_answer(ClaimResult{120, 620, 1, {Race::Goblin}}), reread<ClaimResult>},
    };
    for (const RoundTrip& c : cases) EXPECT_EQ(c.read_back(c.written), c.written);
}

// How a description writes a member: an empty optional as null, or not at
// all where its key says so; an enumeration by its JSON name; a mission's
// goal by its name, a mode's as an object.
TEST(WebJson, MembersAreWrittenAsTheirDescriptionSays) {
    EXPECT_EQ(write_answer(ClaimResult{1, 2, 3, {}}),
              R"({"gained":1,"coins":2,"races_unlocked":[],"crates_created":3})");
    EXPECT_EQ(write_answer(Offer{"a", Currency::Coins, 500, std::nullopt}),
              R"({"key":"a","currency":"coins","price":500})");
    EXPECT_EQ(write_answer(Offer{"a", Currency::Diamonds, 280, 400}),
              R"({"key":"a","currency":"diamonds","price":280,"full":400})");
    EXPECT_EQ(write_answer(std::vector<MissionView>{{MissionPeriod::Weekly, 2, mission_goal::Top3{}, 1, 0, false},
                                                    {MissionPeriod::Daily, 0,
                                                     mission_goal::PlayMode{core::Mode::GoldRush}, 1, 1, true}}),
              R"([{"period":"weekly","slot":2,"mission":"top3","goal":1,"progress":0,"done":false},)"
              R"({"period":"daily","slot":0,"mission":{"play_mode":"GoldRush"},"goal":1,"progress":1,"done":true}])");
}

// What the reader takes of a described answer: a defaulted member may be
// absent, a required one may not (and is named), the array form holds the
// values in order and may end before the defaulted ones.
TEST(WebJson, TheReaderTakesWhatTheDescriptionAllows) {
    struct Case {
        std::string_view text;
        std::function<std::string(std::string_view)> read;
        std::string_view read_as;  // written again, or how the refusal begins
    };
    const Case cases[] = {
        {R"({"coins":1,"owned":[],"disabled":[],"equipped":null,"dynamite":null,"celebration":null,"frame":null,)"
         R"("tombstone":null,"prices_change_at":null,"offers_end_at":null,"gifts_left":null,"extra":{"x":[1]}})",
         reread<ShopView>,
         R"({"coins":1,"diamonds":0,"owned":[],"equipped":null,"dynamite":null,"celebration":null,"frame":null,)"
         R"("tombstone":null,"emotes":[],"disabled":[],"offers":[],"prices_change_at":null,"offers_end_at":null,)"
         R"("gifts_left":null,"race":"humano","races_unlocked":[]})"},
        {R"(["a","coins",5])", reread<Offer>, R"({"key":"a","currency":"coins","price":5})"},
        {R"({"currency":"coins","key":"a","price":5,"full":null})", reread<Offer>,
         R"({"key":"a","currency":"coins","price":5})"},
        {R"({"key":"a","currency":"coins"})", reread<Offer>, "refused: missing member `price` of Offer"},
        {R"({"enabled":true,"left":1})", reread<AdsView>, "refused: missing member `coins` of AdsView"},
        {R"({"key":"a","key":"b","currency":"coins","price":5})", reread<Offer>, "refused"},
        {R"({"ads":{"enabled":true,"left":-1,"coins":5},"gained":1,"coins":1})", reread<AdReward>, "refused"},
    };
    for (const Case& c : cases) {
        const std::string read = c.read(c.text);
        if (c.read_as.starts_with("refused")) {
            EXPECT_TRUE(read.starts_with(c.read_as)) << c.text << "\n" << read;
        } else {
            EXPECT_EQ(read, c.read_as) << c.text;
        }
    }
}

}  // namespace
}  // namespace kestrova::protocol
