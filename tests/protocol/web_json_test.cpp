#include "protocol/web_json.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "protocol/web_ads.hpp"

namespace kestrova::protocol {
namespace {

using json::JsonRead;
using json::write_answer;

// Reads `text` as T and writes what it read, or the refusal.
template <class T>
std::string reread(std::string_view text) {
    JsonRead in(text);
    T out{};
    if (!json::read_value(in, out) || !in.finish()) return "refused: " + json::describe(in.error());
    return write_answer(out);
}

struct RoundTrip {
    std::string written;
    std::function<std::string(std::string_view)> read_back;
};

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

Account an_account() {
    Account a;
    a.id = 7;
    a.nick = "Zé \"Bomba\"";
    a.email = "ze@example.com";
    a.season = {1, "Temporada 1", 1'800'000'000, std::nullopt};
    a.modes = {{"classic", 1210, 1, 1300, 1000, 2, 10, 4}, {"paint", 0, std::nullopt, 0, 0, 0, 0, 0}};
    a.total_position = 3;
    a.coins = 500;
    a.skin = "caramelo";
    a.emotes = {"emote_zzz"};
    a.birth_year = 1990;
    a.race = Race::Goblin;
    a.races_unlocked = {Race::Goblin};
    a.clan = ClanEmblem{3, 4};
    a.pending_crates = 2;
    return a;
}

ClanView a_clan() {
    return {9,    "Os Mineiros", 1, 2, true, 7, {{7, "Ana", 3, Race::Anao, "caramelo"}, {8, "Bia", 0, Race::Humano, {}}},
            3,    1'800'241'200, {{true, false}, {false, false}}, {{10, "Caio"}}};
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
        {write_answer(an_account()), reread<Account>},
        {write_answer(VerifyResponse{verify_response::LoggedIn{"t", an_account()}}), reread<VerifyResponse>},
        {write_answer(VerifyResponse{verify_response::NeedNick{"ticket"}}), reread<VerifyResponse>},
        {write_answer(AuthResponse{"t", an_account()}), reread<AuthResponse>},
        {write_answer(LeaderboardPage{"total", an_account().season, 1, 2, {{1, "Ana", 99, ClanEmblem{0, 7}}},
                                      BoardRow{1, "Ana", 99, std::nullopt}}),
         reread<LeaderboardPage>},
        {write_answer(Profile{"Bia", an_account().season, an_account().modes, 5, std::nullopt,
                              {{an_account().season, {{"classic", 2, 990, 1000}}}}, {2, 1, 0, 3}, std::nullopt,
                              Race::Esqueleto}),
         reread<Profile>},
        {write_answer(FriendsView{{{2, "Bia", presence::Lobby{"K7MP", core::Mode::Paint, 2, 4}, true},
                                   {3, "Caio", presence::Playing{core::Mode::BattleRoyale}, false},
                                   {4, "Duda", presence::Offline{}, false}},
                                  {{5, "Eva"}},
                                  {}}),
         reread<FriendsView>},
        {write_answer(MyClan{a_clan(), {{9, "Os Mineiros", 1, 2, true, 2}}, 1'800'000'100}), reread<MyClan>},
        {write_answer(MyClan{}), reread<MyClan>},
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
    EXPECT_EQ(write_answer(VerifyResponse{verify_response::NeedNick{"t"}}), R"({"status":"need_nick","ticket":"t"})");
    EXPECT_EQ(write_answer(Friend{2, "Bia", presence::Playing{core::Mode::GoldRush}, false}),
              R"({"id":2,"nick":"Bia","presence":{"state":"playing","mode":"GoldRush"},"gift_ok":false})");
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
        std::string_view read_as;  // written again, or a piece of the refusal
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
