/*
 * Pins the wire bytes of game events and of the state records they share a codec with, then checks
 * that reading gives back what was written. Expected bytes are kept as spaced hex text, so an
 * encoding is turned to text and compared, while a decoding starts from text turned to bytes.
 * Events are read both as a counted list and one at a time, and the two paths must agree on
 * values, errors and bytes consumed. The later tests do the same for players, bombs, tiles, phases
 * and bot goals, where several in-memory forms can share one wire variant.
 */
#include "protocol/events_wire.hpp"

#include <gtest/gtest.h>

#include "protocol/hex.hpp"
#include "protocol/state_wire.hpp"
#include "support/event_printer.hpp"

namespace kestrova::protocol {
namespace {

using test::hex;
using test::to_hex;
namespace ev = core::ev;

// Gives the event alone, without a list count, as text that must match the pinned strings in
// spacing and upper case too.
std::string encode_one(const core::GameEvent& e) { return to_hex(encode(e)); }

// The text must begin with the list's count. Bytes left over after the announced events are not an
// error here.
Result<std::vector<core::GameEvent>, DecodeError> decode_list(std::string_view bytes) {
    const auto input = hex(bytes);
    auto list = decode_front<EventList>(input);
    if (!list) return Err{list.error()};
    return list->events;
}

// Checks both directions from one table, so a field order swapped in writer and reader alike still
// fails against the pinned text.
TEST(EventsWire, PinnedEvents) {
    using DC = core::DeathCauseKind;
    struct Case {
        core::GameEvent event;
        std::string_view bytes;
    };
    // The first byte is the event's index. Unsigned numbers go seven bits at a time, low bits
    // first: 300 is AC 02. Signed ones are zigzagged first, so 3 becomes 6, -1 becomes 1, and the
    // lowest 32-bit value becomes 4294967295, or FF FF FF FF 0F. A Wall death ends after its
    // cause, while Flame and Collapse carry one more number.
    const Case cases[] = {
        {ev::RoundStart{300}, "00 AC 02"},
        {ev::BombPlaced{3, -1}, "01 06 01"},
        {ev::GoldRushStarted{}, "1B"},
        {ev::Overtime{}, "31"},
        {ev::PlayerDied{2, {DC::Flame, 1}}, "10 02 00 01"},
        {ev::PlayerDied{2, {DC::Wall, 0}}, "10 02 01"},
        {ev::PlayerDied{2, {DC::Collapse, 3}}, "10 02 04 03"},
        {ev::ItemPicked{0, core::Item::Key}, "0C 00 12"},
        {ev::RoundOver{std::nullopt}, "30 00"},
        {ev::RoundOver{3}, "30 01 03"},
        {ev::BossCue{core::BossKind::MaeKelmita, 2, -2, 5}, "72 0A 02 03 0A"},
        {ev::ItemDropped{-2147483647 - 1, 0, 0, 2147483647, core::Item::BombUp},
         "15 FF FF FF FF 0F 00 00 FE FF FF FF 0F 00"},
        {ev::EelSurfaced{1, 2, 3, 4}, "69 02 04 06 08"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encode_one(c.event), c.bytes);
        // The leading 01 is the count that makes the lone event a list of one.
        const auto list = decode_list(std::string("01 ") + std::string(c.bytes));
        ASSERT_TRUE(list) << c.bytes;
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ(list->front(), c.event) << c.bytes;
    }
}

// Builds its events from bytes instead of naming them, so a kind added to the event variant is
// covered without touching this test.
TEST(EventsWire, EveryKindRoundTripsInOrder) {
    std::vector<core::GameEvent> all;
    for (std::size_t kind = 0; kind < core::kGameEventKindCount; ++kind) {
        // One default event of each kind: index 0 of every alternative.
        auto bytes = std::vector<std::uint8_t>{1, std::uint8_t(kind)};
        // Zeros serve as the payload of whichever kind is being read, and the ones it does not
        // need stay unread.
        bytes.resize(40, 0);
        auto list = decode_front<EventList>(bytes);
        ASSERT_TRUE(list) << kind;
        all.push_back(list->events.at(0));
        EXPECT_EQ(all.back().index(), kind);
    }
    // Written back to back, the events have no padding between them, so a kind that reads one byte
    // too many or too few shifts all that follow.
    const auto bytes = encode(EventList{all});
    const auto back = decode_front<EventList>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->events, all);
}

// A list's events read as each would be read alone, field by field: every
// kind (and one past them) with coordinates at the one-byte edges and past
// them, cut short at every length.
TEST(EventsWire, AListReadsAsEachEventAlone) {
    // As varints these are 0, 1, 126, 127, 128, the largest 32-bit value, and one whose fifth byte
    // sets a bit beyond 32.
    const std::vector<std::vector<std::uint8_t>> values{
        {0x00}, {0x01}, {0x7E}, {0x7F}, {0x80, 0x01}, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, {0xFF, 0xFF, 0xFF, 0xFF, 0x1F}};
    for (std::size_t kind = 0; kind <= core::kGameEventKindCount; ++kind)
        for (const auto& a : values)
            for (const auto& b : {values[1], values[3], values[4]}) {
                std::vector<std::uint8_t> whole{std::uint8_t(kind)};
                whole.insert(whole.end(), a.begin(), a.end());
                whole.insert(whole.end(), b.begin(), b.end());
                // The zeros feed the fields after the first two, so longer events can also be read
                // whole.
                whole.resize(whole.size() + 6, 0);
                // Starts at 1 so that the kind byte is always there, and ends at the full length,
                // the uncut case.
                for (std::size_t cut = 1; cut <= whole.size(); ++cut) {
                    const std::vector<std::uint8_t> bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
                    Reader alone(bytes);
                    core::GameEvent want;
                    read_value(alone, want);
                    Reader listed(bytes);
                    // The count is passed in, not read, so both readers start on the same kind
                    // byte.
                    const auto got = decode_events(listed, 1);
                    ASSERT_EQ(listed.ok(), alone.ok()) << to_hex(bytes);
                    // Checked on failure as well: both paths must stop at the same byte, not just
                    // report the same error.
                    ASSERT_EQ(listed.remaining(), alone.remaining()) << to_hex(bytes);
                    if (alone.ok()) {
                        ASSERT_EQ(got.size(), 1u) << to_hex(bytes);
                        EXPECT_EQ(got[0], want) << to_hex(bytes);
                    } else {
                        EXPECT_EQ(listed.error(), alone.error()) << to_hex(bytes);
                    }
                }
            }
}

// Each row starts with a count. In the last one C0 84 3D is 64 + 512 + 999424 = 1000000, with only
// seven events behind it, so the list must end in an error when the input runs out.
TEST(EventsWire, RefusesMalformedLists) {
    struct Case {
        std::string_view bytes;
        DecodeError error;
    };
    const Case cases[] = {
        {"01 0C 00 13", DecodeError::UnknownVariant},  // item 19
        {"01 30 02", DecodeError::BadOption},          // RoundOver tag 2
        {"01 72 0B 02 03 0A", DecodeError::UnknownVariant},  // brain 11
        {"01 40 00 00 02", DecodeError::BadBool},      // SwitchHit on = 2
        {"01 0F 00 07", DecodeError::UnknownVariant},  // curse 7
        {"01 10 00 08", DecodeError::UnknownVariant},  // death cause 8
        {"02 1B", DecodeError::UnexpectedEnd},         // two announced, one sent
        {"01 73", DecodeError::UnknownVariant},        // kind 115
        {"C0 84 3D 1B 1B 1B 1B 1B 1B 1B", DecodeError::UnexpectedEnd},  // a million announced
    };
    for (const auto& c : cases) {
        const auto list = decode_list(c.bytes);
        ASSERT_FALSE(list) << c.bytes;
        EXPECT_EQ(list.error(), c.error) << c.bytes;
    }
    // A count of zero is a valid list, and the FF after it is not looked at.
    const auto empty = decode_list("00 FF");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

// A changed size or byte here means the wire format itself has changed, even if every round trip
// still passes.
TEST(StateWire, PinnedRecordSizes) {
    core::Player zero;
    // Varints grow with their value, so fields are zeroed by hand to reach the smallest record.
    // Setting holding then adds one byte, from 49 to 50.
    zero.alive = false;
    zero.facing = core::Dir::Up;
    zero.bombs = zero.fire = 0;
    zero.health = 0;
    zero.bot_level = core::BotLevel(0);
    EXPECT_EQ(encode(zero).size(), 49u);
    zero.holding = true;
    EXPECT_EQ(encode(zero).size(), 50u);

    core::Bomb bomb;
    bomb.fuse = 0;
    bomb.range = 0;
    EXPECT_EQ(to_hex(encode(bomb)), "00 00 00 00 00 00 00 00 00 00 00 00");
    // The one-byte state 00 becomes the tag 02 followed by slot 3, which makes the record 13 bytes
    // instead of 12.
    bomb.state = core::bomb_state::Held{3};
    EXPECT_EQ(to_hex(encode(bomb)), "00 00 00 00 00 00 00 00 00 02 03 00 00");

    EXPECT_EQ(to_hex(encode(core::Tile{core::TileKind::BurningEmpty, 0, 0})), "03 00 00");
    EXPECT_EQ(to_hex(encode(core::burning_crate(core::crate_with_item(core::Item::Key)))), "03 01 00 12 24");
    // After the tag 05 come 180 as B4 01, then 01 for a winner being present and 01 for the winner
    // itself. A match without a winner is just its tag and a 00.
    EXPECT_EQ(to_hex(encode(core::Phase::round_over(180, 1))), "05 B4 01 01 01");
    EXPECT_EQ(to_hex(encode(core::Phase::match_over(std::nullopt))), "06 00");
}

TEST(StateWire, TilesRoundTripThroughTheirWireVariants) {
    using K = core::TileKind;
    // Crates and burning crates appear with different contents, since what they hold is part of
    // what must come back.
    const core::Tile tiles[] = {
        core::floor_tile(), core::wall_tile(), core::crate_tile(), core::crate_with_item(core::Item::Life),
        core::crate_with_gold(7), core::Tile{K::Crate, core::kCrateGold2, 4},
        core::burning_crate(core::crate_tile()), core::burning_crate(core::crate_with_gold(5)),
        core::Tile{K::BurningGold2, 2, 9}, core::item_tile(core::Item::Sample), core::gold_tile(9),
        core::Tile{K::Cart, 0, 0}, core::Tile{K::Barrel, 0, 0}, core::Tile{K::Crystal, 1, 0},
        core::Tile{K::Lever, 0, 0}, core::Tile{K::Prop, 0, 0}, core::Tile{K::Switch, 1, 0},
        core::Tile{K::Door, 0, 0},
    };
    for (const auto& t : tiles) {
        const auto bytes = encode(t);
        const auto back = decode_front<core::Tile>(bytes);
        ASSERT_TRUE(back) << to_hex(bytes);
        EXPECT_EQ(*back, t) << to_hex(bytes);
    }
    // Only the refusal is checked, not which error is given.
    for (std::string_view bad : {"0D", "02 01 03", "08 02", "0B 02", "04 13"})
        EXPECT_FALSE(decode_front<core::Tile>(hex(bad))) << bad;
}

// DigUp and DigRight share variant 7, so the variant alone cannot name the goal, and the way back
// needs the dig value as well.
TEST(StateWire, BotGoalsMapToTheirWireVariants) {
    using G = core::BotGoalKind;
    struct Case {
        G kind;
        std::uint8_t variant;
    };
    const Case cases[] = {{G::Flee, 0},   {G::LayBomb, 1},     {G::TakeItem, 2}, {G::Hunt, 3},
                          {G::TakeGold, 4}, {G::Bank, 5},      {G::PaintAround, 6}, {G::DigUp, 7},
                          {G::DigRight, 7}, {G::Wander, 8},   {G::ToZone, 9},    {G::Rescue, 10},
                          {G::Follow, 11},  {G::ToExit, 12}};
    for (const auto& c : cases) {
        const auto v = bot_goal_variant(c.kind);
        ASSERT_TRUE(v.known);
        EXPECT_EQ(v.variant, c.variant);
        EXPECT_EQ(bot_goal_kind(v.variant, v.dig), c.kind);
        core::Player p;
        p.bot = core::BotMemory{{-3, 4, 17, c.kind}, 2, 9};
        const auto back = decode_front<core::Player>(encode(p));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, p);
    }
    // None has no variant, so callers must test known before they use the rest.
    EXPECT_FALSE(bot_goal_variant(G::None).known);
}

// The flags are set along with the fields they go with, and numbers such as 70000 and -1000000
// take several bytes, so a narrowed field would show.
TEST(StateWire, PlayerRoundTripsWithEveryOptionalPresent) {
    core::Player p;
    p.slot = 5;
    p.x = -1000000;
    p.digging = true;
    p.dig_cell = {2, 3};
    p.curse = core::Curse::ShortFuse;
    p.holding = true;
    p.held_bomb = 70000;
    p.respawn_found = true;
    p.respawn_cell = {-1, 9};
    p.death_cause = core::DeathCause{core::DeathCauseKind::Flame, 4};
    p.downed_cause = core::DeathCause{core::DeathCauseKind::Gas, 0};
    p.bleed_timer = 901;
    p.body = core::body::Launched{2, 3, 4, core::Dir::Left, -77};
    p.bot = core::BotMemory{};
    p.last_pressed = core::Dir::Right;
    p.last_move_dir = core::Dir::Down;
    p.last_move_step = 123456;
    p.glove_state = core::kGloveCanLift;
    p.glove_bomb = 8;
    p.glove_until = 99;
    // Two passes cover two body variants and both a glove state with an end step and one without.
    for (int body = 0; body < 2; ++body) {
        const auto back = decode_front<core::Player>(encode(p));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, p);
        p.body = core::body::Riding{5, 6, {7, 8}};
        p.glove_state = core::kGloveNone;
        // With kGloveNone the wire carries no end for the glove window, so leaving 99 here would
        // make the comparison fail.
        p.glove_until = 0;
    }
}

}  // namespace
}  // namespace kestrova::protocol
