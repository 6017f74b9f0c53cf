/*
 * Checks how a client turns the server's state messages into game states, and that what the server
 * makes can be applied. Byte deltas are tested first on their own, then through NetSync: a
 * snapshot supplies a whole state and, in a campaign, the key bytes that deltas build on, while a
 * frame update patches the newest stored state. The order of calls matters, because deltas and
 * updates need an earlier snapshot. Accepted states collect in server_states, from which reconcile
 * sets up the prediction. The last test runs make_state_patch against apply_frame_update over long
 * stretches of play.
 */
#include "protocol/state_intake.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/arena/setup.hpp"
#include "core/game/match_phases.hpp"
#include "core/game/tick.hpp"
#include "core/modes/match_step.hpp"
#include "protocol/full_state.hpp"
#include "protocol/hash.hpp"
#include "protocol/hex.hpp"
#include "random_inputs.hpp"

namespace kestrova::protocol {
namespace {

using test::hex;

std::vector<std::uint8_t> text(std::string_view s) { return {s.begin(), s.end()}; }

// The thirty steps move the match off its opening state, and the events they leave are cleared so
// that they play no part in the states compared later. Nothing but the mode and player count
// varies between calls.
core::Game match_of(core::Mode mode, std::uint8_t players) {
    core::MatchSetup s;
    s.rules = core::default_rules(mode);
    s.mode = mode;
    s.players = players;
    s.map = core::map_choice::Fixed{core::Trick::Galeria};
    core::Game g = core::new_match(s, 11);
    for (int i = 0; i < 30; ++i) core::step(g);
    g.events.clear();
    return g;
}

TEST(StateIntake, DeltaOperations) {
    const auto base = text("abcdef");
    // 07 declares seven result bytes. An operation is a varint whose low two bits are the kind and
    // the rest the count: 0D is 3 * 4 + 1, copy three bytes, "abc"; 08 is 2 * 4 + 0, two literal
    // bytes, "xy"; 0A is 2 * 4 + 2, jump and copy two. The jump 03 is zigzag for -2. Literals move
    // the base position on as well, so it stands at 5, goes back to 3 and copies "de".
    EXPECT_EQ(apply_delta(base, hex("07 0D 08 78 79 0A 03")).value(), text("abcxyde"));
    struct Case {
        std::string_view data;
        // Empty means the delta must be refused, which is not the same as an empty result: 00
        // alone declares length 0 and succeeds with "".
        std::optional<std::string_view> result;
    };
    // In the edge pair 06 19 and 07 1D the operations are 6 * 4 + 1 and 7 * 4 + 1, copies of six
    // and seven bytes from a base of six, so one ends on the last byte and the other passes it.
    const Case cases[] = {
        {"06 0D 08 78 79 0A 03", {}},  // the last copy overruns the declared length
        {"00", ""},
        {"00 00", {}},                 // bytes after an empty result
        {"06 19", "abcdef"},           // a copy to exactly the end of the base
        {"07 1D", {}},                 // one byte further
        {"03 0D 00", {}},              // trailing bytes
        {"02 07", {}},                 // kind 3
        {"02 01 04", {}},              // a count of 0
        {"02 0A 01", {}},              // a jump before the base's start
        {"02 08 78", {}},              // literal bytes missing
        {"04 0D", {}},                 // the data ends before the result is whole
        {"02 FF FF FF FF FF FF FF FF FF 80", {}},  // a tenth varint byte with its high bit set
        {"80", {}},                    // data ends inside a varint
    };
    for (const auto& c : cases) {
        const auto out = apply_delta(base, hex(c.data));
        ASSERT_EQ(out.has_value(), c.result.has_value()) << c.data;
        if (out) {
            EXPECT_EQ(*out, text(*c.result)) << c.data;
        }
    }

    // The largest result a delta may declare, and one byte more.
    const std::vector<std::uint8_t> big(kMaxDeltaResult, 7);
    // Both lengths get a base long enough for the copy, so only the limit on the declared length
    // can refuse the longer one.
    for (const std::uint64_t length : {kMaxDeltaResult, kMaxDeltaResult + 1}) {
        std::vector<std::uint8_t> data;
        // Writes the length as a varint. The exit test comes after the push so that a value under
        // 0x80 still yields its one byte.
        for (std::uint64_t v = length; ; v >>= 7) {
            data.push_back(std::uint8_t((v & 0x7F) | (v >= 0x80 ? 0x80 : 0)));
            if (v < 0x80) break;
        }
        // A single copy of the whole base: the count in the upper bits and kind 1 in the lower
        // two, just as 19 above copies six.
        for (std::uint64_t v = (length << 2) | 1; ; v >>= 7) {
            data.push_back(std::uint8_t((v & 0x7F) | (v >= 0x80 ? 0x80 : 0)));
            if (v < 0x80) break;
        }
        const std::vector<std::uint8_t> base_big(length, 7);
        EXPECT_EQ(apply_delta(base_big, data).has_value(), length == kMaxDeltaResult) << length;
    }
}

TEST(StateIntake, MadeDeltasRebuildTheirTarget) {
    const core::Game g = match_of(core::Mode::Classic, 4);
    core::Game later = g;
    for (int i = 0; i < 40; ++i) core::step(later);
    const auto a = encode_full_state(g), b = encode_full_state(later);
    // The pairs cover a change in both directions, no change at all, and an empty base, which
    // offers nothing to copy, so the delta must spell out the target.
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}, std::pair{a, a}, std::pair{text(""), a}}) {
        const auto delta = make_delta(from, to);
        EXPECT_EQ(apply_delta(from, delta).value(), to);
    }
    // A delta that merely held the target as literals would pass the loop above, so its size is
    // checked as well.
    EXPECT_LT(make_delta(a, b).size(), b.size());
}

