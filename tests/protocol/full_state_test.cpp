#include "protocol/full_state.hpp"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "core/arena/setup.hpp"
#include "core/game/tick.hpp"
#include "core/modes/match_step.hpp"
#include "protocol/full_state_wire.hpp"
#include "protocol/hex.hpp"
#include "protocol/state_wire_blocks.hpp"

namespace kestrova::protocol {
namespace {

using test::hex;
using test::to_hex;

std::vector<std::uint8_t> zeros(std::size_t n) { return std::vector<std::uint8_t>(n, 0); }

// Offsets in the smallest state: config 17 bytes (map at 15..16), width 17,
// height 18, spawns 19, phase 20..21, then one byte per field.
constexpr std::size_t kMapAt = 15, kPhaseAt = 20, kModeStateAt = 30, kTrickAt = 31, kSecondAt = 38;

TEST(FullState, SmallestStates) {
    const auto game = decode_game(zeros(39));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->width, 0);
    EXPECT_TRUE(game->players.empty());
    EXPECT_FALSE(game->paused);
    EXPECT_EQ(encode_full_state(*game), zeros(39));

    const auto short_state = decode_full_state(zeros(38));
    ASSERT_FALSE(short_state);
    EXPECT_EQ(short_state.error(), decode_error_text(DecodeError::UnexpectedEnd));

    auto trailing = zeros(39);
    trailing.push_back(0xFF);
    EXPECT_TRUE(decode_game(trailing));

    // Random is one byte shorter than Fixed; Custom fifteen longer.
    auto random = zeros(38);
    random[kMapAt] = 1;
    EXPECT_TRUE(decode_game(random));
    auto custom = zeros(39 + 15);
    custom[kMapAt] = 2;
    EXPECT_TRUE(decode_game(custom));
}

TEST(FullState, RefusesMalformedStates) {
    struct Case {
        std::size_t at;
        std::uint8_t value;
        DecodeError error;
    };
    const Case cases[] = {
        {kPhaseAt, 7, DecodeError::UnknownVariant},
        {kModeStateAt, 6, DecodeError::UnknownVariant},
        {kTrickAt, 9, DecodeError::UnknownVariant},
        {kSecondAt, 2, DecodeError::BadOption},
    };
    for (const auto& c : cases) {
        auto bytes = zeros(39);
        bytes[c.at] = c.value;
        const auto game = decode_game(bytes);
        ASSERT_FALSE(game) << c.at;
        EXPECT_EQ(game.error(), c.error) << c.at;
    }
}

TEST(FullState, ModeAndTrickStatesPinned) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string_view hex;
    };
    core::trick_state::Alagada alagada;
    alagada.wetted = {7, 300};
    const Case cases[] = {
        {encode(core::ModeState{core::ClassicState{}}), "00"},
        {encode(core::ModeState{core::DeathmatchState{{0, 1, -1, 2}}}), "01 00 02 01 04"},
        {encode(core::TrickState{core::trick_state::Plain{}}), "00"},
        {encode(core::TrickState{core::trick_state::Termal{}}), "05"},
        {encode(core::TrickState{core::trick_state::Gaiolas{}}), "04 00 00"},
        {encode(core::TrickState{core::trick_state::Britagem{}}), "01 00 00"},
        {encode(core::TrickState{alagada}), "06 02 07 AC 02"},
    };
    for (const auto& c : cases) EXPECT_EQ(to_hex(c.bytes), c.hex);

    core::PaintState paint;
    paint.cells[1] = {true, 2};
    const auto bytes = encode(paint);
    EXPECT_EQ(to_hex({bytes.begin(), bytes.begin() + 5}), "C3 01 00 01 02");

    for (std::string_view bad : {"04", "07", "03 01 00 00 04 00 00", "04 01 00 00 00 00 01 02"})
        EXPECT_FALSE(decode_front<core::TrickState>(hex(bad))) << bad;
}

