// Development accounts: made with a token shown once and kept as its hash,
// read again when the file changes, and shown in rooms with their standing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/os/files.hpp"
#include "server_fixture.hpp"

namespace kestrova::server {
namespace {

using namespace testing;
namespace cm = protocol::client_msg;
namespace sm = protocol::server_msg;

// Gives the whole file as one string, or an empty string when the file cannot be opened.
std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Accounts, ADevAccountsTokenIsShownOnceAndKeptAsItsHash) {
    kestrova::testing::ScratchDir dir;
    // The nested folder is not made here, so add_dev_account has to create it on the way.
    const auto file = dir.path() / "nested" / "accounts.json";
    const std::int64_t now = 1'700'000'000;
    auto ana = add_dev_account(file, "Ana", now);
    ASSERT_TRUE(ana) << ana.error();
    EXPECT_EQ(ana->token.size(), 43u);
    EXPECT_EQ(ana->token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    auto bia = add_dev_account(file, "Bia", now);
    ASSERT_TRUE(bia) << bia.error();
    EXPECT_NE(bia->token, ana->token);
    EXPECT_EQ(bia->account.id, ana->account.id + 1);

    // Taken after the two good accounts and before the refused ones, so the last check can compare
    // the whole file with it.
    const std::string text = file_text(file);
    EXPECT_EQ(text.find(ana->token), std::string::npos) << "never the token itself";
    EXPECT_NE(text.find(token_hash(ana->token)), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A token signs in for ninety days.
    FileAccounts store(file);
    // The end of a token's life is exclusive: it works one second before now + kTokenLifeSecs and
    // is refused at that very second.
    EXPECT_EQ(store.by_token(ana->token, now + kTokenLifeSecs - 1)->nick, "Ana");
    EXPECT_FALSE(store.by_token(ana->token, now + kTokenLifeSecs));
    // Right in length and alphabet but given to no account, so the shape of a token alone does not
    // sign anyone in.
    EXPECT_FALSE(store.by_token(std::string(43, 'A'), now));

    struct Refused {
        const char* nick;
        const char* error;
    };
    // The first nickname is refused because it matches the stored Ana with case ignored; the other
    // two are refused for themselves, with a different message.
    for (const Refused r : {Refused{"ana", "o apelido ana já é de uma conta"}, Refused{"x", "apelido recusado: x"},
                            Refused{"Ab", "apelido recusado: Ab"}}) {
        auto refused = add_dev_account(file, r.nick, now);
        ASSERT_FALSE(refused) << r.nick;
        EXPECT_EQ(refused.error(), r.error);
    }
    EXPECT_EQ(file_text(file), text) << "a refused account changes nothing";
}

TEST(Accounts, TheFileIsReadAgainWhenItChanges) {
    kestrova::testing::ScratchDir dir;
    const auto file = dir.path() / "accounts.json";
    // Built before the file exists and kept for the whole test, so each later answer shows this
    // same store noticing a change on disk.
    FileAccounts store(file);
    EXPECT_FALSE(store.available()) << "no file, no accounts";
    auto ana = add_dev_account(file, "Ana", std::int64_t(std::time(nullptr)));
    ASSERT_TRUE(ana);
    EXPECT_TRUE(store.available());
    // Case is ignored, but the whole name has to match: ANA is taken and Anna is free.
    EXPECT_TRUE(store.nick_taken("ANA"));
    EXPECT_FALSE(store.nick_taken("Anna"));

    // A change that does not read keeps what was read before.
    ASSERT_TRUE(engine::os::write_file_atomic(file, "{\"version\": 1, \"accounts\": [{\"id\": \"one\"}]}"));
    EXPECT_TRUE(store.nick_taken("Ana"));
    // The store hides the bad file behind its earlier read, so the file is read directly to see
    // the error. It names the account by its position from 0, and the field.
    auto read = read_accounts(file);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find("conta 0: id não é um número inteiro"), std::string::npos) << read.error();
}

// Each signed-in member shows its points in the room's mode, with a place
// on the board from 1800 points, and wears its account's looks.
TEST(Accounts, MembersShowTheirStandingInTheRoomsMode) {
    kestrova::testing::ScratchDir dir;
    const auto file = dir.path() / "accounts.json";
    const std::int64_t now = std::time(nullptr);
    std::vector<DevAccount> made;
    for (const char* nick : {"Ana", "Bia", "Cid"}) made.push_back(*add_dev_account(file, nick, now));
    auto accounts = *read_accounts(file);
    // Points hold one entry per mode. The first is the one shown under the classic settings, and
    // the fifth is the one shown for BattleRoyale further down.
    accounts[0].points = {1900, 0, 0, 0, 10};
    accounts[1].points = {1950, 0, 0, 0, 20};
    accounts[2].points = {500, 0, 0, 0, 30};
    accounts[0].looks.skin = "skin_mineiro";
    accounts[0].looks.race = protocol::Race::Anao;
    ASSERT_TRUE(write_accounts(file, accounts));

    GameServerOptions o;
    o.accounts = std::make_shared<FileAccounts>(file);
    ServerFixture f(std::move(o));
    std::vector<Person> people;
    // The three accounts sign in by token; Dan gives a name without one, and so has no account
    // behind him.
    for (const DevAccount& d : made) people.push_back(person(f, "", d.token));
    people.push_back(person(f, "Dan"));
    people[0]->send(cm::CreateRoom{classic_settings()});
    const std::string code = people[0]->next<sm::Room>().room.code;
    for (std::size_t i = 1; i < people.size(); ++i) {
        people[i]->send(cm::JoinRoom{code});
        // Each join sends a Room to everyone now inside, the newcomer included. When i is 2,
        // people 0, 1 and 2 read one each. Leaving any unread would make a later next return an
        // old state.
        for (std::size_t k = 0; k <= i; ++k) people[k]->next<sm::Room>();
    }
    // Sending the same settings again still sends a Room out, and that one lists all four members.
    people[0]->send(cm::UpdateSettings{classic_settings()});
    const auto view = people[3]->next<sm::Room>().room;
    using Badge = std::optional<protocol::RankBadge>;
    // Bia's 1950 beats Ana's 1900, so they stand first and second. Cid's 500 is under 1800 and
    // gets points without a place, and Dan gets no badge at all.
    const Badge expected[] = {protocol::RankBadge{1900, 2u}, protocol::RankBadge{1950, 1u},
                              protocol::RankBadge{500, std::nullopt}, std::nullopt};
    ASSERT_EQ(view.members.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(view.members[i].rank, expected[i]) << i;
    EXPECT_EQ(view.members[0].looks, accounts[0].looks);
    EXPECT_EQ(view.members[3].looks, protocol::Looks{}) << "signed out: the default looks";

    // Another mode, other points.
    protocol::RoomSettings br = classic_settings();
    br.mode = core::Mode::BattleRoyale;
    people[0]->send(cm::UpdateSettings{br});
    EXPECT_EQ(people[3]->next<sm::Room>().room.members[2].rank, (protocol::RankBadge{30, std::nullopt}));

    // A signed-out name that is an account's nickname is refused.
    people[3]->send(cm::SetName{"cid"});
    EXPECT_EQ(people[3]->next<sm::Error>().error.kind, protocol::ServerErrorKind::NickTaken);
    auto signed_out = f.client();
    cm::Hello h;
    h.name = "BIA";
    signed_out->send(h);
    // A refused name does not end the link: the error comes first, then the welcome, and they must
    // be read in that order. The link then has no name, which is why creating a room fails with
    // BadName.
    EXPECT_EQ(signed_out->next<sm::Error>().error.kind, protocol::ServerErrorKind::NickTaken);
    EXPECT_FALSE(signed_out->next<sm::Welcome>().account) << "welcomed, without a name";
    signed_out->send(cm::CreateRoom{classic_settings()});
    EXPECT_EQ(signed_out->next<sm::Error>().error.kind, protocol::ServerErrorKind::BadName);
}

// A background link that signs in learns the server has no accounts, and is
// welcomed all the same.
TEST(Accounts, WithoutAccountsATokenIsAnsweredUnavailable) {
    kestrova::testing::ScratchDir dir;
    // Covers both ways of having no accounts: no store set at all, and a store whose file does not
    // exist. The client cannot tell them apart.
    for (const bool store : {false, true}) {
        GameServerOptions o;
        if (store) o.accounts = std::make_shared<FileAccounts>(dir.path() / "absent.json");
        ServerFixture f(std::move(o));
        auto client = f.client();
        cm::Hello h;
        h.name = "Ana";
        h.token = std::string(43, 'A');
        client->send(h);
        EXPECT_EQ(client->next<sm::Error>().error.kind, protocol::ServerErrorKind::Unavailable) << store;
        EXPECT_FALSE(client->next<sm::Welcome>().account) << store;
    }
}

}  // namespace
}  // namespace kestrova::server
