// The game server over the web service's store: a token signed in there
// works on /ws, and a player's friends see where it is while its link
// lasts: online, in a room's lobby, online again out of it, then offline.

#include <gtest/gtest.h>

#include <thread>

#include "server/service_accounts.hpp"
#include "server_fixture.hpp"

namespace kestrova::server {
namespace {

// Ana's friends as the service answers them.
std::string friends_of(webservice::WebService& service, const std::string& token) {
    // The request is built by hand and given straight to handle(), so it passes through no socket;
    // target and path hold the same string, there being no query.
    peer::HttpRequest r;
    r.method = "GET";
    r.target = r.path = "/api/friends";
    r.headers.push_back({"Authorization", "Bearer " + token});
    return service.handle(r).body;
}

// Ana's presence is read through Bia's friends list, with Bia's token, after each step of Ana's
// link: hello, room made, room left, link closed. Two further clients then try hellos the accounts
// must refuse.
TEST(ServiceAccounts, ATokenOfTheServiceSignsInAndFriendsSeeThePlayerOnline) {
    webservice::WebServiceOptions wo;
    wo.log_requests = false;
    webservice::WebService service(wo);
    const auto ana = *service.add_dev_account("Ana");
    const auto bia = *service.add_dev_account("Bia");
    // Without the friendship Bia's list would have no entry in which to look for Ana's presence.
    service.make_friends(ana.id, bia.id);

    GameServerOptions o;
    // The service is declared before the fixture, so it is destroyed after the server that uses it
    // through this object.
    o.accounts = std::make_shared<ServiceAccounts>(service);
    testing::ServerFixture f(std::move(o));
    webservice::mount_web_service(f.server->peer(), service);

    auto client = f.client();
    const auto welcome = client->hello("", ana.token);
    ASSERT_TRUE(welcome.account);
    EXPECT_EQ(*welcome.account, (protocol::AccountRef{ana.id, "Ana"}));
    // The list is read from the service on the test's thread, not over the link, so the client
    // first syncs with the server.
    client->sync();
    // The pattern runs to the closing brace: an online presence that still carried a room code
    // would not match.
    EXPECT_NE(friends_of(service, bia.token).find(R"("presence":{"state":"online"})"), std::string::npos)
        << friends_of(service, bia.token);

    namespace cm = protocol::client_msg;
    namespace sm = protocol::server_msg;
    client->send(cm::CreateRoom{testing::classic_settings()});
    const std::string code = client->next<sm::Room>().room.code;
    client->sync();
    // The text is compared as it stands, so the order of the fields counts too. Ana is alone in
    // the room, hence one member.
    EXPECT_NE(friends_of(service, bia.token).find(R"("presence":{"state":"lobby","code":")" + code +
                                                  R"(","mode":"Classic","members":1,"capacity":4})"),
              std::string::npos)
        << friends_of(service, bia.token);
    client->send(cm::Leave{});
    client->next<sm::Left>();
    client->sync();
    EXPECT_NE(friends_of(service, bia.token).find(R"("presence":{"state":"online"})"), std::string::npos)
        << "out of the room";

