/*
 * Pins the bytes of the messages a client sends, and the small rules that fill those messages in.
 * A message goes through encode_client_msg, is compared with bytes written out by hand, and comes
 * back through decode_client_msg; malformed bytes must instead give one particular DecodeError.
 * Another form of the encoder passes the bytes to a link's send, tried here with a fake one. The
 * remaining tests cover value helpers and the debug text, and no test depends on another having
 * run.
 */
#include "protocol/client_msg.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "protocol/hex.hpp"

namespace kestrova::protocol {
namespace {

using test::hex;
using test::to_hex;
namespace m = client_msg;

// Sets each rule that the pinned settings bytes hold, in the order they hold them, so a changed
// default in core::Rules cannot shift the expected bytes.
core::Rules classic_rules() {
    core::Rules r;
    r.wins_to_match = 3;
    // Above 127, so it takes two bytes: the low seven bits with the top bit set, B4, then 01.
    r.time_secs = 180;
    r.sudden_death = true;
    r.respawn_secs = 3;
    r.items = core::ItemAmount::Normal;
    r.curses = true;
    r.items_off = {};
    r.arsenal = false;
    r.hide_score_at_end = false;
    r.slots = 4;
    r.team_size = 1;
    r.bot_level = core::BotLevel::Normal;
    return r;
}

TEST(ClientMsg, EncodesEveryPinnedMessage) {
    RoomSettings classic{core::Mode::Classic, classic_rules(), true, core::map_choice::Random{},
                         std::nullopt};
    // Differs from classic in four places, each visible in its bytes: mode 04, items_off 41 (65 in
    // hex), bots 00, and the map as 00 07 for a fixed trick where the random choice is a lone 01.
    RoomSettings royale = classic;
    royale.mode = core::Mode::BattleRoyale;
    royale.rules.items_off.bits = 65;
    royale.bots = false;
    royale.map = core::map_choice::Fixed{core::Trick::Termal};

    // Sixteen different bytes, so a swapped or lost one shows. The key goes out with no length
    // before it, only the 01 that says it is there.
    std::array<std::uint8_t, 16> seat{};
    for (std::size_t i = 0; i < seat.size(); ++i) seat[i] = std::uint8_t(0xA0 + i);

    struct Case {
        ClientMsg msg;
        std::string_view bytes;
    };
    // The first byte is the variant's index. Larger integers go seven bits at a time, lowest
    // first: 1000 is E8 07. Signed ones are folded so that small negatives stay short: 1 becomes
    // 02 and -1 becomes 01. Strings and lists start with their length.
    const Case cases[] = {
        {m::Ping{1000}, "12 E8 07"},
        {m::Input{300, 5}, "0F AC 02 05"},
        {m::Input{1, 0}, "0F 01 00"},
        {m::JoinRoom{"ABCD"}, "02 04 41 42 43 44"},
        {m::Hello{24, "abc", std::nullopt, std::nullopt}, "00 18 03 61 62 63 00 00"},
        {m::Hello{24, "abc", seat, std::nullopt},
         "00 18 03 61 62 63 01 A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF 00"},
        {m::Hello{24, "abc", std::nullopt, "tk"}, "00 18 03 61 62 63 00 01 02 74 6B"},
        {m::InviteFriend{1}, "13 02"},
        {m::InviteFriend{-1}, "13 01"},
        {m::SearchRanked{ranked_search_modes({false, false, false, false}, true)}, "03 04 00 01 02 03"},
        {m::SearchRanked{ranked_search_modes({false, false, false, true}, false)}, "03 01 03"},
        {m::Ready{true}, "09 01"},
        {m::Start{}, "0E"},
        {m::RequestState{}, "18"},
        {m::UpdateSettings{classic}, "0A 00 03 B4 01 01 03 02 01 00 00 00 04 01 02 01 01 00"},
        {m::UpdateSettings{royale}, "0A 04 03 B4 01 01 03 02 01 41 00 00 04 01 02 00 00 07 00"},
        {m::CreateRoom{classic}, "01 00 03 B4 01 01 03 02 01 00 00 00 04 01 02 01 01 00"},
        // Every other message, so each variant's index and payload order is pinned.
        {m::StopSearch{}, "04"},
        {m::SearchAsTeam{}, "05"},
        {m::BackToRoom{}, "06"},
        {m::Claim{"t1"}, "07 02 74 31"},
        {m::Leave{}, "08"},
        {m::SetName{"Zé"}, "0B 03 5A C3 A9"},
        {m::SetTeam{2}, "0C 02"},
        {m::Watch{200}, "0D C8"},
        {m::Pause{}, "10"},
        {m::Resume{}, "11"},
        {m::CoopPlay{"1-1"}, "14 03 31 2D 31"},
        {m::CoopSelect{"2a"}, "15 02 32 61"},
        {m::CoopBots{3}, "16 03"},
        {m::CoopAnswer{300, 4}, "17 AC 02 04"},
        {m::RoomLevel{"K7Q2"}, "19 04 4B 37 51 32"},
        {m::UploadMap{"x"}, "1A 01 78"},
        {m::Emote{"emote_gg"}, "1B 08 65 6D 6F 74 65 5F 67 67"},
    };
    // Some variants have several rows, so distinct indices are counted, not rows; they run from 00
    // to 1B.
    std::set<std::size_t> variants;
    for (const auto& c : cases) {
        const auto bytes = encode_client_msg(c.msg);
        // The pinned text is parsed and printed again, so its spacing does not matter, only its
        // bytes.
        EXPECT_EQ(to_hex(bytes), to_hex(hex(c.bytes))) << debug_text(c.msg);
        // The round trip alone would miss a change made alike in the encoder and the decoder; the
        // comparison above catches that.
        auto back = decode_client_msg(bytes);
        ASSERT_TRUE(back) << c.bytes;
        EXPECT_EQ(*back, c.msg) << c.bytes;
        variants.insert(c.msg.index());
    }
    EXPECT_EQ(variants.size(), 28u) << "every variant is pinned";
}

TEST(ClientMsg, EveryDayMessagesStaySmall) {
    // One byte of index, five for a full 32-bit number at seven bits each, and one for the bits,
    // which must therefore go raw: 255 as a seven-bit group integer would need two.
    EXPECT_LE(encode_client_msg(m::Input{std::numeric_limits<std::uint32_t>::max(), 255}).size(), 7u);
    // One byte of index and ten for 64 bits.
    EXPECT_LE(encode_client_msg(m::Ping{std::numeric_limits<std::uint64_t>::max()}).size(), 11u);
}

// A stand-in for the worker's channel: records what it takes, and can act as
// if the worker were gone.
struct FakeLink {
    std::vector<std::string> sent;
    bool gone = false;
    bool send(std::string bytes) {
        // Refuses before recording, so sent holds only what was accepted.
        if (gone) return false;
        sent.push_back(std::move(bytes));
        return true;
    }
};

TEST(ClientMsg, HandsBytesToTheConnection) {
    FakeLink link;
    encode_client_msg(&link, m::Start{});
    encode_client_msg(&link, m::Ping{1000});
    ASSERT_EQ(link.sent.size(), 2u);
    // A literal like this stops at its first zero byte, so a message containing one would need its
    // length given.
    EXPECT_EQ(link.sent[0], std::string("\x0E"));
    EXPECT_EQ(link.sent[1], std::string("\x12\xE8\x07"));

    // The cast gives the null pointer a link type, which a bare nullptr would not.
    encode_client_msg(static_cast<FakeLink*>(nullptr), m::Start{});  // no connection: nothing happens
    link.gone = true;
    encode_client_msg(&link, m::Start{});  // dropped without a word
    EXPECT_EQ(link.sent.size(), 2u);
}

TEST(ClientMsg, DecodingRefusesWhatNoClientSends) {
    struct Case {
        std::string_view bytes;
        DecodeError error;
    };
    // Each row breaks one rule. The ping has nine full groups, 63 bits, so its tenth byte may only
    // be 00 or 01, and 02 overflows.
    const Case cases[] = {
        {"1C", DecodeError::UnknownVariant},                         // past the last variant
        {"09 02", DecodeError::BadBool},                             // Ready
        {"00 18 03 61 62 63 02", DecodeError::BadOption},            // Hello seat tag
        {"00 18 03 61 62 63 01 A0 A1", DecodeError::UnexpectedEnd},  // short seat key
        {"0A 06", DecodeError::UnknownVariant},                      // settings with mode 6
        {"0A 00 03 B4 01 01 03 02 01 00 00 00 04 01 02 01 00 09 00", DecodeError::UnknownVariant},  // trick 9
        {"0F AC 02", DecodeError::UnexpectedEnd},                       // input without bits
        {"12 FF FF FF FF FF FF FF FF FF 02", DecodeError::BadInteger},  // ping
        {"", DecodeError::UnexpectedEnd},
        {"0E 00", DecodeError::TrailingBytes},        // Start, then a byte
        {"12 E8 07 E8 07", DecodeError::TrailingBytes},  // a ping's bytes twice
    };
    for (const auto& c : cases) {
        const auto bytes = hex(c.bytes);
        auto msg = decode_client_msg(bytes);
        ASSERT_FALSE(msg) << c.bytes;
        EXPECT_EQ(msg.error(), c.error) << c.bytes;
    }
}

TEST(ClientMsg, HowMessagesAreMade) {
    struct Ping {
        double secs;
        std::uint64_t ms;
    };
    // Seconds become whole milliseconds, rounded down. Negatives and NaN give 0, and 1e17 seconds,
    // too many for 64 bits, gives the largest value; converting such a double directly would be
    // undefined.
    const Ping pings[] = {{1.0, 1000},
                          {1.9999, 1999},
                          {0.0, 0},
                          {-5.0, 0},
                          {std::nan(""), 0},
                          {1e17, 18446744073709551615ull},
                          {1e300, 18446744073709551615ull}};
    for (const auto& p : pings) EXPECT_EQ(ping_millis(p.secs), p.ms) << p.secs;

    // The last argument asks for all the modes whatever is ticked; without it, only ticked ones
    // come back, in mode order.
    EXPECT_TRUE(ranked_search_modes({false, false, false, false}, false).empty());
    EXPECT_EQ(ranked_search_modes({true, false, true, false}, false),
              (std::vector<core::Mode>{core::Mode::Classic, core::Mode::GoldRush}));

    // Two people: 0, 1, 2 and round again; backwards wraps too. Four: always 0.
    EXPECT_EQ(coop_bots_step(0, 1, 2), 1);
    EXPECT_EQ(coop_bots_step(1, 1, 2), 2);
    EXPECT_EQ(coop_bots_step(2, 1, 2), 0);
    EXPECT_EQ(coop_bots_step(0, -1, 2), 2);
    EXPECT_EQ(coop_bots_step(0, 1, 4), 0);
    EXPECT_EQ(coop_bots_step(0, -1, 4), 0);
    // One person leaves room for 0 to 3 bots, so a step up from 3 wraps to 0.
    EXPECT_EQ(coop_bots_step(3, 1, 1), 0);

    RoomSettings royale;
    royale.mode = core::Mode::BattleRoyale;
    royale.rules.team_size = 2;
    royale.rules.slots = 8;
    // No team yet counts as team 0, so one step up gives 1.
    EXPECT_EQ(set_team_step(royale, 6, std::nullopt, 1), 1);  // 4 teams of 2
    EXPECT_EQ(set_team_step(royale, 6, 3, 1), 0);
    EXPECT_EQ(set_team_step(royale, 6, 0, -1), 3);
    EXPECT_EQ(set_team_step(royale, 2, 1, 1), 0);  // as many teams as members
    RoomSettings classic;
    classic.rules.slots = 4;
    classic.rules.team_size = 2;  // counts as 1 outside battle royale
    // Four slots make four teams here, fewer than the ten members, so 3 steps round to 0.
    EXPECT_EQ(set_team_step(classic, 10, 3, 1), 0);
    EXPECT_EQ(set_team_step(classic, 0, std::nullopt, 1), 0);  // one team at least
}

TEST(ClientMsg, DebugTextKeepsTheTokenOut) {
    const std::string text = debug_text(ClientMsg{m::Hello{24, "abc", std::nullopt, "secret-token"}});
    // The text shows that a token is present but not what it is; a ticket is hidden the same way.
    EXPECT_EQ(text, "Hello { version: 24, name: \"abc\", seat: None, token: Some(..) }");
    EXPECT_EQ(debug_text(ClientMsg{m::Claim{"ticket-7f3a"}}), "Claim { ticket: .. }");
    EXPECT_EQ(debug_text(ClientMsg{m::Input{3, 5}}), "Input { seq: 3, bits: 5 }");
    EXPECT_EQ(debug_text(ClientMsg{m::Start{}}), "Start");
}

}  // namespace
}  // namespace kestrova::protocol