// A campaign snapshot becomes the key: its frame and bytes are kept for deltas to build on. The
// Classic one is stored as a state but does not replace the key.
TEST(StateIntake, SnapshotsKeepTheKeyOnlyInCampaign) {
    const core::Game level = match_of(core::Mode::Campaign, 2);
    const core::Game arena = match_of(core::Mode::Classic, 2);
    NetSync sync = new_net_sync(0);
    server_msg::Snapshot first{100, 0, {{core::ev::HelmetBroken{0}}}, encode_full_state(level)};
    ASSERT_TRUE(receive_snapshot(sync, first, 1));
    EXPECT_TRUE(sync.server_states.back().events_taken);  // never shown
    EXPECT_EQ(sync.key_frame, 100u);
    EXPECT_EQ(sync.key_bytes, first.state);

    server_msg::Snapshot other{101, 0, {{core::ev::HelmetBroken{1}}}, encode_full_state(arena)};
    ASSERT_TRUE(receive_snapshot(sync, other, 2));
    EXPECT_FALSE(sync.server_states.back().events_taken);
    EXPECT_EQ(sync.key_frame, 100u);  // an arena state leaves the key alone

    // The bytes run out before a state is complete. The failure adds no entry, so the two good
    // states remain.
    const auto bad = receive_snapshot(sync, {102, 0, {}, std::vector<std::uint8_t>(38, 0)}, 3);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), decode_error_text(DecodeError::UnexpectedEnd));
    EXPECT_EQ(sync.server_states.size(), 2u);

    // A delta against the kept key still applies.
    core::Game next = level;
    core::step(next);
    const auto next_bytes = encode_full_state(next);
    // Built on the bytes of frame 100 although 101 is the newest state: a delta names its base by
    // the key's frame. The check value covers the rebuilt bytes, not the delta.
    const server_msg::Delta delta{103, 0, {}, 100, fnv1a_32(next_bytes), make_delta(first.state, next_bytes)};
    EXPECT_FALSE(receive_delta(sync, delta, 4));
    // The rebuilt state becomes the next key, so a following delta would have to name frame 103.
    EXPECT_EQ(sync.key_frame, 103u);
    EXPECT_EQ(sync.key_bytes, next_bytes);
    // What the wire carries, not the whole record: a decode fills in what it can derive.
    EXPECT_EQ(encode_full_state(sync.server_states.back().game), next_bytes);
    EXPECT_EQ(sync.server_states.back().frame, 103u);
}