// The grid's lists read cells fire never reached, floor and rock without
// the field-by-field path; what they read, and the faults they meet, are
// those of that path.
TEST(FullState, GridListsReadAsFieldByField) {
    const auto flames = decode_front<std::vector<core::Flame>>(hex("03 00 00 00 00 00 05 01 02 81 01 01 00 00 00 03 00"));
    ASSERT_TRUE(flames);
    ASSERT_EQ(flames->size(), 3u);
    EXPECT_EQ((*flames)[0], core::Flame{});
    EXPECT_EQ((*flames)[1], (core::Flame{129, 5, 1, 2, true}));
    EXPECT_EQ((*flames)[2], (core::Flame{3, 0, 0, 0, false}));

    const auto tiles = decode_front<std::vector<core::Tile>>(hex("04 00 01 02 00 00"));
    ASSERT_TRUE(tiles);
    EXPECT_EQ(*tiles, (std::vector<core::Tile>{core::floor_tile(), core::wall_tile(), core::crate_tile(), core::floor_tile()}));

    struct Case {
        std::string_view hex;
        DecodeError error;
        bool tiles;
    };
    const Case faults[] = {
        {"01 00 00 00 00", DecodeError::UnexpectedEnd, false},  // a fire-free flame cut short
        {"01 00 00 00 00 02", DecodeError::BadBool, false},      // powder neither 0 nor 1
        {"02 00 00 00 00 00 00", DecodeError::UnexpectedEnd, false},
        {"02 00 0D", DecodeError::UnknownVariant, true},
        {"03 01 00", DecodeError::UnexpectedEnd, true},
        {"FF FF 03 00", DecodeError::UnexpectedEnd, true},  // a count past the input
    };
    for (const Case& c : faults) {
        const auto error = c.tiles ? decode_front<std::vector<core::Tile>>(hex(c.hex)).error()
                                   : decode_front<std::vector<core::Flame>>(hex(c.hex)).error();
        EXPECT_EQ(error, c.error) << c.hex;
    }
}

// A grid list as the field-by-field path reads it: the element readers one
// by one, with the bytes the list leaves after it.
struct ListRead {
    std::optional<DecodeError> error;
    std::vector<std::uint8_t> tail;
};
template <typename T, typename ReadOne>
std::pair<std::vector<T>, ListRead> grid_list_one_by_one(std::span<const std::uint8_t> bytes, ReadOne read_one) {
    Reader r(bytes);
    std::vector<T> list;
    const std::uint64_t n = r.count();
    for (std::uint64_t i = 0; i < n && r.ok(); ++i) read_one(r, list.emplace_back());
    if (!r.ok()) return {{}, {r.error(), {}}};
    return {list, {std::nullopt, {r.position(), bytes.data() + bytes.size()}}};
}
template <typename T>
std::pair<std::vector<T>, ListRead> grid_list_at_once(std::span<const std::uint8_t> bytes) {
    auto input = bytes;
    auto list = decode<std::vector<T>>(input);
    if (!list) return {{}, {list.error(), {}}};
    return {*list, {std::nullopt, {input.begin(), input.end()}}};
}
// A grid list read through `read` (a block reader at one width); only a
// count the input can hold reaches the block readers.
template <typename T, typename Read>
std::optional<std::pair<std::vector<T>, ListRead>> grid_list_at_width(std::span<const std::uint8_t> bytes, Read read) {
    Reader r(bytes);
    const std::uint64_t n = r.count();
    if (!r.ok() || n > r.remaining()) return std::nullopt;
    std::vector<T> list;
    read(r, list, std::size_t(n));
    if (!r.ok()) return std::pair{std::vector<T>{}, ListRead{r.error(), {}}};
    return std::pair{list, ListRead{std::nullopt, {r.position(), bytes.data() + bytes.size()}}};
}

// A byte at or next to a limit the readers test, or any byte.
std::uint8_t edge_byte(std::mt19937& rng) {
    static constexpr std::uint8_t kEdges[] = {0, 1, 2, 3, 12, 13, 18, 19, 0x7F, 0x80, 0xFF};
    return rng() % 3 == 0 ? std::uint8_t(rng()) : kEdges[rng() % std::size(kEdges)];
}

