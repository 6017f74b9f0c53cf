#include "protocol/state_wire.hpp"

#include <array>
#include <bit>
#include <cstring>

namespace kestrova::protocol {

namespace {

bool phase_has_timer(core::PhaseKind kind) {
    using K = core::PhaseKind;
    return kind == K::Countdown || kind == K::TimeUp || kind == K::RoundEnding || kind == K::RoundOver;
}
bool phase_has_winner(core::PhaseKind kind) {
    using K = core::PhaseKind;
    return kind == K::TimeUp || kind == K::RoundOver || kind == K::MatchOver;
}

// Wire variants of a tile, in wire order.
enum class TileWire : std::uint8_t {
    Floor, Solid, Crate, Burning, Item, Gold, Cart, Barrel, Crystal, Lever, Prop, Switch, Door
};
inline constexpr std::uint32_t kTileVariants = 13;
inline constexpr std::uint32_t kContentVariants = 3;

// A crate's content on the wire: the content index, then the item or the
// byte. `loot` is the core's content byte (255 for none).
void write_content(Writer& w, std::uint8_t loot, std::uint16_t value) {
    if (loot > core::kCrateGold2) {
        w.boolean(false);
        return;
    }
    w.boolean(true);
    w.variant_index(loot);
    if (loot == core::kCrateItem)
        write_value(w, core::Item(value));
    else
        w.byte(std::uint8_t(value));
}
// Returns the content byte (255 for none) and the item or gold count.
std::pair<std::uint8_t, std::uint8_t> read_content(Reader& r) {
    if (!r.tag()) return {core::kCrateEmpty, 0};
    const auto loot = std::uint8_t(r.variant_index(kContentVariants));
    if (!r.ok()) return {core::kCrateEmpty, 0};
    if (loot == core::kCrateItem) {
        core::Item item{};
        read_value(r, item);
        return {loot, std::uint8_t(item)};
    }
    return {loot, r.byte()};
}

struct Cell {  // an optional cell: present, and the cell
    bool present;
    core::GridCell cell;
};
void write_cell_option(Writer& w, bool present, const core::GridCell& cell) {
    w.boolean(present);
    if (present) write_value(w, cell);
}
Cell read_cell_option(Reader& r) {
    Cell c{false, {}};
    if (r.tag()) {
        c.present = true;
        read_value(r, c.cell);
    }
    if (!r.ok()) c = {false, {}};
    return c;
}

}  // namespace

// ---- phase ----

void Wire<core::Phase>::write(Writer& w, const core::Phase& v) {
    w.variant_index(std::uint32_t(v.kind));
    if (phase_has_timer(v.kind)) w.varint(v.timer);
    if (phase_has_winner(v.kind)) write_value(w, v.winner);
}

void Wire<core::Phase>::read(Reader& r, core::Phase& v) {
    v = core::Phase{};
    v.kind = core::PhaseKind(r.variant_index(7));
    if (!r.ok()) return;
    if (phase_has_timer(v.kind)) v.timer = r.u16();
    if (phase_has_winner(v.kind)) read_value(r, v.winner);
}

// ---- tile ----

void Wire<core::Tile>::write(Writer& w, const core::Tile& v) {
    using K = core::TileKind;
    auto index = [&](TileWire t) { w.variant_index(std::uint32_t(t)); };
    switch (v.kind) {
        case K::Floor: index(TileWire::Floor); break;
        case K::Wall: index(TileWire::Solid); break;
        case K::Crate:
            index(TileWire::Crate);
            write_content(w, v.data, v.count);
            break;
        case K::BurningEmpty:
        case K::BurningItem:
        case K::BurningGold:
        case K::BurningGold2:
            index(TileWire::Burning);
            write_content(w, v.kind == K::BurningEmpty ? core::kCrateEmpty : std::uint8_t(v.kind), v.data);
            w.varint(v.count);
            break;
        case K::ItemTile:
            index(TileWire::Item);
            write_value(w, core::Item(v.data));
            break;
        case K::Gold:
            index(TileWire::Gold);
            w.byte(v.data);
            break;
        case K::Cart: index(TileWire::Cart); break;
        case K::Barrel: index(TileWire::Barrel); break;
        case K::Crystal:
            index(TileWire::Crystal);
            w.variant_index(v.data & 1u);
            break;
        case K::Lever: index(TileWire::Lever); break;
        case K::Prop: index(TileWire::Prop); break;
        case K::Switch:
            index(TileWire::Switch);
            w.boolean(v.data != 0);
            break;
        case K::Door: index(TileWire::Door); break;
        default: index(TileWire::Solid); break;  // no other kind exists
    }
}

// Only crates and burning crates use both bytes; every other kind's unused
// byte decodes as 0, which is what the arena's tile makers write. A stage's
// tiles keep an item byte there that play reads only on a nugget, restored
// once the whole state is read; a burning empty crate's data byte, lost the
// same way, is never read before it burns out to floor.
static_assert(Wire<core::Tile>::kFloor == std::uint8_t(TileWire::Floor) && Wire<core::Tile>::kSolid == std::uint8_t(TileWire::Solid));
static_assert(std::tuple_size_v<decltype(Wire<core::Flame>::fields(std::declval<core::Flame&>()))> ==
              Wire<core::Flame>::kUnreachedBytes);
static_assert(core::Flame{} == core::Flame{0, 0, 0, 0, false}, "the flame fire never reached is all zero");

void Wire<core::Tile>::read_other(Reader& r, core::Tile& v) {
    using K = core::TileKind;
    v = core::Tile{};
    const auto t = TileWire(r.variant_index(kTileVariants));
    if (!r.ok()) return;
    switch (t) {
        case TileWire::Floor: v.kind = K::Floor; break;
        case TileWire::Solid: v.kind = K::Wall; break;
        case TileWire::Crate: {
            const auto [loot, value] = read_content(r);
            v = core::Tile{K::Crate, loot, value};
            break;
        }
        case TileWire::Burning: {
            const auto [loot, value] = read_content(r);
            const std::uint16_t steps = r.u16();
            v = core::Tile{loot == core::kCrateEmpty ? K::BurningEmpty : K(loot), value, steps};
            break;
        }
        case TileWire::Item: {
            core::Item item{};
            read_value(r, item);
            v = core::Tile{K::ItemTile, std::uint8_t(item), 0};
            break;
        }
        case TileWire::Gold: v = core::Tile{K::Gold, r.byte(), 0}; break;
        case TileWire::Cart: v.kind = K::Cart; break;
        case TileWire::Barrel: v.kind = K::Barrel; break;
        case TileWire::Crystal: v = core::Tile{K::Crystal, std::uint8_t(r.variant_index(2)), 0}; break;
        case TileWire::Lever: v.kind = K::Lever; break;
        case TileWire::Prop: v.kind = K::Prop; break;
        case TileWire::Switch: v = core::Tile{K::Switch, std::uint8_t(r.boolean() ? 1 : 0), 0}; break;
        case TileWire::Door: v.kind = K::Door; break;
    }
    if (!r.ok()) v = core::Tile{};
}

namespace {

// The kind each first byte of a tile reads as when it is the whole tile (a
// variant without a payload), and kNotBare for every other byte.
inline constexpr std::int8_t kNotBare = INT8_MIN;
constexpr std::array<std::int8_t, 256> bare_tile_kinds() {
    std::array<std::int8_t, 256> kinds{};
    kinds.fill(kNotBare);
    const auto set = [&](TileWire t, core::TileKind k) { kinds[std::size_t(t)] = std::int8_t(k); };
    using K = core::TileKind;
    set(TileWire::Floor, K::Floor);
    set(TileWire::Solid, K::Wall);
    set(TileWire::Cart, K::Cart);
    set(TileWire::Barrel, K::Barrel);
    set(TileWire::Lever, K::Lever);
    set(TileWire::Prop, K::Prop);
    set(TileWire::Door, K::Door);
    return kinds;
}

// How many of the first `n` bytes at `p` are zero: four machine words at a
// time over the long runs, then a word at a time to find the first set byte.
std::size_t leading_zero_bytes(const std::uint8_t* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        std::uint64_t words[4];
        std::memcpy(words, p + i, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) != 0) break;
    }
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word != 0) {
            const int bits = std::endian::native == std::endian::little ? std::countr_zero(word)
                                                                        : std::countl_zero(word);
            return i + std::size_t(bits / 8);
        }
    }
    while (i < n && p[i] == 0) ++i;
    return i;
}

}  // namespace

