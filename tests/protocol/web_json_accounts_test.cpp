#include "protocol/web_json.hpp"

#include <gtest/gtest.h>

#include "protocol/web_json_support.hpp"

// The account's, the boards', the friends' and the clans' answers; apart
// from the shop's and the progress's so neither file takes long to build.
namespace kestrova::protocol {
namespace {

using json::write_answer;
using answer_test::reread;
using answer_test::RoundTrip;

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

// Every answer record, written as the service writes it and read back as
// the program reads it: the same bytes again.
TEST(WebJsonAccounts, EveryAnswerReadsBackAsItWasWritten) {
    const RoundTrip cases[] = {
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
    };
    for (const RoundTrip& c : cases) EXPECT_EQ(c.read_back(c.written), c.written);
}

// A tagged answer is written with its tag first, its alternative's members after.
TEST(WebJsonAccounts, TaggedAnswersBeginWithTheirTag) {
    EXPECT_EQ(write_answer(VerifyResponse{verify_response::NeedNick{"t"}}), R"({"status":"need_nick","ticket":"t"})");
    EXPECT_EQ(write_answer(Friend{2, "Bia", presence::Playing{core::Mode::GoldRush}, false}),
              R"({"id":2,"nick":"Bia","presence":{"state":"playing","mode":"GoldRush"},"gift_ok":false})");
}

}  // namespace
}  // namespace kestrova::protocol
