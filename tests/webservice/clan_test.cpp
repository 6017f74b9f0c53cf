// Clans: creating and finding one, joining open and closed clans, the
// owner's answers and removals, leaving with its wait and hand-over, the
// limits, and the week's ranked wins filling the tiers.

#include <gtest/gtest.h>

#include "client/api/records_account.hpp"
#include "client/api/records_clan.hpp"
#include "client/api/reply.hpp"
#include "service_fixture.hpp"

namespace kestrova::webservice::testing {
namespace {

namespace api = client::api;

// One service with short calls to its clan routes. Paths are appended to /api/clan, so an empty
// one addresses the caller's own clan. Each test makes its own instance and starts without clans.
struct Clans {
    ServiceFixture f;

    Answer call(const std::string& method, const std::string& path, const DevAccount& who,
                const std::string& body = {}) const {
        return f.call(method, "/api/clan" + path, body, who.token);
    }
    // A MyClan answer, failing the test for anything else.
    protocol::MyClan my(const Answer& a) const {
        EXPECT_EQ(a.status, 200) << a.body;
        auto v = api::my_clan_from_json(a.body);
        EXPECT_TRUE(v) << a.body;
        return v ? *v : protocol::MyClan{};
    }
    protocol::MyClan state(const DevAccount& who) const { return my(call("GET", "", who)); }
    std::vector<protocol::ClanBrief> search(const DevAccount& who, const std::string& q) const {
        // q goes into the address as it stands, so a test must percent-encode special characters
        // itself.
        const Answer a = call("GET", "/search?q=" + q, who);
        EXPECT_EQ(a.status, 200) << a.body;
        auto v = api::clan_search_body_from_json(a.body);
        EXPECT_TRUE(v) << a.body;
        return v ? *v : std::vector<protocol::ClanBrief>{};
    }
    // The name is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
    // Returns 0, after failing the test, when no clan came back.
    std::int64_t create(const DevAccount& who, const std::string& name) const {
        const auto m = my(call("POST", "", who, R"({"name":")" + name + R"(","icon":7,"color":2})"));
        EXPECT_TRUE(m.clan);
        return m.clan ? m.clan->id : 0;
    }
    std::string error(const Answer& a) const { return error_of(a.body); }
    // The account is dereferenced unchecked, so the nick must be one the service accepts and has
    // not given out yet.
    DevAccount account(const std::string& nick) const { return *f.service->add_dev_account(nick); }
};

std::string id(std::int64_t v) { return std::to_string(v); }

TEST(Clan, CreatedOpenFoundByAnyPartOfItsNameAndJoinedAtOnce) {
    Clans c;
    const DevAccount ana = c.account("Ana"), bia = c.account("Bia");
    EXPECT_FALSE(c.state(ana).clan) << "no clan yet";

    // The spaces at the ends are dropped and the run of three inside becomes one.
    const auto made = c.my(c.call("POST", "", ana, R"({"name":"  Mineiros   do Sul ","icon":7,"color":2})"));
    // ASSERT, not EXPECT, because the next line dereferences the clan.
    ASSERT_TRUE(made.clan);
    const protocol::ClanView& v = *made.clan;
    EXPECT_EQ(v.name, "Mineiros do Sul");
    EXPECT_EQ(v.icon, 7);
    EXPECT_EQ(v.color, 2);
    EXPECT_TRUE(v.open);
    EXPECT_EQ(v.owner, ana.id);
    ASSERT_EQ(v.members.size(), 1u);
    EXPECT_EQ(v.members[0].nick, "Ana");
    EXPECT_EQ(v.wins, 0u);
    EXPECT_EQ(v.tiers.size(), 3u);
    EXPECT_GT(v.week_ends_at, kStart);

    // Capitals and a mere part of the name are enough to match "Mineiros do Sul".
    const auto found = c.search(bia, "MINE");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].members, 1u);
    EXPECT_TRUE(found[0].open);
    EXPECT_TRUE(c.search(bia, "norte").empty());
    // %25 decodes to a single percent sign. Taken as a wildcard it would match every name and find
    // the clan.
    EXPECT_TRUE(c.search(bia, "%25").empty()) << "a percent sign is matched as it is, no wildcard";