void Wire<core::Tile>::read_many(Reader& r, std::vector<core::Tile>& out, std::size_t n) {
    static constexpr std::array<std::int8_t, 256> kBare = bare_tile_kinds();
    constexpr std::uint8_t kCrate = std::uint8_t(TileWire::Crate);
    // Walks the bytes itself and hands the reader only the tiles it leaves.
    const std::uint8_t* p = r.position();
    const std::uint8_t* const end = p + r.remaining();
    for (std::size_t i = 0; i < n; ++i) {
        if (p != end && kBare[*p] != kNotBare) {
            out.push_back(core::Tile{core::TileKind(kBare[*p]), 0, 0});
            ++p;
        } else if (end - p >= 2 && p[0] == kCrate && p[1] == 0) {
            out.push_back(core::crate_tile());
            p += 2;
        } else if (end - p >= 4 && p[0] == kCrate && p[1] == 1 && p[2] < kContentVariants &&
                   (p[2] != core::kCrateItem || p[3] < core::kItemCount)) {
            // A crate with an item or gold in it: the content's index, then
            // the item (one byte below the item count) or the gold's byte.
            out.push_back(core::Tile{core::TileKind::Crate, p[2], p[3]});
            p += 4;
        } else {
            r.skip(std::size_t(p - r.position()));
            read_other(r, out.emplace_back());
            if (!r.ok()) return;
            p = r.position();
        }
    }
    r.skip(std::size_t(p - r.position()));
}

