// Seats on the server's manual clock: a member who drops keeps its place
// for a minute, a silent link ends, and one account has one link.

#include <gtest/gtest.h>

#include "server_fixture.hpp"

namespace kestrova::server {
namespace {

using namespace testing;
namespace cm = protocol::client_msg;
namespace sm = protocol::server_msg;

GameServerOptions manual() {
    GameServerOptions o;
    o.manual_clock = true;
    return o;
}

// Moves the clock on in steps inside the idle time-out, the clients pinging
// between them as the game does.
void advance_alive(ServerFixture& f, double seconds, std::initializer_list<Person*> alive) {
    while (seconds > 0) {
        const double step = std::min(seconds, kIdleSecs / 2);
        f.server->advance(step);
        for (Person* p : alive) (*p)->sync();
        seconds -= step;
    }
}

struct Lobby {
    explicit Lobby(ServerFixture& f) : ana(person(f, "Ana")), bia(person(f, "Bia")) {
        ana->send(cm::CreateRoom{classic_settings()});
        code = ana->next<sm::Room>().room.code;
        bia->send(cm::JoinRoom{code});
        ana->next<sm::Room>();
        bia->next<sm::Room>();
    }
    Person ana, bia;
    std::string code;
};

TEST(Seats, AMemberCutInTheLobbyKeepsItsSeatForAMinute) {
    ServerFixture f(manual());
    Lobby lobby(f);
    const SeatId seat = lobby.bia.welcome.seat;

    FaultKnobs cut;
    cut.close = CloseKnob{std::nullopt, 0};
    ASSERT_TRUE(f.server->set_faults(f.link_of(seat), cut));
    EXPECT_TRUE(lobby.bia->wait_end()) << "cut: no close frame";
    auto view = lobby.ana->next<sm::Room>().room;
    ASSERT_EQ(view.members.size(), 2u);
    EXPECT_FALSE(view.members[1].connected);

    advance_alive(f, 30, {&lobby.ana});
    auto back = f.client();
    const auto welcome = back->hello("Bia", std::nullopt, seat);
    EXPECT_TRUE(welcome.resumed);
    EXPECT_EQ(welcome.seat, seat);
    EXPECT_TRUE(lobby.ana->next<sm::Room>().room.members[1].connected);
    const auto own = back->next<sm::Room>().room;
    EXPECT_EQ(own.you, 1) << "the same member, in its place";

    back->close();
    EXPECT_FALSE(lobby.ana->next<sm::Room>().room.members[1].connected);
    advance_alive(f, 55, {&lobby.ana});
    EXPECT_EQ(f.server->rooms()[0].members.size(), 2u) << "still waiting";
    f.server->advance(6);
    view = lobby.ana->next<sm::Room>().room;
    ASSERT_EQ(view.members.size(), 1u) << "the seat waited a minute, then its member left";
    auto late = f.client();
    EXPECT_FALSE(late->hello("Bia", std::nullopt, seat).resumed);
    late->sync();
    EXPECT_EQ(f.server->rooms()[0].members.size(), 1u);
}

// A member's link that is still open may be taken over only once it has gone
// quiet: a client that lost its link comes back later than that, while a
// second copy of a live one does not take its place.
TEST(Seats, AnOpenLinkIsTakenOverOnlyOnceSilent) {
    struct Case {
        double quiet;
        bool resumed;
    };
    for (const Case c : {Case{0.0, false}, Case{kSilentSecs, true}}) {
        ServerFixture f(manual());
        Lobby lobby(f);
        f.server->advance(c.quiet);
        lobby.ana->sync();
        auto second = f.client();
        EXPECT_EQ(second->hello("Bia", std::nullopt, lobby.bia.welcome.seat).resumed, c.resumed) << c.quiet;
        if (c.resumed) {
            EXPECT_EQ(lobby.bia->next<sm::Closing>().reason, protocol::CloseReason::Replaced);
            EXPECT_FALSE(lobby.bia->wait_end());
        } else {
            lobby.bia->sync();
        }
    }
}

TEST(Seats, TenSilentSecondsEndALink) {
    ServerFixture f(manual());
    Person ana = person(f, "Ana");
    f.server->advance(kIdleSecs - 0.5);
    ana->sync();  // heard in time: the count starts again
    f.server->advance(kIdleSecs - 0.5);
    ana->sync();
    f.server->advance(kIdleSecs);
    EXPECT_EQ(ana->next<sm::Closing>().reason, protocol::CloseReason::Timeout);
    EXPECT_FALSE(ana->wait_end()) << "then a close frame";
}

TEST(Seats, OneAccountHasOneLinkTheNewerOne) {
    kestrova::testing::ScratchDir dir;
    const auto file = dir.path() / "accounts.json";
    auto ana = add_dev_account(file, "Ana", std::int64_t(std::time(nullptr)));
    ASSERT_TRUE(ana) << ana.error();
    GameServerOptions o = manual();
    o.accounts = std::make_shared<FileAccounts>(file);
    ServerFixture f(std::move(o));

    Person first = person(f, "", ana->token);
    ASSERT_TRUE(first.welcome.account);
    Person second = person(f, "", ana->token);
    ASSERT_TRUE(second.welcome.account);
    EXPECT_EQ(second.welcome.account->nick, "Ana");
    EXPECT_EQ(first->next<sm::Closing>().reason, protocol::CloseReason::Replaced);
    EXPECT_FALSE(first->wait_end());
    second->sync();
    ASSERT_EQ(f.server->links().size(), 1u);
}

}  // namespace
}  // namespace kestrova::server
