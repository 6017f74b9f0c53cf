// Friends by nickname and by id, their presences and limits; and the
// unopened crates.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/api/records_account.hpp"
#include "client/api/records_friends.hpp"
#include "client/api/records_progress.hpp"
#include "service_fixture.hpp"

namespace kestrova::webservice::testing {
namespace {

using nlohmann::json;
namespace api = client::api;

// A snapshot of the three lists as this token's account sees them; it has to be fetched again
// after each change.
protocol::FriendsView friends_of(const ServiceFixture& f, const std::string& token) {
    const Answer a = f.call("GET", "/api/friends", {}, token);
    EXPECT_EQ(a.status, 200) << a.body;
    auto v = api::friends_view_from_json(a.body);
    EXPECT_TRUE(v) << a.body;
    return v ? *v : protocol::FriendsView{};
}

// True when the two are friends as of this answer, false when the request is left waiting. An
// unreadable body also returns false but records a failure first, so a caller expecting false
// can't pass on a broken answer.
bool accepted(const Answer& a) {
    auto added = api::friend_added_from_json(a.body);
    EXPECT_TRUE(added) << a.status << " " << a.body;
    return added && added->accepted;
}

// The other side hears of a request and of its acceptance as each
// happens; asking again, refusing and removing tell nobody.
TEST(Friends, TheOtherSideIsToldOfARequestAndOfItsAcceptance) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    const DevAccount bia = *f.service->add_dev_account("Bia");
    const DevAccount caio = *f.service->add_dev_account("Caio");
    using Told = std::pair<std::int64_t, protocol::SocialPayload>;
    // The sink below appends here by reference, so this list must live for as long as the sink is
    // registered.
    std::vector<Told> told;
    const std::uint64_t sink =
        f.service->add_notice_sink([&](std::int64_t to, const protocol::SocialPayload& n) { told.emplace_back(to, n); });
    namespace sn = protocol::social_notice;

    // The answers of these calls are left unchecked; this test looks only at who was told what.
    f.call("POST", "/api/friends", R"({"nick":"Bia"})", ana.token);
    f.call("POST", "/api/friends", R"({"nick":"Bia"})", ana.token);
    EXPECT_EQ(told, (std::vector<Told>{{bia.id, sn::Request{"Ana"}}})) << "asked twice, told once";
    // Ana's request to Bia is still open, so Bia asking Ana counts as accepting it: Ana is told
    // Accepted, not Request.
    f.call("POST", "/api/friends", R"({"nick":"Ana"})", bia.token);
    f.call("POST", "/api/friends", R"({"nick":"Ana"})", caio.token);
    f.call("POST", "/api/friends/" + std::to_string(caio.id) + "/accept", {}, ana.token);
    // A nickname nobody has and the removal after it add no notice, which leaves exactly four.
    f.call("POST", "/api/friends", R"({"nick":"Nobody"})", caio.token);
    f.call("DELETE", "/api/friends/" + std::to_string(bia.id), {}, ana.token);
    // Comparing the whole list checks the order and the receivers, and also that nothing extra was
    // sent.
    EXPECT_EQ(told, (std::vector<Told>{{bia.id, sn::Request{"Ana"}},
                                       {ana.id, sn::Accepted{"Bia"}},
                                       {ana.id, sn::Request{"Caio"}},
                                       {caio.id, sn::Accepted{"Ana"}}}));

    f.service->remove_notice_sink(sink);
    // Caio and Bia have no tie yet, so this request would be told to Bia if the sink were still
    // there.
    f.call("POST", "/api/friends", R"({"nick":"Bia"})", caio.token);
    EXPECT_EQ(told.size(), 4u) << "a sink removed hears no more";
}

TEST(Friends, ARequestWaitsUntilAcceptedOrAnsweredInKindAndIsRemovedById) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    const DevAccount bia = *f.service->add_dev_account("Bia");
    const DevAccount caio = *f.service->add_dev_account("Caio");

    // Nicknames match whatever their case: "bia" finds Bia, and the request is then listed under
    // the nickname as she spelled it.
    EXPECT_FALSE(accepted(f.call("POST", "/api/friends", R"({"nick":"bia"})", ana.token)));
    EXPECT_FALSE(accepted(f.call("POST", "/api/friends", R"({"nick":"Bia"})", ana.token))) << "asked twice";
    auto a = friends_of(f, ana.token);
    // Asking twice is no error and leaves one request, not two.
    ASSERT_EQ(a.outgoing.size(), 1u);
    EXPECT_EQ(a.outgoing[0], (protocol::FriendRequest{bia.id, "Bia"}));
    auto b = friends_of(f, bia.token);
    ASSERT_EQ(b.incoming.size(), 1u);
    EXPECT_EQ(b.incoming[0].nick, "Ana");

    // Bia asks back: friends at once.
    EXPECT_TRUE(accepted(f.call("POST", "/api/friends", R"({"nick":"ANA"})", bia.token)));
    a = friends_of(f, ana.token);
    ASSERT_EQ(a.friends.size(), 1u);
    EXPECT_EQ(a.friends[0].nick, "Bia");
    EXPECT_TRUE(a.outgoing.empty());
    // Nobody has set a presence for Bia, and a friend without one shows as offline.
    EXPECT_TRUE(std::holds_alternative<protocol::presence::Offline>(a.friends[0].presence));

