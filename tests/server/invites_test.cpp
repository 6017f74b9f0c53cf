// Invitations between friends: delivered to the friend's links, refused with
// the error that says why otherwise.

#include <gtest/gtest.h>

#include <ctime>

#include "server_fixture.hpp"

namespace kestrova::server {
namespace {

using namespace testing;
namespace cm = protocol::client_msg;
namespace sm = protocol::server_msg;

struct Friends {
    Friends() {
        const auto file = dir.path() / "accounts.json";
        const std::int64_t now = std::time(nullptr);
        for (const char* nick : {"Bia", "Ana", "Cid", "Dan"}) made.push_back(*add_dev_account(file, nick, now));
        auto accounts = *read_accounts(file);
        // Bia and Ana are friends both ways; Dan lists Bia on his side alone.
        accounts[0].friends = {accounts[1].id};
        accounts[1].friends = {accounts[0].id};
        accounts[3].friends = {accounts[0].id};
        EXPECT_TRUE(write_accounts(file, accounts));
        GameServerOptions o;
        o.accounts = std::make_shared<FileAccounts>(file);
        server = std::make_unique<ServerFixture>(std::move(o));
    }
    std::int64_t id(std::size_t k) const { return made[k].account.id; }
    Person signed_in(std::size_t k) const { return person(*server, "", made[k].token); }

    kestrova::testing::ScratchDir dir;
    std::vector<DevAccount> made;
    std::unique_ptr<ServerFixture> server;
};

TEST(Invites, AFriendInTheServerGetsTheRoomAndItsMode) {
    Friends f;
    Person bia = f.signed_in(0), ana = f.signed_in(1);
    protocol::RoomSettings paint = classic_settings();
    paint.mode = core::Mode::Paint;
    paint.rules = core::default_rules(core::Mode::Paint);
    bia->send(cm::CreateRoom{paint});
    const std::string code = bia->next<sm::Room>().room.code;
    bia->send(cm::InviteFriend{f.id(1)});
    const auto invite = ana->next<sm::Invite>();
    EXPECT_EQ(invite, (sm::Invite{"Bia", code, core::Mode::Paint}));
    // A one-sided friendship counts too: Dan's list names Bia.
    Person dan = f.signed_in(3);
    bia->send(cm::InviteFriend{f.id(3)});
    EXPECT_EQ(dan->next<sm::Invite>().from, "Bia");
    bia->sync();
}

TEST(Invites, RefusalsSayWhy) {
    Friends f;
    Person bia = f.signed_in(0), cid = f.signed_in(2);
    Person guest = person(*f.server, "Eva");
    const auto answer = [](Person& p) {
        auto bytes = p->next_bytes();
        return bytes ? hex(*bytes) : std::string("(ended)");
    };
    // Out of a room first, then signed out.
    bia->send(cm::InviteFriend{f.id(1)});
    EXPECT_EQ(answer(bia), "03 08") << "not in a room";
    guest->send(cm::CreateRoom{classic_settings()});
    guest->next<sm::Room>();
    guest->send(cm::InviteFriend{f.id(1)});
    EXPECT_EQ(answer(guest), "03 0D") << "signed out";

    bia->send(cm::CreateRoom{classic_settings()});
    bia->next<sm::Room>();
    struct Case {
        std::int64_t to;
        const char* bytes;
        const char* why;
    };
    const Case cases[] = {
        {f.id(1), "03 15", "a friend with no link"},
        {f.id(2), "03 14", "not a friend, though connected"},
        {f.id(0), "03 14", "oneself"},
        {987654, "03 14", "no such account"},
    };
    for (const Case& c : cases) {
        bia->send(cm::InviteFriend{c.to});
        EXPECT_EQ(answer(bia), c.bytes) << c.why;
    }
    cid->sync();
    bia->sync();
}

}  // namespace
}  // namespace kestrova::server