TEST(StateIntake, FailingDeltasAskOnceForTheWholeState) {
    const core::Game level = match_of(core::Mode::Campaign, 2);
    const auto bytes = encode_full_state(level);
    NetSync sync = new_net_sync(0);
    // Spelled out against an empty base, so the delta itself is well formed and only the missing
    // key makes the client ask.
    const server_msg::Delta no_key{5, 0, {}, 4, fnv1a_32(bytes), make_delta({}, bytes)};
    EXPECT_TRUE(receive_delta(sync, no_key, 0));  // no key state yet

    // A good snapshot settles the request made above; without it the first failure below would
    // return nothing, as the client had already asked.
    ASSERT_TRUE(receive_snapshot(sync, {10, 0, {}, bytes}, 0));
    // Three separate causes of failure: this delta rebuilds the right bytes but has one bit of its
    // check value flipped, the next names frame 9 while the key is frame 10, and the last jumps to
    // before the base's start.
    const server_msg::Delta wrong_check{11, 0, {}, 10, fnv1a_32(bytes) ^ 1, make_delta(bytes, bytes)};
    const server_msg::Delta wrong_base{11, 0, {}, 9, fnv1a_32(bytes), make_delta(bytes, bytes)};
    const server_msg::Delta torn{11, 0, {}, 10, fnv1a_32(bytes), hex("02 0A 01")};
    const auto first = receive_delta(sync, wrong_check, 1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::holds_alternative<client_msg::RequestState>(*first));
    // An empty return here means that a request is already out, not that the delta was applied.
    // The state count and key frame below tell the two apart.
    EXPECT_FALSE(receive_delta(sync, wrong_base, 1));
    EXPECT_FALSE(receive_delta(sync, torn, 1));
    EXPECT_EQ(sync.server_states.size(), 1u);
    EXPECT_EQ(sync.key_frame, 10u);

    // The new snapshot arms the request again, so the same torn delta asks once more and then
    // falls silent.
    ASSERT_TRUE(receive_snapshot(sync, {12, 0, {}, bytes}, 2));
    EXPECT_TRUE(receive_delta(sync, torn, 2));
    EXPECT_FALSE(receive_delta(sync, torn, 2));
}