// Bytes shaped like a grid list: a count, then records pieced from the
// shapes the readers take straight off their bytes and from near misses of
// them, bytes at the readers' limits in their fields; often cut short. Some
// lists run long, most of their tiles those a real grid holds (floor, rock,
// crates empty or with an item or gold), as the readers take such runs
// several blocks at a time.
std::vector<std::uint8_t> grid_list_bytes(std::mt19937& rng, bool fire) {
    const bool long_list = rng() % 4 == 0;
    const std::size_t count = long_list ? rng() % 300 : rng() % 40;
    const bool like_a_grid = long_list && rng() % 2 == 0;
    std::vector<std::uint8_t> bytes;
    Writer(bytes).count(count);
    const auto put = [&](std::initializer_list<std::uint8_t> record) { bytes.insert(bytes.end(), record); };
    for (std::size_t i = 0; i < count + rng() % 2; ++i) {
        // A grid's fire is mostly never reached, with burnt-out cells.
        const unsigned grid_shape = fire ? (rng() % 3 == 0 ? 1 : 0) : rng() % 4;
        const unsigned shape = like_a_grid && rng() % 24 != 0 ? grid_shape : rng() % 8;
        if (fire) {
            if (shape == 1) put({0, 0, edge_byte(rng), 0, 0});  // burnt out, its last owner kept
            else if (shape == 2) put({edge_byte(rng), edge_byte(rng), edge_byte(rng), edge_byte(rng), edge_byte(rng)});
            else if (shape == 3) put({edge_byte(rng), 0, edge_byte(rng), 0, edge_byte(rng)});
            else if (shape == 4) {  // burnt out but for one byte
                std::uint8_t record[5] = {0, 0, edge_byte(rng), 0, 0};
                const std::size_t at = std::array<std::size_t, 4>{0, 1, 3, 4}[rng() % 4];
                record[at] = std::uint8_t(1 + rng() % 255);
                bytes.insert(bytes.end(), std::begin(record), std::end(record));
            }
            else put({0, 0, 0, 0, 0});
            continue;
        }
        switch (shape) {
            case 0: put({0}); break;
            case 1: put({1}); break;
            case 2: put({2, 0}); break;
            case 3:  // a crate with content; in a grid, mostly an item or gold, so that blocks run long
                if (like_a_grid && rng() % 8 != 0) put({2, 1, std::uint8_t(rng() % 2), std::uint8_t(rng() % core::kItemCount)});
                else put({2, 1, std::uint8_t(like_a_grid && rng() % 4 != 0 ? rng() % 3 : edge_byte(rng)), edge_byte(rng)});
                break;
            case 4: put({2, edge_byte(rng)}); break;
            case 5: put({3, edge_byte(rng), edge_byte(rng), edge_byte(rng)}); break;  // a burning crate
            default: put({edge_byte(rng)}); break;
        }
    }
    if (rng() % 4 == 0) bytes.resize(1 + rng() % bytes.size());
    return bytes;
}