    // Caio asks Ana, Ana accepts by id.
    f.call("POST", "/api/friends", R"({"nick":"Ana"})", caio.token);
    EXPECT_EQ(f.call("POST", "/api/friends/" + std::to_string(caio.id) + "/accept", {}, ana.token).status, 204);
    // Set straight on the service, standing for what a running game would report. The numbers are
    // 2 players and a capacity of 4.
    f.service->set_presence(caio.id, protocol::presence::Lobby{"ABCD", core::Mode::Paint, 2, 4});
    a = friends_of(f, ana.token);
    ASSERT_EQ(a.friends.size(), 2u);
    // Index 1 relies on the list being sorted by nickname, with Bia at 0. get_if gives null for
    // any other kind of presence, hence the check before the fields are read.
    const auto* lobby = std::get_if<protocol::presence::Lobby>(&a.friends[1].presence);
    ASSERT_TRUE(lobby) << "Caio, after Bia by nickname";
    EXPECT_EQ(lobby->code, "ABCD");
    EXPECT_EQ(lobby->capacity, 4);

    EXPECT_EQ(f.call("DELETE", "/api/friends/" + std::to_string(bia.id), {}, ana.token).status, 204);
    // Ana did the removing, so the check reads Bia's list.
    EXPECT_EQ(friends_of(f, bia.token).friends.size(), 0u) << "both ways";
    // Removing someone who is no longer a friend is refused rather than quietly accepted.
    EXPECT_EQ(error_of(f.call("DELETE", "/api/friends/" + std::to_string(bia.id), {}, ana.token).body), "not_found");
}

TEST(Friends, RefusalsNameWhatIsWrong) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    const DevAccount bia = *f.service->add_dev_account("Bia");
    // Makes them friends without a request, so that asking Bia again below meets already_friends.
    f.service->make_friends(ana.id, bia.id);
    struct Case {
        std::string method, path, body;
        std::uint16_t status;
        const char* error;
    };
    // Each row is sent with Ana's token. An id that reads as a number but belongs to nobody is
    // 404, while one that is no number, or is too large for 64 bits, is 400.
    const Case cases[] = {
        {"POST", "/api/friends", R"({"nick":"Ninguem"})", 404, "not_found"},
        {"POST", "/api/friends", R"({"nick":"ana"})", 400, "self_friend"},
        {"POST", "/api/friends", R"({"nick":"Bia"})", 409, "already_friends"},
        {"POST", "/api/friends", R"({"apelido":"Bia"})", 400, "bad_request"},
        {"POST", "/api/friends/999/accept", "", 404, "not_found"},
        {"POST", "/api/friends/x/accept", "", 400, "bad_request"},
        {"DELETE", "/api/friends/99999999999999999999", "", 400, "bad_request"},
    };
    for (const Case& c : cases) {
        const Answer a = f.call(c.method, c.path, c.body, ana.token);
        EXPECT_EQ(a.status, c.status) << c.path << " " << c.body;
        EXPECT_EQ(error_of(a.body), c.error) << c.path << " " << c.body;
    }
}

TEST(Friends, AHundredFriendsOrFiftyOpenRequestsIsTheLimit) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    const DevAccount bia = *f.service->add_dev_account("Bia");
    // Fifty different senders with one request each, so the limit is reached on Ana's incoming
    // side and by none of the senders.
    for (int i = 0; i < 50; ++i) {
        const DevAccount other = *f.service->add_dev_account("Req" + std::to_string(i));
        ASSERT_FALSE(accepted(f.call("POST", "/api/friends", R"({"nick":"Ana"})", other.token)));
    }
    // A fresh account with no friends or requests: what refuses it can only be the state of the
    // account it asks.
    const DevAccount late = *f.service->add_dev_account("Tarde");
    EXPECT_EQ(error_of(f.call("POST", "/api/friends", R"({"nick":"Ana"})", late.token).body), "friend_limit")
        << "Ana has fifty open requests";
    // Friendships are made directly, with no requests to send and accept. The ASSERT makes sure
    // that all hundred exist before the limit is tried.
    for (int i = 0; i < 100; ++i) {
        const DevAccount other = *f.service->add_dev_account("Ami" + std::to_string(i));
        ASSERT_TRUE(f.service->make_friends(bia.id, other.id));
    }
    // The refused request to Ana left nothing open, so this refusal comes from Bia's side as well.
    EXPECT_EQ(error_of(f.call("POST", "/api/friends", R"({"nick":"Bia"})", late.token).body), "friend_limit")
        << "Bia has a hundred friends";
}

TEST(Friends, UnopenedCratesAreListed) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    const std::int64_t id = f.service->give_crate(ana.id, protocol::CrateTier::Gold, "trophy_road", 120);
    const Answer a = f.call("GET", "/api/crates", {}, ana.token);
    auto crates = api::crate_list_body_from_json(a.body);
    ASSERT_TRUE(crates) << a.body;
    ASSERT_EQ(crates->size(), 1u);
    EXPECT_EQ((*crates)[0].id, id);
    EXPECT_EQ((*crates)[0].tier, protocol::CrateTier::Gold);
    EXPECT_EQ((*crates)[0].coins, 120u);
    // The service's clock starts at kStart and nothing here moves it forward.
    EXPECT_EQ((*crates)[0].created_at, kStart);
    // The count on the account has to agree with the crate list read above.
    EXPECT_EQ(api::account_from_json(f.call("GET", "/api/me", {}, ana.token).body)->pending_crates, 1u);
}

}  // namespace
}  // namespace kestrova::webservice::testing