TEST(StateIntake, FrameUpdateOnTheNewestState) {
    const core::Game g = match_of(core::Mode::Classic, 4);
    NetSync sync = new_net_sync(0);
    server_msg::Update update;
    update.frame = 500;
    update.patch.round_steps = 77;
    // Bits 0 and 2, the two slots whose records the patch lists; slots 1 and 3 get no record.
    update.patch.alive = 0b0101;
    update.patch.pick = 9;
    update.patch.paused_by = 3;
    // Index 60000 lies outside the grid, here and in the fire below. Such an entry is skipped
    // without spoiling the rest of the patch.
    update.patch.tiles = {{2, core::Tile{core::TileKind::Wall}}, {60000, core::Tile{core::TileKind::Wall}}};
    update.patch.fire = {{1, core::Flame{0, 10, 1, 2, false}}, {60000, core::Flame{0, 10}}};
    core::Player moved = g.players[2];
    moved.x += 64;
    moved.alive = false;
    update.patch.players = {g.players[0], moved};
    // True does not mean that a state was stored: it is also the answer when there is none to
    // patch. False comes back for the refused patch at the end of this test.
    EXPECT_TRUE(receive_frame(sync, update, 0));
    EXPECT_TRUE(sync.server_states.empty());  // nothing to apply it to

    core::Game burning = g;
    // Fire that the patch does not mention. The patch's list is the complete set of burning cells,
    // so applying it must put flame 5 out.
    burning.flames[5].timer = 3;
    ASSERT_TRUE(receive_snapshot(sync, {400, 0, {}, encode_full_state(burning)}, 0));
    ASSERT_TRUE(receive_frame(sync, update, 1));
    ASSERT_EQ(sync.server_states.size(), 2u);
    const core::Game& out = sync.server_states.back().game;
    // The step count comes from the update's frame, while the round's steps and the wall drops
    // come from the patch's round_steps and pick.
    EXPECT_EQ(out.total_steps, 500u);
    EXPECT_EQ(out.round_steps, 77u);
    EXPECT_TRUE(out.paused);
    EXPECT_EQ(out.paused_by, 3);
    EXPECT_EQ(out.wall_drops, 9);
    EXPECT_EQ(out.tiles[2].kind, core::TileKind::Wall);
    EXPECT_EQ(out.flames[5], core::Flame{});
    EXPECT_EQ(out.flames[1].timer, 10);
    EXPECT_TRUE(out.players[0] == g.players[0]);
    EXPECT_TRUE(out.players[2] == moved);  // listed: replaced whole, its own alive flag kept
    // Slots without a record are moved far off the map instead of staying where they were, and
    // take their alive flag from the mask. The bits of 1 and 3 are clear, so false is expected for
    // both.
    for (const std::size_t s : {1u, 3u}) {
        EXPECT_EQ(out.players[s].x, -1'000'000) << s;
        EXPECT_EQ(out.players[s].y, -1'000'000) << s;
        EXPECT_FALSE(out.players[s].moved) << s;
        EXPECT_EQ(out.players[s].alive, s == 0 || s == 2) << s;
    }
    // Unpaused, the prediction steps on from such a state, hidden players and all.
    update.frame = 501;
    // The patch states a pause only by naming who paused, so clearing the field is what lets the
    // match run on.
    update.patch.paused_by.reset();
    ASSERT_TRUE(receive_frame(sync, update, 2));
    reconcile(sync);
    ASSERT_TRUE(sync.predicted);
    for (int i = 0; i < 60; ++i) advance_prediction(sync, core::input::kRight, 2);
    EXPECT_GT(sync.predicted->total_steps, 501u);

    // A patch whose records could not be stepped is dropped whole.
    server_msg::Update unsafe = update;
    unsafe.frame = 502;
    // Slot 9 is past the four players, so the update is refused and frame 501 stays the newest.
    unsafe.patch.bombs.push_back(core::Bomb{core::bomb_state::Held{9}});
    EXPECT_FALSE(receive_frame(sync, unsafe, 3));
    EXPECT_EQ(sync.server_states.back().frame, 501u);
}

TEST(StateIntake, FrameUpdateMarksRoyaleEliminations) {
    core::Game g = match_of(core::Mode::BattleRoyale, 8);
    auto& br = std::get<core::BrState>(g.mode_state);
    // Slot 1 went out earlier, at step 20, and must keep that number although the update's mask
    // shows it dead again.
    br.eliminated[1] = 20;
    core::Game out = g;
    server_msg::Update update;
    update.frame = g.total_steps + 1;
    update.patch.round_steps = 99;
    // 0xFF without bits 1 and 2 is 0xF9. Slot 2 is newly dead and is marked with the patch's round
    // step, 99; slot 0 is alive and stays unmarked.
    update.patch.alive = 0xFFu & ~0b0110u;
    update.patch.royale = BrPatch{90, {{0, 3, 4}}};
    apply_frame_update(update, out);
    const auto& after = std::get<core::BrState>(out.mode_state);
    EXPECT_EQ(after.eliminated[1], 20u);
    EXPECT_EQ(after.eliminated[2], 99u);
    EXPECT_EQ(after.eliminated[0], std::nullopt);
    EXPECT_EQ(after.radar_step, 90u);
    ASSERT_TRUE(after.radar);
    EXPECT_EQ(after.radar->size(), 1u);
}

