/*
 * Pins the byte layouts of room, social and campaign records, so a change that would break the
 * exchange of these bytes fails a test. Valid values go through expect_round_trip, which encodes,
 * compares with the written bytes, decodes and compares again; malformed bytes go through
 * expect_refused or a direct decode call that names the expected error. Integers use seven bits
 * per byte with the high bit meaning more follow, signed ones are zigzag coded, and texts and
 * lists start with their length. The debug text of several records is pinned as well.
 */
#include "protocol/room_records.hpp"

#include <gtest/gtest.h>

#include "protocol/campaign_wire.hpp"
#include "protocol/hex.hpp"

namespace kestrova::protocol {
namespace {

using test::hex;
using test::to_hex;

// Checks both directions at once. Decoding moves the view forward, so an empty view at the end
// proves that the decoder read exactly what the encoder wrote. A failed ASSERT leaves this helper
// but not the test that called it.
template <typename T>
void expect_round_trip(const T& value, std::string_view bytes) {
    const auto encoded = encode(value);
    // The expected text is parsed and printed again, so its spacing does not matter to the
    // comparison.
    EXPECT_EQ(to_hex(encoded), to_hex(hex(bytes))) << debug_text(value);
    ByteSpan view(encoded);
    auto back = decode<T>(view);
    ASSERT_TRUE(back) << bytes << ": " << decode_error_text(back.error());
    EXPECT_EQ(*back, value) << bytes;
    EXPECT_TRUE(view.empty()) << bytes;
}

// The exact error counts, not just the failure: input refused for another reason fails the test
// too.
template <typename T>
void expect_refused(std::string_view bytes, DecodeError error) {
    const auto input = hex(bytes);
    ByteSpan view(input);
    auto decoded = decode<T>(view);
    ASSERT_FALSE(decoded) << bytes;
    EXPECT_EQ(decoded.error(), error) << bytes;
}

// Below 128 an integer takes one byte, which lets the pinned layouts show one byte per rule.
core::Rules small_rules() {
    core::Rules r;  // every value below 128
    r.time_secs = 90;
    r.slots = 4;
    return r;
}

// Puts at least one entry in each collection, so that a swapped or skipped field shows up in the
// bytes. Kits 1 to 3 keep their defaults.
core::CampaignRun sample_run() {
    core::CampaignRun run;
    run.difficulty = core::Difficulty::Hard;
    run.friendly_fire = true;
    run.node = "1-2";
    run.cleared = {"1-1", "1-2"};
    run.unlocked = {"1-1b"};
    run.medals["1-1"] = core::Medals{true, false, true};
    run.kits[0] = core::Kit{2, 3, 1, true, false, true, false, false, true, false, false, true};
    run.lives = 5;
    run.people = 2;
    // 200 is above 127 on purpose: it tells a plain byte (C8) from a variable-length integer,
    // which would need two.
    run.continues_used["1"] = 200;
    run.ticks_played = 300;
    run.last_branch["2"] = "2a";
    run.story_seen = {"intro"};
    run.endings = {core::Ending::True, core::Ending::FoolsGold};
    return run;
}

TEST(RoomRecords, PinnedLayouts) {
    // A Classic room with a random map, no campaign and small rule values: 16 bytes.
    const RoomSettings plain{core::Mode::Classic, small_rules(), false, core::map_choice::Random{},
                             std::nullopt};
    // Byte 0 is the mode, the next twelve are the rules (5A is the 90 seconds, 04 the slots), then
    // come bots, the map tag 01 for random and 00 for no campaign.
    expect_round_trip(plain, "00 03 5A 01 03 02 01 00 00 00 04 01 02 00 01 00");
    EXPECT_EQ(encode(plain).size(), 16u);

    // A player-made map: its 16 bytes follow the index with no count.
    core::MapId id;
    // Counting bytes from 0 to 15 make a reversed or shifted id visible.
    for (std::size_t i = 0; i < id.bytes.size(); ++i) id.bytes[i] = std::uint8_t(i);
    RoomSettings custom = plain;
    custom.map = core::map_choice::Custom{id};
    expect_round_trip(custom,
                      "00 03 5A 01 03 02 01 00 00 00 04 01 02 00 02 00 01 02 03 04 05 06 07 08 09 0A 0B "
                      "0C 0D 0E 0F 00");

    expect_round_trip(std::optional<ClanEmblem>{ClanEmblem{7, 9}}, "01 07 09");
    expect_round_trip(std::optional<ClanEmblem>{}, "00");
    // Zigzag coding keeps small negative numbers short: -3 becomes 5, and 1500 becomes 3000,
    // written B8 17.
    expect_round_trip(RankBadge{-3, std::nullopt}, "05 00");
    expect_round_trip(RankBadge{1500, 12}, "B8 17 01 0C");
    expect_round_trip(std::optional<QueueStatus>{}, "00");
    // The two modes follow their count, then 300 is split into 44 with the high bit set (AC) and
    // 2, as 2 * 128 + 44 = 300.
    expect_round_trip(
        std::optional<QueueStatus>{QueueStatus{{core::Mode::Classic, core::Mode::Paint}, 300, 7}},
        "01 02 00 03 AC 02 07");
    // Nothing worn: five absent tags, no emotes, then the race.
    expect_round_trip(Looks{}, "00 00 00 00 00 00 00");
    Looks worn;
    worn.skin = "gari";
    worn.emotes = {"emote_gg"};
    worn.race = Race::Anao;
    expect_round_trip(worn, "01 04 67 61 72 69 00 00 00 00 01 08 65 6D 6F 74 65 5F 67 67 02");

    // A room nobody is in still carries `host` and `you`.
    RoomView empty;
    empty.code = "ABCD";
    empty.settings = plain;
    empty.host = 0;
    empty.you = 0;
    expect_round_trip(empty,
                      "04 41 42 43 44 00 00 03 5A 01 03 02 01 00 00 00 04 01 02 00 01 00 00 00 00 00 00");

    RoomView room = empty;
    room.ranked = true;
    room.status = RoomStatus::Playing;
    room.searching = true;
    room.you = 1;
    MemberView host;
    host.name = "Ana";
    host.ready = true;
    host.connected = true;
    // Slot 0 is written as 01 00 and an unset slot as 00, so the first seat stays distinct from no
    // seat.
    host.slot = 0;
    host.rank = RankBadge{10, std::nullopt};
    host.team = 1;
    host.clan = ClanEmblem{3, 4};
    MemberView guest;
    guest.name = "Bo";
    guest.looks = worn;
    room.members = {host, guest};
    // The status and the member count follow the settings, and the members come next. The last
    // three bytes are the host's index 0, then the two ones of `you` and `searching`.
    expect_round_trip(
        room,
        "04 41 42 43 44 01 00 03 5A 01 03 02 01 00 00 00 04 01 02 00 01 00 01 "
        "02 "
        "03 41 6E 61 01 01 01 00 01 14 00 01 01 00 00 00 00 00 00 00 01 03 04 "
        "02 42 6F 00 00 00 00 00 01 04 67 61 72 69 00 00 00 00 01 08 65 6D 6F 74 65 5F 67 67 02 00 "
        "00 01 01");
}

// Most inputs stop right at the offending byte, so the decoder has to refuse it there instead of
// replacing it with a nearby valid value.
TEST(RoomRecords, RefusedNotClamped) {
    expect_refused<RoomSettings>("06", DecodeError::UnknownVariant);                 // Mode 6
    expect_refused<RoomSettings>("00 03 5A 01 03 04", DecodeError::UnknownVariant);  // ItemAmount 4
    expect_refused<RoomSettings>("00 03 5A 01 03 02 01 00 00 00 04 01 04",
                                 DecodeError::UnknownVariant);  // BotLevel
    // Map tag 00 means a fixed map, and 09 is not a known trick.
    expect_refused<RoomSettings>("00 03 5A 01 03 02 01 00 00 00 04 01 02 00 00 09",
                                 DecodeError::UnknownVariant);
    expect_refused<RoomSettings>("00 03 5A 01 03 02 01 00 00 00 04 01 02 00 03", DecodeError::UnknownVariant);
    expect_refused<RoomSettings>("00 03 5A 02", DecodeError::BadBool);
    // 80 80 04 is a well-formed 65536, one more than 16 bits can hold, so the range is what
    // refuses it.
    expect_refused<RoomSettings>("00 03 80 80 04", DecodeError::BadInteger);  // time_secs
    expect_refused<RoomSettings>("00 03 5A 01 03 02 01 00 00 00 04 01 02 00 01 02", DecodeError::BadOption);
    // The map id needs 16 bytes and three are left.
    expect_refused<RoomSettings>("00 03 5A 01 03 02 01 00 00 00 04 01 02 00 02 00 01 02",
                                 DecodeError::UnexpectedEnd);
    expect_refused<Looks>("00 00 00 00 00 00 04", DecodeError::UnknownVariant);  // Race 4
    // The length is checked before the text: C3 alone is also invalid UTF-8, but the missing
    // second byte is reported first. The next case has its full length and fails as text.
    expect_refused<Looks>("01 02 C3", DecodeError::UnexpectedEnd);
    expect_refused<Looks>("01 02 FF FE", DecodeError::BadText);
    expect_refused<RoomView>("04 41 42 43 44 00 00 03 5A 01 03 02 01 00 00 00 04 01 02 00 01 00 02",
                             DecodeError::UnknownVariant);  // RoomStatus 2
    // A forged member count fails at the end of the input.
    expect_refused<RoomView>(
        "04 41 42 43 44 00 00 03 5A 01 03 02 01 00 00 00 04 01 02 00 01 00 00 FF FF FF FF 0F",
        DecodeError::UnexpectedEnd);
}

TEST(RoomRecords, SocialPayloads) {
    struct Case {
        SocialNotice notice;
        std::string_view bytes;
    };
    // The first byte selects the kind of notice, 00 to 03, and its fields follow. 04 is therefore
    // the first value to be refused below.
    const Case cases[] = {
        {social_notice::Request{"ana"}, "00 03 61 6E 61"},
        {social_notice::Accepted{"bo"}, "01 02 62 6F"},
        {social_notice::Gift{"bo", "gari"}, "02 02 62 6F 04 67 61 72 69"},
        {social_notice::Coins{300}, "03 AC 02"},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> out;
        ASSERT_TRUE(encode_social_payload(c.notice, out));
        EXPECT_EQ(to_hex(out), to_hex(hex(c.bytes)));
        ByteSpan view(out);
        auto back = decode_social_payload(view);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, c.notice);
    }
    const auto bad = hex("04");
    ByteSpan view(bad);
    EXPECT_EQ(decode_social_payload(view).error(), DecodeError::UnknownVariant);