    const auto joined = c.my(c.call("POST", "/" + id(v.id) + "/join", bia));
    ASSERT_TRUE(joined.clan);
    EXPECT_EQ(joined.clan->members.size(), 2u);
    EXPECT_TRUE(joined.clan->requests.empty()) << "only the owner sees who asks";
}

TEST(Clan, NamesAreCheckedAndUniqueInAnyCase) {
    Clans c;
    const DevAccount ana = c.account("Ana"), bia = c.account("Bia");
    struct Case {
        const char* body;
        const char* error;
    };
    // A name too short, one too long at 25 characters, an icon just past the accepted 7, and a
    // missing color. These run while Ana has no clan, so the body alone is the reason for each
    // refusal.
    const Case cases[] = {
        {R"({"name":"ab","icon":0,"color":0})", "clan_name_invalid"},
        {R"({"name":"Nome comprido demais aqui","icon":0,"color":0})", "clan_name_invalid"},
        {R"({"name":"Bons","icon":8,"color":0})", "bad_request"},
        {R"({"name":"Bons","icon":0})", "bad_request"},
    };
    for (const Case& k : cases) EXPECT_EQ(c.error(c.call("POST", "", ana, k.body)), k.error) << k.body;
    c.create(ana, "Picaretas");
    // Bia is in no clan, so only the name, equal but for its case, can be refused. Ana's next
    // attempt has a free name and fails because she already has a clan.
    EXPECT_EQ(c.error(c.call("POST", "", bia, R"({"name":"PICARETAS","icon":0,"color":0})")), "clan_name_taken");
    EXPECT_EQ(c.error(c.call("POST", "", ana, R"({"name":"Outro","icon":0,"color":0})")), "clan_already");
}

TEST(Clan, AClosedClanTakesRequestsTheOwnerAnswers) {
    Clans c;
    const DevAccount ana = c.account("Ana"), bia = c.account("Bia"), caio = c.account("Caio"),
                     duda = c.account("Duda");
    const std::int64_t clan = c.create(ana, "Fechados");
    // Bia belongs to no clan here, so there is nothing for her to change; a member who is not the
    // owner gets clan_not_owner instead, as below.
    EXPECT_EQ(c.error(c.call("PATCH", "", bia, R"({"open":false,"owner":null})")), "not_found");
    // A null owner leaves the ownership alone: Ana goes on answering requests afterwards.
    EXPECT_FALSE(c.my(c.call("PATCH", "", ana, R"({"open":false,"owner":null})")).clan->open);

    // Joining a closed clan succeeds as a call but leaves Bia outside, with the request listed
    // under the clan's name.
    auto asked = c.my(c.call("POST", "/" + id(clan) + "/join", bia));
    EXPECT_FALSE(asked.clan);
    ASSERT_EQ(asked.requests.size(), 1u);
    EXPECT_EQ(asked.requests[0].name, "Fechados");
    c.call("POST", "/" + id(clan) + "/join", caio);
    c.call("POST", "/" + id(clan) + "/join", duda);

    auto owner = c.state(ana);
    // The requests come in the order they were made, so Bia, who asked first, heads the list.
    ASSERT_EQ(owner.clan->requests.size(), 3u);
    EXPECT_EQ(owner.clan->requests[0].nick, "Bia");

    // Accepted, refused, and one cancelled by its sender.
    EXPECT_EQ(c.my(c.call("POST", "/members/" + id(bia.id) + "/accept", ana)).clan->members.size(), 2u);
    // The same route refuses a request and removes a member, depending on what the account is to
    // the clan at that moment.
    c.my(c.call("DELETE", "/members/" + id(caio.id), ana));
    EXPECT_TRUE(c.state(caio).requests.empty());
    // The sender cancels by the clan's id, while the owner answers by the account's id. Once
    // cancelled, the request is gone and a second try finds nothing.
    EXPECT_TRUE(c.my(c.call("DELETE", "/requests/" + id(clan), duda)).requests.empty());
    EXPECT_EQ(c.error(c.call("DELETE", "/requests/" + id(clan), duda)), "not_found");
    EXPECT_TRUE(c.state(ana).clan->requests.empty());

    // Only the owner answers and removes; a member is removed by id.
    EXPECT_EQ(c.error(c.call("DELETE", "/members/" + id(ana.id), bia)), "clan_not_owner");
    EXPECT_EQ(c.error(c.call("DELETE", "/members/" + id(ana.id), ana)), "bad_request");
    EXPECT_EQ(c.my(c.call("DELETE", "/members/" + id(bia.id), ana)).clan->members.size(), 1u);
    EXPECT_FALSE(c.state(bia).clan);
    EXPECT_FALSE(c.state(bia).wait_until) << "a removed member need not wait";
}