FireOwners Wire<core::Flame>::read_many(Reader& r, std::vector<core::Flame>& out, std::size_t n) {
    constexpr std::size_t kBytes = kUnreachedBytes;
    // Copied in by the block, which costs a fraction of making each record.
    static constexpr std::array<core::Flame, 256> kNoFire{};
    FireOwners owners;
    std::size_t i = 0;
    while (i < n) {
        // Whole zero records only: a record cut short or with a set byte is
        // read below, so the faults met are those of the fields.
        const std::size_t zeros = leading_zero_bytes(r.position(), std::min(r.remaining(), (n - i) * kBytes));
        std::size_t run = zeros / kBytes;
        r.skip(run * kBytes);
        i += run;
        while (run > 0) {
            const std::size_t block = std::min(run, kNoFire.size());
            out.insert(out.end(), kNoFire.begin(), kNoFire.begin() + std::ptrdiff_t(block));
            run -= block;
        }
        if (i == n) return owners;
        const std::uint8_t* p = r.position();
        // timer, shape, last owner, owners, powder
        if (r.remaining() >= kBytes && p[0] < 0x80 && p[3] < 0x80 && p[4] <= 1) {
            out.push_back(core::Flame{p[3], p[0], p[1], p[2], p[4] == 1});
            r.skip(kBytes);
        } else {
            RecordWire<Wire<core::Flame>>::read(r, out.emplace_back());
            if (!r.ok()) return {};
        }
        owners.add(out.back());
        ++i;
    }
    return owners;
}

// ---- bot goals ----

BotGoalVariant bot_goal_variant(core::BotGoalKind kind) {
    const auto k = std::uint8_t(kind);
    if (k <= 3) return {true, 7, core::Dir(k)};
    if ((k >= 4 && k <= 10) || (k >= 12 && k <= 16)) return {true, std::uint8_t(k - 4), core::Dir::Up};
    return {};
}

core::BotGoalKind bot_goal_kind(std::uint8_t variant, core::Dir dig) {
    if (variant == 7) return core::BotGoalKind(std::uint8_t(dig));
    if (variant < kBotGoalVariants) return core::BotGoalKind(variant + 4);
    return core::BotGoalKind::None;
}