    std::vector<std::uint8_t> out;
    // An invite has no tag here: the encoder returns false and leaves the output untouched, since
    // invites travel through encode_invite.
    EXPECT_FALSE(encode_social_payload(social_notice::Invite{}, out));
    EXPECT_TRUE(out.empty());
    encode_invite(social_notice::Invite{9, "ana", "ABCD", core::Mode::Paint}, out);
    EXPECT_EQ(to_hex(out), "03 61 6E 61 04 41 42 43 44 03");
    ByteSpan invite(out);
    auto read = decode_invite(invite);
    ASSERT_TRUE(read);
    // The serial is not part of the bytes, so the 9 that was encoded comes back as 0.
    EXPECT_EQ(*read, (social_notice::Invite{0, "ana", "ABCD", core::Mode::Paint}));
}

TEST(CampaignWire, PinnedLayouts) {
    // An empty run: 61 + n bytes, the four kits always present.
    core::CampaignRun empty;
    empty.node = "1-1";
    // A kit is twelve bytes, and four of them are written without a count. The trailing space lets
    // the strings be joined.
    const std::string zero_kit = "00 00 00 00 00 00 00 00 00 00 00 00 ";
    const std::string kits = zero_kit + zero_kit + zero_kit + zero_kit;
    expect_round_trip(empty, "01 00 03 31 2D 31 00 00 00 " + kits + "03 01 00 00 00 00 00");
    // 61 counts everything but the node's text, including its length byte; "1-1" adds 3.
    EXPECT_EQ(encode(empty).size(), 61u + 3u);

    expect_round_trip(sample_run(),
                      "02 01 03 31 2D 32 "
                      "02 03 31 2D 31 03 31 2D 32 "  // cleared
                      "01 04 31 2D 31 62 "           // unlocked
                      "01 03 31 2D 31 01 00 01 "     // medals
                      "02 03 01 01 00 01 00 00 01 00 00 01 " +
                          zero_kit + zero_kit + zero_kit +
                          "05 02 "
                          "01 01 31 C8 "           // continues_used: 200 is one byte
                          "AC 02 "                 // ticks_played
                          "01 01 32 02 32 61 "     // last_branch
                          "01 05 69 6E 74 72 6F "  // story_seen
                          "02 00 01");             // endings

    // Encoding, decoding and encoding again gives the same bytes.
    const auto first = encode(sample_run());
    ByteSpan view(first);
    auto run = decode_campaign_run(view);
    ASSERT_TRUE(run);
    EXPECT_EQ(encode(*run), first);

    // Entries may arrive in any order; a repeated text counts once.
    const auto sets = hex("03 01 62 01 61 01 62");
    ByteSpan sv(sets);
    EXPECT_EQ(*decode_text_set(sv), (std::set<std::string>{"a", "b"}));
    const auto endings = hex("02 01 00");
    ByteSpan ev(endings);
    EXPECT_EQ(*decode_ending_set(ev), (std::set<core::Ending>{core::Ending::FoolsGold, core::Ending::True}));
    const auto branch = hex("01 01 32 02 32 62");
    ByteSpan bv(branch);
    EXPECT_EQ(*decode_branch_map(bv), (std::map<std::string, std::string>{{"2", "2b"}}));
    // The key "1" appears twice with values 1 and 200, and the later one wins.
    const auto continues = hex("02 01 31 01 01 31 C8");
    ByteSpan cv(continues);
    EXPECT_EQ(*decode_continues_map(cv), (std::map<std::string, std::uint8_t>{{"1", 200}}));
}

TEST(CampaignWire, Refusals) {
    // A kit is three numbers followed by nine flags, so the 02 in fourth place is a bad flag.
    const auto kits = hex("00 00 00 02");
    ByteSpan kv(kits);
    EXPECT_EQ(decode_kits(kv).error(), DecodeError::BadBool);
    // One whole kit and one byte of the second: fewer than four kits are not filled up with
    // defaults.
    const auto short_kits = hex("00 00 00 00 00 00 00 00 00 00 00 00 01");
    ByteSpan sk(short_kits);
    EXPECT_EQ(decode_kits(sk).error(), DecodeError::UnexpectedEnd);
    const auto ending = hex("01 02");
    ByteSpan e(ending);
    EXPECT_EQ(decode_ending_set(e).error(), DecodeError::UnknownVariant);
    const auto difficulty = hex("03");
    ByteSpan d(difficulty);
    EXPECT_EQ(decode_campaign_run(d).error(), DecodeError::UnknownVariant);
    // Difficulty, friendly fire, node "a" and two empty sets are valid. The one medals entry, also
    // keyed "a", then holds 02 as its second flag.
    const auto medals = hex("01 00 01 61 00 00 01 01 61 01 02 01");
    ByteSpan mv(medals);
    EXPECT_EQ(decode_campaign_run(mv).error(), DecodeError::BadBool);
}

TEST(RoomRecords, DebugText) {
    EXPECT_EQ(debug_text(RankBadge{-3, 4}), "RankBadge { points: -3, position: Some(4) }");
    EXPECT_EQ(
        debug_text(Looks{}),
        "Looks { skin: None, dynamite: None, celebration: None, frame: None, tombstone: None, emotes: [], "
        "race: Humano }");
    EXPECT_EQ(debug_text(SocialNotice{social_notice::Invite{1, "a", "ABCD", core::Mode::Paint}}),
              "Invite { serial: 1, from: \"a\", code: \"ABCD\", mode: Paint }");
    EXPECT_EQ(debug_text(Presence{presence::Lobby{"ABCD", core::Mode::Classic, 2, 4}}),
              "Lobby { code: \"ABCD\", mode: Classic, members: 2, capacity: 4 }");
    // Just the start and the end are pinned, so the defaults of the other rules can change without
    // touching this test. rfind with position 0 matches solely at the start.
    const std::string settings = debug_text(RoomSettings{});
    EXPECT_EQ(settings.rfind("RoomSettings { mode: Classic, rules: Rules { wins_to_match: 3, ", 0), 0u)
        << settings;
    EXPECT_NE(settings.find("map: Random, campaign: None }"), std::string::npos) << settings;
}

}  // namespace
}  // namespace kestrova::protocol