TEST(FullState, GridListsAgreeWithFieldByFieldOnAnyBytes) {
    std::mt19937 rng(44);
    for (int i = 0; i < 20'000; ++i) {
        const auto fire = grid_list_bytes(rng, true);
        const auto fire_want = grid_list_one_by_one<core::Flame>(
            fire, [](Reader& r, core::Flame& f) { RecordWire<Wire<core::Flame>>::read(r, f); });
        const auto fire_got = grid_list_at_once<core::Flame>(fire);
        ASSERT_EQ(fire_got.first, fire_want.first) << to_hex(fire);
        ASSERT_EQ(fire_got.second.error, fire_want.second.error) << to_hex(fire);
        ASSERT_EQ(fire_got.second.tail, fire_want.second.tail) << to_hex(fire);
        FireOwners want;
        for (const core::Flame& f : fire_want.first) want.add(f);
        // Every block width this machine has, not only its widest, with what
        // the burning records name, gathered as they are read.
        for (int blocks = 0; blocks <= int(machine_grid_blocks()); ++blocks) {
            FireOwners gathered;
            const auto at_width = grid_list_at_width<core::Flame>(fire, [&](Reader& r, auto& list, std::size_t n) {
                gathered = read_grid_fire(r, list, n, GridBlocks(blocks));
            });
            if (!at_width) continue;
            ASSERT_EQ(at_width->first, fire_want.first) << blocks << ": " << to_hex(fire);
            ASSERT_EQ(at_width->second.error, fire_want.second.error) << blocks << ": " << to_hex(fire);
            ASSERT_EQ(at_width->second.tail, fire_want.second.tail) << blocks << ": " << to_hex(fire);
            if (fire_want.second.error) continue;
            ASSERT_EQ(gathered.slots, want.slots) << blocks << ": " << to_hex(fire);
            ASSERT_EQ(gathered.beyond, want.beyond) << blocks << ": " << to_hex(fire);
        }

        const auto tiles = grid_list_bytes(rng, false);
        const auto tiles_want = grid_list_one_by_one<core::Tile>(tiles, &Wire<core::Tile>::read_other);
        const auto tiles_got = grid_list_at_once<core::Tile>(tiles);
        ASSERT_EQ(tiles_got.first, tiles_want.first) << to_hex(tiles);
        ASSERT_EQ(tiles_got.second.error, tiles_want.second.error) << to_hex(tiles);
        ASSERT_EQ(tiles_got.second.tail, tiles_want.second.tail) << to_hex(tiles);
        // Every block width this machine has, not only its widest.
        for (int blocks = 0; blocks <= int(machine_grid_blocks()); ++blocks) {
            const auto at_width = grid_list_at_width<core::Tile>(tiles, [&](Reader& r, auto& list, std::size_t n) {
                read_grid_tiles(r, list, n, GridBlocks(blocks));
            });
            if (!at_width) continue;
            ASSERT_EQ(at_width->first, tiles_want.first) << blocks << ": " << to_hex(tiles);
            ASSERT_EQ(at_width->second.error, tiles_want.second.error) << blocks << ": " << to_hex(tiles);
            ASSERT_EQ(at_width->second.tail, tiles_want.second.tail) << blocks << ": " << to_hex(tiles);
        }
    }
}

// The grid's lists written at once are the bytes of their elements written
// one by one, whatever their tiles and fire hold: every kind (and values no
// kind has), counts and owners at the widths' edges, lists past a block.
TEST(FullState, GridListsWriteAsFieldByField) {
    std::mt19937 rng(45);
    const auto edge = [&](std::initializer_list<std::uint32_t> edges) {
        return rng() % 3 == 0 ? std::uint32_t(rng()) : *(edges.begin() + rng() % edges.size());
    };
    for (int i = 0; i < 400; ++i) {
        const std::size_t n = rng() % 700;
        std::vector<core::Tile> tiles(n);
        std::vector<core::Flame> fire(n);
        for (std::size_t k = 0; k < n; ++k) {
            const auto kind = std::int8_t(rng() % 8 == 0 ? rng() : rng() % 18 - 1);
            if (rng() % 2) tiles[k] = core::Tile{core::TileKind(kind), edge_byte(rng), std::uint16_t(edge({0, 1, 127, 128, 16384, 65535}))};
            if (rng() % 3 == 0)
                fire[k] = core::Flame{edge({0, 1, 127, 128, 1u << 31}), std::uint16_t(edge({0, 1, 127, 128, 65535})),
                                      edge_byte(rng), edge_byte(rng), rng() % 2 == 0};
        }
        std::vector<std::uint8_t> tiles_want, fire_want;
        Writer tw(tiles_want), fw(fire_want);
        tw.count(n);
        fw.count(n);
        for (const core::Tile& t : tiles) Wire<core::Tile>::write(tw, t);
        for (const core::Flame& f : fire) RecordWire<Wire<core::Flame>>::write(fw, f);
        ASSERT_EQ(encode(tiles), tiles_want) << i;
        ASSERT_EQ(encode(fire), fire_want) << i;
    }
}