// ---- player ----

void Wire<core::Player>::write(Writer& w, const core::Player& v) {
    w.byte(v.slot);
    w.boolean(v.alive);
    w.varint(v.dead_steps);
    w.zigzag32(v.x);
    w.zigzag32(v.y);
    write_value(w, v.facing);
    w.boolean(v.moved);
    w.byte(v.bombs);
    w.byte(v.fire);
    w.byte(v.speed);
    w.boolean(v.kick);
    w.boolean(v.glove);
    w.boolean(v.remote);
    w.boolean(v.pierce);
    w.boolean(v.powder);
    w.boolean(v.pickaxe);
    write_cell_option(w, v.digging, v.dig_cell);
    w.varint(v.dig_progress);
    w.boolean(v.helmet);
    w.boolean(v.canary);
    w.boolean(v.boots);
    write_value(w, v.curse);
    w.varint(v.curse_timer);
    w.boolean(v.holding);
    if (v.holding) w.varint(v.held_bomb);
    w.varint(v.stun_timer);
    w.byte(v.wins);
    w.varint(v.respawn_timer);
    write_cell_option(w, v.respawn_found, v.respawn_cell);
    w.varint(v.protect_timer);
    w.varint(v.roller_timer);
    w.varint(v.stats.kills);
    w.varint(v.stats.deaths);
    w.varint(v.stats.suicides);
    w.varint(v.stats.streak);
    w.varint(v.stats.best_streak);
    w.varint(v.health);
    w.varint(v.safe_steps);
    write_value(w, v.death_cause);
    w.byte(v.team);
    w.boolean(v.downed_cause.has_value());
    if (v.downed_cause) {
        w.varint(v.bleed_timer);
        w.varint(v.rescue_steps);
        write_value(w, *v.downed_cause);
    }
    w.boolean(v.frozen);
    if (const auto* riding = std::get_if<core::body::Riding>(&v.body)) {
        w.boolean(true);
        w.variant_index(0);
        w.varint(riding->closing);
        w.varint(riding->travel);
        write_value(w, riding->to);
    } else if (const auto* launched = std::get_if<core::body::Launched>(&v.body)) {
        w.boolean(true);
        w.variant_index(1);
        write_value(w, launched->dir);
        w.byte(launched->hops_left);
        w.byte(launched->arc);
        w.zigzag32(launched->progress);
        w.byte(launched->cells_flown);
    } else {
        w.boolean(false);
    }
    w.boolean(v.bot.has_value());
    if (v.bot) {
        const auto variant = bot_goal_variant(v.bot->goal.kind);
        w.boolean(variant.known);
        if (variant.known) {
            w.zigzag32(v.bot->goal.col);
            w.zigzag32(v.bot->goal.row);
            w.variant_index(variant.variant);
            if (variant.variant == 7) write_value(w, variant.dig);
            w.varint(v.bot->goal.timer);
        }
        w.byte(v.bot->wait);
        w.byte(v.bot->last_input);
    }
    write_value(w, v.bot_level);
    w.byte(v.input);
    w.byte(v.prev_input);
    write_value(w, v.last_pressed);
    w.boolean(v.last_move_dir.has_value());
    if (v.last_move_dir) {
        write_value(w, *v.last_move_dir);
        w.varint(v.last_move_step);
    }
    w.boolean(v.glove_state != core::kGloveIdle);
    if (v.glove_state != core::kGloveIdle) {
        w.varint(v.glove_bomb);
        if (v.glove_state == core::kGloveCanLift) {
            w.variant_index(0);
            w.varint(v.glove_until);
        } else {
            w.variant_index(1);
        }
    }
}

