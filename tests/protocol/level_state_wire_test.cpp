/*
 * Checks the bytes of boss and campaign level records and the errors their decoders give. Encoded
 * states are compared with expected bytes or decoded again, then a byte at a known offset is
 * changed and one exact error is expected. busy_boss and busy_level supply filled states for the
 * round trips, the first being part of the second. campaign_match supplies a real match for the
 * tests that go through encode_full_state and decode_game, where a record with readable bytes can
 * still be refused as UnsafeState.
 */
#include "protocol/level_state_wire.hpp"

#include <gtest/gtest.h>

#include "core/arena/setup.hpp"
#include "core/game/tick.hpp"
#include "protocol/full_state.hpp"
#include "protocol/hex.hpp"

namespace kestrova::protocol {
namespace {

using test::hex;
using test::to_hex;

// The values cover different encodings: y and the spot hold negative numbers, 300 and 400 need
// more than seven bits, and 65535 is the top of 16 bits.
core::BossState busy_boss() {
    core::BossState b;
    b.hp = 7;
    b.hp_max = 12;
    b.x = 7 * 256 + 128;
    b.y = -40;
    b.w = 3;
    b.h = 2;
    // Stunned writes its first two numbers and its last direction. The three fields between them
    // stay at 0 and Up, because other values would be lost in encoding and the decoded boss would
    // no longer equal this one.
    b.phase = {core::BossPhaseKind::Stunned, 30, 90, 0, core::Dir::Up, 0, core::Dir::Left};
    b.stage = 2;
    b.cycle = 5;
    b.invulnerable = 90;
    b.cells = {{1, 2}, {3, 4}};
    b.hits = 300;
    b.facing = core::Dir::Right;
    b.kind = core::BossKind::MaeKelmita;
    b.markers = {{5, 6, 7, 8}};
    b.hidden = true;
    b.heading = core::Dir::Left;
    b.counters = {1, 2, 3, 400, 5, 65535};
    b.spot = core::GridCell{-1, 9};
    b.stage_steps = 1000;
    b.trail = {{0, 0}};
    return b;
}

core::LevelState busy_level() {
    core::LevelState l;
    l.stage = core::kStageFromMap;
    l.player_count = 3;
    l.bots_in_party = true;
    l.difficulty = core::Difficulty::Hard;
    l.friendly_fire = true;
    l.lives = 9;
    l.kits[2] = {3, 4, 1, true, false, true, false, true, false, true, false, true};
    core::Enemy e;
    e.parent = 4;
    e.x = 3 * 256 + 128;
    e.y = 5 * 256 + 128;
    e.age = 70000;
    e.target_col = 3;
    e.target_row = 5;
    e.id = 12;
    e.timer = 40;
    e.hurt = 1;
    e.hot = 2;
    e.cooldown = 3;
    e.link = -1;
    e.dir = core::Dir::Left;
    // Has to stay below 32, or the decoder refuses the enemy as UnknownVariant.
    e.state = 29;
    e.kind = 6;
    e.lives = 2;
    l.enemies = {e, core::Enemy{}};
    l.enemy_serial = 13;
    l.boss = busy_boss();
    l.keys_taken = 1;
    l.keys = 2;
    l.switches = {{4, 5, true, 60, false, 3}};
    l.doors = {{1, 2, 3, 4, 5, 6}};
    l.exits_open = true;
    l.exits_opened_at = 1234;
    l.alt_revealed = true;
    l.exit_countdown = 77;
    l.sample_taken = true;
    l.revive_marks[1] = {true, 6, 7, 8};
    l.wipe_steps = 9;
    l.flood_starts = {{2, 2}};
    l.outcome = core::kLevelFailed;
    l.enemies_killed = 5;
    l.level_deaths = 4;
    l.miners = {{640, 896, core::Dir::Up, 2, 1, 3, 4}};
    l.miners_delivered = 1;
    l.miners_freed = 1;
    l.leader = 2;
    l.targets = 3;
    l.carried_gold = {1, 2, 3, 10};
    l.gold_delivered = 4;
    l.bank_progress = {5, 6, 7, 8};
    l.bank_streak = {1, 0, 0, 1};
    l.next_wave = 2;
    l.pending_waves = {{{{{1, 1}, 3}, {{2, 2}, 4}}, 120, 7}};
    l.elevator_steps = 300;
    l.grease = {{{3, 3}, 100, 12}};
    l.greased = {0, 5, 0, 0};
    l.histories[0] = {{10, 20}, {30, 40}};
    l.stranded = {{12, 3}};
    l.variant = 1;
    l.modules = {core::Trick::Alagada, core::Trick::Paiol, core::Trick::Ramal, core::Trick::Termal};
    l.from_map = true;
    l.map_id.bytes[0] = 0xAB;
    l.map_id.bytes[15] = 0xCD;
    return l;
}

TEST(BossWire, PhasesCarryOnlyTheirFields) {
    using K = core::BossPhaseKind;
    struct Case {
        core::BossPhase phase;
        std::string_view hex;
    };
    // Numbers are written seven bits a byte, lowest first: 200 is C8 01 and 300 is AC 02. Signed
    // ones are zigzagged before that, so -3 becomes 5 and 4 becomes 8. The Roam row fills fields
    // that its kind drops, to show that they leave no bytes.
    const Case cases[] = {
        {{K::Roam, 5, 6, 7, core::Dir::Left, 9, core::Dir::Right}, "09"},
        {{K::Aim, 200, 0, 3}, "01 C8 01 03"},
        {{K::Charge, 0, 0, 0, core::Dir::Right, -3}, "03 03 05"},
        {{K::Warn, 1, 2, 0, core::Dir::Down, 4}, "02 01 02 01 08"},
        {{K::Stunned, 1, 2, 0, core::Dir::Up, 0, core::Dir::Left}, "04 01 02 02"},
        {{K::Land, 300}, "28 AC 02"},
        {{K::Arm, 1, 2}, "41 01 02"},
    };
    for (const auto& c : cases) {
        const auto bytes = encode(c.phase);
        EXPECT_EQ(to_hex(bytes), c.hex) << c.hex;
        const auto back = decode_front<core::BossPhase>(bytes);
        ASSERT_TRUE(back) << c.hex;
        // Compared by bytes, since dropped fields such as Roam's 5, 6 and 7 are not restored and
        // the phases themselves would differ.
        EXPECT_EQ(encode(*back), bytes) << c.hex;
    }
    // Fields a kind does not carry come back as 0.
    EXPECT_EQ(decode_front<core::BossPhase>(hex("09")).value(), core::BossPhase{K::Roam});
}

TEST(BossWire, OptionalRecordRoundTripsAndRefusesBadIndices) {
    auto none = hex("00");
    // decode_boss moves the span past what it reads, so an empty span afterwards means no byte was
    // left over.
    ByteSpan in = none;
    EXPECT_EQ(decode_boss(in).value(), std::nullopt);
    EXPECT_TRUE(in.empty());

    const std::optional<core::BossState> boss = busy_boss();
    const auto bytes = encode(boss);
    EXPECT_EQ(bytes[0], 1);
    ByteSpan all = bytes;
    EXPECT_EQ(decode_boss(all).value(), boss);
    // Each shorter prefix has to be refused, so a cut record cannot pass as a whole one.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(decode_front<std::optional<core::BossState>>({bytes.data(), n})) << n;

    // A boss in Roam: tag, hp 0, hp_max 0, x, y, w 1, h 1, then the phase.
    core::BossState plain;
    plain.phase = {core::BossPhaseKind::Roam};
    const auto base = encode(std::optional<core::BossState>(plain));
    ASSERT_EQ(to_hex({base.begin(), base.begin() + 8}), "01 00 00 00 00 02 02 09");
    // The offsets hold while each field before them takes one byte, as in this plain boss: five
    // bytes lie between the phase at 7 and the facing at 13. A field added earlier in the record
    // shifts them.
    constexpr std::size_t kTagAt = 0, kPhaseAt = 7, kFacingAt = 13, kKindAt = 14;
    struct Case {
        std::size_t at;
        std::vector<std::uint8_t> bytes;
        DecodeError error;
    };
    const Case cases[] = {
        {kTagAt, {2}, DecodeError::BadOption},
        {kPhaseAt, {66}, DecodeError::UnknownVariant},
        {kFacingAt, {4}, DecodeError::UnknownVariant},
        {kKindAt, {11}, DecodeError::UnknownVariant},
        {kPhaseAt, {0, 0xFF, 0xFF, 4}, DecodeError::BadInteger},  // Intro's ticks overflow 16 bits
    };
    for (const auto& c : cases) {
        auto spoilt = base;
        // One byte goes out and one or more come in, so that the four bytes of an Intro phase can
        // replace Roam's single one. Its FF FF 04 reads as 127 + 127 * 128 + 4 * 16384 = 81919,
        // above 65535.
        spoilt.erase(spoilt.begin() + std::ptrdiff_t(c.at));
        spoilt.insert(spoilt.begin() + std::ptrdiff_t(c.at), c.bytes.begin(), c.bytes.end());
        const auto back = decode_front<std::optional<core::BossState>>(spoilt);
        ASSERT_FALSE(back) << c.at;
        EXPECT_EQ(back.error(), c.error) << c.at;
    }
}

TEST(CampaignWire, LevelRecordLayout) {
    core::LevelState fresh;
    const auto bytes = encode(fresh);
    // Stage 0, one player, no bots, Normal, no friendly fire, no lives, then the 48 kit bytes.
    EXPECT_EQ(to_hex({bytes.begin(), bytes.begin() + 9}), "00 01 00 01 00 00 01 02 00");
    // Six one-byte fields come first, then four kits of 12 bytes, ending at 6 + 48 = 54. The enemy
    // count and one more byte stand before the boss tag at 56.
    constexpr std::size_t kKitsAt = 6, kEnemiesAt = 54, kBossAt = 56;
    EXPECT_EQ(bytes[kEnemiesAt], 0);
    EXPECT_EQ(bytes[kBossAt], 0);
    EXPECT_EQ(bytes.back(), 0);  // no player-made map

    core::LevelState custom;
    custom.stage = core::kStageFromMap;
    custom.from_map = true;
    const auto custom_bytes = encode(custom);
    EXPECT_EQ(to_hex({custom_bytes.begin(), custom_bytes.begin() + 3}), "FF FF 03");
    // Stage 65535 takes three bytes where stage 0 takes one, which adds 2, and the map id adds 16.
    // The id's tag is there in both records; it turns from 0 to 1 and stands 17 bytes from the
    // end.
    EXPECT_EQ(custom_bytes.size(), bytes.size() + 2 + 16);
    EXPECT_EQ(custom_bytes[custom_bytes.size() - 17], 1);

    struct Case {
        std::size_t at;
        std::uint8_t value;
        DecodeError error;
    };
    const Case cases[] = {
        {3, 3, DecodeError::UnknownVariant},           // difficulty
        {2, 2, DecodeError::BadBool},                  // bots in the party
        {kKitsAt + 12 * 3 + 11, 2, DecodeError::BadBool},  // the last kit's last flag
        {kKitsAt + 3, 2, DecodeError::BadBool},        // the first kit's first flag
        {kBossAt, 2, DecodeError::BadOption},
        {bytes.size() - 1, 2, DecodeError::BadOption},  // the map's tag
    };
    for (const auto& c : cases) {
        auto spoilt = bytes;
        // Overwriting in place keeps the length, so the decoder still reaches the changed byte at
        // the offset the table gives.
        spoilt[c.at] = c.value;
        const auto back = decode_front<core::LevelState>(spoilt);
        ASSERT_FALSE(back) << c.at;
        EXPECT_EQ(back.error(), c.error) << c.at;
    }
}

TEST(CampaignWire, FullRecordRoundTrips) {
    const auto level = busy_level();
    const auto bytes = encode(level);
    ByteSpan in = bytes;
    const auto back = decode_campaign_state(in);
    ASSERT_TRUE(back);
    EXPECT_TRUE(in.empty());
    EXPECT_TRUE(*back == level);
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(decode_front<core::LevelState>({bytes.data(), n})) << n;

    // An enemy's state code is an index below 32, the outcome one below 2.
    core::LevelState one;
    one.enemies.emplace_back().state = 31;
    auto enemy_bytes = encode(one);
    ASSERT_TRUE(decode_front<core::LevelState>(enemy_bytes));
    constexpr std::size_t kEnemyStateAt = 54 + 8;  // after the count, id, kind, x, y, dir, lives, timer
    // Guards the offset: if the layout moves, the test stops here instead of changing some other
    // field.
    ASSERT_EQ(enemy_bytes[kEnemyStateAt], 31);
    enemy_bytes[kEnemyStateAt] = 32;
    EXPECT_EQ(decode_front<core::LevelState>(enemy_bytes).error(), DecodeError::UnknownVariant);
}

core::Game campaign_match(std::uint8_t players) {
    core::MatchSetup s;
    s.mode = core::Mode::Campaign;
    s.rules = core::default_rules(core::Mode::Campaign);
    s.players = players;
    s.bots = players - 1;
    s.map = core::map_choice::Fixed{core::Trick::Galeria};
    core::Game g = core::new_match(s, 77);
    return g;
}

TEST(CampaignWire, LiveLevelRoundTrips) {
    for (const bool with_boss : {false, true}) {
        core::Game g = campaign_match(3);
        ASSERT_EQ(g.mode_state.index(), std::size_t(core::Mode::Campaign));
        if (with_boss) {
            auto level = busy_level();
            level.player_count = 3;
            std::get<core::LevelState>(g.mode_state) = level;
        }
        for (int i = 0; i < 600; ++i) core::tick(g);
        auto back = decode_game(encode_full_state(g));
        ASSERT_TRUE(back) << with_boss << ": " << decode_error_text(back.error());
        // Comparing encodings cannot show a field that the encoder leaves out. The 120 further
        // ticks on both copies can: a lost value that the simulation reads makes them drift apart.
        ASSERT_EQ(encode_full_state(*back), encode_full_state(g)) << with_boss;
        for (int i = 0; i < 120; ++i) {
            core::tick(g);
            core::tick(*back);
        }
        EXPECT_EQ(encode_full_state(*back), encode_full_state(g)) << with_boss;
    }
}

TEST(CampaignWire, RefusesLevelsUnsafeToStep) {
    const core::Game base = campaign_match(2);
    ASSERT_TRUE(decode_game(encode_full_state(base)));
    struct Case {
        const char* what;
        void (*spoil)(core::Game&);
    };
    // The record has four kits, so a party of five has no kit for its last player. Flame owners
    // are a mask with one bit for each slot, hence the shift.
    const Case cases[] = {
        {"a party of five", [](core::Game& g) { std::get<core::LevelState>(g.mode_state).player_count = 5; }},
        {"a bomb of slot 7", [](core::Game& g) { g.bombs.emplace_back().owner = 7; }},
        {"fire of slot 9",
         [](core::Game& g) {
             g.flames[0].timer = 5;
             g.flames[0].owners = 1u << 9;
         }},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so one spoilt field does not carry over into the
        // next case.
        core::Game g = base;
        c.spoil(g);
        const auto back = decode_game(encode_full_state(g));
        ASSERT_FALSE(back) << c.what;
        EXPECT_EQ(back.error(), DecodeError::UnsafeState) << c.what;
    }
    // The enemies' own dynamite burns as slot 31.
    core::Game g = base;
    g.flames[0].timer = 5;
    g.flames[0].last_owner = core::kEnemySlot;
    g.flames[0].owners = 1u << core::kEnemySlot;
    EXPECT_TRUE(decode_game(encode_full_state(g)));
}

}  // namespace
}  // namespace kestrova::protocol