    client->close();
    EXPECT_FALSE(client->wait_end());
    // The server sees the close on its own thread; a bounded wait for it.
    for (int i = 0; i < 200 && friends_of(service, bia.token).find("offline") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above gives up after 200 waits of 10 ms, about two seconds, and reports nothing
    // itself; this check is what fails then.
    EXPECT_NE(friends_of(service, bia.token).find(R"("presence":{"state":"offline"})"), std::string::npos);

    // A refused hello does not end the link: each case expects the error first and then a welcome
    // without an account.
    struct Case {
        const char* what;
        cm::Hello hello;
        protocol::ServerErrorKind error;
    };
    cm::Hello stranger;
    stranger.token = std::string(43, 'A');
    cm::Hello borrowed;
    // Only the case differs from the account "Bia", so this holds the nickname check to ignoring
    // case.
    borrowed.name = "BIA";
    for (const Case& c : {Case{"a token the store does not hold", stranger, protocol::ServerErrorKind::BadToken},
                          Case{"an account's nickname, signed out", borrowed, protocol::ServerErrorKind::NickTaken}}) {
        auto other = f.client();
        other->send(c.hello);
        EXPECT_EQ(other->next<sm::Error>().error.kind, c.error) << c.what;
        EXPECT_FALSE(other->next<sm::Welcome>().account) << c.what;
    }
}

// The sign-out goes in through the service and comes out at the game server by the callback set
// here, which is the link between the two that this test exercises.
TEST(ServiceAccounts, SigningOutOfAllDevicesEndsTheLinksTheTokensOpened) {
    webservice::WebServiceOptions wo;
    wo.log_requests = false;
    webservice::WebService service(wo);
    const auto ana = *service.add_dev_account("Ana");
    GameServerOptions o;
    o.accounts = std::make_shared<ServiceAccounts>(service);
    testing::ServerFixture f(std::move(o));
    webservice::mount_web_service(f.server->peer(), service);
    service.on_signed_out_everywhere([&f](std::int64_t account) { f.server->sign_out(account); });

    namespace cm = protocol::client_msg;
    namespace sm = protocol::server_msg;
    auto client = f.client();
    ASSERT_TRUE(client->hello("", ana.token).account);
    // Waiting for the queue message makes sure the link is queued before the sign-out, so that
    // ending it covers a queued player.
    client->send(cm::SearchRanked{{core::Mode::Classic}});
    client->next<sm::Queue>();
    ASSERT_EQ(f.server->links().size(), 1u);
    EXPECT_FALSE(f.server->links()[0].queued.empty());

    peer::HttpRequest r;
    r.method = "POST";
    r.target = r.path = "/api/logout";
    r.headers.push_back({"Authorization", "Bearer " + ana.token});
    r.body = R"({"all_devices":true})";
    EXPECT_EQ(service.handle(r).status, 204);
    // Nothing waits between the answer and this check: the links must be gone from the server by
    // the time handle() returns.
    EXPECT_TRUE(f.server->links().empty()) << "the link opened with the token, queued for ranked, ended";
    EXPECT_FALSE(client->wait_end()) << "a close frame";
    // The callback holds a reference to the fixture, which is destroyed before the service, so it
    // is cleared while both still exist.
    service.on_signed_out_everywhere({});
}

// Ana's friend request through the service reaches Bia's link as a social
// notice at once, and Bia's acceptance reaches Ana's; a server stopped
// hears no more.
TEST(ServiceAccounts, WhatTheServiceDoesToAnAccountReachesItsLinks) {
    webservice::WebServiceOptions wo;
    wo.log_requests = false;
    webservice::WebService service(wo);
    const auto ana = *service.add_dev_account("Ana");
    const auto bia = *service.add_dev_account("Bia");
    GameServerOptions o;
    // No callback is set and nothing is mounted in this test; the accounts object is all that
    // joins service and server, so the notices must travel through it.
    o.accounts = std::make_shared<ServiceAccounts>(service);
    testing::ServerFixture f(std::move(o));
    // Posts as the token's owner and gives back only the status; handle() runs on the calling
    // thread.
    const auto ask = [&](const std::string& token, std::string path, std::string body) {
        peer::HttpRequest r;
        r.method = "POST";
        r.target = r.path = std::move(path);
        r.headers = {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}};
        r.body = std::move(body);
        return service.handle(r).status;
    };
    namespace sm = protocol::server_msg;
    namespace sn = protocol::social_notice;
    auto ana_link = f.client();
    ana_link->hello("", ana.token);
    auto bia_link = f.client();
    bia_link->hello("", bia.token);

    ASSERT_EQ(ask(ana.token, "/api/friends", R"({"nick":"Bia"})"), 200);
    EXPECT_EQ(bia_link->next<sm::Social>().notice, protocol::SocialPayload{sn::Request{"Ana"}});
    // The path names the account that asked, Ana, while the token is that of the one who accepts,
    // Bia.
    ASSERT_EQ(ask(bia.token, "/api/friends/" + std::to_string(ana.id) + "/accept", ""), 204);
    EXPECT_EQ(ana_link->next<sm::Social>().notice, protocol::SocialPayload{sn::Accepted{"Bia"}});

    // Only the server stops; the service goes on answering, and the fixture stays alive to the end
    // of the test.
    f.server->stop();
    EXPECT_EQ(ask(bia.token, "/api/friends", R"({"nick":"Ana"})"), 409) << "already friends";
    const auto caio = *service.add_dev_account("Caio");
    // A new request, unlike the refused one before it, is something Ana would be told of, so it
    // tries the path to the stopped server.
    EXPECT_EQ(ask(caio.token, "/api/friends", R"({"nick":"Ana"})"), 200) << "a stopped server is not called";
}

}  // namespace
}  // namespace kestrova::server