// The server's patch, applied as the client applies it, gives back every part
// of the match a patch carries, step after step of matches in several modes.
TEST(StateIntake, MadePatchesRebuildWhatTheyCarry) {
    struct Case {
        core::Mode mode;
        std::uint8_t players;
    };
    for (const Case c : {Case{core::Mode::Classic, 4}, Case{core::Mode::Paint, 4}, Case{core::Mode::GoldRush, 4},
                         Case{core::Mode::BattleRoyale, 32}}) {
        core::MatchSetup setup;
        setup.rules = core::default_rules(c.mode);
        setup.mode = c.mode;
        setup.players = c.players;
        setup.map = core::map_choice::Random{};
        core::Game after = core::new_match(setup, 21 + std::uint64_t(c.mode));
        std::uint64_t rng = 5;
        // Counts the steps on which the patched state matches the server's in its full encoding
        // too, not just in the fields compared one by one.
        std::size_t whole = 0;
        for (std::uint32_t t = 1; t <= 600; ++t) {
            // Taken before the inputs and the pause, so the patch has to carry what they change as
            // well as the step itself.
            const core::Game before = after;
            test::random_inputs(after, rng);
            // Steps 300 to 319 run paused, which brings the start, the length and the end of a
            // pause into the run.
            if (t == 300) core::pause(after, 1);
            if (t == 320) core::resume(after);
            core::step(after);
            after.events.clear();

            server_msg::Update update;
            update.frame = after.total_steps;
            update.patch = make_state_patch(before, after);
            // Stands for a client that agreed exactly with the server one step ago, so a
            // difference after applying comes from the patch.
            core::Game out = before;
            apply_frame_update(update, out);
            // A lambda because the assertions evaluate their message only on failure, so no label
            // is built for checks that pass.
            const auto at = [&] { return std::string(core::mode_name(c.mode)) + " step " + std::to_string(t); };
            ASSERT_EQ(out.total_steps, after.total_steps) << at();
            ASSERT_EQ(out.phase, after.phase) << at();
            ASSERT_EQ(out.round_steps, after.round_steps) << at();
            ASSERT_EQ(out.paused, after.paused) << at();
            // A patch for a running match names nobody, so an old paused_by may differ without
            // meaning anything.
            if (after.paused) {
                ASSERT_EQ(out.paused_by, after.paused_by) << at();
            }
            ASSERT_EQ(out.wall_drops, after.wall_drops) << at();
            ASSERT_TRUE(out.tiles == after.tiles) << at();
            ASSERT_TRUE(out.flames == after.flames) << at();
            ASSERT_TRUE(out.bombs == after.bombs) << at();
            ASSERT_EQ(encode(out.players), encode(after.players)) << at();
            if (const auto* br = std::get_if<core::BrState>(&after.mode_state)) {
                const auto& got = std::get<core::BrState>(out.mode_state);
                ASSERT_EQ(got.radar, br->radar) << at();
                ASSERT_EQ(got.radar_step, br->radar_step) << at();
            }
            whole += encode_full_state(out) == encode_full_state(after);
            // What the patch set burning counts down as the server's fire does,
            // though `out` was stepped before it and knew where it burnt then.
            core::Game counted = after;
            core::count_down_flames(out);
            core::count_down_flames(counted);
            ASSERT_TRUE(out.flames == counted.flames) << at();
        }
        // What else a step changes is rare: a patch alone rebuilds the match
        // on nearly every step, so whole states stay the exception.
        EXPECT_GT(whole, 450u) << core::mode_name(c.mode);
    }
}

}  // namespace
}  // namespace kestrova::protocol