core::MatchSetup setup_of(core::Mode mode, core::Trick trick, std::uint8_t players, std::uint8_t bots) {
    core::MatchSetup s;
    s.rules = core::default_rules(mode);
    s.mode = mode;
    s.players = players;
    s.bots = bots;
    s.map = core::map_choice::Fixed{trick};
    return s;
}

// A match stepped until mid-round reads back as what the wire carries, and
// the copy steps on to the same states: what the wire leaves out does not
// change play.
void expect_round_trip(core::Game game, int steps, const char* what) {
    for (int i = 0; i < steps; ++i) core::tick(game);
    const auto bytes = encode_full_state(game);
    auto back = decode_game(bytes);
    ASSERT_TRUE(back) << what << ": " << decode_error_text(back.error());
    ASSERT_EQ(encode_full_state(*back), bytes) << what;
    for (int i = 0; i < 120; ++i) {
        core::tick(game);
        core::tick(*back);
    }
    EXPECT_EQ(encode_full_state(*back), encode_full_state(game)) << what;
}

TEST(FullState, LiveMatchesRoundTrip) {
    core::Game classic = core::new_match(setup_of(core::Mode::Classic, core::Trick::Galeria, 4, 3), 42);
    expect_round_trip(classic, 900, "classic");

    core::Game royale = core::new_match(setup_of(core::Mode::BattleRoyale, core::Trick::Galeria, 32, 31), 7);
    expect_round_trip(royale, 1500, "battle royale");

    for (int t = 0; t < core::kTrickCount; ++t) {
        core::Game g = core::new_match(setup_of(core::Mode::Classic, core::Trick(t), 4, 4), 100 + t);
        expect_round_trip(g, 700, std::string(WireEnum<core::Trick>::name(core::Trick(t))).c_str());
    }
}

// The bytes of whole states, pinned: matches of every mode and trick, the
// largest battle royale among them, stepped by their bots through countdowns,
// rounds and their ends, each state written every 97 steps and hashed in
// turn. A faster writer must write these bytes and no others.
TEST(FullState, StatesWritePinnedBytes) {
    struct Case {
        const char* what;
        core::MatchSetup setup;
        std::uint64_t seed;
    };
    auto royale_teams = setup_of(core::Mode::BattleRoyale, core::Trick::Galeria, 16, 16);
    royale_teams.rules.team_size = 2;
    auto royale = setup_of(core::Mode::BattleRoyale, core::Trick::Galeria, 32, 31);
    royale.map = core::map_choice::Random{};
    std::vector<Case> cases = {
        {"battle royale of 32", royale, 2024},
        {"battle royale in pairs", royale_teams, 5},
        {"deathmatch", setup_of(core::Mode::Deathmatch, core::Trick::Paiol, 4, 4), 11},
        {"gold rush", setup_of(core::Mode::GoldRush, core::Trick::Galeria, 4, 4), 12},
        {"paint", setup_of(core::Mode::Paint, core::Trick::Galeria, 4, 4), 13},
    };
    for (int t = 0; t < core::kTrickCount; ++t)
        cases.push_back({"classic", setup_of(core::Mode::Classic, core::Trick(t), 4, 3), std::uint64_t(40 + t)});
    const std::uint64_t pinned[] = {
        0x2ba83df77c587ea4ull, 0x7238ffea0d18974full, 0x447c83eac435e9d0ull,
        0x203a1707f8c66bbdull, 0xaa230ccd36479107ull, 0x925475d68cff52a2ull,
        0x733c7c3fa409b112ull, 0x0a14e0988d9d6ffbull, 0x78c0d2004e47f947ull,
        0xb344c2658dade723ull, 0x0d6b91cc05e7861eull, 0x108a85b9980c319aull,
        0xf0b44f078950ae58ull, 0xae24d25d74ca26bcull,
    };
    ASSERT_EQ(std::size(pinned), cases.size());
    for (std::size_t c = 0; c < cases.size(); ++c) {
        core::Game g = core::new_match(cases[c].setup, cases[c].seed);
        std::uint64_t h = 0xCBF29CE484222325ull;
        for (int i = 0; i < 2400; ++i) {
            core::step(g);
            if (i % 97 != 0) continue;
            for (std::uint8_t b : encode_full_state(g)) h = (h ^ b) * 0x100000001B3ull;
            g.events.clear();  // each state carries the events of the steps since the last
        }
        EXPECT_EQ(h, pinned[c]) << cases[c].what << " " << c << std::hex << " 0x" << h;
    }
}