// What the record does not carry decodes as 0, and the step never reads it
// in that state: `dig_cell` only while digging, `held_bomb` only while
// holding, `respawn_cell` only once found, `bleed_timer` and `rescue_steps`
// only while downed (a downing sets both), `last_move_step` only with a last
// direction, `glove_bomb` only after a placing press, `glove_until` of an
// idle window never, and a bot's goal cell and timer only with a goal. The
// one that is read, `glove_until` after a placing press, is derived from its
// bomb once the whole state is read (derive_uncarried).
void Wire<core::Player>::read(Reader& r, core::Player& v) {
    v = core::Player{};
    v.slot = r.byte();
    v.alive = r.boolean();
    v.dead_steps = r.u16();
    v.x = r.zigzag32();
    v.y = r.zigzag32();
    read_value(r, v.facing);
    v.moved = r.boolean();
    v.bombs = r.byte();
    v.fire = r.byte();
    v.speed = r.byte();
    v.kick = r.boolean();
    v.glove = r.boolean();
    v.remote = r.boolean();
    v.pierce = r.boolean();
    v.powder = r.boolean();
    v.pickaxe = r.boolean();
    const Cell dig = read_cell_option(r);
    v.digging = dig.present;
    v.dig_cell = dig.cell;
    v.dig_progress = r.u16();
    v.helmet = r.boolean();
    v.canary = r.boolean();
    v.boots = r.boolean();
    read_value(r, v.curse);
    v.curse_timer = r.u16();
    v.holding = r.tag();
    v.held_bomb = v.holding ? r.u32() : 0;
    v.stun_timer = r.u16();
    v.wins = r.byte();
    v.respawn_timer = r.u16();
    const Cell respawn = read_cell_option(r);
    v.respawn_found = respawn.present;
    v.respawn_cell = respawn.cell;
    v.protect_timer = r.u16();
    v.roller_timer = r.u16();
    v.stats.kills = r.u16();
    v.stats.deaths = r.u16();
    v.stats.suicides = r.u16();
    v.stats.streak = r.u16();
    v.stats.best_streak = r.u16();
    v.health = r.u16();
    v.safe_steps = r.u16();
    read_value(r, v.death_cause);
    v.team = r.byte();
    if (r.tag()) {
        v.bleed_timer = r.u16();
        v.rescue_steps = r.u16();
        core::DeathCause cause{};
        read_value(r, cause);
        v.downed_cause = cause;
    }
    v.frozen = r.boolean();
    v.body = core::body::OnFoot{};
    if (r.tag()) {
        const std::uint32_t carried = r.variant_index(2);
        if (carried == 0 && r.ok()) {
            core::body::Riding riding;
            riding.closing = r.u16();
            riding.travel = r.u16();
            read_value(r, riding.to);
            v.body = riding;
        } else if (r.ok()) {
            core::body::Launched launched;
            read_value(r, launched.dir);
            launched.hops_left = r.byte();
            launched.arc = r.byte();
            launched.progress = r.zigzag32();
            launched.cells_flown = r.byte();
            v.body = launched;
        }
    }
    if (r.tag()) {
        core::BotMemory memory;
        if (r.tag()) {
            memory.goal.col = r.zigzag32();
            memory.goal.row = r.zigzag32();
            const auto variant = std::uint8_t(r.variant_index(kBotGoalVariants));
            core::Dir dig = core::Dir::Up;
            if (variant == 7 && r.ok()) read_value(r, dig);
            memory.goal.kind = bot_goal_kind(variant, dig);
            memory.goal.timer = r.u16();
        }
        memory.wait = r.byte();
        memory.last_input = r.byte();
        v.bot = memory;
    }
    read_value(r, v.bot_level);
    v.input = r.byte();
    v.prev_input = r.byte();
    read_value(r, v.last_pressed);
    if (r.tag()) {
        core::Dir dir{};
        read_value(r, dir);
        v.last_move_dir = dir;
        v.last_move_step = r.u32();
    }
    v.glove_state = core::kGloveIdle;
    if (r.tag()) {
        v.glove_bomb = r.u32();
        if (r.variant_index(2) == 0) {
            v.glove_state = core::kGloveCanLift;
            v.glove_until = r.u32();
        } else {
            v.glove_state = core::kGloveNone;
        }
    }
    if (!r.ok()) v = core::Player{};
}

}  // namespace kestrova::protocol
