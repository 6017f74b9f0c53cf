/*
 * Holds server_msg encoding to fixed byte strings, checks that decoding undoes it, and lists
 * inputs decode_server_msg turns away with the error for them. Messages are built as values,
 * passed to encode_server_msg, and the bytes read back and compared with the value that went in.
 * The pinned table fixes the wire form itself, which a round trip alone would not notice changing
 * on both sides. Separate tests cover the three writers that fill a caller's buffer, and the text
 * and resume answers for errors and close reasons.
 */
#include "protocol/server_msg.hpp"

#include <gtest/gtest.h>

#include <string>

#include "protocol/hex.hpp"

namespace kestrova::protocol {
namespace {

using test::hex;
using test::to_hex;
namespace m = server_msg;

// Zeroes the three payload fields so a test sets just the one its kind carries. The wire has no
// room for the others: RoomFull is 03 04 and VersionMismatch with server 25 is 03 00 19, so a
// value left in an unrelated field would be lost on the way.
ServerError error_of(ServerErrorKind kind) { return ServerError{kind, 0, 0, 0}; }

TEST(ServerMsg, PinnedMessagesEncodeAndDecode) {
    struct Case {
        ServerMsg msg;
        std::string_view bytes;
    };
    ServerError version = error_of(ServerErrorKind::VersionMismatch);
    version.server = 25;
    ServerError cooldown = error_of(ServerErrorKind::QueueCooldown);
    cooldown.secs = 300;
    ServerError banned = error_of(ServerErrorKind::Banned);
    banned.until = 1700000000;
    // The first byte is the message's variant, and integers follow as varints, seven bits a byte
    // with the low group first. Pong 1000 is 7 * 128 + 104, giving 0x68 with the high bit set, E8,
    // then 07. Signed values are zigzagged first, so until 1700000000 travels as 3400000000, the
    // five bytes 80 C4 9F D5 0C. An absent optional is 00, and text and lists start with their
    // length.
    const Case cases[] = {
        {m::Left{}, "02"},
        {m::Queue{std::nullopt}, "09 00"},
        {m::Closing{CloseReason::Timeout}, "08 01"},
        {m::Pong{1000}, "07 E8 07"},
        {m::Error{version}, "03 00 19"},
        {m::Error{cooldown}, "03 10 AC 02"},
        {m::Error{banned}, "03 11 80 C4 9F D5 0C"},
        {m::Error{error_of(ServerErrorKind::RoomFull)}, "03 04"},
        {m::Redirect{core::Mode::Classic, std::nullopt, "ABC"}, "0A 00 00 03 41 42 43"},
        {m::GoToRoom{"ABCD"}, "0C 04 41 42 43 44"},
        {m::Emote{1, "emote_gg"}, "13 01 08 65 6D 6F 74 65 5F 67 67"},
        {m::LevelResult{"1-1", true, false, true}, "11 03 31 2D 31 01 00 01"},
        {m::Social{social_notice::Coins{5}}, "0E 03 05"},
        {m::Invite{"a", "B", core::Mode::Classic}, "0D 01 61 01 42 00"},
        {m::MatchStart{2, std::nullopt}, "04 02 00"},
        {m::Snapshot{7, 0, {{core::ev::GoldRushStarted{}}}, {0xAA, 0xBB}}, "05 07 00 01 1B 02 AA BB"},
        {m::Delta{9, 1, {}, 7, 300, {0x01}}, "0F 09 01 00 07 AC 02 01 01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_hex(encode_server_msg(c.msg)), c.bytes);
        const auto bytes = hex(c.bytes);
        const auto decoded = decode_server_msg(bytes);
        ASSERT_TRUE(decoded) << c.bytes;
        EXPECT_EQ(*decoded, c.msg) << c.bytes;
    }
}

TEST(ServerMsg, EveryVariantRoundTrips) {
    // No bytes are pinned in this test, so a change made alike to writer and reader passes it.
    m::Outcome outcome;
    outcome.mode = core::Mode::BattleRoyale;
    outcome.points_before = -12;
    outcome.protection = Choice::Second;
    outcome.board_position = 77;
    outcome.balance = 1234;
    outcome.pass = OutcomeExtra{2, 100, 40, true, 900, 3, 4, true,
                                 {{MissionPeriod::Weekly, mission_goal::PlayMode{core::Mode::Paint}}},
                                 {{true, 2}, {false, 0}}, -5};
    m::Update update;
    update.frame = 60;
    update.patch.phase = core::Phase::round_over(180, 1);
    update.patch.paused_by = 3;
    update.patch.alive = 0b101;
    update.patch.tiles = {{4, core::crate_with_item(core::Item::Key)}, {5, core::gold_tile(3)}};
    update.patch.fire = {{4, core::Flame{0b11, 32, 16, 1, true}}};
    update.patch.players.resize(1);
    update.patch.bombs.resize(2);
    // The first bomb keeps its default state, so the list holds two records whose states differ,
    // and a reader that misjudged the length of one would misread the next.
    update.patch.bombs[1].state = core::bomb_state::Flying{};
    update.patch.royale = BrPatch{30, {{1, 2, 3}}};
    m::Welcome welcome{99, {}, true, AccountRef{-7, "nick"}};
    // Sets the last of the sixteen seat bytes, so a copy that stops short shows up in the
    // comparison.
    welcome.seat[15] = 0xFF;
    m::Coop coop;
    coop.view = coop_view::View1{"x", {1, 2}, 3, coop_view::Pick{Choice::Second}};
    coop.fingerprint = ~0ull;
    m::MapData map{{}, "body", "CODE", "name", std::nullopt};
    map.key.bytes[0] = 0x42;
    const ServerMsg messages[] = {welcome, outcome, update, coop, map,
                                  m::Queue{QueueStatus{{core::Mode::Classic}, 3, 4}},
                                  m::Social{social_notice::Gift{"n", "skin_x"}}};
    for (const auto& msg : messages) {
        // The size of these bytes bounds the prefix loop below, which starts at zero, so an empty
        // input must be refused too.
        const auto bytes = encode_server_msg(msg);
        const auto decoded = decode_server_msg(bytes);
        ASSERT_TRUE(decoded) << to_hex(bytes);
        EXPECT_EQ(*decoded, msg) << to_hex(bytes);
        // Every proper prefix is refused: no message is read from part of one.
        for (std::size_t n = 0; n < bytes.size(); ++n)
            EXPECT_FALSE(decode_server_msg(std::span(bytes).first(n))) << msg.index() << " cut at " << n;
    }
}

// The server's writers of the three state messages lay them out exactly as
// the messages' own records do.
TEST(ServerMsg, StateMessagesWrittenFromTheirParts) {
    const std::vector<core::GameEvent> events{core::ev::GoldRushStarted{}, core::ev::Paused{2}};
    const std::vector<std::uint8_t> bytes{0xAA, 0xBB, 0xCC};
    StatePatch patch;
    patch.phase = core::Phase::round_over(180, 1);
    patch.paused_by = 3;
    patch.tiles = {{4, core::gold_tile(3)}};
    patch.players.resize(2);
    patch.bombs.resize(1);
    std::vector<std::uint8_t> out{0x99};  // whatever was there goes
    // The same buffer serves all three writers without being cleared between them, so each has to
    // replace what was there; appending would leave 99 or the snapshot in front.
    encode_snapshot(out, 70000, 5, events, bytes);
    EXPECT_EQ(to_hex(out), to_hex(encode_server_msg(m::Snapshot{70000, 5, {events}, bytes})));
    encode_update(out, 61, 0, events, patch);
    EXPECT_EQ(to_hex(out), to_hex(encode_server_msg(m::Update{61, 0, {events}, patch})));
    // This check value needs all 32 bits and so five varint bytes, and the {} event list still
    // writes its zero count.
    encode_delta(out, 62, 0, {}, 60, 0xDEADBEEF, bytes);
    EXPECT_EQ(to_hex(out), to_hex(encode_server_msg(m::Delta{62, 0, {}, 60, 0xDEADBEEF, bytes})));
}

TEST(ServerMsg, RefusesMalformedMessages) {
    struct Case {
        std::string_view bytes;
        DecodeError error;
    };
    // The two integer limits follow from the type's width. Nine varint bytes carry 63 bits of a
    // u64, so the tenth may be at most 01. Two carry 14 bits of a u16, so the third may be at most
    // 03; 04 would mean 4 * 16384 = 65536. In the text case C3 opens a two-byte UTF-8 sequence
    // that 28 cannot continue.
    const Case cases[] = {
        {"14", DecodeError::UnknownVariant},                        // variant 20
        {"03 1B", DecodeError::UnknownVariant},                     // ServerError 27
        {"08 06", DecodeError::UnknownVariant},                     // CloseReason 6
        {"0E 04", DecodeError::UnknownVariant},                     // Social notice 4
        {"00 01" " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00" " 02", DecodeError::BadBool},  // resumed 2
        {"00 01" " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", DecodeError::UnexpectedEnd},  // 15 seat bytes
        {"05 01 00 03 1B 1B", DecodeError::UnexpectedEnd},          // three events announced, two sent
        {"07 80 80 80 80 80 80 80 80 80 02", DecodeError::BadInteger},  // u64 over 10 bytes
        {"03 00 80 80 04", DecodeError::BadInteger},                // u16 third byte above 3
        {"0C 02 C3 28", DecodeError::BadText},
        {"0A 06", DecodeError::UnknownVariant},                     // Redirect mode 6
    };
    for (const auto& c : cases) {
        const auto bytes = hex(c.bytes);
        const auto decoded = decode_server_msg(bytes);
        ASSERT_FALSE(decoded) << c.bytes;
        EXPECT_EQ(decoded.error(), c.error) << c.bytes;
    }
    // A co-op view index of 5: the byte after the run and the empty node.
    auto coop = encode_server_msg(m::Coop{});
    // One byte for the message's variant, the run's own encoded size, and one for the empty node.
    // Measuring the run keeps the offset right if its record grows.
    const std::size_t view_at = 1 + encode(core::CampaignRun{}).size() + 1;
    // Stops the test if the offset misses the view index, which is 0 by default; otherwise the 5
    // could land in another field and the error below would prove nothing about views.
    ASSERT_EQ(coop[view_at], 0);
    coop[view_at] = 5;
    const auto decoded = decode_server_msg(coop);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error(), DecodeError::UnknownVariant);
}

// Decoding ends with the message's last field, so a successful result gives the caller no hint
// that bytes were left over.
TEST(ServerMsg, IgnoresBytesAfterTheMessage) {
    const auto decoded = decode_server_msg(hex("07 E8 07 FF FF FF"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, ServerMsg{m::Pong{1000}});
}

// Success vouches for the layout alone, not for the pairing of key and body. The optionals are
// also the other way round from the MapData in the round trip: the code absent and the last field
// present.
TEST(ServerMsg, MapDataKeyIsNotCheckedAgainstTheBody) {
    m::MapData map{{}, "not a map", std::nullopt, "n", "me"};
    map.key.bytes.fill(0x11);
    const auto decoded = decode_server_msg(encode_server_msg(map));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::get<m::MapData>(*decoded), map);
}

// A kind with a payload prints its field in braces, and a kind without one prints the bare name.
TEST(ServerMsg, ErrorsAndReasonsHaveTheirDebugText) {
    ServerError version = error_of(ServerErrorKind::VersionMismatch);
    version.server = 25;
    ServerError banned = error_of(ServerErrorKind::Banned);
    banned.until = -3;
    EXPECT_EQ(debug_text(version), "VersionMismatch { server: 25 }");
    EXPECT_EQ(debug_text(banned), "Banned { until: -3 }");
    EXPECT_EQ(debug_text(error_of(ServerErrorKind::MapNotAllowed)), "MapNotAllowed");
    EXPECT_EQ(debug_text(CloseReason::ServerShutdown), "ServerShutdown");
    // The answer depends on the reason alone: Flood rules out resuming, TooSlow does not.
    EXPECT_FALSE(may_resume(CloseReason::Flood));
    EXPECT_TRUE(may_resume(CloseReason::TooSlow));
}

}  // namespace
}  // namespace kestrova::protocol
