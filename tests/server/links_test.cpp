// Links: the hello and what answers it, pings, and what the server does
// with bytes it cannot read.

#include <gtest/gtest.h>

#include <algorithm>


#include "server_fixture.hpp"

namespace kestrova::server {
namespace {

using namespace testing;
namespace cm = protocol::client_msg;

std::string encoded(const protocol::ClientMsg& msg) {
    const auto bytes = protocol::encode_client_msg(msg);
    return std::string(bytes.begin(), bytes.end());
}

cm::Hello hello_msg(std::uint16_t version, std::string name, std::optional<std::string> token = std::nullopt) {
    cm::Hello h;
    h.version = version;
    h.name = std::move(name);
    h.token = std::move(token);
    return h;
}

TEST(Links, AnswerEveryHelloAndMessageAsTheClientReadsThem) {
    kestrova::testing::ScratchDir accounts_dir;
    const auto accounts_file = accounts_dir.path() / "accounts.json";
    auto cid = add_dev_account(accounts_file, "Cid", std::int64_t(std::time(nullptr)));
    ASSERT_TRUE(cid) << cid.error();

    // A welcome: session 1, sixteen bytes of seat, not resumed, then the
    // account (absent, or id 1 as zig-zag 02 and the nickname).
    const std::string welcome = "00 01" + any_bytes(16) + " 00 00";
    const std::string welcome_cid = "00 01" + any_bytes(16) + " 00 01 02 03 43 69 64";
    // After what the server said: the link stays, a close frame ends it, or
    // it ends either way (a server refusing a message mid-way may reset the
    // connection the rest of it still travels on).
    enum class End { Stays, CloseFrame, Any };
    struct Case {
        const char* what;
        std::vector<std::string> sent;
        std::vector<std::string> heard;
        End end = End::Stays;
    };
    const Case cases[] = {
        {"a hello", {encoded(hello_msg(24, "Ana"))}, {welcome}},
        {"an older version", {encoded(hello_msg(23, "Ana"))}, {"03 00 18", "08 00"}, End::CloseFrame},
        {"a development account's token", {encoded(hello_msg(24, "x", cid->token))}, {welcome_cid}},
        {"an unknown token", {encoded(hello_msg(24, "Bia", std::string(43, 'A')))}, {"03 0E", welcome}},
        {"a ping", {encoded(hello_msg(24, "Ana")), encoded(cm::Ping{1000})}, {welcome, "07 E8 07"}},
        {"a ping before the hello", {encoded(cm::Ping{1000})}, {"03 02"}},
        {"a second hello", {encoded(hello_msg(24, "Ana")), encoded(hello_msg(24, "Ana"))}, {welcome, "03 02"}},
        {"twelve bytes of garbage",
         {encoded(hello_msg(24, "Ana")), std::string(12, '\xFF'), encoded(cm::Ping{7})},
         {welcome, "03 02", "07 07"}},
        {"a ping with a byte after it",
         {encoded(hello_msg(24, "Ana")), encoded(cm::Ping{1000}) + '\0', encoded(cm::Ping{7})},
         {welcome, "03 02", "07 07"}},
        {"a hello with a byte after it", {encoded(hello_msg(24, "Ana")) + '\0'}, {"03 02"}},
        {"a name past the bound", {encoded(hello_msg(24, std::string(kMaxText + 1, 'a')))}, {"03 02"}},
        {"300 KiB", {std::string(300 * 1024, '\x12')}, {}, End::Any},
    };
    for (const Case& c : cases) {
        GameServerOptions o;
        o.accounts = std::make_shared<FileAccounts>(accounts_file);
        ServerFixture f(std::move(o));
        auto client = f.client();
        ASSERT_TRUE(client->opened()) << c.what;
        for (const std::string& bytes : c.sent) client->send_bytes(bytes);
        for (const std::string& pattern : c.heard) {
            auto bytes = client->next_bytes();
            ASSERT_TRUE(bytes) << c.what << ": the link ended before " << pattern;
            EXPECT_TRUE(matches(*bytes, pattern)) << c.what << ": " << hex(*bytes) << " is not " << pattern;
        }
        // Nothing else came first, and the link stays: a welcomed link
        // answers a ping, another one a hello.
        const bool welcomed = std::any_of(c.heard.begin(), c.heard.end(), [](const std::string& p) {
            return p.starts_with("00");
        });
        if (c.end == End::CloseFrame) {
            EXPECT_FALSE(client->wait_end()) << c.what << ": a close frame ends it";
        } else if (c.end == End::Any) {
            client->wait_end();
        } else if (welcomed) {
            client->sync(99);
        } else {
            client->hello("Dan");
        }
    }
}

// Messages the server does not serve yet say so, instead of leaving the
// client waiting; the match's own messages wait for a match in silence.
TEST(Links, RefuseWhatThisServerDoesNotOffer) {
    ServerFixture f;
    Person ana = person(f, "Ana");
    struct Case {
        protocol::ClientMsg msg;
        std::optional<protocol::ServerErrorKind> refused;
    };
    using K = protocol::ServerErrorKind;
    const Case cases[] = {
        {cm::SearchRanked{{core::Mode::Classic}}, K::NeedAccount},  // a guest cannot queue
        {cm::Claim{"ticket"}, K::TicketInvalid},
        {cm::SearchAsTeam{}, K::NotInRoom},  // a squad's search asks for its room
        {cm::BackToRoom{}, std::nullopt},  // nothing kept to go back to
        {cm::CoopPlay{"1-1"}, K::NotInRoom},  // co-op play asks for a campaign room
        {cm::RoomLevel{"ABCD"}, K::NotInRoom},  // a room's map asks for a room
        {cm::Input{1, 5}, std::nullopt},
        {cm::Emote{"emote_gg"}, std::nullopt},
    };
    for (const Case& c : cases) {
        ana->send(c.msg);
        if (c.refused) {
            EXPECT_EQ(ana->next<protocol::server_msg::Error>().error.kind, *c.refused) << c.msg.index();
        }
        ana->sync();
    }
}

}  // namespace
}  // namespace kestrova::server