TEST(Clan, LeavingWaitsADayAndHandsTheClanToTheWeeksBest) {
    Clans c;
    const DevAccount ana = c.account("Ana"), bia = c.account("Bia"), caio = c.account("Caio");
    const std::int64_t clan = c.create(ana, "Herdeiros");
    c.call("POST", "/" + id(clan) + "/join", bia);
    c.call("POST", "/" + id(clan) + "/join", caio);
    // Bia joined before Caio, so his single win is what puts him ahead; a hand-over by order of
    // joining would pick Bia and fail the check below.
    c.f.service->record_ranked_result(caio.id, "classic", 20, true);

    const auto left = c.my(c.call("POST", "/leave", ana));
    EXPECT_FALSE(left.clan);
    ASSERT_TRUE(left.wait_until);
    // The clock has not been advanced in this test, so the day counts from kStart.
    EXPECT_EQ(*left.wait_until, kStart + 86'400);
    EXPECT_EQ(c.state(bia).clan->owner, caio.id) << "the most wins this week";

    // The wait covers both ways into a clan, joining, even the one just left, and creating a new
    // one.
    const Answer refused = c.call("POST", "/" + id(clan) + "/join", ana);
    EXPECT_EQ(c.error(refused), "clan_wait");
    EXPECT_EQ(c.error(c.call("POST", "", ana, R"({"name":"Novos","icon":0,"color":0})")), "clan_wait");
    // Exactly one day is enough: the wait is over at the moment wait_until names, not a second
    // later.
    c.f.service->advance(86'400);
    EXPECT_FALSE(c.state(ana).wait_until);
    EXPECT_TRUE(c.my(c.call("POST", "/" + id(clan) + "/join", ana)).clan);

    // The last to leave takes the clan away: its name is free again.
    for (const DevAccount* who : {&ana, &bia, &caio}) c.call("POST", "/leave", *who);
    EXPECT_TRUE(c.search(bia, "herdeiros").empty());
    EXPECT_EQ(c.error(c.call("POST", "/leave", bia)), "not_found");
}

TEST(Clan, LimitsOfMembersAndOpenRequests) {
    Clans c;
    const DevAccount owner = c.account("Dona");
    const std::int64_t full = c.create(owner, "Cheios");
    // The owner is the first member, so 29 joins, i from 1 to 29, fill the clan to 30.
    for (int i = 1; i < 30; ++i) c.call("POST", "/" + id(full) + "/join", c.account("Membro" + std::to_string(i)));
    EXPECT_EQ(c.state(owner).clan->members.size(), 30u);
    const DevAccount late = c.account("Atrasada");
    EXPECT_EQ(c.error(c.call("POST", "/" + id(full) + "/join", late)), "clan_full");

    std::vector<std::int64_t> closed;
    // Six owners are needed because an account can be in one clan only. The clans are closed so
    // that each join stays an open request.
    for (int i = 0; i < 6; ++i) {
        const DevAccount o = c.account("Dono" + std::to_string(i));
        closed.push_back(c.create(o, "Fechado" + std::to_string(i)));
        c.call("PATCH", "", o, R"({"open":false,"owner":null})");
    }
    // my() checks that each of the five is accepted. The earlier refusal by the full clan left no
    // request behind, or the fifth would already be over the limit.
    for (int i = 0; i < 5; ++i) c.my(c.call("POST", "/" + id(closed[i]) + "/join", late));
    EXPECT_EQ(c.error(c.call("POST", "/" + id(closed[5]) + "/join", late)), "clan_request_limit");
    // An unknown clan is reported as such even though the account has no request left to make.
    EXPECT_EQ(c.error(c.call("POST", "/999/join", late)), "not_found");
}

TEST(Clan, RankedWinsFillTheTiersEachMemberReceivesOnTheirNextWin) {
    Clans c;
    // Ranked wins raise the season pass too, whose levels pay coins of their own.
    c.f.service->set_pass_season(std::nullopt);
    const DevAccount ana = c.account("Ana"), bia = c.account("Bia");
    const std::int64_t clan = c.create(ana, "Vencedores");
    c.call("POST", "/" + id(clan) + "/join", bia);
    // Reads the balance from the account itself, so the checks see what was really paid and not
    // what the clan view claims.
    const auto coins = [&](const DevAccount& who) {
        const Answer a = c.f.call("GET", "/api/me", {}, who.token);
        auto v = api::account_from_json(a.body);
        EXPECT_TRUE(v) << a.body;
        return v ? v->coins : 0u;
    };
    const std::uint32_t ana_before = coins(ana), bia_before = coins(bia);
    // 29 wins stop one short of the first tier at 30, and the loss after them shows that playing
    // alone does not fill it.
    for (int i = 0; i < 29; ++i) c.f.service->record_ranked_result(ana.id, "classic", 10, true);
    c.f.service->record_ranked_result(ana.id, "classic", 10, false);  // a loss counts nothing
    auto v = *c.state(ana).clan;
    EXPECT_EQ(v.wins, 29u);
    EXPECT_FALSE(v.tiers[0].reached);

    // The thirtieth win reaches the tier, and as it is Ana's own win she is paid its 200 coins at
    // once.
    c.f.service->record_ranked_result(ana.id, "classic", 10, true);
    v = *c.state(ana).clan;
    EXPECT_EQ(v.wins, 30u);
    EXPECT_TRUE(v.tiers[0].reached && v.tiers[0].received);
    EXPECT_EQ(coins(ana), ana_before + 200);
    // reached belongs to the whole clan, while received is told per member: Bia sees the tier
    // reached but has not been paid.
    const auto b = *c.state(bia).clan;
    EXPECT_TRUE(b.tiers[0].reached);
    EXPECT_FALSE(b.tiers[0].received) << "Bia has not won for the clan since";
    ASSERT_EQ(b.members.size(), 2u);
    EXPECT_EQ(b.members[0].nick, "Ana") << "the week's best first";
    EXPECT_EQ(b.members[0].wins, 30u);

    // A win in another mode counts as well. It is Bia's first since the tier was reached, so it
    // brings her the 200 coins.
    c.f.service->record_ranked_result(bia.id, "paint", 10, true);
    EXPECT_TRUE(c.state(bia).clan->tiers[0].received);
    EXPECT_EQ(coins(bia), bia_before + 200);

    // A new week starts from nothing.
    c.f.service->advance(7 * 86'400);
    v = *c.state(ana).clan;
    EXPECT_EQ(v.wins, 0u);
    EXPECT_FALSE(v.tiers[0].reached || v.tiers[0].received);
}

}  // namespace
}  // namespace kestrova::webservice::testing