TEST(FullState, RefusesStatesUnsafeToStep) {
    core::Game base = core::new_match(setup_of(core::Mode::Classic, core::Trick::Ramal, 4, 3), 9);
    ASSERT_TRUE(safe_to_step(base));
    struct Case {
        const char* what;
        void (*spoil)(core::Game&);
    };
    const Case cases[] = {
        {"a tile short", [](core::Game& g) { g.tiles.pop_back(); }},
        {"a fire cell extra", [](core::Game& g) { g.flames.emplace_back(); }},
        {"a player missing", [](core::Game& g) { g.players.pop_back(); }},
        {"slots out of order", [](core::Game& g) { std::swap(g.players[0].slot, g.players[1].slot); }},
        {"paused by nobody", [](core::Game& g) { g.paused = true, g.paused_by = 9; }},
        {"mode state of another mode", [](core::Game& g) { g.mode_state = core::DeathmatchState{}; }},
        {"trick state of another trick", [](core::Game& g) { g.trick_state = core::trick_state::Plain{}; }},
        {"held by a missing slot",
         [](core::Game& g) { g.bombs.push_back(core::Bomb{core::bomb_state::Held{7}}); }},
        {"a lying bomb off the grid",
         [](core::Game& g) {
             core::Bomb b;
             b.x = -300;
             g.bombs.push_back(b);
         }},
        {"aboard a missing trolley",
         [](core::Game& g) { g.bombs.push_back(core::Bomb{core::bomb_state::Boarded{200}}); }},
        {"a grid wider than a state may be",
         [](core::Game& g) {
             g.width = 256;
             g.height = 1;
             g.tiles.resize(256);
             g.flames.resize(256);
         }},
    };
    for (const auto& c : cases) {
        core::Game g = base;
        c.spoil(g);
        const auto back = decode_game(encode_full_state(g));
        ASSERT_FALSE(back) << c.what;
        EXPECT_EQ(back.error(), DecodeError::UnsafeState) << c.what;
    }
}

// After a placing press the wire carries the glove window's bomb alone; the
// window's end is derived from the bomb's age, so a second press inside the
// window does the same on both sides.
TEST(FullState, GloveWindowAfterAPlacingPressIsDerived) {
    core::Game g = core::new_match(setup_of(core::Mode::Classic, core::Trick::Galeria, 4, 3), 3);
    g.phase = core::Phase::playing();
    g.players[0].glove = true;
    core::set_input(g, 0, core::input::kAction);
    core::step(g);
    ASSERT_EQ(g.players[0].glove_state, core::kGloveNone);
    core::set_input(g, 0, 0);
    for (int i = 0; i < 4; ++i) {
        const auto back = decode_game(encode_full_state(g));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->players[0].glove_until, g.players[0].glove_until) << i;
        core::step(g);
    }
    auto back = decode_game(encode_full_state(g));
    ASSERT_TRUE(back);
    core::set_input(g, 0, core::input::kAction);
    core::set_input(*back, 0, core::input::kAction);
    core::step(g);
    core::step(*back);
    EXPECT_TRUE(g.players[0].holding);
    EXPECT_EQ(encode_full_state(*back), encode_full_state(g));
}

}  // namespace
}  // namespace kestrova::protocol
